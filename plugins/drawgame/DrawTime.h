// The draw-moment rules every draw-game calendar shares. A moment is a
// TDateTime compared as the double it is, never rounded: a moment counts as
// at or after a draw when its time of day is at or above the draw's time of
// day, so exactly 20:00 (day + 20/24) is past a draw held at 0.8333333333.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace vorn::plugin {

// The draw time of the Lotto and Thunderball draws, 20:00 as the decimal
// the calendars use.
constexpr double kEveningDrawTime = 0.8333333333;

// The whole part of the moment, cut toward zero, kept within the
// framework's date range; a moment that is no number counts as day 0.
int32_t DayNumber(TDateTime moment);

// The moment less its day number is at least timeOfDay.
bool IsAtOrAfterTimeOfDay(TDateTime moment, double timeOfDay);

}  // namespace vorn::plugin
