/*
 * Maps moments to weekly draw numbers and back, counting from the calendar's first draw day in
 * seven-day steps at the given draw time.
 */
#include "plugins/twopool/WeeklyCalendar.h"

#include "plugins/drawgame/DrawTime.h"

namespace twopool {

using vorn::plugin::DayNumber;
using vorn::plugin::IsAtOrAfterTimeOfDay;

constexpr int32_t kWeek = 7;

int32_t WeeklyDrawCountAt(const TWeeklyCalendar& calendar, TDateTime now, double drawTime) {
    const int32_t day = DayNumber(now);
    if (day < calendar.FloorDay || day > calendar.LastDay) return 0;
    const int32_t d = day - calendar.FirstDrawDay;
    const int32_t weeks = d / kWeek;
    // With FirstDrawDay 100, day 108 gives d 8, so two draws (days 100 and 107) are held. On day
    // 107 itself, the second draw counts only from the draw time on.
    if (d % kWeek != 0) return weeks + 1;
    return IsAtOrAfterTimeOfDay(now, drawTime) ? weeks + 1 : weeks;
}

int32_t WeeklyDrawNumberOfDate(const TWeeklyCalendar& calendar, TDateTime moment, double drawTime) {
    const int32_t day = DayNumber(moment);
    if (day < calendar.FirstDrawDay) return 1;
    int32_t d = day - calendar.FirstDrawDay;
    if (d % kWeek == 0 && IsAtOrAfterTimeOfDay(moment, drawTime)) ++d;
    // The day offset is rounded up to whole weeks. Day 108 gives d 8 and draw 3, on day 114. Day
    // 107 before the draw time gives d 7 and draw 2, on that same day.
    return (d + kWeek - 1) / kWeek + 1;
}

TDateTime WeeklyDrawDateOf(const TWeeklyCalendar& calendar, int32_t n, double drawTime) {
    if (n < 1) return TDateTime(0.0);
    return TDateTime(calendar.FirstDrawDay + kWeek * (static_cast<double>(n) - 1) + drawTime);
}

bool IsWeeklyDrawDay(const TWeeklyCalendar& calendar, TDateTime moment) {
    const int32_t day = DayNumber(moment);
    return day >= calendar.FirstDrawDay && day <= calendar.LastDay && (day - calendar.FirstDrawDay) % kWeek == 0;
}

}  // namespace twopool
