/*
 * Shows the plain message telling an old host that the plug-in needs a newer manager, and where
 * updates are found.
 */
#include "plugins/twopool/HostGate.h"

#include "platform/AnsiString.h"
#include "platform/Messages.h"

namespace twopool {

namespace {
const char* const kUpdatesAddress = "www.halvane-software.example/vorn";
}

void ShowHostVersionTooOld() {
    ShowMessage(AnsiString("This Plugin requires Vorn v1.1 or later.\r\nUpdates are available at ") + kUpdatesAddress);
}

}  // namespace twopool
