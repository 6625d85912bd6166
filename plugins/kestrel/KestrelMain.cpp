// The Thunderball plug-in: the two-pool exports (built in from the two-pool
// code) serve the game this library defines, and show its windows.
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/kestrel/KestrelWindows.h"
#include "plugins/twopool/GameWindows.h"

namespace {

// The plug-in's version block, in a section of its own so that it can be
// read from the file.
[[gnu::used, gnu::section(".vorn_version")]] const char kVersionBlock[] =
    "ProductName=Thunderball Plug-in\0"
    "FileVersion=1.1.2.5\0"
    "ProductVersion=1.1.2.5\0"
    "Comments=New features: Cut,Copy,Paste lines, Early check, Info when resolved.\0"
    "FileDescription=Thunderball for the Vorn syndicate manager\0"
    "CompanyName=Halvane Software\0";

}  // namespace

const twopool::TGameDef& twopool::ThisGame() { return kestrel::KestrelGame(); }
const twopool::TGameWindows& twopool::ThisGameWindows() {
    return WindowsOf<kestrel::TThunderballDisplayForm, kestrel::TKestrelAboutBox, kestrel::TCreateTBGambleForm>();
}
