// The Lotto calendar both ways, against a list of draw dates built here
// from the civil calendar alone: Saturdays from 19 November 1994, and
// Wednesdays as well from 5 February 1997, up to the calendar's last day.
// Moments of 20:00 are built as day + 20/24, the way a clock or a picker
// gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/DateTime.h"
#include "plugins/lotto/DrawCalendar.h"

namespace {

using namespace lotto;

constexpr double kEight = 20.0 / 24.0;                      // 20:00
// 72,000,000 ms is 20 hours, so one millisecond less is the last instant before the draw.
constexpr double kJustBefore = (72000000.0 - 1) / 86400000;  // 19:59:59.999
constexpr double kLastMs = (86400000.0 - 1) / 86400000;     // 23:59:59.999

// One listed draw: its whole-day date serial, and whether it falls on a Saturday rather than a
// Wednesday.
struct TDrawDay {
    int day;
    bool saturday;
};

// Every draw day the calendar allows, draw 1 first, and those of the two
// weeks after its last day, which the number functions still count.
const std::vector<TDrawDay>& DrawDays() {
    // Built once, on the first call, and then shared by every test in this file.
    static const std::vector<TDrawDay> days = [] {
        std::vector<TDrawDay> list;
        const int first = static_cast<int>(EncodeDate(1994, 11, 19).Val);
        const int wednesdaysFrom = static_cast<int>(EncodeDate(1997, 2, 5).Val);
        // The 14 extra days cover the two weeks past the calendar's last day.
        const int last = static_cast<int>(EncodeDate(2069, 9, 9).Val) + 14;
        for (int day = first; day <= last; ++day) {
            const int weekday = DayOfWeek(TDateTime(day));  // 1 Sunday ... 7 Saturday
            // Saturday is weekday 7 and Wednesday is weekday 4, and Wednesdays count only from
            // their start date.
            if (weekday == 7 || (weekday == 4 && day >= wednesdaysFrom)) list.push_back({day, weekday == 7});
        }
        return list;
    }();
    return days;
}

// The moment of a draw as a clock shows 20:00 on its day.
double DrawMoment(const TDrawDay& draw) { return draw.day + kEight; }

// The number (from 1) of the first listed draw at or after the moment that
// passes the filter; the list's length + 1 when there is none.
int FirstDrawFrom(double moment, const std::function<bool(int number, const TDrawDay&)>& passes) {
    const auto& days = DrawDays();
    for (size_t i = 0; i < days.size(); ++i)
        if (DrawMoment(days[i]) > moment && passes(static_cast<int>(i) + 1, days[i])) return static_cast<int>(i) + 1;
    return static_cast<int>(days.size()) + 1;
}

// Draws held by the moment: those whose 20:00 has come.
int DrawsHeldAt(double moment) {
    const auto& days = DrawDays();
    // Uses <=, the complement of FirstDrawFrom, so a draw counts as held from the first instant of
    // 20:00.
    return static_cast<int>(std::count_if(days.begin(), days.end(), [&](const TDrawDay& d) { return DrawMoment(d) <= moment; }));
}

TEST(DrawCalendarTest, TheIndependentListHasTheCalendarsLandmarks) {
    const auto& days = DrawDays();
    EXPECT_EQ(days[0].day, kFirstDrawDay);
    // Index i holds draw i + 1. Draw 116 is the last Saturday-only draw, draw 117 the first
    // Wednesday and draw 511 the first Extra day.
    EXPECT_EQ(days[115].day, kLastSaturdayOnlyDay);
    EXPECT_EQ(days[116].day, kFirstWednesdayDay);
    EXPECT_EQ(days[510].day, kFirstExtraDay);
    EXPECT_EQ(static_cast<int>(EncodeDate(2003, 1, 8).Val), kCurrentCountStartDay);
    EXPECT_EQ(static_cast<int>(EncodeDate(2069, 9, 9).Val), kLastCalendarDay);
}

TEST(DrawCalendarTest, EveryDrawNumberGivesItsDateAndDrawTime) {
    const auto& days = DrawDays();
    for (size_t i = 0; i < days.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const TDateTime date = DrawDateOf(n);
        ASSERT_EQ(std::trunc(date.Val), days[i].day) << "draw " << n;
        // The draw time is compared exactly with the ten-digit decimal, not with 20/24.
        ASSERT_EQ(date.Val, days[i].day + 0.8333333333) << "draw " << n;
        // An Extra number is the Lotto number less kExtraOffset, and both must give the same
        // moment.
        if (n > kExtraOffset) {
            ASSERT_EQ(ExtraDrawDateOf(n - kExtraOffset).Val, date.Val) << "Extra draw " << n - kExtraOffset;
        }
    }
    // Draw numbers below 1 give the zero date.
    EXPECT_EQ(DrawDateOf(0).Val, 0.0);
    EXPECT_EQ(DrawDateOf(-5).Val, 0.0);
}

TEST(DrawCalendarTest, EveryMomentGivesTheFirstDrawAtOrAfterIt) {
    const auto any = [](int, const TDrawDay&) { return true; };
    const auto saturday = [](int, const TDrawDay& d) { return d.saturday; };
    const auto wednesday = [](int, const TDrawDay& d) { return !d.saturday; };
    const auto extra = [](int n, const TDrawDay&) { return n > kExtraOffset; };
    for (int day = kFirstDrawDay - 10; day <= kLastCalendarDay; ++day) {
        // Midnight, the last instant before 20:00, 20:00 itself and the day's last millisecond
        // cover both sides of the draw time.
        for (double time : {0.0, kJustBefore, kEight, kLastMs}) {
            const double moment = day + time;
            // Starting ten days before the first draw also checks that early moments give draw 1.
            ASSERT_EQ(DrawNumberOfDate(moment), FirstDrawFrom(moment, any)) << "day " << day << " + " << time;
            ASSERT_EQ(SaturdayDrawNumberOfDate(moment), FirstDrawFrom(moment, saturday)) << "day " << day;
            ASSERT_EQ(WednesdayDrawNumberOfDate(moment), FirstDrawFrom(moment, wednesday)) << "day " << day;
            ASSERT_EQ(ExtraDrawNumberOfDate(moment), FirstDrawFrom(moment, extra) - kExtraOffset) << "day " << day;
        }
    }
}

TEST(DrawCalendarTest, DrawDaysAreTheListedDaysWithinTheCalendar) {
    const auto& days = DrawDays();
    size_t next = 0;
    for (int day = kFirstDrawDay - 10; day <= kLastCalendarDay + 10; ++day) {
        // next walks the list in step with day. Listed days after kLastCalendarDay must report
        // false.
        const bool listed = next < days.size() && days[next].day == day && day <= kLastCalendarDay;
        const bool extraListed = listed && next >= static_cast<size_t>(kExtraOffset);
        // Advances even past the calendar's end, so the list stays in step with the loop's days.
        if (next < days.size() && days[next].day == day) ++next;
        for (double time : {0.0, kLastMs}) {
            // The answer must not change between midnight and the day's last millisecond.
            ASSERT_EQ(IsDrawDay(day + time), listed) << "day " << day;
            ASSERT_EQ(IsExtraDrawDay(day + time), extraListed) << "day " << day;
        }
    }
}

TEST(DrawCalendarTest, TheCurrentCountsFollowTheClockWithinTheCalendar) {
    for (int day = kCurrentCountStartDay - 8; day <= kLastCalendarDay + 8; ++day) {
        const bool inside = day >= kCurrentCountStartDay && day <= kLastCalendarDay;
        for (double time : {0.0, kJustBefore, kEight, kLastMs}) {
            const double moment = day + time;
            // Outside the span from kCurrentCountStartDay to kLastCalendarDay both counts are 0,
            // even though draws were held earlier.
            const int held = inside ? DrawsHeldAt(moment) : 0;
            ASSERT_EQ(DrawCountAt(moment), held) << "day " << day << " + " << time;
            ASSERT_EQ(ExtraDrawCountAt(moment), held > kExtraOffset ? held - kExtraOffset : 0) << "day " << day;
        }
    }
    // The clock's own now.
    vclock::SetFixedNow(TDateTime(37629 + 21.0 / 24));  // Wednesday 8 January 2003, 21:00
    // At 21:00 on 8 Jan 2003 that day's draw is held, giving 735 draws. The Extra count, 225, is
    // 735 − 510.
    EXPECT_EQ(CurrentDrawCount(), 735);
    EXPECT_EQ(CurrentExtraDrawCount(), 225);
    // The last millisecond before the count's start day gives 0.
    vclock::SetFixedNow(TDateTime(37628 + kLastMs));  // Tuesday 7 January 2003
    EXPECT_EQ(CurrentDrawCount(), 0);
    EXPECT_EQ(CurrentExtraDrawCount(), 0);
    // Clearing the fixed moment returns the real clock to later tests.
    vclock::SetFixedNow(std::nullopt);
}

TEST(DrawCalendarTest, TheWorkedDatesOfTheCalendar) {
    const double sat1Feb1997 = EncodeDate(1997, 2, 1).Val;
    const double sat26Nov1994 = EncodeDate(1994, 11, 26).Val;
    const struct {
        const char* what;
        int answer;
        int expected;
    } cases[] = {
        {"any day, Sat 1 Feb 1997 10:00", DrawNumberOfDate(sat1Feb1997 + 10.0 / 24), 116},
        {"any day, Sat 1 Feb 1997 21:00", DrawNumberOfDate(sat1Feb1997 + 21.0 / 24), 117},
        {"any day, Thu 6 Feb 1997", DrawNumberOfDate(EncodeDate(1997, 2, 6)), 118},
        {"any day, Sat 26 Nov 1994 19:59", DrawNumberOfDate(sat26Nov1994 + kJustBefore), 2},
        {"any day, Sat 26 Nov 1994 20:00", DrawNumberOfDate(sat26Nov1994 + kEight), 3},
        {"Saturday, Sun 2 Feb 1997", SaturdayDrawNumberOfDate(EncodeDate(1997, 2, 2)), 118},
        {"Wednesday, 1 Jan 1990", WednesdayDrawNumberOfDate(EncodeDate(1990, 1, 1)), 117},
        {"Wednesday, Tue 4 Feb 1997", WednesdayDrawNumberOfDate(EncodeDate(1997, 2, 4)), 117},
        {"Extra, before its first draw", ExtraDrawNumberOfDate(EncodeDate(2000, 11, 15)), 1},
        {"Extra, Wed 15 Nov 2000 20:00", ExtraDrawNumberOfDate(EncodeDate(2000, 11, 15).Val + kEight), 2},
        {"far future", DrawNumberOfDate(TDateTime(1e300)) > 0, true},
        {"no number", DrawNumberOfDate(TDateTime(std::nan(""))), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;

    const struct {
        TDateTime date;
        int year, month, day, weekday;
    } dates[] = {
        {DrawDateOf(117), 1997, 2, 5, 4}, {DrawDateOf(118), 1997, 2, 8, 7},
        {DrawDateOf(116), 1997, 2, 1, 7}, {ExtraDrawDateOf(1), 2000, 11, 15, 4},
    };
    for (const auto& d : dates) {
        int y, m, dd;
        DecodeDate(d.date, y, m, dd);
        EXPECT_EQ(std::vector<int>({y, m, dd, DayOfWeek(d.date)}), std::vector<int>({d.year, d.month, d.day, d.weekday}));
        // The draw time is the decimal 0.8333333333: a few microseconds
        // before 20:00, so such a date is not past its own draw.
        EXPECT_LT(d.date.Val - std::trunc(d.date.Val), kEight);
        EXPECT_GT(d.date.Val - std::trunc(d.date.Val), kJustBefore);
        EXPECT_FALSE(IsPastDrawTime(d.date));
    }
    // The stamp falls just before its own draw, so it maps back to draw 735 and not to 736.
    EXPECT_EQ(DrawNumberOfDate(DrawDateOf(735)), 735);
    EXPECT_TRUE(IsPastDrawTime(TDateTime(37629 + kEight)));
    // One millisecond before 20:00 the Extra draw is not yet past.
    EXPECT_FALSE(IsPastExtraDrawTime(TDateTime(37629 + kJustBefore)));
}

TEST(DrawCalendarTest, TheExtraDrawsOfARangeOfLottoDraws) {
    const struct {
        int32_t from, to;
        std::optional<TDrawRange> extra;
    } cases[] = {
        {600, 700, TDrawRange{90, 190}},
        {300, 600, TDrawRange{1, 90}},
        {511, 511, TDrawRange{1, 1}},
        {1, 735, TDrawRange{1, 225}},
        {300, 400, std::nullopt},  // ends before the first Extra draw: no Extra draw at all
        {510, 510, std::nullopt},
        {700, 600, std::nullopt},
    };
    // A range is mapped by subtracting 510 and starts no lower than Extra draw 1: 600..700 gives
    // 90..190 and 300..600 gives 1..90. A range ending by draw 510, or given in reverse, gives
    // none.
    for (const auto& c : cases) EXPECT_EQ(ExtraRangeOfDraws(c.from, c.to), c.extra) << c.from << ".." << c.to;
}

}  // namespace
