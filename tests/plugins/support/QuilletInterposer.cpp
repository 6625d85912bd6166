// Stands in front of Quillet's conversion in the test program, so a test can
// make it fail. The test program exports its symbols, so the plug-ins it
// loads bind to this definition too; it hands over to Quillet's own.
#include <dlfcn.h>

#include "quillet/Quillet.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace {
int g_failures = 0;
int g_conversions = 0;
}  // namespace

namespace vorntest {
void FailConversions(int count) { g_failures = count; }
int TakeConversionCount() {
    const int count = g_conversions;
    g_conversions = 0;
    return count;
}
}  // namespace vorntest

bool ConvertWholeStreamToGambleDataMemAlloc(vorn::GAMBLEDATA* data, TStream* stream) {
    ++g_conversions;
    if (g_failures > 0) {
        --g_failures;
        return false;
    }
    using Fn = bool (*)(vorn::GAMBLEDATA*, TStream*);
    // Quillet's functions have C++ linkage: look the real one up by its
    // mangled name.
    static const Fn real =
        reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "_Z38ConvertWholeStreamToGambleDataMemAllocPN4vorn10GAMBLEDATAEP7TStream"));
    return real && real(data, stream);
}
