// The Thunderball calendar against a list of draw days built here from the
// weekdays of the real calendar (every Saturday from 12 June 1999 to
// 19 October 2002, then every Wednesday and Saturday to 9 September 2069),
// not from the calendar's own arithmetic.
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <vector>

#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/drawgame/DrawTime.h"

namespace {

using namespace kestrel;

// The framework's day number of a date: days since 30 December 1899.
int32_t DayOf(const QDate& date) { return static_cast<int32_t>(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay()); }

constexpr double kDrawTime = vorn::plugin::kEveningDrawTime;
constexpr double kNoon = 0.5;
constexpr double kEight = 20.0 / 24.0;

struct TDrawDay {
    int32_t Day;
    bool Wednesday;
};

// Draw n is element n - 1.
std::vector<TDrawDay> DrawDays() {
    std::vector<TDrawDay> days;
    for (QDate d(1999, 6, 12); d <= QDate(2069, 9, 9); d = d.addDays(1)) {
        const bool twice = d >= QDate(2002, 10, 23);
        if (d.dayOfWeek() == Qt::Saturday || (twice && d.dayOfWeek() == Qt::Wednesday))
            days.push_back({DayOf(d), d.dayOfWeek() == Qt::Wednesday});
    }
    return days;
}

// The number of the first draw (of the kind the filter takes) at or after
// the moment: a draw of the moment's day counts until its draw time.
int32_t FirstDrawFrom(const std::vector<TDrawDay>& days, int32_t day, bool past, bool (*take)(const TDrawDay&)) {
    auto at = std::lower_bound(days.begin(), days.end(), day, [](const TDrawDay& d, int32_t v) { return d.Day < v; });
    if (at != days.end() && at->Day == day && past) ++at;
    while (at != days.end() && !take(*at)) ++at;
    return at == days.end() ? -1 : static_cast<int32_t>(at - days.begin()) + 1;
}

bool AnyDraw(const TDrawDay&) { return true; }
bool SaturdayDraw(const TDrawDay& d) { return !d.Wednesday; }
bool WednesdayDraw(const TDrawDay& d) { return d.Wednesday; }

TEST(KestrelCalendarTest, TheDayNumbersOfTheCalendarAreTheseDates) {
    EXPECT_EQ(DayOf(QDate(1999, 6, 12)), kFirstDrawDay);
    EXPECT_EQ(DayOf(QDate(2002, 10, 19)), kLastWeeklyDrawDay);
    EXPECT_EQ(DayOf(QDate(2002, 10, 23)), kFirstTwiceDay);
    EXPECT_EQ(DayOf(QDate(2002, 12, 7)), kFloorDay);
    EXPECT_EQ(DayOf(QDate(2069, 9, 10)), kOutOfRangeDay);
}

TEST(KestrelCalendarTest, TheListChangesToTwoDrawsAWeekAfterDraw176) {
    const std::vector<TDrawDay> days = DrawDays();
    EXPECT_EQ(days[175].Day, DayOf(QDate(2002, 10, 19)));
    EXPECT_TRUE(days[176].Wednesday);
    EXPECT_EQ(days[176].Day, DayOf(QDate(2002, 10, 23)));
    EXPECT_FALSE(days[177].Wednesday);
}

TEST(KestrelCalendarTest, EveryDrawFallsOnItsDayAtTheDrawTime) {
    const std::vector<TDrawDay> days = DrawDays();
    ASSERT_GT(days.size(), 7000u);
    for (size_t i = 0; i < days.size(); ++i) {
        const int32_t n = static_cast<int32_t>(i) + 1;
        const TDateTime when = DrawDateOf(n, kDrawTime);
        ASSERT_EQ(vorn::plugin::DayNumber(when), days[i].Day) << "draw " << n;
        ASSERT_NEAR(when.Val - days[i].Day, kDrawTime, 1e-6) << "draw " << n;
        // A Wednesday draw is odd-numbered, a Saturday one from 178 even.
        if (n > 176) {
            ASSERT_EQ(n % 2 == 1, days[i].Wednesday) << "draw " << n;
        }
    }
    EXPECT_EQ(DrawDateOf(0, kDrawTime).Val, 0.0);
    EXPECT_EQ(DrawDateOf(-3, kDrawTime).Val, 0.0);
}

TEST(KestrelCalendarTest, EveryDayKnowsItsDrawDayItsNextDrawsAndTheDrawsHeld) {
    const std::vector<TDrawDay> days = DrawDays();
    for (int32_t day = DayOf(QDate(1999, 5, 1)); day < DayOf(QDate(2069, 9, 1)); ++day) {
        const bool drawDay = std::binary_search(days.begin(), days.end(), TDrawDay{day, false},
                                                [](const TDrawDay& a, const TDrawDay& b) { return a.Day < b.Day; });
        ASSERT_EQ(IsDrawDay(TDateTime(day + kNoon)), drawDay) << "day " << day;
        for (const double time : {kNoon, kEight}) {
            const TDateTime moment(day + time);
            const bool past = time >= kDrawTime;
            ASSERT_EQ(DrawNumberOfDate(moment, kDrawTime), FirstDrawFrom(days, day, past, &AnyDraw)) << day << " " << time;
            ASSERT_EQ(SaturdayDrawNumberOfDate(moment, kDrawTime), FirstDrawFrom(days, day, past, &SaturdayDraw))
                << day << " " << time;
            ASSERT_EQ(WednesdayDrawNumberOfDate(moment, kDrawTime), FirstDrawFrom(days, day, past, &WednesdayDraw))
                << day << " " << time;
            // The draws held: those before the first draw still to come, from the floor day on.
            const int32_t held = day < kFloorDay ? 0 : FirstDrawFrom(days, day, past, &AnyDraw) - 1;
            ASSERT_EQ(DrawCountAt(moment, kDrawTime), held) << day << " " << time;
        }
    }
}

TEST(KestrelCalendarTest, NoDrawCountsFromTheFirstDayOutOfRange) {
    EXPECT_TRUE(IsDrawDay(TDateTime(DayOf(QDate(2069, 9, 7)) + kNoon)));  // a Saturday
    EXPECT_GT(DrawCountAt(TDateTime(kOutOfRangeDay - 1 + kNoon), kDrawTime), 0);
    for (const int32_t day : {kOutOfRangeDay, kOutOfRangeDay + 4, kOutOfRangeDay + 10000}) {
        EXPECT_FALSE(IsDrawDay(TDateTime(day + kNoon))) << day;
        EXPECT_EQ(DrawCountAt(TDateTime(day + kEight), kDrawTime), 0) << day;
    }
}

TEST(KestrelCalendarTest, TheDefinitionUsesTheseFunctionsAtTwentyHundred) {
    const twopool::TCalendarDef& calendar = KestrelGame().Calendar;
    EXPECT_DOUBLE_EQ(calendar.DrawTime(), kDrawTime);
    // Saturday 7 December 2002: 189 draws held before 20:00, 190 from it, none the day before.
    EXPECT_EQ(calendar.DrawCountAt(TDateTime(kFloorDay + kNoon), kDrawTime), 189);
    EXPECT_EQ(calendar.DrawCountAt(TDateTime(kFloorDay + kEight), kDrawTime), 190);
    EXPECT_EQ(calendar.DrawCountAt(TDateTime(kFloorDay - 1 + 0.99), kDrawTime), 0);
    EXPECT_EQ(calendar.DrawNumberOfDate(TDateTime(kFirstTwiceDay + kNoon), kDrawTime), 177);
    EXPECT_EQ(calendar.DrawNumberOfDate(TDateTime(kFirstTwiceDay + kEight), kDrawTime), 178);
    EXPECT_EQ(calendar.DrawDateOf(190, kDrawTime).Val, kFloorDay + kDrawTime);
    EXPECT_TRUE(calendar.IsDrawDay(TDateTime(kFirstTwiceDay + kNoon)));
}

}  // namespace
