// The calendar of a game drawn once a week: draw 1 on its first draw day,
// then every seven days, at the game's draw time. No draw counts as held
// before the floor day or after the last day; the day of a moment is its
// whole part, cut toward zero, and times of day are compared as doubles.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace twopool {

struct TWeeklyCalendar {
    int32_t FirstDrawDay;
    int32_t FloorDay;
    int32_t LastDay;
};

int32_t WeeklyDrawCountAt(const TWeeklyCalendar& calendar, TDateTime now, double drawTime);
// The first draw at or after the moment; 1 before the first draw day. A
// moment at the draw time exactly counts as past that day's draw.
int32_t WeeklyDrawNumberOfDate(const TWeeklyCalendar& calendar, TDateTime moment, double drawTime);
TDateTime WeeklyDrawDateOf(const TWeeklyCalendar& calendar, int32_t n, double drawTime);
bool IsWeeklyDrawDay(const TWeeklyCalendar& calendar, TDateTime moment);

}  // namespace twopool
