// The Thunderball lines, tiers, entries and streams: the line checks and
// typed lines of the game, the eight tiers and the win rule as a table, the
// cost and last draw of an entry by its play days, the first draw it plays,
// and the golden bytes of every stream form.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/twopool/EntryCost.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Lines.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

using namespace twopool;
using vorntest::BytesOf;

// Checks the game definition directly, without loading the library. It covers how lines are
// checked, parsed and printed, the tier table and win rule, what an entry costs, and which draws
// it plays. The golden byte vectors pin every stream form, so any change in the bytes written
// shows up here. Entries and templates are built in memory, written through BytesOf, and for the
// round trip read back from a TMemoryStream.
const TGameDef& Kestrel() { return kestrel::KestrelGame(); }
const TPoolRules& Pools() { return Kestrel().Pools; }

TLine Line(TMainBalls main, uint8_t thunderball) { return TLine(Pools(), main, {thunderball, 0}); }

TEST(KestrelLinesTest, TheChecksOfALine) {
    // Main balls come back sorted, and the Thunderball sits in Second[0].
    const TLine line = Line({34, 2, 19, 7, 1}, 14);
    EXPECT_EQ(line.Main, (TMainBalls{1, 2, 7, 19, 34}));
    EXPECT_EQ(line.Second[0], 14);
    // Thunderballs run from 1 to 14 and main balls stop at 34, so 15, 0 and 35 each raise the
    // range message.
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 2, 3, 4, 5}, 15); }), "Ball number out of range");
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 2, 3, 4, 5}, 0); }), "Ball number out of range");
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 2, 3, 4, 35}, 1); }), "Ball number out of range");
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 2, 2, 4, 5}, 1); }), "Ball Number duplicated");
    // Ranges are tested before duplicates.
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 1, 3, 4, 5}, 15); }), "Ball number out of range");
    // The Thunderball may equal a main ball.
    EXPECT_EQ(vorntest::RaisedText([] { Line({1, 2, 3, 4, 5}, 5); }), "<nothing raised>");
    EXPECT_TRUE(Line({1, 2, 3, 4, 5}, 5).IsValid());
}

TEST(KestrelLinesTest, TypedLinesAndTheTextOfALine) {
    // A typed line takes commas between the balls and the Thunderball in parentheses.
    const TLine typed(Pools(), AnsiString("3,9,12,20,33 (7)"));
    EXPECT_EQ(typed, Line({3, 9, 12, 20, 33}, 7));
    // A typed 35, or a Thunderball of 15, still raises, but not with the range text that the ball
    // constructor uses.
    EXPECT_EQ(vorntest::RaisedText([] { TLine(Pools(), AnsiString("3 9 12 20 35 7")); }), "");
    EXPECT_EQ(vorntest::RaisedText([] { TLine(Pools(), AnsiString("3 9 12 20 33 15")); }), "");
    // Everything after the sixth number is ignored.
    EXPECT_EQ(TLine(Pools(), AnsiString("3 9 12 20 33 7 99")), Line({3, 9, 12, 20, 33}, 7));

    // Balls print as two digits with the Thunderball after a dash, and that text parses back to
    // the same line.
    EXPECT_EQ(Line({1, 2, 3, 4, 34}, 14).ToText(), AnsiString("01 02 03 04 34 - 14"));
    EXPECT_EQ(Line({3, 12, 25, 31, 34}, 7).ToText(), AnsiString("03 12 25 31 34 - 07"));
    EXPECT_EQ(TLine(Pools(), Line({3, 12, 25, 31, 34}, 7).ToText()), Line({3, 12, 25, 31, 34}, 7));
    // A draw made from only its number has no result and prints this placeholder.
    EXPECT_EQ(DrawResultText(TDraw(Pools(), 4)), AnsiString("(No Draw Result)"));
}

TEST(KestrelLinesTest, TheEightTiersAndTheWinRule) {
    const TLine played = Line({1, 2, 3, 4, 5}, 9);
    // The draw's main balls: the first `main` of the line's, then others.
    const auto drawMatching = [](int main, bool thunderball) {
        TMainBalls balls{};
        // For main = 2 the draw is 1 2 22 23 24: the first two balls match, and 20 + i never lands
        // in 1 to 5.
        for (int i = 0; i < kMainBalls; ++i) balls[i] = static_cast<uint8_t>(i < main ? i + 1 : 20 + i);
        return TDraw(7, Line(balls, thunderball ? 9 : 10));
    };
    // A tier of -1 means no prize. big marks the two five-ball tiers. For example, two main balls
    // alone give -1, and with the Thunderball they give tier 1.
    const struct {
        int main;
        bool thunderball;
        int tier;
        bool big;
    } cases[] = {
        {0, false, -1, false}, {0, true, -1, false}, {1, false, -1, false}, {1, true, 0, false},
        {2, false, -1, false}, {2, true, 1, false},  {3, false, 2, false},  {3, true, 3, false},
        {4, false, 4, false},  {4, true, 5, false},  {5, false, 6, true},   {5, true, 7, true},
    };
    ASSERT_EQ(Kestrel().Tiers.size(), 8u);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.main << (c.thunderball ? " and the Thunderball" : ""));
        const TMatchResult match = played.Match(drawMatching(c.main, c.thunderball));
        EXPECT_EQ(match.Main, c.main);
        EXPECT_EQ(match.Second, c.thunderball ? 1 : 0);
        EXPECT_EQ(TierOf(Kestrel(), match), c.tier);
        // The win rule is three main balls, or at least one with the Thunderball; the table's -1
        // rows are exactly the cases it rejects.
        EXPECT_EQ(IsWin(Kestrel(), match), c.main >= 3 || (c.main >= 1 && c.thunderball));
        TWinTypeCount counts(Kestrel());
        counts.Add(match);
        EXPECT_EQ(counts.AnyWin(), c.tier >= 0);
        EXPECT_EQ(counts.AnyBigWin(), c.big);
    }
    // A Thunderball equal to one of the draw's main balls matches only as the Thunderball.
    const TMatchResult same = Line({5, 30, 31, 32, 33}, 5).Match(TDraw(8, Line({5, 10, 11, 12, 13}, 5)));
    EXPECT_EQ(same.Main, 1);
    EXPECT_EQ(same.Second, 1);
    EXPECT_EQ(TierOf(Kestrel(), same), 0);
    // A line Thunderball of 9 that equals one of the draw's main balls is not a main match, so the
    // count is zero.
    EXPECT_EQ(Line({1, 2, 3, 4, 5}, 9).Match(TDraw(8, Line({9, 10, 11, 12, 13}, 1))).Main, 0);
}

TEST(KestrelLinesTest, GoldenBytesOfLinesAndDraws) {
    // An empty line writes a single zero byte.
    EXPECT_EQ(BytesOf(TLine(Pools())), std::vector<uint8_t>{0});
    EXPECT_EQ(BytesOf(Line({3, 12, 25, 31, 34}, 7)), (std::vector<uint8_t>{3, 12, 25, 31, 34, 7}));
    // A draw without a result is a zero byte followed by its number in four little-endian bytes:
    // 300 = 0x012C gives 0x2C, 0x01, 0, 0.
    EXPECT_EQ(BytesOf(TDraw(Pools(), 300)), (std::vector<uint8_t>{0, 0x2C, 1, 0, 0}));
    // A draw with a result writes its six balls first and then the number 2 in four bytes.
    EXPECT_EQ(BytesOf(TDraw(2, Line({1, 2, 3, 4, 5}, 14))), (std::vector<uint8_t>{1, 2, 3, 4, 5, 14, 2, 0, 0, 0}));
}

// One line 3 12 25 31 34 / 7, two weeks on both days, unpurchased, made at
// 45296.5, name "K": 70 bytes, an entry block of 27 bytes without a value.
const std::vector<uint8_t> kEntryBytes = {
    0x0F, 0, 0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 12, 25, 31, 34, 7,  //
    0, 0, 0, 0,                                                                                 //
    0x1B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x1E, 0xE6, 0x40, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 2, 0, 0, 0, 'K', 0};

TEST(KestrelLinesTest, GoldenBytesOfAnEntryATemplateAndAHistoryFile) {
    TEntry entry(Kestrel(), {Line({3, 12, 25, 31, 34}, 7)}, 2, 1, 1, "K", Currency());
    entry.Created = TDateTime(45296.5);
    ASSERT_EQ(kEntryBytes.size(), 70u);
    EXPECT_EQ(BytesOf(entry), kEntryBytes);

    // Every field reads back.
    entry.IsPurchased = entry.ReportProduced = entry.FinalReportProduced = true;
    entry.FirstDraw = 301;
    entry.NextDrawToCheck = 303;
    entry.Purchased = TDateTime(45300.25);
    TMemoryStream stream = vorntest::StreamOf(BytesOf(entry));
    const TEntry read(Kestrel(), &stream);
    // Reading must consume the whole stream and nothing past it.
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(BytesOf(read), BytesOf(entry));
    EXPECT_EQ(read.PlaysWednesday, 1);
    EXPECT_EQ(read.PlaysSaturday, 1);
    EXPECT_EQ(read.NextDrawToCheck, 303);
    EXPECT_EQ(read.Purchased.Val, 45300.25);
    EXPECT_TRUE(read.FinalReportProduced);

    const TEntryTemplate saved(Kestrel(), {Line({3, 12, 25, 31, 34}, 7)}, 2, 1, 1);
    // A template's bytes are the entry's first 29 bytes followed by four zero bytes.
    std::vector<uint8_t> expected(kEntryBytes.begin(), kEntryBytes.begin() + 29);
    expected.insert(expected.end(), {0, 0, 0, 0});
    EXPECT_EQ(BytesOf(saved), expected);

    // Draw 1 = 1 2 3 4 5 / 5, draw 2 without a result: 60 bytes.
    std::vector<uint8_t> history = {0x21, 0, 0, 0};
    // The expected file is the four leading bytes, the 32 characters of the identifier string,
    // then the two draws' bytes: 4 + 32 + 24 = 60.
    for (char c : std::string("2971C9E0009111D7A184F3E9B2C06B2C")) history.push_back(static_cast<uint8_t>(c));
    history.insert(history.end(), {0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 5, 1, 0, 0, 0, 0, 2, 0, 0, 0});
    ASSERT_EQ(history.size(), 60u);
    EXPECT_EQ(twopooltest::HistoryBytes(Kestrel(), 2, {{1, {1, 2, 3, 4, 5, 5}}}), history);
    // These are the history file name and backup name that the game defines.
    EXPECT_STREQ(Kestrel().History.Format.FileName, "Kestrel.hist");
    EXPECT_STREQ(Kestrel().History.Format.BackupName, "Kestrel.~his");
}

TEST(KestrelLinesTest, AnEntryCostsItsLinesWeeksAndPlayDaysAndPlaysEveryOtherDrawOnOneDay) {
    const std::vector<TLine> three = {Line({1, 2, 3, 4, 5}, 1), Line({6, 7, 8, 9, 10}, 2), Line({11, 12, 13, 14, 15}, 3)};
    // Three lines x two weeks x days played at one unit each gives 12 for both days and 6 for one
    // day. From draw 300, both days play 300 to 303, and one day plays 300 and 302.
    const struct {
        uint8_t wednesday, saturday;
        Currency cost;
        int32_t last;  // bought at draw 300
    } cases[] = {
        {1, 1, Currency::FromUnits(12), 303},
        {0, 1, Currency::FromUnits(6), 302},
        {1, 0, Currency::FromUnits(6), 302},
        {0, 0, Currency(), 302},  // cannot be made; counted as one day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.wednesday} << int{c.saturday});
        // The 99 units given to the constructor play no part in either computed cost.
        TEntry entry(Kestrel(), three, 2, c.wednesday, c.saturday, "K", Currency::FromUnits(99));
        EXPECT_EQ(EntryCost(entry), c.cost);
        EXPECT_EQ(PlaysCost(entry), c.cost);
        // Before purchase there is no first draw, so LastDraw is 0.
        EXPECT_EQ(entry.LastDraw(), 0);
        entry.IsPurchased = true;
        entry.FirstDraw = entry.NextDrawToCheck = 300;
        EXPECT_EQ(entry.LastDraw(), c.last);
        // With two draws a week the step is 1 on both days and 2 otherwise, which is how a single
        // day skips the other day's draws.
        EXPECT_EQ(entry.DrawStep(), c.wednesday && c.saturday ? 1 : 2);
    }
    // Weeks 0 from a damaged blob never wraps to a far draw.
    TEntry damaged(Kestrel(), three, 0, 0, 1, "K", Currency());
    damaged.IsPurchased = true;
    damaged.FirstDraw = 1;
    // Zero weeks from draw 1 gives a last draw before the first, so no draw is walked.
    EXPECT_LT(damaged.LastDraw(), 1);
}

TEST(KestrelLinesTest, TheFirstDrawAnEntryPlaysIsOnOneOfItsDays) {
    // 21/24 of a day is 21:00, after the 20:00 draw time; noon is before it.
    const double noon = 0.5, nine = 21.0 / 24;
    const int32_t thursday = kestrel::kFirstTwiceDay + 1;  // 24 October 2002
    // Draw 177 falls on kFirstTwiceDay, a Wednesday, and 178 on the Saturday three days later; 179
    // and 180 follow in the next week.
    const int32_t wednesday = kestrel::kFirstTwiceDay + 7;  // 30 October 2002: draw 179
    // At Wednesday noon that day's draw is still ahead, so Wednesday entries get 179. At 21:00 it
    // is past, so they move to 181, and both-day entries move to Saturday's 180.
    const struct {
        double moment;
        uint8_t wednesdays, saturdays;
        int32_t first;
    } cases[] = {
        {thursday + noon, 0, 1, 178}, {thursday + noon, 1, 0, 179}, {thursday + noon, 1, 1, 178},
        {wednesday + noon, 0, 1, 180}, {wednesday + noon, 1, 0, 179}, {wednesday + noon, 1, 1, 179},
        {wednesday + nine, 1, 0, 181}, {wednesday + nine, 1, 1, 180},
        // Before the second weekly draw: a Wednesday entry waits for the first Wednesday.
        {kestrel::kFirstDrawDay + 70 + noon, 1, 0, 177}, {kestrel::kFirstDrawDay + 70 + noon, 0, 1, 11},
    };
    for (const auto& c : cases) {
        // One week is enough here, because only the first draw is asked for.
        const TBasicEntry entry(Kestrel(), {Line({1, 2, 3, 4, 5}, 1)}, 1, c.wednesdays, c.saturdays);
        EXPECT_EQ(Kestrel().Entry.FirstDrawAt(entry, TDateTime(c.moment)), c.first)
            << c.moment << " " << int{c.wednesdays} << int{c.saturdays};
    }
}

}  // namespace
