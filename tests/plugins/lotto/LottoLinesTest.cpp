// Lines and draws of the Lotto game: the validating constructor, the text a
// user types or pastes, the stream forms, the prize tiers and win rules as
// one table, and each line-filter pattern at its boundary.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugins/lotto/LottoLines.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace lotto;
using vorntest::BytesOf;
using vorntest::Hex;

TLine Line(TBalls balls) { return TLine(balls); }

TMemoryStream StreamOf(const std::string& hex) { return vorntest::StreamOf(Hex(hex)); }

// What a constructor answers: the line's text, or the message it raised
// (with "convert:" in front for the conversion error).
template <typename Make>
std::string Outcome(Make make) {
    try {
        return make().ToText().ToUtf8();
    } catch (const EConvertError& e) {
        return "convert:" + e.Message.ToUtf8();
    } catch (const Exception& e) {
        return "error:" + e.Message.ToUtf8();
    }
}

TEST(LottoLinesTest, TheValidatingConstructorSortsAndRefuses) {
    const struct {
        TBalls balls;
        std::string outcome;
    } cases[] = {
        {{1, 7, 13, 22, 40, 49}, "01 07 13 22 40 49"},
        {{49, 40, 22, 13, 7, 1}, "01 07 13 22 40 49"},
        {{12, 3, 44, 1, 29, 8}, "01 03 08 12 29 44"},
        {{0, 7, 13, 22, 40, 49}, "error:Ball number out of range"},
        {{1, 7, 13, 22, 40, 50}, "error:Ball number out of range"},
        {{1, 7, 13, 22, 40, 255}, "error:Ball number out of range"},
        {{1, 7, 13, 13, 40, 49}, "error:Ball Number duplicated"},
        {{0, 0, 0, 0, 0, 0}, "error:Ball number out of range"},  // the range is checked first
    };
    for (const auto& c : cases) EXPECT_EQ(Outcome([&] { return TLine(c.balls); }), c.outcome);
    EXPECT_EQ(TLine().ToText(), AnsiString("00 00 00 00 00 00"));
    EXPECT_TRUE(TLine().IsEmpty());
    EXPECT_TRUE(Line({1, 2, 3, 4, 5, 6}).IsValid());
}

TEST(LottoLinesTest, TypedAndPastedTextReadsAsALine) {
    const struct {
        const char* text;
        std::string outcome;
    } cases[] = {
        {"  7, 3, 49, 12, 1, 25  ", "01 03 07 12 25 49"},
        {"1 2 3 4 5  6", "01 02 03 04 05 06"},
        {"1 2 3 4 5 6 7 8", "01 02 03 04 05 06"},
        {"1 2 3 4 5 6 and more", "01 02 03 04 05 06"},
        {"(1-2-3)/4\\5,6", "01 02 03 04 05 06"},
        {"1\t2\t3\t4\t5\t6", "01 02 03 04 05 06"},
        {"01-07-13-22-40-49", "01 07 13 22 40 49"},
        {"123456", "error:"},
        {"1 2 3", "error:Line too short"},
        {"1 2 3 4 5", "error:"},
        {"1 2 3 4 5 50", "error:"},
        {"50 2 3 4 5 6", "error:"},
        {"0 1 2 3 4 5", "error:Ball number out of range"},
        {"1 1 2 3 4 5", "error:Ball Number duplicated"},
        {"1 2 3 4 5 x", "convert:'x' is not a valid integer value"},
        // Decimal digits only: no sign, no other base.
        {"+1 2 3 4 5 6", "convert:'+1' is not a valid integer value"},
        {"$1A 2 3 4 5 6", "convert:'$1A' is not a valid integer value"},
        {"0x1 2 3 4 5 6", "convert:'0x1' is not a valid integer value"},
        {"99999999999 1 2 3 4 5", "convert:'99999999999' is not a valid integer value"},
    };
    for (const auto& c : cases) EXPECT_EQ(Outcome([&] { return TLine(AnsiString(c.text)); }), c.outcome) << c.text;
}

TEST(LottoLinesTest, StreamFormsOfLinesAndDraws) {
    EXPECT_EQ(BytesOf(TLine()), Hex("00"));
    EXPECT_EQ(BytesOf(Line({1, 7, 13, 22, 40, 49})), Hex("01 07 0D 16 28 31"));
    TMemoryStream empty = StreamOf("00 FF");
    EXPECT_EQ(TLine(&empty), TLine());
    EXPECT_EQ(empty.Position(), 1);
    // Readers take the bytes as they stand.
    TMemoryStream unsorted = StreamOf("09 03 63 01 02 04");
    EXPECT_EQ(TLine(&unsorted).Balls, (TBalls{9, 3, 99, 1, 2, 4}));

    const TLottoDraw draw(735, {44, 3, 11, 19, 27, 36}, 8);
    EXPECT_EQ(BytesOf(draw), Hex("03 0B 13 1B 24 2C DF 02 00 00 08"));
    TMemoryStream stream = StreamOf("03 0B 13 1B 24 2C DF 02 00 00 08");
    EXPECT_EQ(TLottoDraw(&stream), draw);
    EXPECT_EQ(BytesOf(TLottoDraw(736)), Hex("00 00 00 00 00 00 E0 02 00 00 00"));
    EXPECT_EQ(BytesOf(TExtraDraw(225, {1, 2, 3, 4, 5, 6})), Hex("01 02 03 04 05 06 E1 00 00 00"));
    TMemoryStream extra = StreamOf("01 02 03 04 05 06 E1 00 00 00");
    EXPECT_EQ(TExtraDraw(&extra), TExtraDraw(225, {1, 2, 3, 4, 5, 6}));
    TMemoryStream cut = StreamOf("01 02 03 04 05 06 E1 00 00");
    EXPECT_THROW(TExtraDraw{&cut}, EReadError);
}

TEST(LottoLinesTest, AResultIsValidOnlyWhenComplete) {
    const auto lotto = [](const std::string& hex) {
        TMemoryStream s = StreamOf(hex);
        return TLottoDraw(&s).IsValid();
    };
    EXPECT_TRUE(lotto("03 0B 13 1B 24 2C DF 02 00 00 08"));
    EXPECT_TRUE(lotto("2C 0B 13 1B 24 03 DF 02 00 00 31"));  // valid balls in any order, bonus 49
    EXPECT_FALSE(lotto("00 00 00 00 00 00 DF 02 00 00 00"));  // no result
    EXPECT_FALSE(lotto("03 0B 13 1B 24 2C DF 02 00 00 00"));  // bonus 0
    EXPECT_FALSE(lotto("03 0B 13 1B 24 2C DF 02 00 00 32"));  // bonus 50
    EXPECT_FALSE(lotto("03 0B 13 1B 24 2C DF 02 00 00 0B"));  // bonus among the balls
    EXPECT_FALSE(lotto("03 0B 0B 1B 24 2C DF 02 00 00 08"));  // a ball twice
    EXPECT_THROW(TLottoDraw(735, {3, 11, 19, 27, 36, 44}, 11), Exception);
    try {
        TLottoDraw(735, {3, 11, 19, 27, 36, 44}, 44);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, AnsiString("Bonus ball matches regular number"));
    }
    EXPECT_NO_THROW(TLottoDraw(735, {3, 11, 19, 27, 36, 44}, 50));  // the bonus is not range-tested here
    EXPECT_TRUE(TExtraDraw(1, {1, 2, 3, 4, 5, 6}).IsValid());
    EXPECT_FALSE(TExtraDraw(1).IsValid());
}

TEST(LottoLinesTest, TiersAndWinRules) {
    // main balls, bonus held -> tier, and whether it is a win and a big win.
    const struct {
        uint8_t main;
        bool bonus;
        std::optional<TLottoTier> tier;
        bool big;
    } table[] = {
        {0, false, std::nullopt, false}, {0, true, std::nullopt, false}, {2, false, std::nullopt, false},
        {2, true, std::nullopt, false},  {3, false, TLottoTier::Three, false}, {3, true, TLottoTier::Three, false},
        {4, false, TLottoTier::Four, false}, {4, true, TLottoTier::Four, false}, {5, false, TLottoTier::Five, true},
        {5, true, TLottoTier::FiveAndBonus, true}, {6, false, TLottoTier::Six, true}, {6, true, TLottoTier::Six, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << int(row.main) << (row.bonus ? " and bonus" : ""));
        const TLottoMatchResult match{row.main, row.bonus};
        EXPECT_EQ(TierOf(match), row.tier);
        TLottoWinTypeCount counts;
        counts.Add(match);
        EXPECT_EQ(counts.AnyWin(), row.tier.has_value());
        EXPECT_EQ(counts.AnyBigWin(), row.big);
        if (row.tier) {
            EXPECT_EQ(IsBigWin(*row.tier), row.big);
            EXPECT_EQ(counts.Of(*row.tier), 1u);
        }
    }
    // Matching real lines against a draw gives those rows.
    const TLottoDraw draw(900, {3, 11, 19, 27, 36, 44}, 8);
    const struct {
        TBalls line;
        uint8_t main;
        bool bonus;
    } matches[] = {
        {{3, 8, 11, 19, 27, 36}, 5, true},   // five and the bonus
        {{1, 2, 3, 8, 11, 19}, 3, true},     // three and the bonus: three balls
        {{1, 2, 3, 8, 11, 20}, 2, true},     // two and the bonus: no win
        {{3, 11, 19, 27, 36, 44}, 6, false},
        {{1, 2, 4, 5, 6, 7}, 0, false},
    };
    for (const auto& m : matches) {
        const TLottoMatchResult result = draw.Match(Line(m.line));
        EXPECT_EQ(result.Main, m.main);
        EXPECT_EQ(result.Bonus, m.bonus);
    }
    TLottoWinTypeCount sum;
    sum.Three = 2;
    TLottoWinTypeCount more;
    more.Three = 1;
    more.Six = 4;
    sum += more;
    EXPECT_EQ(std::vector<uint32_t>({sum.Three, sum.Four, sum.Five, sum.FiveAndBonus, sum.Six}),
              std::vector<uint32_t>({3, 0, 0, 0, 4}));
    // An Extra line wins only with all six balls.
    const TExtraDraw extra(10, {5, 10, 15, 20, 25, 30});
    EXPECT_TRUE(extra.Match(Line({30, 25, 20, 15, 10, 5})));
    EXPECT_FALSE(extra.Match(Line({5, 10, 15, 20, 25, 31})));
}

TEST(LottoLinesTest, EachFilterPatternAtItsBoundary) {
    const struct {
        TBalls line;
        bool regular, tens, twelves;
        const char* why;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, true, true, true, "ten equal gaps; four empty groups of ten; three empty rows"},
        {{1, 3, 5, 7, 20, 40}, true, false, false, "three equal gaps and one equal pair of two-step distances"},
        {{1, 4, 12, 23, 31, 45}, false, false, false, "one pair of equal gaps"},
        {{5, 15, 25, 35, 45, 49}, true, false, false, "no empty group of ten, four of five, no neighbours"},
        // Regular spacing: equal gaps E, then equal two-step distances T.
        {{7, 18, 29, 40, 41, 42}, true, true, true, "E 4; seven neighbours"},
        {{2, 17, 27, 32, 37, 42}, true, false, false, "E 3, T 1"},
        {{2, 15, 28, 29, 34, 47}, false, true, true, "E 3, T 0; four neighbours"},
        {{7, 14, 23, 28, 37, 44}, true, false, false, "E 2, T 2"},
        {{3, 26, 31, 32, 33, 38}, false, false, false, "E 2, T 1"},
        {{1, 9, 10, 18, 25, 27}, false, false, false, "E 1, two-step distances not looked at"},
        {{5, 8, 9, 17, 32, 37}, false, false, false, "E 0"},
        // By tens: empty groups of ten, of five, neighbours.
        {{2, 9, 12, 19, 25, 28}, false, false, false, "two empty groups of ten"},
        {{3, 5, 10, 21, 25, 27}, false, true, false, "three empty groups of ten"},
        {{3, 11, 14, 30, 37, 38}, false, false, false, "six empty groups of five"},
        {{8, 9, 22, 25, 38, 40}, false, true, false, "seven empty groups of five; three neighbours"},
        {{1, 14, 25, 36, 42, 48}, false, false, false, "three neighbours"},
        {{7, 20, 21, 33, 39, 46}, false, true, true, "four neighbours"},
        // By twelves: empty rows (49 stands alone), empty columns, neighbours.
        {{13, 15, 26, 33, 35, 36}, false, false, true, "two empty rows without 49"},
        {{12, 26, 29, 31, 34, 49}, false, false, false, "two empty rows with 49"},
        {{14, 15, 19, 23, 24, 49}, false, false, true, "three empty rows even with 49"},
        {{7, 10, 13, 25, 31, 40}, false, false, false, "eight empty columns"},
        {{8, 14, 16, 20, 26, 44}, false, false, true, "nine empty columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const TLine line = Line(c.line);
        EXPECT_EQ(line.HasRegularSpacing(), c.regular);
        EXPECT_EQ(line.IsBunchedByTens(), c.tens);
        EXPECT_EQ(line.IsBunchedByTwelves(), c.twelves);
    }
    // Neighbours lie to the right and on the row of twelve below.
    EXPECT_EQ(Line({12, 13, 23, 24, 25, 40}).NeighbourCount(12), 2);  // 23 and 24; not 13 and 25
    EXPECT_EQ(Line({13, 14, 24, 25, 26, 40}).NeighbourCount(13), 2);  // 14 and 26; not 24 and 25
    EXPECT_EQ(Line({36, 37, 47, 48, 49, 1}).NeighbourCount(36), 2);     // the last column: 47 and 48 below, not 37
    EXPECT_EQ(Line({37, 38, 48, 49, 2, 1}).NeighbourCount(37), 1);      // below the rows of twelve only the right neighbour counts
    EXPECT_EQ(Line({1, 2, 3, 4, 48, 49}).NeighbourCount(49), 0);
    // Any bytes a stream held: the patterns answer without reading outside the line.
    TMemoryStream bytes = StreamOf("FF FE 00 80 31 01");
    const TLine odd(&bytes);
    (void)odd.HasRegularSpacing();
    (void)odd.IsBunchedByTens();
    (void)odd.IsBunchedByTwelves();
}

}  // namespace
