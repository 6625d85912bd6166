#include "plugins/shared/VersionTest.h"

#include "platform/Application.h"
#include "platform/VersionInfo.h"

namespace vorn {

namespace {
// Major 1, minor 0 in the product version's high word pair.
constexpr uint32_t kOldHostProductVersion = 0x00010000u;
}  // namespace

bool TVersionTest::IsOldHost() {
    if (Tested) return OldHost;
    Tested = true;
    TVersionRecord record;
    if (ReadVersionRecord(Application()->ExeName(), record) && record.ProductVersionMS() == kOldHostProductVersion)
        OldHost = true;
    return OldHost;
}

namespace plugin {

TVersionTest& HostVersionTest() {
    static TVersionTest test;
    return test;
}

bool IsOldHost() { return HostVersionTest().IsOldHost(); }

}  // namespace plugin
}  // namespace vorn
