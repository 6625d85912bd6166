// The Lotto draw calendar: Lotto draw 1 on Saturday 19 November 1994,
// Saturdays only up to draw 116 (1 February 1997), Wednesdays and Saturdays
// from draw 117 (5 February 1997) on; Lotto Extra draw n is held with Lotto
// draw n + 510, Extra draw 1 on Wednesday 15 November 2000. Draws take place
// at 20:00; a moment counts as at or after a draw when its time of day is at
// or above 0.8333333333, compared as a double. The dates that DrawDateOf
// answers are for showing: they are never fed back into the other functions.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/DateTime.h"

namespace lotto {

// Day numbers (TDateTime whole days) of the calendar.
constexpr int32_t kFirstDrawDay = 34657;           // Sat 19 Nov 1994, Lotto draw 1
constexpr int32_t kLastSaturdayOnlyDay = 35462;    // Sat 1 Feb 1997, Lotto draw 116
constexpr int32_t kFirstWednesdayDay = 35466;      // Wed 5 Feb 1997, Lotto draw 117
constexpr int32_t kFirstExtraDay = 36845;          // Wed 15 Nov 2000, Extra draw 1
constexpr int32_t kCurrentCountStartDay = 37629;   // Wed 8 Jan 2003: before it the current counts are 0
constexpr int32_t kLastCalendarDay = 61980;        // Mon 9 Sep 2069: after it no draw counts
constexpr int32_t kLastSaturdayOnlyDraw = 116;
constexpr int32_t kFirstWednesdayDraw = 117;
// Extra draw n is held with Lotto draw n + kExtraOffset.
constexpr int32_t kExtraOffset = 510;

// The latest Lotto (Extra) draw whose draw time has passed by now; 0 outside
// the calendar. The "At" forms take the moment to count at.
int32_t CurrentDrawCount();
int32_t CurrentExtraDrawCount();
int32_t DrawCountAt(TDateTime now);
int32_t ExtraDrawCountAt(TDateTime now);

bool IsDrawDay(TDateTime moment);
bool IsExtraDrawDay(TDateTime moment);
bool IsPastDrawTime(TDateTime moment);
bool IsPastExtraDrawTime(TDateTime moment);

// The first draw at or after the moment: of any day, of Saturday, of
// Wednesday (Lotto numbers), and of the Extra game (Extra numbers).
int32_t DrawNumberOfDate(TDateTime moment);
int32_t SaturdayDrawNumberOfDate(TDateTime moment);
int32_t WednesdayDrawNumberOfDate(TDateTime moment);
int32_t ExtraDrawNumberOfDate(TDateTime moment);

// The date and draw time of a Lotto draw, 0 for a number below 1; Extra
// draw n's is that of Lotto draw n + 510.
TDateTime DrawDateOf(int32_t draw);
TDateTime ExtraDrawDateOf(int32_t extraDraw);

// A range of draw numbers, both ends included.
struct TDrawRange {
    int32_t From = 0;
    int32_t To = 0;
    friend bool operator==(const TDrawRange&, const TDrawRange&) = default;
};
// The Extra draws held with the Lotto draws from..to: the range less 510 at
// both ends, its start raised to Extra draw 1. None when the Lotto range is
// empty or ends before the first Extra draw, so that a check of such a range
// checks no Extra draw outside it.
std::optional<TDrawRange> ExtraRangeOfDraws(int32_t from, int32_t to);

}  // namespace lotto
