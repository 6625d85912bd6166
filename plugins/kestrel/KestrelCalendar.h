// The Thunderball calendar: draws 1 to 176 every Saturday from 12 June 1999
// (day 36323) to 19 October 2002 (day 37548); from Wednesday 23 October 2002
// (day 37552) a draw every Wednesday (odd numbers from 177) and Saturday
// (even numbers from 178). No draw counts as held before Saturday
// 7 December 2002 (day 37597) or from day 61981 on. The day of a moment is
// its whole part, cut toward zero; a moment at the draw time exactly counts
// as past that day's draw.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace kestrel {

constexpr int32_t kFirstDrawDay = 36323;       // Saturday 12 June 1999, draw 1
constexpr int32_t kLastWeeklyDrawDay = 37548;  // Saturday 19 October 2002, draw 176
constexpr int32_t kFirstTwiceDay = 37552;      // Wednesday 23 October 2002, draw 177
constexpr int32_t kLastWeeklyDraw = 176;
constexpr int32_t kFloorDay = 37597;           // Saturday 7 December 2002
constexpr int32_t kOutOfRangeDay = 61981;      // Tuesday 10 September 2069

// The draws whose draw time has passed at the moment.
int32_t DrawCountAt(TDateTime now, double drawTime);
// The first draw at or after the moment; 1 before the first draw day.
int32_t DrawNumberOfDate(TDateTime moment, double drawTime);
// The first Saturday draw at or after the moment.
int32_t SaturdayDrawNumberOfDate(TDateTime moment, double drawTime);
// The first Wednesday draw at or after the moment; 177 before 23 October 2002.
int32_t WednesdayDrawNumberOfDate(TDateTime moment, double drawTime);
// The day and draw time of draw n; 0 for n below 1.
TDateTime DrawDateOf(int32_t n, double drawTime);
bool IsDrawDay(TDateTime moment);

}  // namespace kestrel
