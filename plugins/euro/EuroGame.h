// The Euro Millions game's definition: five main balls from 1 to 50 and two
// star balls from 1 to 9, twelve prize tiers, a draw every Friday from
// 13 February 2004 at the draw time of its settings, the history "Euro.hist",
// the ticket price of its settings, and the plug-in's identity.
#pragma once

#include <cstdint>

#include "plugins/twopool/GameDef.h"
#include "plugins/twopool/WeeklyCalendar.h"

namespace euro {

// Day numbers of the calendar: draw 1 (Friday 13 February 2004), the floor
// of the held-draw count (Wednesday 18 February 2004, also the default
// ignore date), and the last day that counts (Monday 9 September 2069).
constexpr twopool::TWeeklyCalendar kCalendar{.FirstDrawDay = 38030, .FloorDay = 38035, .LastDay = 61980};

const twopool::TGameDef& EuroGame();

}  // namespace euro
