// The program's random generator, from a fixed tick count and calendar time.
// The expected numbers were worked out independently of the implementation.
#include <gtest/gtest.h>

#include <set>

#include "platform/DateTime.h"
#include "plugin-api/RandGen.h"

using vorn::TRandGen;

namespace {

// Tick 0x1234ABCD (pool byte 0xCD, -51) and seconds 0x6553F1F0 (pool byte
// 0xF0, -16).
class RandGenTest : public ::testing::Test {
protected:
    // The fixed tick and calendar seconds are set before any generator is built, because the
    // constructor takes its pool and state from the clock. Every expected number below rests on
    // these two values.
    RandGenTest() {
        vclock::SetFixedTicks(0x1234ABCDu);
        vclock::SetFixedCalendarSeconds(0x6553F1F0u);
    }
    // Clearing both fixed values puts the clock back on real time, so code that runs after this
    // fixture does not inherit them.
    ~RandGenTest() override {
        vclock::SetFixedTicks(std::nullopt);
        vclock::SetFixedCalendarSeconds(std::nullopt);
    }
};

}  // namespace

TEST_F(RandGenTest, TheSequenceFromAFixedTickAndTime) {
    // A range of 49 is kept as given. The pool starts with two bytes: the tick's byte first, then
    // the seconds' byte.
    TRandGen generator(49);
    EXPECT_EQ(generator.State, 860541286);
    EXPECT_EQ(generator.Pool, (std::vector<uint8_t>{0xCD, 0xF0}));
    EXPECT_EQ(generator.Range, 49);
    EXPECT_TRUE(generator.IsReady());
    // These values are compared in order, so a change to the state step or to the order of the
    // pool bytes shows up at the first differing value.
    const std::vector<int32_t> expected{1951572124, 411000229, -39796525, -1684455020, 1993774650, 2049778739};
    for (int32_t value : expected) EXPECT_EQ(generator.Next(), value);
}

TEST_F(RandGenTest, PickDrawsFromTheRangeThroughTheVirtualSlot) {
    TRandGen concrete(49);
    TRandGen* generator = &concrete;  // plug-ins call through the table
    std::vector<int32_t> picks;
    // With a range of 49, each pick must fall in 0 to 48. The eight expected picks fix the exact
    // order in which they are drawn.
    for (int i = 0; i < 8; ++i) picks.push_back(generator->Pick());
    EXPECT_EQ(picks, (std::vector<int32_t>{44, 9, 48, 10, 45, 46, 48, 26}));
}

TEST_F(RandGenTest, RealsAndPositivesClearTheTopBit) {
    TRandGen a(49);
    TRandGen b(49);
    // Mask clears only the top bit. For example, -1 becomes 0x7FFFFFFF and INT32_MIN becomes 0.
    EXPECT_EQ(a.Mask(-1), 0x7FFFFFFF);
    EXPECT_EQ(a.Mask(INT32_MIN), 0);
    // a and b are built from the same clock values, so their underlying draws match step by step.
    // Each real can therefore be checked against the matching positive divided by 2^31, which
    // keeps it below 1.
    for (int i = 0; i < 6; ++i) {
        const int32_t positive = a.NextPositive();
        const long double real = b.NextReal();
        EXPECT_GE(positive, 0);
        EXPECT_EQ(real, static_cast<long double>(positive) / 2147483648.0L);
        EXPECT_LT(real, 1.0L);
    }
}

TEST_F(RandGenTest, AByteAddedToThePoolJoinsTheCycleInTurn) {
    TRandGen generator(49);
    EXPECT_EQ(generator.Next(), 1951572124);
    // A tick of 0x80 gives the added pool byte 0x80, which is -128 as a signed byte.
    vclock::SetFixedTicks(0x00000080u);
    generator.AddEntropy();
    // The second value is unchanged because it still uses 0xF0. The third is 77 lower than in the
    // fixed sequence, because -128 takes the turn that 0xCD (-51) would have had.
    EXPECT_EQ(generator.Next(), 411000229);
    EXPECT_EQ(generator.Next(), -39796602);
    EXPECT_EQ(generator.Next(), -755775300);
}

TEST_F(RandGenTest, ThePoolStopsAtFortyBytes) {
    TRandGen generator(49);
    // Construction leaves two bytes in the pool, so 38 additions fill it to 40 and the 39th is
    // dropped.
    for (int i = 0; i < 38; ++i) generator.AddEntropy();
    EXPECT_EQ(generator.Pool.size(), 40u);
    generator.AddEntropy();
    EXPECT_EQ(generator.Pool.size(), 40u);
}

TEST_F(RandGenTest, SmallRangesAreRaisedToTwoAtConstruction) {
    struct Case {
        int32_t given;
        int32_t kept;
    } cases[] = {{1, 2}, {0, 2}, {INT32_MIN, 2}, {INT32_MIN + 1, 2}, {2, 2}, {-1, -1}, {49, 49}};
    for (const Case& c : cases) EXPECT_EQ(TRandGen(c.given).Range, c.kept) << c.given;
}

TEST_F(RandGenTest, PickNeverReturnsTheRangeAndUsesARangeWrittenLater) {
    TRandGen generator(49);
    std::set<int32_t> seen;
    // Twenty thousand draws are enough for every value from 0 to 48 to appear, which the set size
    // checks.
    for (int i = 0; i < 20000; ++i) {
        const int32_t pick = generator.Pick();
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 49);
        seen.insert(pick);
    }
    EXPECT_EQ(seen.size(), 49u);

    generator.Range = 1;  // written by a plug-in: used as written
    // A range of 1 is below anything the constructor keeps, yet Pick uses it as written, so every
    // draw is 0.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(generator.Pick(), 0);
    generator.Range = 9;
    for (int i = 0; i < 1000; ++i) ASSERT_LT(generator.Pick(), 9);
}

TEST_F(RandGenTest, GeneratorsWithTheSameTimingGiveTheSameSequence) {
    TRandGen a(50);
    TRandGen b(50);
    // Both generators get the same added byte, so their pools and states stay equal and they draw
    // identically.
    vclock::SetFixedTicks(0x11u);
    a.AddEntropy();
    b.AddEntropy();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
    // A calendar time just one second later gives a different first value from a generator built
    // at the earlier second.
    vclock::SetFixedCalendarSeconds(0x6553F1F1u);
    TRandGen later(50);
    vclock::SetFixedCalendarSeconds(0x6553F1F0u);
    TRandGen earlier(50);
    EXPECT_NE(later.Next(), earlier.Next()) << "another second, another sequence";
}
