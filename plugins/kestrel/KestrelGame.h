// The Thunderball game's definition: five main balls from 1 to 34 and a
// Thunderball from 1 to 14, eight prize tiers, the Saturday and later
// Wednesday-and-Saturday calendar (KestrelCalendar.h) at 20:00, the history
// "Kestrel.hist", entries that play the days they choose at a fixed price of
// 1.00 a line, and the plug-in's identity.
#pragma once

#include "plugins/twopool/GameDef.h"

namespace kestrel {

const twopool::TGameDef& KestrelGame();

}  // namespace kestrel
