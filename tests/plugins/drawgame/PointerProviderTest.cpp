// The holder of a plug-in's game object: nothing until the first request,
// one object for the rest of the load, deleted when released.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugins/drawgame/DrawTime.h"
#include "plugins/drawgame/PointerProvider.h"

namespace {

struct TCounted {
    TCounted() { ++made; }
    ~TCounted() { ++deleted; }
    static inline int made = 0;
    static inline int deleted = 0;
};

TEST(PointerProviderTest, MakesTheObjectOnFirstUseOnlyAndDeletesIt) {
    TCounted::made = TCounted::deleted = 0;
    {
        vorn::TPointerProvider<TCounted> holder;
        EXPECT_EQ(holder.Held(), nullptr);
        EXPECT_EQ(TCounted::made, 0);
        TCounted* first = holder.Get();
        EXPECT_EQ(holder.Get(), first);
        EXPECT_EQ(holder.Held(), first);
        EXPECT_EQ(TCounted::made, 1);
        holder.Release();
        EXPECT_EQ(TCounted::deleted, 1);
        EXPECT_EQ(holder.Held(), nullptr);
        holder.Get();
        EXPECT_EQ(TCounted::made, 2);
    }
    EXPECT_EQ(TCounted::deleted, 2);
}

TEST(DrawTimeTest, DayNumbersAreCutTowardZeroWithinTheDateRange) {
    using vorn::plugin::DayNumber;
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double moment;
        int32_t day;
    } cases[] = {
        {37629.0, 37629}, {37629.99999, 37629}, {-1.5, -1}, {0.25, 0},
        {std::nan(""), 0}, {inf, 2958465}, {-inf, -693593}, {1e300, 2958465}, {-1e300, -693593},
    };
    for (const auto& c : cases) EXPECT_EQ(DayNumber(TDateTime(c.moment)), c.day) << c.moment;
}

TEST(DrawTimeTest, AMomentIsPastTheDrawFromItsTimeOfDayOn) {
    using vorn::plugin::IsAtOrAfterTimeOfDay;
    using vorn::plugin::kEveningDrawTime;
    constexpr double day = 37629.0;
    EXPECT_TRUE(IsAtOrAfterTimeOfDay(TDateTime(day + 20.0 / 24.0), kEveningDrawTime));
    EXPECT_FALSE(IsAtOrAfterTimeOfDay(TDateTime(day + (20.0 * 3600 - 1) / 86400.0), kEveningDrawTime));
    // The draw moment written as the decimal lies a few microseconds before
    // 20:00 once added to a day: it is not past the draw.
    EXPECT_FALSE(IsAtOrAfterTimeOfDay(TDateTime(day + kEveningDrawTime), kEveningDrawTime));
    EXPECT_FALSE(IsAtOrAfterTimeOfDay(TDateTime(std::nan("")), kEveningDrawTime));
}

}  // namespace
