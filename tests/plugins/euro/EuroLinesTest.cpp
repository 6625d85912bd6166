// The Euro Millions lines, tiers and streams: the line checks and typed
// lines of the game, the twelve tiers and the win rule as a table, and the
// golden bytes of every stream form (line, draw, report store, entry,
// template, history file).
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Lines.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

using namespace twopool;
using vorntest::BytesOf;

// Each test reaches the game definition through this helper, so every line below is checked
// against the same pool rules.
const TGameDef& Euro() { return euro::EuroGame(); }
const TPoolRules& Pools() { return Euro().Pools; }

// Builds a line through the checking constructor, so any refusal it raises surfaces inside the
// test that called it.
TLine Line(TMainBalls main, TSecondBalls stars) { return TLine(Pools(), main, stars); }

TEST(EuroLinesTest, TheChecksOfALine) {
    // The constructor sorts each pool ascending: main 50 3 17 1 9 becomes 1 3 9 17 50 and stars 9
    // 2 become 2 9, so later equality compares sorted lines.
    const TLine line = Line({50, 3, 17, 1, 9}, {9, 2});
    EXPECT_EQ(line.Main, (TMainBalls{1, 3, 9, 17, 50}));
    EXPECT_EQ(line.Second, (TSecondBalls{2, 9}));
    // This line has both a repeated main ball and a star of 10, and the refusal reported is the
    // range one; a star of 9 passes in the line above, 10 does not.
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 1, 3, 4, 5}, {10, 2}); }), "Ball number out of range");
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 2, 3, 4, 5}, {5, 5}); }), "Ball Number duplicated");
    // 50 is a valid main ball, as the first line shows, so 51 is the first value refused above the
    // top.
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 2, 3, 4, 51}, {5, 6}); }), "Ball number out of range");
}

TEST(EuroLinesTest, TypedLines) {
    const struct {
        const char* text;
        const char* refusal;  // null: read as 1 2 3 4 5 with stars 6 7
    } cases[] = {
        {"1-2-3-4-5 (6,7)", nullptr},
        {"5/4/3/2/1\t7 6", nullptr},
        {"  1   2 3 4 5 6 7  ", nullptr},
        {"1 2 3 4 5 6 7 8 9", nullptr},
        {"1 2 3 4 5 6", ""},
        {"1 2 3 4 51 6 7", ""},
        {"1 2 3 4 5 10 7", ""},
        {"0 2 3 4 5 6 7", "Ball number out of range"},
        {"1 2 3 4 5 6 6", "Ball Number duplicated"},
        {"1 2 3", "Line too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A null refusal means the text must read to the same line as 1 2 3 4 5 with stars 6 7,
        // whatever its separators, order or spacing; otherwise the text raised while reading must
        // equal the refusal.
        if (!c.refusal) {
            // The nine-number text also reads as this line, so numbers after the seventh do not
            // reach it.
            EXPECT_EQ(TLine(Pools(), AnsiString(c.text)), Line({1, 2, 3, 4, 5}, {6, 7}));
        } else {
            EXPECT_EQ(vorntest::RaisedText([&] { TLine(Pools(), AnsiString(c.text)); }), c.refusal);
        }
    }
}

TEST(EuroLinesTest, TheTwelveTiersAndTheWinRule) {
    // Tiers run from 0 for one main ball and two stars up to 11 for five and two, ordered by main
    // count then stars; (0,0), (1,0), (2,0), (0,2) and (1,1) win nothing, and the big flag is set
    // from tier 8, four and two, upward.
    const TLine line = Line({1, 2, 3, 4, 5}, {1, 2});
    const struct {
        TMainBalls drawMain;
        TSecondBalls drawStars;
        uint8_t main, stars;
        int tier;  // -1: no win
        bool big;
    } cases[] = {
        {{6, 7, 8, 9, 10}, {3, 4}, 0, 0, -1, false},
        {{1, 7, 8, 9, 10}, {3, 4}, 1, 0, -1, false},
        {{1, 2, 8, 9, 10}, {3, 4}, 2, 0, -1, false},
        {{6, 7, 8, 9, 10}, {1, 2}, 0, 2, -1, false},
        {{1, 7, 8, 9, 10}, {1, 4}, 1, 1, -1, false},
        {{1, 7, 8, 9, 10}, {1, 2}, 1, 2, 0, false},
        {{1, 2, 8, 9, 10}, {2, 4}, 2, 1, 1, false},
        {{1, 2, 8, 9, 10}, {1, 2}, 2, 2, 2, false},
        {{1, 2, 3, 9, 10}, {3, 4}, 3, 0, 3, false},
        {{1, 2, 3, 9, 10}, {1, 4}, 3, 1, 4, false},
        {{1, 2, 3, 9, 10}, {1, 2}, 3, 2, 5, false},
        {{1, 2, 3, 4, 10}, {3, 4}, 4, 0, 6, false},
        {{1, 2, 3, 4, 10}, {3, 2}, 4, 1, 7, false},
        {{1, 2, 3, 4, 10}, {1, 2}, 4, 2, 8, true},
        {{1, 2, 3, 4, 5}, {3, 4}, 5, 0, 9, true},
        {{1, 2, 3, 4, 5}, {9, 1}, 5, 1, 10, true},
        {{1, 2, 3, 4, 5}, {1, 2}, 5, 2, 11, true},
        // A main ball never matches a star, nor a star a main ball.
        {{6, 7, 8, 9, 10}, {5, 3}, 0, 0, -1, false},
    };
    for (const auto& c : cases) {
        const TDraw draw(7, Line(c.drawMain, c.drawStars));
        const TMatchResult match = line.Match(draw);
        SCOPED_TRACE(testing::Message() << int(c.main) << " and " << int(c.stars));
        EXPECT_EQ(match.Main, c.main);
        EXPECT_EQ(match.Second, c.stars);
        EXPECT_EQ(TierOf(Euro(), match), c.tier);
        // Each case gets a fresh count holding this one match, so AnyWin and AnyBigWin reflect it
        // alone.
        TWinTypeCount count(Euro());
        count.Add(match);
        // AnyWin must agree with TierOf: true exactly when the tier is 0 or above.
        EXPECT_EQ(count.AnyWin(), c.tier >= 0);
        EXPECT_EQ(count.AnyBigWin(), c.big);
    }
}

TEST(EuroLinesTest, GoldenBytesOfLinesDrawsAndTheReportStore) {
    // An empty line streams as the single byte 0, while a filled one is its seven numbers, main
    // balls first.
    EXPECT_EQ(BytesOf(TLine(Pools())), std::vector<uint8_t>{0});
    EXPECT_EQ(BytesOf(Line({3, 12, 25, 38, 49}, {2, 7})), (std::vector<uint8_t>{3, 12, 25, 38, 49, 2, 7}));
    // A draw is its line followed by its number in four little-endian bytes: 300 is 0x012C,
    // written 0x2C, 0x01, 0, 0 after the empty line's 0.
    EXPECT_EQ(BytesOf(TDraw(Pools(), 300)), (std::vector<uint8_t>{0, 0x2C, 1, 0, 0}));
    // With a result the seven numbers come first, then draw 2 as 2, 0, 0, 0.
    EXPECT_EQ(BytesOf(TDraw(2, Line({1, 2, 3, 4, 5}, {6, 7}))), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 2, 0, 0, 0}));

    TReportStorer store;
    // An empty store is just a four-byte count of 0.
    EXPECT_EQ(BytesOf(store), (std::vector<uint8_t>{0, 0, 0, 0}));
    store.AddLine("Hi", 5, 12);
    store.AddText("", 0, 10);
    // After the count 2, each string is a four-byte length that counts its terminating zero (3 for
    // "Hi", 1 for the empty text), its bytes and the zero, then the second argument (5, 0), a byte
    // that is 1 after AddLine and 0 after AddText, and the last argument (12, 10).
    EXPECT_EQ(BytesOf(store), (std::vector<uint8_t>{2, 0, 0, 0, 3, 0, 0, 0, 'H', 'i', 0, 5, 1, 12, 1, 0, 0, 0, 0, 0, 10}));
}

// One line 3 12 25 38 49 / 2 7, two weeks, unpurchased, made at 45296.5,
// value 3.00, name "E": 79 bytes.
const std::vector<uint8_t> kEntryBytes = {
    0x0F, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 12, 25, 38, 49, 2, 7,  //
    0, 0, 0, 0,                                                                                  //
    0x23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x1E, 0xE6, 0x40, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0x30, 0x75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'E', 0};

TEST(EuroLinesTest, GoldenBytesOfAnEntryAndATemplate) {
    TEntry entry(Euro(), {Line({3, 12, 25, 38, 49}, {2, 7})}, 2, 1, 0, "E", Currency::FromUnits(3));
    entry.Created = TDateTime(45296.5);
    // The size is asserted first so a miscounted table fails here rather than as a long byte
    // mismatch.
    ASSERT_EQ(kEntryBytes.size(), 79u);
    EXPECT_EQ(BytesOf(entry), kEntryBytes);
    // Reading the same bytes back must restore value, creation moment and weeks, so the layout is
    // checked in both directions.
    TMemoryStream stream = vorntest::StreamOf(kEntryBytes);
    const TEntry read(Euro(), &stream);
    EXPECT_EQ(read.Value, Currency::FromUnits(3));
    EXPECT_EQ(read.Created.Val, 45296.5);
    EXPECT_EQ(read.Weeks, 2);

    // An empty name is a length of 1 and no bytes.
    entry.Name = "";
    const std::vector<uint8_t> unnamed = BytesOf(entry);
    // Only the last four bytes are compared, since the name is the last field the entry writes.
    EXPECT_EQ(std::vector<uint8_t>(unnamed.end() - 4, unnamed.end()), (std::vector<uint8_t>{1, 0, 0, 0}));

    const TEntryTemplate saved(Euro(), {Line({3, 12, 25, 38, 49}, {2, 7})}, 2, 1, 0);
    // A template streams as the entry's first 30 bytes, which end with the line's seven numbers,
    // followed by four zero bytes; none of the entry's bytes after the line appear.
    std::vector<uint8_t> expected(kEntryBytes.begin(), kEntryBytes.begin() + 30);
    expected.insert(expected.end(), {0, 0, 0, 0});
    EXPECT_EQ(BytesOf(saved), expected);
}

TEST(EuroLinesTest, GoldenBytesOfAHistoryFile) {
    // Draw 1 = 1 2 3 4 5 / 6 7, draw 2 without a result: 61 bytes.
    std::vector<uint8_t> expected = {0x21, 0, 0, 0};
    // Each character of this text is pushed as one byte of its own, with nothing added between or
    // after them.
    for (char c : std::string("19A0CD90ED5B42659DB64950B3C757B7")) expected.push_back(static_cast<uint8_t>(c));
    // Each draw follows the TDraw layout: draw 1 is its seven numbers then 1, 0, 0, 0, and draw 2,
    // having no result, is the single 0 then 2, 0, 0, 0.
    expected.insert(expected.end(), {0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 1, 0, 0, 0, 0, 2, 0, 0, 0});
    ASSERT_EQ(expected.size(), 61u);
    // HistoryBytes takes the number of draws held, here 2, and the results by draw number; a draw
    // not listed is written without a result.
    EXPECT_EQ(twopooltest::HistoryBytes(Euro(), 2, {{1, {1, 2, 3, 4, 5, 6, 7}}}), expected);
}

TEST(EuroLinesTest, TheTextOfALine) {
    // Main balls print as two digits with single blanks, then " - ", then the stars ascending as
    // single digits two blanks apart, so stars 7 2 print as "2  7".
    EXPECT_EQ(Line({3, 12, 25, 38, 49}, {7, 2}).ToText(), AnsiString("03 12 25 38 49 - 2  7"));
    EXPECT_EQ(Line({1, 2, 3, 4, 10}, {1, 9}).ToText(), AnsiString("01 02 03 04 10 - 1  9"));
    // An empty line prints as zeros in the same layout.
    EXPECT_EQ(TLine(Pools()).ToText(), AnsiString("00 00 00 00 00 - 0  0"));
    // A draw without a result prints the placeholder; with one, exactly its line's text.
    EXPECT_EQ(DrawResultText(TDraw(Pools(), 4)), AnsiString("(No Draw Result)"));
    EXPECT_EQ(DrawResultText(TDraw(4, Line({3, 12, 25, 38, 49}, {7, 2}))), AnsiString("03 12 25 38 49 - 2  7"));
}

TEST(EuroLinesTest, AnEntrysWeeksGiveItsLastDraw) {
    TEntry entry(Euro(), {Line({1, 2, 3, 4, 5}, {6, 7})}, 4, 1, 0, "X", Currency());
    // Before purchase there is no first draw, so LastDraw is 0.
    EXPECT_EQ(entry.LastDraw(), 0);
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = 10;
    // The last draw is FirstDraw plus weeks minus one: 10 + 4 - 1 = 13.
    EXPECT_EQ(entry.LastDraw(), 13);
}

}  // namespace
