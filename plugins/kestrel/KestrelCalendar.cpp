/*
 * Converts between moments and draw numbers for a calendar with one Saturday draw a week up to
 * draw 176, then a Wednesday and a Saturday draw each week. Each function takes the moment's day
 * number and measures days from an anchor draw day. On a draw day at or past drawTime it steps one
 * day on, so the draw already held is passed. Whole weeks then count as one draw before the change
 * and two after it. Nothing is stored, and the caller passes drawTime on every call.
 */
#include "plugins/kestrel/KestrelCalendar.h"

#include "plugins/drawgame/DrawTime.h"

namespace kestrel {

namespace {

using vorn::plugin::DayNumber;
using vorn::plugin::IsAtOrAfterTimeOfDay;

constexpr int32_t kWeek = 7;
constexpr int32_t kFirstWednesdayDraw = 177;
// Days after a Saturday of the Wednesday.
constexpr int32_t kSaturdayToWednesday = 4;

// Draw number of a day of the Saturday-only schedule (before day 37548 is
// past its draw), counted from the first draw day.
int32_t WeeklyNumber(TDateTime moment, double drawTime) {
    const int32_t day = DayNumber(moment);
    if (day < kFirstDrawDay) return 1;
    int32_t d = day - kFirstDrawDay;
    if (d % kWeek == 0 && IsAtOrAfterTimeOfDay(moment, drawTime)) ++d;
    // Rounds d up to whole weeks. For example, d = 0 before the draw time gives 1, and at or after
    // it d becomes 1, giving 2.
    return (d + kWeek - 1) / kWeek + 1;
}

}  // namespace

int32_t DrawCountAt(TDateTime now, double drawTime) {
    const int32_t day = DayNumber(now);
    if (day < kFloorDay || day >= kOutOfRangeDay) return 0;
    const int32_t d = day - kFirstTwiceDay;
    // d counts from the first Wednesday draw, 177, so each whole week adds two. For example, day
    // 37597 gives d = 45, which is six weeks with r = 3, a Saturday: 12 + 177 = 189 before its
    // draw time and 190 from it.
    int32_t count = 2 * (d / kWeek);
    const int32_t r = d % kWeek;
    const bool past = IsAtOrAfterTimeOfDay(now, drawTime);
    if (r == 0 && !past) --count;                      // a Wednesday before its draw
    if (r >= kSaturdayToWednesday) ++count;            // Sunday to Tuesday: past the Saturday
    const bool saturday = r == kWeek - kSaturdayToWednesday;
    return count + kFirstWednesdayDraw + (saturday && past ? 1 : 0);
}

int32_t DrawNumberOfDate(TDateTime moment, double drawTime) {
    const int32_t day = DayNumber(moment);
    if (day < kLastWeeklyDrawDay) return WeeklyNumber(moment, drawTime);
    int32_t d = day - kLastWeeklyDrawDay;
    const int32_t weekday = d % kWeek;
    if ((weekday == 0 || weekday == kSaturdayToWednesday) && IsAtOrAfterTimeOfDay(moment, drawTime)) ++d;
    const int32_t r = d % kWeek;
    // Here r = 0 is a Saturday and r = 4 a Wednesday. For example, day 37552 before its draw gives
    // d = 4 and 176 + 1 = 177. At the draw time d becomes 5, so the result is 178.
    return kLastWeeklyDraw + 2 * (d / kWeek) + (r != 0 ? 1 : 0) + (r > kSaturdayToWednesday ? 1 : 0);
}

int32_t SaturdayDrawNumberOfDate(TDateTime moment, double drawTime) {
    const int32_t day = DayNumber(moment);
    if (day < kLastWeeklyDrawDay) return WeeklyNumber(moment, drawTime);
    int32_t d = day - kLastWeeklyDrawDay;
    if (d % kWeek == 0 && IsAtOrAfterTimeOfDay(moment, drawTime)) ++d;
    return kLastWeeklyDraw + 2 * (d / kWeek) + (d % kWeek == 0 ? 0 : 2);
}

int32_t WednesdayDrawNumberOfDate(TDateTime moment, double drawTime) {
    const int32_t day = DayNumber(moment);
    if (day < kFirstTwiceDay) return kFirstWednesdayDraw;
    int32_t d = day - kFirstTwiceDay;
    if (d % kWeek == 0 && IsAtOrAfterTimeOfDay(moment, drawTime)) ++d;
    return kFirstWednesdayDraw + 2 * (d / kWeek) + (d % kWeek == 0 ? 0 : 2);
}

TDateTime DrawDateOf(int32_t n, double drawTime) {
    if (n < 1) return TDateTime(0.0);
    if (n <= kLastWeeklyDraw) return TDateTime(kFirstDrawDay + kWeek * (static_cast<double>(n) - 1) + drawTime);
    const int64_t after = int64_t{n} - kFirstWednesdayDraw;
    // Odd numbers from 177 fall on an anchor Wednesday and even ones three days later on the
    // Saturday. For example, draw 178 gives after = 1 and day 37555.
    const double day = kFirstTwiceDay + kWeek * static_cast<double>(after / 2) + (after % 2 != 0 ? 3 : 0);
    return TDateTime(day + drawTime);
}

bool IsDrawDay(TDateTime moment) {
    const int32_t day = DayNumber(moment);
    if (day < kFirstDrawDay || day >= kOutOfRangeDay) return false;
    if (day <= kLastWeeklyDrawDay) return (day - kFirstDrawDay) % kWeek == 0;
    const int32_t d = (day - kLastWeeklyDrawDay) % kWeek;
    return d == 0 || d == kSaturdayToWednesday;
}

}  // namespace kestrel
