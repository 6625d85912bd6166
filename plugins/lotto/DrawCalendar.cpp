/*
 * Converts moments to Lotto and Extra draw numbers, and back, by counting whole days from fixed
 * anchor days. Draws 1 to 116 fall on Saturdays alone, and from the Wednesday draw 117 there are
 * two draws per week. A moment on a draw day at or past the evening draw time counts as after that
 * day's draw.
 */
#include "plugins/lotto/DrawCalendar.h"

#include "plugins/drawgame/DrawTime.h"

namespace lotto {

namespace {

using vorn::plugin::DayNumber;

bool PastDrawTime(TDateTime moment) {
    return vorn::plugin::IsAtOrAfterTimeOfDay(moment, vorn::plugin::kEveningDrawTime);
}

bool OutsideCurrentCount(int32_t day) { return day < kCurrentCountStartDay || day > kLastCalendarDay; }

// The first draw at or after a moment of the Saturday-only years.
int32_t SaturdayOnlyDrawNumber(int32_t day, TDateTime moment) {
    // A Saturday past the draw time moves one day on, so rounding up reaches the next Saturday.
    // For example, x = 0 gives draw 1 before the draw, and x = 1 gives draw 2.
    if (day < kFirstDrawDay) return 1;
    int32_t x = day - kFirstDrawDay;
    if (x % 7 == 0 && PastDrawTime(moment)) ++x;
    return (x + 6) / 7 + 1;
}

}  // namespace

int32_t DrawCountAt(TDateTime now) {
    const int32_t day = DayNumber(now);
    if (OutsideCurrentCount(day)) return 0;
    // x counts days from draw 117's Wednesday. x = 0 gives 116 before the draw and 117 after it. x
    // = 3 (a Saturday) gives 117 before and 118 after, and x = 4..6 give 118.
    const int32_t x = day - kFirstWednesdayDay;
    int32_t n = 2 * (x / 7);
    const int32_t r = x % 7;  // 0 a Wednesday, 3 a Saturday
    if (r == 0 && !PastDrawTime(now)) --n;
    if (r > 3) ++n;
    if (r == 3 && PastDrawTime(now)) ++n;
    return n + kFirstWednesdayDraw;
}

int32_t ExtraDrawCountAt(TDateTime now) {
    if (OutsideCurrentCount(DayNumber(now))) return 0;
    const int32_t count = DrawCountAt(now);
    return count > kExtraOffset ? count - kExtraOffset : 0;
}

int32_t CurrentDrawCount() { return DrawCountAt(Now()); }
int32_t CurrentExtraDrawCount() { return ExtraDrawCountAt(Now()); }

bool IsDrawDay(TDateTime moment) {
    const int32_t day = DayNumber(moment);
    if (day < kFirstDrawDay || day > kLastCalendarDay) return false;
    // Up to the last Saturday-only day, a draw day lies whole weeks before it. After that, x % 7
    // of 0 marks a Saturday and 4 a Wednesday.
    if (day <= kLastSaturdayOnlyDay) return (kLastSaturdayOnlyDay - day) % 7 == 0;
    const int32_t x = day - kLastSaturdayOnlyDay;
    return x % 7 == 0 || (x + 3) % 7 == 0;
}

bool IsExtraDrawDay(TDateTime moment) { return DayNumber(moment) >= kFirstExtraDay && IsDrawDay(moment); }

bool IsPastDrawTime(TDateTime moment) { return PastDrawTime(moment); }
bool IsPastExtraDrawTime(TDateTime moment) { return PastDrawTime(moment); }

int32_t DrawNumberOfDate(TDateTime moment) {
    const int32_t day = DayNumber(moment);
    // That last Saturday itself takes the branch below. There x = 0 gives 116 before the draw and
    // 117 after, and Wednesday x = 4 gives 117 before and 118 after.
    if (day < kLastSaturdayOnlyDay) return SaturdayOnlyDrawNumber(day, moment);
    int32_t x = day - kLastSaturdayOnlyDay;
    if ((x % 7 == 0 || x % 7 == 4) && PastDrawTime(moment)) ++x;
    int32_t n = 2 * (x / 7);
    const int32_t r = x % 7;
    if (r != 0) ++n;
    if (r > 4) ++n;
    return n + kLastSaturdayOnlyDraw;
}

int32_t SaturdayDrawNumberOfDate(TDateTime moment) {
    const int32_t day = DayNumber(moment);
    if (day < kLastSaturdayOnlyDay) return SaturdayOnlyDrawNumber(day, moment);
    int32_t x = day - kLastSaturdayOnlyDay;
    if (x % 7 == 0 && PastDrawTime(moment)) ++x;
    const int32_t n = 2 * (x / 7);
    // An undrawn Saturday is draw n + 116; any other day waits two draws on, to the next Saturday,
    // so x = 1 gives 118.
    return x % 7 == 0 ? n + kLastSaturdayOnlyDraw : n + kLastSaturdayOnlyDraw + 2;
}

int32_t WednesdayDrawNumberOfDate(TDateTime moment) {
    const int32_t day = DayNumber(moment);
    if (day < kFirstWednesdayDay) return kFirstWednesdayDraw;
    int32_t x = day - kFirstWednesdayDay;
    if (x % 7 == 0 && PastDrawTime(moment)) ++x;
    const int32_t n = 2 * (x / 7);
    // x = 0 before the draw gives 117, and just after it gives 119.
    return x % 7 == 0 ? n + kFirstWednesdayDraw : n + kFirstWednesdayDraw + 2;
}

int32_t ExtraDrawNumberOfDate(TDateTime moment) {
    if (DayNumber(moment) < kFirstExtraDay) return 1;
    return DrawNumberOfDate(moment) - kExtraOffset;
}

namespace {

TDateTime DrawDateOfNumber(int64_t draw) {
    if (draw < 1) return TDateTime();
    int64_t day;
    if (draw <= kLastSaturdayOnlyDraw) {
        day = kFirstDrawDay + 7 * (draw - 1);
    } else {
        const int64_t k = draw - kFirstWednesdayDraw;
        // Even k falls on a Wednesday and odd k on the Saturday three days later; draw 118 gives k
        // = 1.
        day = kFirstWednesdayDay + 7 * (k / 2) + (k % 2 == 1 ? 3 : 0);
    }
    return TDateTime(static_cast<double>(day) + vorn::plugin::kEveningDrawTime);
}

}  // namespace

TDateTime DrawDateOf(int32_t draw) { return DrawDateOfNumber(draw); }
TDateTime ExtraDrawDateOf(int32_t extraDraw) { return DrawDateOfNumber(static_cast<int64_t>(extraDraw) + kExtraOffset); }

std::optional<TDrawRange> ExtraRangeOfDraws(int32_t from, int32_t to) {
    if (from > to || to <= kExtraOffset) return std::nullopt;
    // From 500 to 520 gives Extra 1..10, and from 600 to 620 gives 90..110.
    return TDrawRange{from > kExtraOffset ? from - kExtraOffset : 1, to - kExtraOffset};
}

}  // namespace lotto
