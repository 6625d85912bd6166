// The rules every two-pool game shares, run over each game's definition:
// the win rule is the tier table, the line checks and their order, the
// stream forms of lines, draws, report stores, entries and templates with
// their refusals of damaged bytes, and the typed form of a line.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "plugins/euro/EuroClasses.h"
#include "plugins/kestrel/KestrelClasses.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Lines.h"
#include "plugins/twopool/ReportStore.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

using namespace twopool;
using twopooltest::TGameCase;

// Each test runs once for each game that AllGames lists, against that game's definition and pools.
class TwoPoolRulesTest : public ::testing::TestWithParam<TGameCase> {
protected:
    const TGameDef& Game() const { return GetParam().Def(); }
    const TPoolRules& Pools() const { return Game().Pools; }

    // A valid line: main balls from the top of the range, the second pool
    // from its top.
    TLine HighLine() const {
        // The second pool needs SecondHighest of at least 2, and the main pool needs MainHighest
        // of at least 5.
        const uint8_t m = Pools().MainHighest, s = Pools().SecondHighest;
        return TLine(Pools(), {m, uint8_t(m - 1), uint8_t(m - 2), uint8_t(m - 3), uint8_t(m - 4)},
                     {s, uint8_t(s - 1)});
    }
    // A random valid line.
    TLine RandomLine(std::mt19937& random) const {
        // Holding 1..MainHighest and 1..SecondHighest and shuffling them, then taking the first
        // five and the first two, gives distinct balls in range. For example, with MainHighest 50,
        // main holds 1..50 before the shuffle.
        std::vector<uint8_t> main(Pools().MainHighest), second(Pools().SecondHighest);
        for (size_t i = 0; i < main.size(); ++i) main[i] = uint8_t(i + 1);
        for (size_t i = 0; i < second.size(); ++i) second[i] = uint8_t(i + 1);
        std::shuffle(main.begin(), main.end(), random);
        std::shuffle(second.begin(), second.end(), random);
        return TLine(Pools(), {main[0], main[1], main[2], main[3], main[4]}, {second[0], second[1]});
    }
    TDraw Draw(int32_t n, const TLine& line) const { return TDraw(n, line); }

    template <typename T>
    std::vector<uint8_t> Bytes(const T& value) const {
        // Serialises the value with the shared stream helper, so a test can compare or cut the
        // bytes.
        return vorntest::BytesOf(value);
    }
};

TEST_P(TwoPoolRulesTest, AMatchWinsExactlyWhenItsPairIsInTheTierTableAndCountsInThatTier) {
    // Counts the pairs that hit a tier. The final check needs this to equal the table size, so a
    // tier pair outside the looped ranges fails it, and so do two tiers with the same pair.
    int winning = 0;
    for (uint8_t main = 0; main <= kMainBalls; ++main) {
        for (uint8_t second = 0; second <= Pools().SecondCount; ++second) {
            SCOPED_TRACE(testing::Message() << int(main) << " main, " << int(second) << " second");
            // -1 means no tier. With repeated pairs the last matching index would win.
            int tier = -1;
            for (size_t i = 0; i < Game().Tiers.size(); ++i)
                if (Game().Tiers[i].Main == main && Game().Tiers[i].Second == second) tier = static_cast<int>(i);
            EXPECT_EQ(IsWin(Game(), {main, second}), tier >= 0);
            // A new counter for each pair, so exactly one slot can hold 1.
            TWinTypeCount count(Game());
            count.Add({main, second});
            EXPECT_EQ(count.AnyWin(), tier >= 0);
            EXPECT_EQ(count.AnyBigWin(), tier >= 0 && Game().Tiers[static_cast<size_t>(tier)].BigWin);
            for (size_t i = 0; i < count.Counts.size(); ++i)
                EXPECT_EQ(count.Counts[i], static_cast<int>(i) == tier ? 1u : 0u) << "tier " << i;
            winning += tier >= 0;
        }
    }
    // Every tier is one reachable pair.
    EXPECT_EQ(winning, static_cast<int>(Game().Tiers.size()));
}

// Needs at least two tiers; with only one, index 0 and the last index are the same slot and could
// not hold both 2 and 1. It also needs the first or the last tier to be a big win.
TEST_P(TwoPoolRulesTest, CountersAddPairwise) {
    TWinTypeCount a(Game()), b(Game());
    a.Add({Game().Tiers[0].Main, Game().Tiers[0].Second});
    b.Add({Game().Tiers[0].Main, Game().Tiers[0].Second});
    b.Add({Game().Tiers.back().Main, Game().Tiers.back().Second});
    // Adds slot by slot: tier 0 becomes 1 + 1 = 2, and the last tier becomes 0 + 1 = 1.
    a += b;
    EXPECT_EQ(a.Counts[0], 2u);
    EXPECT_EQ(a.Counts[Game().Tiers.size() - 1], 1u);
    EXPECT_TRUE(a.AnyBigWin());
}

// The fifth case has a duplicate main ball and a second ball out of range, yet it reports the
// range, so the range checks come before the duplicate check.
TEST_P(TwoPoolRulesTest, TheChecksTestBothRangesBeforeDuplicatesAndSortTheLine) {
    const uint8_t m = Pools().MainHighest, s = Pools().SecondHighest;
    const struct {
        const char* what;
        TMainBalls main;
        TSecondBalls second;
        const char* told;
    } cases[] = {
        {"main 0", {0, 2, 3, 4, 5}, {1, 2}, "Ball number out of range"},
        {"main above the range", {uint8_t(m + 1), 2, 3, 4, 5}, {1, 2}, "Ball number out of range"},
        {"second 0", {1, 2, 3, 4, 5}, {0, 2}, "Ball number out of range"},
        {"second above the range", {1, 2, 3, 4, 5}, {uint8_t(s + 1), 1}, "Ball number out of range"},
        {"a duplicate and a second out of range", {1, 1, 3, 4, 5}, {uint8_t(s + 1), 1}, "Ball number out of range"},
        {"duplicate main balls", {7, 2, 3, 7, 5}, {1, 2}, "Ball Number duplicated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // RaisedText gives the message of whatever the construction raises.
        EXPECT_EQ(vorntest::RaisedText([&] { TLine(Pools(), c.main, c.second); }), c.told);
    }
    // The main balls are sorted ascending: {m, 3, 17, 1, 9} becomes {1, 3, 9, 17, m}, which needs
    // m above 17.
    const TLine line(Pools(), {m, 3, 17, 1, 9}, {s, 1});
    EXPECT_EQ(line.Main, (TMainBalls{1, 3, 9, 17, m}));
    // Two second-pool balls are stored the smaller first; one is the first given.
    EXPECT_EQ(line.Second[0], Pools().SecondCount == 2 ? 1 : s);
    EXPECT_TRUE(line.IsValid());
    // Unsorted but distinct and in range is still valid.
    TLine unsorted = line;
    std::swap(unsorted.Main[0], unsorted.Main[4]);
    EXPECT_TRUE(unsorted.IsValid());
    // A line built from the pools alone holds no balls and is not valid.
    EXPECT_FALSE(TLine(Pools()).IsValid());
}

TEST_P(TwoPoolRulesTest, LinesAndDrawsStreamInTheirShortOrFullForm) {
    const TLine empty(Pools());
    // An empty line streams as a single zero byte.
    EXPECT_EQ(Bytes(empty), std::vector<uint8_t>{0});
    const TLine full = HighLine();
    const std::vector<uint8_t> fullBytes = Bytes(full);
    ASSERT_EQ(fullBytes.size(), static_cast<size_t>(Game().FullLineBytes()));
    TMemoryStream stream = vorntest::StreamOf(fullBytes);
    EXPECT_EQ(TLine(Pools(), &stream), full);
    // Reading consumes exactly the full line's bytes.
    EXPECT_EQ(stream.Remaining(), 0);

    const TDraw noResult(Pools(), 77);
    const std::vector<uint8_t> drawBytes = Bytes(noResult);
    // An empty draw is the empty line's single 0 and then the draw number 77 as four little-endian
    // bytes. This matches the later check that a draw with a full line is the line's bytes plus 4.
    EXPECT_EQ(drawBytes, (std::vector<uint8_t>{0, 77, 0, 0, 0}));
    TMemoryStream drawStream = vorntest::StreamOf(drawBytes);
    const TDraw read(Pools(), &drawStream);
    EXPECT_EQ(read.DrawNumber, 77);
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(Bytes(Draw(5, full)).size(), fullBytes.size() + 4);
}

TEST_P(TwoPoolRulesTest, ALinesTextReadsBackAsTheSameLine) {
    // A fixed seed gives 200 random lines. Each one's text must parse back to an equal line.
    std::mt19937 random(20);
    for (int i = 0; i < 200; ++i) {
        const TLine line = RandomLine(random);
        EXPECT_EQ(TLine(Pools(), line.ToText()), line) << line.ToText().ToUtf8();
    }
}

TEST_P(TwoPoolRulesTest, TypedLinesAreReadOrRefusedWithTheReadersTexts) {
    // The count of numbers on one typed line, five main balls and the second pool. For example,
    // with two second balls whole is "1 2 3 4 5 6 7 ".
    const int numbers = kMainBalls + Pools().SecondCount;
    std::string whole, missingOne, mainTooHigh, secondTooHigh, withSign;
    for (int i = 1; i <= numbers; ++i) {
        const std::string n = std::to_string(i);
        whole += n + " ";
        if (i < numbers) missingOne += n + " ";
        // Only the first number is raised, to one above the main range.
        mainTooHigh += (i == 1 ? std::to_string(Pools().MainHighest + 1) : n) + " ";
        // Only the last number is raised, to one above the second range.
        secondTooHigh += (i == numbers ? std::to_string(Pools().SecondHighest + 1) : n) + " ";
        // Only the second number carries a plus sign.
        withSign += (i == 2 ? "+" + n : n) + " ";
    }
    EXPECT_EQ(vorntest::RaisedText([&] { TLine(Pools(), AnsiString(missingOne)); }), "");
    EXPECT_EQ(vorntest::RaisedText([&] { TLine(Pools(), AnsiString(mainTooHigh)); }), "");
    EXPECT_EQ(vorntest::RaisedText([&] { TLine(Pools(), AnsiString(secondTooHigh)); }), "");
    EXPECT_EQ(vorntest::RaisedText([&] { TLine(Pools(), AnsiString("1 2 ")); }), "Line too short");
    // The plus sign fails in the number conversion itself, with EConvertError.
    EXPECT_THROW(TLine(Pools(), AnsiString(withSign)), EConvertError);
    // Whatever follows the last number is ignored.
    const TLine line(Pools(), AnsiString(whole + "40 41 x"));
    // The trailing "40 41 x" has no effect, even where 40 and 41 are outside the game's ranges.
    EXPECT_EQ(line.Main, (TMainBalls{1, 2, 3, 4, 5}));
}

TEST_P(TwoPoolRulesTest, AReportStoreKeepsEveryItemWholeAndRefusesCountsBeyondItsBytes) {
    TReportStorer store;
    // Three items with different styles and sizes; the third has empty text.
    store.AddLine("Collected on Friday", 5, 14);
    store.AddText("two lines\r\nin one text", 0, 10);
    store.AddLine("", 1, 12);
    const std::vector<uint8_t> bytes = Bytes(store);
    const TReportStorer read = vorntest::ReadOf<TReportStorer>(bytes);
    // Texts, styles, paragraph marks and sizes are kept side by side, so all four must come back
    // equal.
    EXPECT_EQ(read.Texts.Items(), store.Texts.Items());
    EXPECT_EQ(read.Styles, store.Styles);
    EXPECT_EQ(read.NewParagraph, store.NewParagraph);
    EXPECT_EQ(read.Sizes, store.Sizes);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(vorntest::TryReadOf<TReportStorer>(bytes.data(), cut)) << "cut at " << cut;
    const std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0};
    // A leading count much larger than the eight bytes given must be refused.
    EXPECT_FALSE(vorntest::TryReadOf<TReportStorer>(huge.data(), huge.size()));
}

TEST_P(TwoPoolRulesTest, AnEntryReadsBackEveryFieldAndEveryCutOfItIsRefused) {
    std::mt19937 random(7);
    // A fixed seed gives three random lines.
    TEntry entry(Game(), {RandomLine(random), RandomLine(random), RandomLine(random)}, 3, 1, 0, "Friday Club",
                 Currency::FromRaw(45000));
    entry.IsPurchased = true;
    entry.FirstDraw = 120;
    entry.NextDrawToCheck = 121;
    entry.Purchased = TDateTime(45000.25);
    entry.ReportProduced = true;
    entry.History.AddLine("Collected", 1, 12);
    const std::vector<uint8_t> bytes = Bytes(entry);
    TMemoryStream stream = vorntest::StreamOf(bytes);
    const TEntry read(Game(), &stream);
    EXPECT_EQ(stream.Remaining(), 0);
    // Writing the read entry again gives the same bytes, so no field is lost or changed.
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_EQ(read.Lines, entry.Lines);
    EXPECT_EQ(read.Name, entry.Name);
    // The value comes back only when the game's entry stores it; otherwise it reads as a default
    // Currency.
    EXPECT_EQ(read.Value, Game().Entry.StoresValue ? entry.Value : Currency());
    EXPECT_EQ(read.LastDraw(), entry.LastDraw());
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        TMemoryStream part = vorntest::StreamOf(bytes.data(), cut);
        // Every shorter prefix must throw, never give a partial entry.
        EXPECT_THROW(TEntry(Game(), &part), Exception) << "cut at " << cut;
    }
}

TEST_P(TwoPoolRulesTest, LongerBlocksOfALaterVersionAreSkipped) {
    const TEntry entry(Game(), {HighLine()}, 2, 1, 0, "Later", Currency::FromUnits(3));
    std::vector<uint8_t> bytes = Bytes(entry);
    // Three more bytes in the basic block: length 15 -> 18.
    bytes[0] = 18;
    // The three extra bytes go right after the four-byte length and the 15 bytes of the block, so
    // the reader must use the stored length to skip them.
    bytes.insert(bytes.begin() + 4 + 15, {0xAA, 0xBB, 0xCC});
    TMemoryStream stream = vorntest::StreamOf(bytes);
    const TEntry read(Game(), &stream);
    EXPECT_EQ(read.Lines, entry.Lines);
    EXPECT_EQ(read.Name, AnsiString("Later"));

    const TEntryTemplate saved(Game(), {HighLine()}, 4, 1, 0);
    std::vector<uint8_t> templ = Bytes(saved);
    // The template ends in four zero bytes. The test sets the first of them to 2 and appends two
    // bytes, and the reader must skip that block whole.
    ASSERT_EQ(std::vector<uint8_t>(templ.end() - 4, templ.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
    templ[templ.size() - 4] = 2;
    templ.insert(templ.end(), {1, 2});
    TMemoryStream templStream = vorntest::StreamOf(templ);
    const TEntryTemplate readTemplate(Game(), &templStream);
    EXPECT_EQ(readTemplate.Lines, saved.Lines);
    EXPECT_EQ(readTemplate.Weeks, 4);
    // Nothing is left, so the two added bytes were consumed.
    EXPECT_EQ(templStream.Remaining(), 0);
}

TEST_P(TwoPoolRulesTest, EntriesWithLinesOrDrawNumbersNoGameHoldsAreRefused) {
    TEntry entry(Game(), {HighLine()}, 1, 1, 0, "X", Currency());
    const std::vector<uint8_t> good = Bytes(entry);
    // The line's first main ball above the game's range.
    std::vector<uint8_t> badLine = good;
    // The byte after the basic block and its four-byte line count starts the one line.
    badLine[4 + 15 + 4] = static_cast<uint8_t>(Pools().MainHighest + 1);
    // A negative next draw to check.
    std::vector<uint8_t> badDraw = good;
    // The offset of the field after the one line: length, block, count, the line's bytes and four
    // more bytes.
    const size_t block = 4 + 15 + 4 + static_cast<size_t>(Game().FullLineBytes()) + 4;
    // Setting the top byte of a little-endian int32 to 0x80 makes the value negative.
    badDraw[block + 4 + 3] = 0x80;
    // A line count beyond the bytes.
    std::vector<uint8_t> badCount = good;
    // 0x10 in the top byte of the line count asks for far more lines than the bytes hold.
    badCount[4 + 15 + 3] = 0x10;
    for (const auto* bytes : {&badLine, &badDraw, &badCount}) {
        TMemoryStream stream = vorntest::StreamOf(*bytes);
        EXPECT_THROW(TEntry(Game(), &stream), EReadError);
    }
}

TEST_P(TwoPoolRulesTest, ATextListGivesItsLinesOrFailsWithTheWarning) {
    ScriptedMessages messages;
    TStringList texts;
    texts.Add(HighLine().ToText());
    texts.Add("");
    // The empty second text adds no line. Weeks comes out 1 and neither play day is set.
    const TBasicEntry fromList(Game(), &texts, false);
    ASSERT_EQ(fromList.Lines.size(), 1u);
    EXPECT_EQ(fromList.Lines[0], HighLine());
    EXPECT_EQ(fromList.Weeks, 1);
    EXPECT_EQ(fromList.PlaysWednesday + fromList.PlaysSaturday, 0);
    EXPECT_TRUE(messages.shown.empty());

    TStringList empty, bad;
    // 99 is above the main range of each game shown here.
    bad.Add("1 2 3 4 99 1 1");
    for (TStringList* list : {&empty, &bad}) {
        const TBasicEntry none(Game(), list, false);
        EXPECT_TRUE(none.Lines.empty());
    }
    // The empty list and the bad one each showed the warning once.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.Saw("Failed to convert text into a valid line selection."));
    const TBasicEntry quiet(Game(), &bad, true);
    // With the last argument true the same failure shows no message.
    EXPECT_EQ(messages.shown.size(), 2u);
}

// Each instance is named by its game case's Name.
INSTANTIATE_TEST_SUITE_P(EveryGame, TwoPoolRulesTest, ::testing::ValuesIn(twopooltest::AllGames()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

// The names the games give the shared line and draw are bound to their own
// pools: the highest balls of the game pass, one more is refused.
TEST(TwoPoolGameNames, EachGamesLineAndDrawKeepItsPools) {
    // The text lists each pool ascending, separated by " - ".
    EXPECT_EQ(euro::TLine({50, 49, 48, 47, 46}, {9, 8}).ToText(), AnsiString("46 47 48 49 50 - 8  9"));
    EXPECT_EQ(kestrel::TLine({34, 33, 32, 31, 30}, {14, 0}).ToText(), AnsiString("30 31 32 33 34 - 14"));
    const std::function<void()> refused[] = {
        [] { euro::TLine({51, 2, 3, 4, 5}, {1, 2}); },
        [] { euro::TLine({1, 2, 3, 4, 5}, {10, 2}); },
        [] { kestrel::TLine({35, 2, 3, 4, 5}, {1, 0}); },
        [] { kestrel::TLine({1, 2, 3, 4, 5}, {15, 0}); },
    };
    // Each refused line has one ball one above its game's range.
    for (const auto& make : refused) EXPECT_EQ(vorntest::RaisedText(make), "Ball number out of range");

    const euro::TDraw euroDraw(12);
    const kestrel::TDraw kestrelDraw(12);
    EXPECT_TRUE(euroDraw.IsEmpty());
    EXPECT_EQ(euroDraw.DrawNumber, 12);
    // Rules() returns the very pools object of the game's definition, not a copy.
    EXPECT_EQ(&euroDraw.Rules(), &euro::EuroGame().Pools);
    EXPECT_EQ(&kestrelDraw.Rules(), &kestrel::KestrelGame().Pools);
}

TEST(TwoPoolGameNames, ContainsStarAsksTheStarsOnly) {
    const euro::TLine line({1, 2, 3, 4, 5}, {6, 7});
    const euro::TDraw draw(3, line);
    // 6 and 7 are the stars given.
    for (const int n : {6, 7}) {
        EXPECT_TRUE(line.ContainsStar(n)) << n;
        EXPECT_TRUE(draw.ContainsStar(n)) << n;
    }
    // 1 and 5 are main balls and 8 is in neither pool, so none of them counts as a star.
    for (const int n : {1, 5, 8}) {
        EXPECT_FALSE(line.ContainsStar(n)) << n;
        EXPECT_FALSE(draw.ContainsStar(n)) << n;
    }
}

}  // namespace
