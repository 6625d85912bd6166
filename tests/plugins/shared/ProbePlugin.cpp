// A plug-in made only for the tests of the shared module code: it counts its
// start-ups, reports what the shared module globals hold, and throws on
// request.
#include <stdexcept>

#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/PluginMessages.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/shared/VersionTest.h"

using namespace vorn::plugin;

namespace {

int g_startUps = 0;  // in this mapping of the library
int g_counter = 0;   // a module global that the start-up clears
int* g_exitCounter = nullptr;
bool g_reportAtExit = false;

void StartUp() {
    ++g_startUps;
    g_counter = 0;
    g_exitCounter = nullptr;
    g_reportAtExit = false;
    SetMinimumGambleSum(Currency::FromUnits(3));
}

void Exit() {
    if (g_exitCounter) ++*g_exitCounter;
    if (g_reportAtExit) ShowFailure("reported at exit");
}

constexpr TModuleDef kProbeModule{.StartUp = &StartUp, .Exit = &Exit, .Pictures = TPluginPictures()};

}  // namespace

const TModuleDef& vorn::plugin::ThisModule() { return kProbeModule; }

VORN_EXPORT int ProbeStartUps() { return g_startUps; }

VORN_EXPORT int ProbeBump() {
    return GuardExport<int>(-1, [] { return ++g_counter; });
}

VORN_EXPORT void ProbeWatchExit(int* counter) {
    GuardVoidExport([&] { g_exitCounter = counter; });
}

VORN_EXPORT int ProbeDigits() {
    return GuardExport<int>(-1, [] { return CurrencyDigits(); });
}

VORN_EXPORT char ProbeSymbol() {
    return GuardExport<char>('?', [] { return CurrencySymbol(); });
}

VORN_EXPORT int64_t ProbeMinimum() {
    return GuardExport<int64_t>(-1, [] { return MinimumGambleSum().Val; });
}

// kind 0 returns 1; 1 throws the framework's exception, 2 a standard one,
// 3 something else. The error text goes to errorText.
VORN_EXPORT int32_t ProbeThrow(int kind, AnsiString* errorText) {
    return GuardExport<int32_t>(
        2,
        [&]() -> int32_t {
            switch (kind) {
                case 1: throw Exception("The gamble data is damaged");
                case 2: throw std::runtime_error("out of order");
                case 3: throw 42;
                default: return 1;
            }
        },
        [&](const AnsiString& text) { *errorText = text; });
}

VORN_EXPORT void ProbeThrowVoid(AnsiString* errorText) {
    GuardVoidExport([] { throw Exception("void export failed"); }, [&](const AnsiString& text) { *errorText = text; });
}

// 1 when the host of this load is the older manager, 0 otherwise.
VORN_EXPORT int ProbeIsOldHost() {
    return GuardExport<int>(-1, [] { return IsOldHost() ? 1 : 0; });
}

// The list keys' flag as this load found it; the call then clears it, as
// select-all does.
VORN_EXPORT int ProbeDisarm() {
    return GuardExport<int>(-1, [] {
        const bool armed = ShortcutArmed();
        ShortcutArmed() = false;
        return armed ? 1 : 0;
    });
}

// Reports a failure from inside an export, a query one when query is not 0,
// and another one at the load's exit when atExit is not 0.
VORN_EXPORT int ProbeReport(int query, int atExit) {
    const auto body = [&] {
        g_reportAtExit = g_reportAtExit || atExit != 0;
        ShowFailure("reported now");
        return 1;
    };
    return query ? GuardQueryExport<int>(0, body) : GuardExport<int>(0, body);
}
