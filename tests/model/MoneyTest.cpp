/*
 * Checks CurrencyTruncate and CurrencyRoundUp on raw ten-thousandths, where digits is how many of
 * the four decimal places are kept.
 */
#include <gtest/gtest.h>

#include "model/Money.h"

namespace {
Currency C(int64_t raw) { return Currency::FromRaw(raw); }
}

TEST(Money, TruncateAndRoundUpTable) {
    struct Case {
        int64_t value;
        int digits;
        int64_t truncated;
        int64_t roundedUp;
    } cases[] = {
        {123456, 0, 120000, 130000},
        {123456, 1, 123000, 124000},
        {123456, 2, 123400, 123500},
        {123456, 3, 123450, 123460},
        {123456, 4, 123456, 123456},
        {123456, 9, 123456, 123456},
        {123456, -1, 123456, 123456},  // negative digits, taken as unsigned, are too many
        {-123456, 2, -123400, -123300},
        {123410, 2, 123400, 123500},
        {123400, 2, 123400, 123400},
        {123001, 0, 120000, 130000},
        {-12345, 2, -12300, -12200},   // one step added, then cut toward zero
        {0, 2, 0, 0},
        {INT64_MAX, 2, INT64_MAX / 100 * 100, INT64_MAX / 100 * 100},
        {INT64_MIN, 2, INT64_MIN / 100 * 100, INT64_MIN / 100 * 100 + 100},
    };
    // For 123456 with 2 digits, truncation drops two raw digits to give 123400, and rounding up
    // adds one step of 100 to give 123500. An exact multiple such as 123400 stays, and INT64_MAX
    // is expected to keep its truncated value.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits);
        EXPECT_EQ(CurrencyTruncate(C(c.value), c.digits).Val, c.truncated);
        EXPECT_EQ(CurrencyRoundUp(C(c.value), c.digits).Val, c.roundedUp);
    }
}
