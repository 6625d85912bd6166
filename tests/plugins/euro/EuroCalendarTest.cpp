// The Euro Millions calendar against a list of draw days built here from
// the weekdays of the real calendar (every Friday from 13 February 2004 to
// 9 September 2069), not from the calendar's own arithmetic.
#include <gtest/gtest.h>

#include <QDate>
#include <vector>

#include "plugins/euro/EuroGame.h"
#include "plugins/drawgame/DrawTime.h"

namespace {

// The framework's day number of a date: days since 30 December 1899.
int32_t DayOf(const QDate& date) { return static_cast<int32_t>(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay()); }

constexpr double kDrawTime = vorn::plugin::kEveningDrawTime;
constexpr double kNoon = 0.5;
constexpr double kEvening = 21.0 / 24.0;
constexpr double kEight = 20.0 / 24.0;

const twopool::TCalendarDef& Calendar() { return euro::EuroGame().Calendar; }

// The draw days: the Fridays from the first draw to the calendar's last day.
std::vector<int32_t> DrawDays() {
    std::vector<int32_t> days;
    for (QDate d(2004, 2, 1); d <= QDate(2069, 9, 9); d = d.addDays(1))
        if (d.dayOfWeek() == Qt::Friday && d >= QDate(2004, 2, 13)) days.push_back(DayOf(d));
    return days;
}

TEST(EuroCalendarTest, TheDayNumbersOfTheCalendarAreTheseDates) {
    EXPECT_EQ(DayOf(QDate(2004, 2, 13)), 38030);
    EXPECT_EQ(DayOf(QDate(2004, 2, 18)), 38035);
    EXPECT_EQ(DayOf(QDate(2069, 9, 9)), 61980);
}

TEST(EuroCalendarTest, EveryDrawFallsOnItsFridayAtTheDrawTime) {
    const std::vector<int32_t> days = DrawDays();
    ASSERT_GT(days.size(), 3000u);
    for (size_t i = 0; i < days.size(); ++i) {
        const int32_t n = static_cast<int32_t>(i) + 1;
        const TDateTime when = Calendar().DrawDateOf(n, kDrawTime);
        ASSERT_EQ(vorn::plugin::DayNumber(when), days[i]) << "draw " << n;
        ASSERT_NEAR(when.Val - days[i], kDrawTime, 1e-6) << "draw " << n;
    }
    EXPECT_EQ(Calendar().DrawDateOf(0, kDrawTime).Val, 0.0);
}

TEST(EuroCalendarTest, EveryDayKnowsWhetherItIsADrawDayAndTheNextDraw) {
    const std::vector<int32_t> days = DrawDays();
    size_t next = 0;  // index of the first draw day at or after the day
    for (int32_t day = DayOf(QDate(2004, 1, 1)); day <= DayOf(QDate(2069, 9, 20)); ++day) {
        while (next < days.size() && days[next] < day) ++next;
        const bool drawDay = next < days.size() && days[next] == day;
        ASSERT_EQ(Calendar().IsDrawDay(TDateTime(day + kNoon)), drawDay) << "day " << day;
        if (next >= days.size()) break;
        const int32_t n = static_cast<int32_t>(next) + 1;
        // Before the draw time a draw day gives its own draw; from it on, the next.
        ASSERT_EQ(Calendar().DrawNumberOfDate(TDateTime(day + kNoon), kDrawTime), n) << "day " << day;
        ASSERT_EQ(Calendar().DrawNumberOfDate(TDateTime(day + kEight), kDrawTime), drawDay ? n + 1 : n) << "day " << day;
    }
}

TEST(EuroCalendarTest, TheDrawsHeldAreThoseWhoseTimeHasPassed) {
    const std::vector<int32_t> days = DrawDays();
    size_t passed = 0;  // draws on days before the day
    for (int32_t day = DayOf(QDate(2004, 2, 1)); day <= DayOf(QDate(2069, 9, 20)); ++day) {
        const bool drawDay = passed < days.size() && days[passed] == day;
        const bool counts = day >= DayOf(QDate(2004, 2, 18)) && day <= DayOf(QDate(2069, 9, 9));
        const int32_t before = counts ? static_cast<int32_t>(passed) : 0;
        const int32_t after = counts ? static_cast<int32_t>(passed + (drawDay ? 1 : 0)) : 0;
        ASSERT_EQ(Calendar().DrawCountAt(TDateTime(day + kNoon), kDrawTime), before) << "day " << day;
        ASSERT_EQ(Calendar().DrawCountAt(TDateTime(day + kEvening), kDrawTime), after) << "day " << day;
        if (drawDay) ++passed;
    }
}

TEST(EuroCalendarTest, TheEdgesOfTheDrawTime) {
    // 12 February 2004 gives draw 1; Friday 20 February 2004 at 19:59 draw 2, at 20:00 draw 3.
    EXPECT_EQ(Calendar().DrawNumberOfDate(TDateTime(38029 + kNoon), kDrawTime), 1);
    EXPECT_EQ(Calendar().DrawNumberOfDate(TDateTime(38037 + 19.0 / 24 + 59.0 / 1440), kDrawTime), 2);
    EXPECT_EQ(Calendar().DrawNumberOfDate(TDateTime(38037 + kEight), kDrawTime), 3);
    // 13 to 17 February 2004 hold no draw, 18 February draw 1.
    for (int32_t day = 38030; day <= 38034; ++day) EXPECT_EQ(Calendar().DrawCountAt(TDateTime(day + kEvening), kDrawTime), 0);
    EXPECT_EQ(Calendar().DrawCountAt(TDateTime(38035 + kNoon), kDrawTime), 1);
    // A later draw time holds the day's draw back until then.
    EXPECT_EQ(Calendar().DrawCountAt(TDateTime(38037 + kEvening), 22.0 / 24), 1);
    EXPECT_EQ(Calendar().DrawCountAt(TDateTime(38037 + 22.0 / 24 + 1.0 / 86400), 22.0 / 24), 2);
}

}  // namespace
