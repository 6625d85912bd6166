// Lotto entries: the entry and template streams byte for byte, every cut
// and every damage of them refused, lines from text lists, the cost, the
// line numbering, the last draw, the status, and the wins against a draw.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace lotto;
using vorntest::BytesOf;
using vorntest::Hex;
using vorntest::ReadOf;

TLine Line(TBalls balls) { return TLine(balls); }


// A new entry: one Lotto-only line, one week on Wednesdays, named "N", made
// at time 0 (78 bytes).
constexpr const char* kNewEntry =
    "0F 00 00 00 | 01 | 01 | 00 | 00 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00 | 01 07 0D 16 28 31 |"
    "00 00 00 00 | 00 00 00 00 01 00 00 00 |"
    "1B 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 |"
    "00 00 00 | 02 00 00 00 4E 00";

// A bought entry: two weeks on both days, a Lotto-only and a play-both
// line, one collection-history item "Win" (bold and underlined, 16 pt), next
// draw to check 2000, first draw 1998, made 45296.5, bought 45300.25, its
// report produced, named "Lotto".
constexpr const char* kBoughtEntry =
    "0F 00 00 00 | 02 | 01 | 01 | 00 00 00 00 00 00 00 00 00 00 00 00 |"
    "01 00 00 00 | 05 0C 13 1A 21 28 | 01 00 00 00 | 01 02 03 04 05 06 |"
    "01 00 00 00 | 05 01 10 | 06 00 00 00 57 69 6E 0D 0A 00 |"
    "1B 00 00 00 | D0 07 00 00 | CE 07 00 00 | 00 00 00 00 10 1E E6 40 | 00 00 00 00 88 1E E6 40 |"
    "01 01 00 | 06 00 00 00 4C 6F 74 74 6F 00";

// A template: eight weeks on Saturdays, two Lotto-only lines, none for both.
constexpr const char* kTemplate =
    "0F 00 00 00 | 08 | 00 | 01 | 00 00 00 00 00 00 00 00 00 00 00 00 |"
    "02 00 00 00 | 01 02 03 04 05 06 | 2B 2C 2D 2E 2F 30 | 00 00 00 00";

// Builds in memory the same values that kBoughtEntry encodes. The streaming test can then write it
// and compare bytes, and the reading test can compare field by field.
TEntry BoughtEntry() {
    TEntry entry({Line({5, 12, 19, 26, 33, 40})}, {Line({1, 2, 3, 4, 5, 6})}, 2, true, true, "Lotto");
    entry.NextDrawToCheck = 2000;
    entry.FirstDraw = 1998;
    entry.Created = 45296.5;
    entry.Purchased = 45300.25;
    entry.IsPurchased = true;
    entry.ReportProduced = true;
    entry.History.AddLine("Win", 0x05, 16);
    return entry;
}

TEST(LottoEntryTest, StreamsToTheByte) {
    // The clock is fixed only while fresh is built, so its Created stamp is 0 and its bytes never
    // depend on the real time. Resetting to nullopt returns later code to the real clock.
    vclock::SetFixedNow(TDateTime(0.0));
    const TEntry fresh({Line({1, 7, 13, 22, 40, 49})}, {}, 1, true, false, "N");
    vclock::SetFixedNow(std::nullopt);
    EXPECT_EQ(BytesOf(fresh), Hex(kNewEntry));
    EXPECT_EQ(BytesOf(fresh).size(), 78u);
    EXPECT_EQ(BytesOf(BoughtEntry()), Hex(kBoughtEntry));
    // A TBasicEntry writes only the basic part, the layout the template constant spells out. An
    // entry stream opens with that same part and then carries its own fields.
    EXPECT_EQ(BytesOf(TBasicEntry({Line({1, 2, 3, 4, 5, 6}), Line({43, 44, 45, 46, 47, 48})}, {}, 8, false, true)),
              Hex(kTemplate));
}

TEST(LottoEntryTest, ReadsBackFieldByField) {
    int64_t left = -1;
    // left receives the count of bytes not consumed. A value of 0 shows the reader took the stream
    // to its exact end and no further.
    const TEntry entry = ReadOf<TEntry>(Hex(kBoughtEntry), &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(entry.Weeks, 2);
    EXPECT_TRUE(entry.PlaysWednesday);
    EXPECT_TRUE(entry.PlaysSaturday);
    EXPECT_EQ(entry.LottoOnlyLines, std::vector<TLine>{Line({5, 12, 19, 26, 33, 40})});
    EXPECT_EQ(entry.PlayBothLines, std::vector<TLine>{Line({1, 2, 3, 4, 5, 6})});
    EXPECT_EQ(entry.History.Count(), 1);
    EXPECT_EQ(entry.History.Texts[0], AnsiString("Win"));
    EXPECT_EQ(entry.NextDrawToCheck, 2000);
    EXPECT_EQ(entry.FirstDraw, 1998);
    EXPECT_EQ(entry.Created.Val, 45296.5);
    EXPECT_EQ(entry.Purchased.Val, 45300.25);
    EXPECT_TRUE(entry.IsPurchased);
    EXPECT_TRUE(entry.ReportProduced);
    EXPECT_FALSE(entry.FinalReportProduced);
    EXPECT_EQ(entry.Name, AnsiString("Lotto"));
    // Writing the read entry back gives the original bytes, so a read and write round trip loses
    // nothing.
    EXPECT_EQ(BytesOf(entry), Hex(kBoughtEntry));

    const TBasicEntry basic = ReadOf<TBasicEntry>(Hex(kTemplate), &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(basic.Weeks, 8);
    EXPECT_FALSE(basic.PlaysWednesday);
    EXPECT_EQ(basic.LottoOnlyLines.size(), 2u);
    EXPECT_TRUE(basic.PlayBothLines.empty());
}

TEST(LottoEntryTest, LongerBlocksOfALaterVersionAreSkipped) {
    // The basic block 20 long and the entry block 35 long, their extra bytes
    // filled with 0xEE: the fields after each block are read from its end.
    const std::string later =
        "14 00 00 00 | 02 | 01 | 01 | 00 00 00 00 00 00 00 00 00 00 00 00 | EE EE EE EE EE |"
        "01 00 00 00 | 05 0C 13 1A 21 28 | 01 00 00 00 | 01 02 03 04 05 06 |"
        "01 00 00 00 | 05 01 10 | 06 00 00 00 57 69 6E 0D 0A 00 |"
        "23 00 00 00 | D0 07 00 00 | CE 07 00 00 | 00 00 00 00 10 1E E6 40 | 00 00 00 00 88 1E E6 40 |"
        "01 01 00 | EE EE EE EE EE EE EE EE | 06 00 00 00 4C 6F 74 74 6F 00";
    const TEntry entry = ReadOf<TEntry>(Hex(later));
    // Writing always uses the current block sizes. The padding skipped at the end of each block is
    // therefore gone, and the result equals kBoughtEntry.
    EXPECT_EQ(BytesOf(entry), Hex(kBoughtEntry));
}

// Every prefix, from empty to one byte short, must throw Exception; none may yield a partly filled
// entry.
TEST(LottoEntryTest, EveryCutOfAValidStreamIsAnError) {
    for (const char* hex : {kNewEntry, kBoughtEntry}) {
        const std::vector<uint8_t> bytes = Hex(hex);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_THROW(ReadOf<TEntry>(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), Exception)
                << "entry cut at " << cut;
    }
    // The same holds for the template stream, read as a TBasicEntry.
    const std::vector<uint8_t> bytes = Hex(kTemplate);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_THROW(ReadOf<TBasicEntry>(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), Exception)
            << "template cut at " << cut;
}

TEST(LottoEntryTest, DamagedStreamsAreRefused) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"basic block negative", "FF FF FF FF 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"basic block shorter than its fields", "02 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00"},
        {"basic block beyond the end", "FF 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"line count negative", "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | FF FF FF FF"},
        {"line count huge", "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | FF FF FF 7F 01 02 03 04 05 06"},
        {"line count beyond the bytes",
         "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | 02 00 00 00 01 02 03 04 05 06 00 00 00 00"},
        {"an empty line", "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00 00 | 00 00 00 00"},
        {"a ball of 50", "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00 01 02 03 04 05 32 | 00 00 00 00"},
        {"a ball twice", "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00 01 02 03 03 05 06 | 00 00 00 00"},
        {"balls out of order", "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00 02 01 03 04 05 06 | 00 00 00 00"},
        {"a bad play-both line", "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | 00 00 00 00 | 01 00 00 00 00"},
    };
    // Both readers must refuse each case, because an entry stream opens with the same basic part
    // that a template stream holds.
    for (const auto& c : cases) {
        EXPECT_THROW(ReadOf<TBasicEntry>(Hex(c.bytes)), Exception) << c.what;
        EXPECT_THROW(ReadOf<TEntry>(Hex(c.bytes)), Exception) << c.what;
    }
    // Damage after the basic entry.
    const std::string basic = "0F 00 00 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | 00 00 00 00 | 00 00 00 00 |";
    const std::string block = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const struct {
        const char* what;
        std::string bytes;
    } entryCases[] = {
        {"history count huge", basic + "FF FF FF 7F 00 00 00 01 00 00 00 1B 00 00 00" + block + "01 00 00 00"},
        {"history text beyond the end", basic + "00 00 00 00 FF 00 00 00 1B 00 00 00" + block + "01 00 00 00"},
        {"entry block shorter than its fields", basic + "00 00 00 00 01 00 00 00 1A 00 00 00" + block + "01 00 00 00"},
        {"entry block negative", basic + "00 00 00 00 01 00 00 00 FF FF FF FF" + block + "01 00 00 00"},
        {"name beyond the end", basic + "00 00 00 00 01 00 00 00 1B 00 00 00" + block + "10 00 00 00 41 00"},
        {"next draw negative", basic + "00 00 00 00 01 00 00 00 1B 00 00 00 FF FF FF FF" + block.substr(12) + "01 00 00 00"},
        {"first draw beyond every date", basic + "00 00 00 00 01 00 00 00 1B 00 00 00 00 00 00 00 41 42 0F 00" +
                                             block.substr(24) + "01 00 00 00"},
    };
    for (const auto& c : entryCases) EXPECT_THROW(ReadOf<TEntry>(Hex(c.bytes)), Exception) << c.what;
    // The same frame with sound values reads, the highest draw number too.
    EXPECT_NO_THROW(ReadOf<TEntry>(Hex(basic + "00 00 00 00 01 00 00 00 1B 00 00 00" + block + "01 00 00 00")));
    EXPECT_NO_THROW(ReadOf<TEntry>(Hex(basic + "00 00 00 00 01 00 00 00 1B 00 00 00 40 42 0F 00 40 42 0F 00" +
                                     block.substr(24) + "01 00 00 00")));
}

TEST(LottoEntryTest, LinesFromAListOfTexts) {
    ScriptedMessages messages;
    const struct {
        const char* what;
        TStringList texts;
        int lines;  // -1: the list fails
    } cases[] = {
        {"a last line that is empty", vorntest::List({"1 2 3 4 5 6", "7 8 9 10 11 12", ""}), 2},
        {"a last line that is short", vorntest::List({"1 2 3 4 5 6", "1 2 3"}), 1},
        {"a last line that is a line", vorntest::List({"1 2 3 4 5 6", "7 8 9 10 11 12"}), 2},
        {"two short texts at the end", vorntest::List({"1 2 3 4 5 6", "", ""}), -1},
        {"a text that is no line", vorntest::List({"1 2 3 4 5 6", "1 2 3 4 5 x", "7 8 9 10 11 12"}), -1},
        {"no texts", vorntest::List({}), -1},
        {"only a short text", vorntest::List({"12"}), -1},
    };
    // The cases show the rule. Only the last text may be empty or short, and it is then dropped.
    // An empty or short text earlier, any text that is not a line, or a list that yields no line
    // at all makes the whole list fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStringList texts = c.texts;
        // lines starts with one line so the test can tell appending from replacing, and can see
        // that a failure leaves the vector untouched.
        std::vector<TLine> lines{Line({40, 41, 42, 43, 44, 45})};
        messages.shown.clear();
        messages.beeps = 0;
        const bool ok = TBasicEntry::ParseLines(&texts, lines, false);
        EXPECT_EQ(ok, c.lines >= 0);
        // Nothing is added unless every text read as a line.
        EXPECT_EQ(static_cast<int>(lines.size()), 1 + std::max(c.lines, 0));
        // A failure shows this one message and beeps once; success shows nothing and does not
        // beep.
        EXPECT_EQ(messages.Texts(), ok ? std::vector<AnsiString>{}
                                       : std::vector<AnsiString>{"Failed to convert text into a valid line selection."});
        EXPECT_EQ(messages.beeps, ok ? 0 : 1);
        if (!ok) {
            // A fresh copy is passed because ParseLines takes the list by pointer. The third
            // argument true makes it fail quietly, so the message count stays at one.
            TStringList again = c.texts;
            EXPECT_FALSE(TBasicEntry::ParseLines(&again, lines, true));
            EXPECT_EQ(messages.Texts().size(), 1u);  // quiet: nothing more shown
        }
    }
}

TEST(LottoEntryTest, AnEntryFromTextsAsksWhichListTheLinesGoTo) {
    ScriptedMessages messages;
    TStringList texts = vorntest::List({"1 2 3 4 5 6", "7 8 9 10 11 12"});
    // The queued No answers the question below, so the two lines go to PlayBothLines.
    messages.Answer(mrNo);
    const TBasicEntry both(&texts, true, true, false);
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{"Are the lines for lotto only play?"});
    EXPECT_EQ(messages.shown[0].type, mtConfirmation);
    EXPECT_EQ(messages.shown[0].buttons, unsigned{mbYes | mbNo});
    EXPECT_EQ(messages.beeps, 0);
    EXPECT_TRUE(both.LottoOnlyLines.empty());
    EXPECT_EQ(both.PlayBothLines.size(), 2u);
    EXPECT_EQ(both.Weeks, 1);
    // Built from texts, the entry starts at one week with neither play day set.
    EXPECT_FALSE(both.PlaysWednesday || both.PlaysSaturday);

    messages.Answer(mrYes);
    EXPECT_EQ(TBasicEntry(&texts, true, false, false).LottoOnlyLines.size(), 2u);
    EXPECT_EQ(TBasicEntry(&texts, false, false, true).PlayBothLines.size(), 2u);
    EXPECT_EQ(TBasicEntry(&texts, false, true, true).LottoOnlyLines.size(), 2u);
    // Only one of the three constructions above asks the question, as the message count rises from
    // one to two.
    EXPECT_EQ(messages.Texts().size(), 2u);

    // A list that does not convert asks nothing and gives no lines.
    TStringList bad = vorntest::List({"no line here"});
    // The bad list fails in parsing before any question, so nothing is asked and the entry holds
    // no line.
    const TBasicEntry none(&bad, true, true, true);
    EXPECT_EQ(none.LineCount(), 0);
    EXPECT_EQ(messages.Texts().size(), 2u);
}

TEST(LottoEntryTest, CostLineNumbersAndLastDraw) {
    const std::vector<TLine> three = {Line({1, 2, 3, 4, 5, 6}), Line({7, 8, 9, 10, 11, 12}), Line({13, 14, 15, 16, 17, 18})};
    const std::vector<TLine> two = {Line({19, 20, 21, 22, 23, 24}), Line({25, 26, 27, 28, 29, 30})};
    // Cost is counted per draw: a Lotto-only line costs 1 and a play-both line costs 2. Four weeks
    // on both days is 8 draws, so 8 × (3 × 1 + 2 × 2) = 56.
    EXPECT_EQ(TBasicEntry(three, two, 4, true, true).Cost(), Currency::FromUnits(56));
    // Saturdays only halve the draws, giving 4 × 7 = 28. No play day means zero draws and a zero
    // cost.
    EXPECT_EQ(TBasicEntry(three, two, 4, false, true).Cost(), Currency::FromUnits(28));
    EXPECT_EQ(TBasicEntry(three, two, 4, false, false).Cost(), Currency());
    // One Wednesday draw of the two play-both lines costs 1 × 2 × 2 = 4.
    EXPECT_EQ(TBasicEntry({}, two, 1, true, false).Cost(), Currency::FromUnits(4));

    const TBasicEntry entry(three, two, 1, true, true);
    const struct {
        int n;
        TLine line;
        bool extra;
    } lines[] = {{0, TLine(), false}, {1, three[0], false}, {3, three[2], false}, {4, two[0], true},
                 {5, two[1], true},   {6, TLine(), false},  {-1, TLine(), false}};
    // GetLine numbers from 1, over the Lotto-only lines first and then the play-both lines. So 4
    // and 5 are two[0] and two[1] with second true, and 0, 6 and -1 give an empty TLine and false.
    for (const auto& l : lines) {
        EXPECT_EQ(entry.GetLine(l.n).first, l.line) << l.n;
        EXPECT_EQ(entry.GetLine(l.n).second, l.extra) << l.n;
    }

    TEntry bought(three, {}, 2, false, true, "E");
    // An entry that is not purchased has no last draw and answers 0.
    EXPECT_EQ(bought.LastDraw(), 0);
    bought.IsPurchased = true;
    bought.FirstDraw = 1000;
    // Draw numbers count both weekdays, so a Saturday-only entry plays every second number. Two
    // weeks give 1000 and 1002, that is first + 2 × (weeks - 1).
    EXPECT_EQ(bought.LastDraw(), 1002);
    bought.PlaysWednesday = true;
    // With both days every number is played: 1000 to 1003, that is first + 2 × weeks - 1.
    EXPECT_EQ(bought.LastDraw(), 1003);
    bought.FirstDraw = std::numeric_limits<int32_t>::max();
    // The result is held to the int32 range, so from the largest first draw it stays at the
    // largest.
    EXPECT_EQ(bought.LastDraw(), std::numeric_limits<int32_t>::max());
    bought.FirstDraw = std::numeric_limits<int32_t>::min();
    bought.Weeks = 0;
    // With zero weeks on both days the step is -1, so from the smallest first draw the result
    // stays at the smallest.
    EXPECT_EQ(bought.LastDraw(), std::numeric_limits<int32_t>::min());
}

// Games that answer fixed status bits and count the questions.
class TFixedGames : public TEntryStatusSource {
public:
    // Counts each question, so a test can see whether GetStatus asked the games at all.
    TFixedGames(uint8_t lotto, uint8_t extra) : lotto_(lotto), extra_(extra) {}
    uint8_t LottoEntryStatus(const TEntry&) override {
        ++lottoAsked;
        return lotto_;
    }
    uint8_t ExtraEntryStatus(const TEntry&) override {
        ++extraAsked;
        return extra_;
    }
    int lottoAsked = 0;
    int extraAsked = 0;

private:
    uint8_t lotto_, extra_;
};

TEST(LottoEntryTest, StatusFromThePurchaseTheGamesAndTheReports) {
    namespace gs = GambleStatus;
    // An entry that is not purchased gives 0 and asks nothing. With every draw collected, the
    // status is Finished | Purchased plus the entry's report flags, and no game is asked.
    // Otherwise the Lotto game is asked, and the Extra game is asked only when play-both lines
    // exist. Their bits are joined, but Finished appears only when both games report it.
    const struct {
        const char* what;
        bool purchased, playBoth, collected, report, finalReport;
        uint8_t lotto, extra;
        uint8_t status;
        int asked;  // games asked
    } cases[] = {
        {"not purchased, with a report flag", false, true, false, true, true, 0x04, 0x04, 0, 0},
        {"every draw collected", true, true, true, true, false, 0x04, 0x04, gs::Finished | gs::Purchased | gs::ReportProduced, 0},
        {"Lotto only: the Lotto game's bits", true, false, false, false, false, gs::HasWinnings | gs::BigWin | gs::ClaimEndingSoon, 0xFF,
         gs::HasWinnings | gs::BigWin | gs::ClaimEndingSoon | gs::Purchased, 1},
        {"finished only when both games are", true, true, false, false, false, gs::Finished, gs::HasWinnings,
         gs::HasWinnings | gs::Purchased, 2},
        {"both finished", true, true, false, false, true, gs::Finished, gs::Finished,
         gs::Finished | gs::Purchased | gs::FinalReportProduced, 2},
        {"the union of both", true, true, false, false, false, gs::ResultOutstanding, gs::BigWin | gs::HasWinnings,
         gs::ResultOutstanding | gs::BigWin | gs::HasWinnings | gs::Purchased, 2},
        {"bits the games do not own are dropped", true, true, false, false, false, 0x61, 0x61, gs::Purchased, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TEntry entry({Line({1, 2, 3, 4, 5, 6})}, {}, 2, true, true, "S");
        // Without this second line the entry has no play-both lines, which is the case where only
        // the Lotto game is asked.
        if (c.playBoth) entry.PlayBothLines.push_back(Line({7, 8, 9, 10, 11, 12}));
        entry.IsPurchased = c.purchased;
        entry.FirstDraw = 1000;
        entry.NextDrawToCheck = c.collected ? 1004 : 1002;  // the last draw is 1003
        entry.ReportProduced = c.report;
        entry.FinalReportProduced = c.finalReport;
        TFixedGames games(c.lotto, c.extra);
        EXPECT_EQ(entry.GetStatus(games), c.status);
        EXPECT_EQ(games.lottoAsked + games.extraAsked, c.asked);
    }
}

TEST(LottoEntryTest, WinsAndTheirLinesAgainstADraw) {
    // The main balls are 3, 11, 19, 27, 36 and 44, with bonus 8.
    const TLottoDraw draw(1000, {3, 11, 19, 27, 36, 44}, 8);
    const TEntry entry(
        {Line({3, 11, 19, 27, 36, 44}), Line({1, 2, 4, 5, 6, 7}), Line({3, 11, 19, 1, 2, 4}), Line({3, 8, 11, 19, 27, 36})},
        {Line({3, 11, 19, 27, 1, 2}), Line({3, 11, 19, 20, 21, 22}), Line({5, 10, 15, 20, 25, 30}), Line({5, 10, 15, 20, 25, 30})},
        1, true, true, "W");
    TClassifiedLines lists;
    const TLottoWinTypeCount wins = entry.ClassifyLines(draw, lists);
    EXPECT_EQ(std::vector<uint32_t>({wins.Three, wins.Four, wins.Five, wins.FiveAndBonus, wins.Six}),
              std::vector<uint32_t>({2, 1, 0, 1, 1}));
    using V = std::vector<int32_t>;
    // Each tier keeps zero-based indexes within its own list, Lotto-only or play-both.
    EXPECT_EQ(lists.LottoOnly[size_t(TLottoTier::Six)], V{0});
    EXPECT_EQ(lists.LottoOnly[size_t(TLottoTier::FiveAndBonus)], V{3});
    EXPECT_EQ(lists.LottoOnly[size_t(TLottoTier::Three)], V{2});
    EXPECT_EQ(lists.PlayBoth[size_t(TLottoTier::Four)], V{0});
    EXPECT_EQ(lists.PlayBoth[size_t(TLottoTier::Three)], V{1});
    EXPECT_TRUE(lists.LottoOnly[size_t(TLottoTier::Five)].empty());
    // WinsAgainstDraw counts the same tiers without filling any lists.
    const TLottoWinTypeCount plain = entry.WinsAgainstDraw(draw);
    EXPECT_EQ(std::vector<uint32_t>({plain.Three, plain.Four, plain.Five, plain.FiveAndBonus, plain.Six}),
              std::vector<uint32_t>({2, 1, 0, 1, 1}));
    EXPECT_TRUE(entry.HasWin(draw));
    // None of these main balls is on any line, so no tier is reached.
    EXPECT_FALSE(entry.HasWin(TLottoDraw(1000, {40, 41, 42, 43, 45, 46}, 1)));

    const TExtraDraw extra(490, {5, 10, 15, 20, 25, 30});
    EXPECT_TRUE(entry.HasExtraWin(extra));
    EXPECT_EQ(entry.ExtraWinCount(extra), 2);
    V indexes{9};
    // ExtraWinningLines appends the play-both indexes 2 and 3 after the 9 already held, and
    // returns how many it added.
    EXPECT_EQ(entry.ExtraWinningLines(extra, indexes), 2);
    EXPECT_EQ(indexes, (V{9, 2, 3}));
    // A Lotto-only line equal to the Extra result does not play Extra.
    EXPECT_FALSE(entry.HasExtraWin(TExtraDraw(490, {3, 11, 19, 27, 36, 44})));
}

}  // namespace
