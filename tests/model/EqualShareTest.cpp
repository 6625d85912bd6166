// The rule of equal sharing on its own: the worked examples, every digits
// setting, and the property that nothing is lost or created.
#include <gtest/gtest.h>

#include <random>

#include "model/EqualShare.h"
#include "platform/Exception.h"
#include "tests/support/OpsTestSupport.h"

using vorn::ChargeEqually;
using vorn::PayOutEqually;
using vorntest::Cents;

namespace {

TEST(EqualShareTest, ShareStepsOfEveryDigitsSetting) {
    EXPECT_EQ(vorn::ShareStep(0), 10000);
    EXPECT_EQ(vorn::ShareStep(1), 1000);
    EXPECT_EQ(vorn::ShareStep(2), 100);
    EXPECT_EQ(vorn::ShareStep(3), 10);
    EXPECT_EQ(vorn::ShareStep(4), 1);
    EXPECT_EQ(vorn::ShareStep(-1), 1);
}

TEST(EqualShareTest, ChargingWorkedExamples) {
    struct Case {
        int64_t amount, cashSum, n;
        int digits;
        int64_t share, cashAfter;  // ten-thousandths
    };
    const Case cases[] = {
        {100000, 0, 3, 2, 33400, 200},     // 10.00 for three: raised to 3.34, 0.02 kept
        {100000, 100, 3, 2, 33300, 0},     // a cash sum of 0.01 makes up the shortfall
        {60000, 0, 3, 2, 20000, 0},        // divisible
        {100000, 0, 3, 0, 40000, 20000},   // 0 digits: 3 is raised to 4, 2 kept
        {100000, 0, 3, 1, 34000, 2000},
        {100000, 0, 3, 3, 33340, 20},
        {100000, 0, 3, 4, 33334, 2},
        {100, 0, 7, 2, 100, 600},          // 0.01 for seven: each pays a whole step
    };
    for (const Case& c : cases) {
        const auto r = ChargeEqually(Currency::FromRaw(c.amount), Currency::FromRaw(c.cashSum), c.n, c.digits);
        EXPECT_EQ(r.Share.Val, c.share) << c.amount << "/" << c.n << " digits " << c.digits;
        EXPECT_EQ(r.CashSum.Val, c.cashAfter) << c.amount << "/" << c.n << " digits " << c.digits;
    }
    EXPECT_THROW(ChargeEqually(Cents(100), Currency(), 0, 2), Exception);
}

TEST(EqualShareTest, PayingOutWorkedExamples) {
    struct Case {
        int64_t amount, cashSum, n;
        int digits;
        int64_t share, cashAfter;
    };
    const Case cases[] = {
        {100000, 0, 3, 2, 33300, 100},   // winnings of 10.00: 3.33 each, 0.01 kept
        {100000, 200, 3, 2, 33400, 0},   // the cash sum joins: 10.02 gives 3.34
        {0, 500, 3, 2, 100, 200},        // a leaver's share-out of 0.05
        {0, 200, 3, 2, 0, 200},          // 0.02 is too little to share
        {100000, 0, 3, 0, 30000, 10000},
        {100000, 0, 0, 2, 0, 100000},    // no players: the whole pool stays
        {-100000, 0, 3, 2, -33300, -100},
    };
    for (const Case& c : cases) {
        const auto r = PayOutEqually(Currency::FromRaw(c.amount), Currency::FromRaw(c.cashSum), c.n, c.digits);
        EXPECT_EQ(r.Share.Val, c.share) << c.amount << "/" << c.n;
        EXPECT_EQ(r.CashSum.Val, c.cashAfter) << c.amount << "/" << c.n;
    }
}

TEST(EqualShareTest, AmountsThatDoNotFitAreRefused) {
    const Currency huge = Currency::FromRaw(INT64_MAX - 5);
    EXPECT_THROW(PayOutEqually(huge, Cents(1), 3, 2), EOverflow);
    EXPECT_THROW(ChargeEqually(huge, huge, 3, 2), EOverflow);
}

// Over many random figures: shares are whole steps, the money moved equals
// the money handed in, and a cash sum that starts at or above zero stays so
// (paying out it stays below n steps).
TEST(EqualShareTest, NothingIsLostOrCreatedOverRandomFigures) {
    std::mt19937_64 random(20240611);
    for (int digits = 0; digits <= 4; ++digits) {
        const int64_t step = vorn::ShareStep(digits);
        std::uniform_int_distribution<int64_t> amounts(0, 5'000'000'000LL);
        std::uniform_int_distribution<int64_t> cash(0, 50 * step);
        std::uniform_int_distribution<int64_t> members(1, 60);
        for (int i = 0; i < 20000; ++i) {
            const int64_t a = amounts(random), c = cash(random), n = members(random);
            const auto out = PayOutEqually(Currency::FromRaw(a), Currency::FromRaw(c), n, digits);
            ASSERT_EQ(out.Share.Val % step, 0);
            ASSERT_EQ(out.Share.Val * n + out.CashSum.Val, a + c);
            ASSERT_GE(out.CashSum.Val, 0);
            ASSERT_LT(out.CashSum.Val, n * step);

            const auto in = ChargeEqually(Currency::FromRaw(a), Currency::FromRaw(c), n, digits);
            ASSERT_EQ(in.Share.Val % step, 0);
            ASSERT_EQ(in.Share.Val * n + c, a + in.CashSum.Val);
            ASSERT_GE(in.CashSum.Val, 0);
            // Nobody pays more than one step above an exact share.
            ASSERT_LE(in.Share.Val * n, a + n * step);
        }
    }
}

}  // namespace
