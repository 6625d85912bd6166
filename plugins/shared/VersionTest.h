// The draw-game plug-ins' test whether the host is the older manager,
// product version 1.0: some features are offered only to newer hosts. The
// answer comes from the version record of the executable the application
// object names, read at most once per load of the plug-in.
#pragma once

namespace vorn {

class TVersionTest {
public:
    // Reads the host's version record on the first call and answers from
    // it for the rest of the load. A missing or unreadable record is not
    // the old host.
    bool IsOldHost();

    bool Tested = false;
    bool OldHost = false;
};

namespace plugin {

// The module's one version test; the module's start-up resets it.
TVersionTest& HostVersionTest();
// Whether this load's host is product version 1.0.
bool IsOldHost();

}  // namespace plugin
}  // namespace vorn
