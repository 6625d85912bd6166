// The holder of a plug-in's game object: nothing until the first request,
// one object (or one failure) for the rest of the load, deleted when
// released.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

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

// A game whose history cannot be read: its making fails while `refuse` is set.
struct TRefused {
    TRefused() {
        ++tries;
        if (refuse) throw std::runtime_error("cannot be read");
    }
    static inline int tries = 0;
    static inline bool refuse = true;
};

TEST(PointerProviderTest, AFailedMakingIsNotTriedAgainUntilReleased) {
    TRefused::tries = 0;
    TRefused::refuse = true;
    vorn::TPointerProvider<TRefused> holder;
    EXPECT_THROW(holder.Get(), std::runtime_error);
    // The same failure for the rest of the load, without reading again
    // (and so without telling again), even once the file could be read.
    TRefused::refuse = false;
    for (int i = 0; i < 2; ++i) {
        try {
            holder.Get();
            ADD_FAILURE() << "a second request made the object";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "cannot be read");
        }
    }
    EXPECT_EQ(TRefused::tries, 1);
    EXPECT_EQ(holder.Held(), nullptr);
    // The next load starts afresh.
    holder.Release();
    EXPECT_NE(holder.Get(), nullptr);
    EXPECT_EQ(TRefused::tries, 2);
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
