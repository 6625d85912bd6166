// The Euro Millions plug-in: the two-pool exports (built in from the
// two-pool code) serve the game this library defines, and show its windows.
#include "plugins/euro/EuroCompose.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/euro/EuroWindows.h"
#include "plugins/twopool/GameWindows.h"

namespace {

// The plug-in's version block, in a section of its own so that it can be
// read from the file.
[[gnu::used, gnu::section(".vorn_version")]] const char kVersionBlock[] =
    "ProductName=Euro Millions Plug-in\0"
    "FileVersion=1.0.2.5\0"
    "ProductVersion=1.0.2.5\0"
    "Comments=Requires Vorn v1.1 or later\0"
    "FileDescription=Euro Millions for the Vorn syndicate manager\0"
    "CompanyName=Halvane Software\0";

}  // namespace

const twopool::TGameDef& twopool::ThisGame() { return euro::EuroGame(); }
const twopool::TGameWindows& twopool::ThisGameWindows() {
    return WindowsOf<euro::TEuroDisplayForm, euro::TEuroAboutBox, euro::TCreateEuroGambleForm>();
}
