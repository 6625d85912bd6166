// The Lotto and Extra games with their draw histories: files read, extended
// and, once a result is stored, written back byte for byte with their
// backups, every refusal left on disk as it was, the clock never dropping
// stored results, stored results, the games' status and their part of an
// entry's status, and the check of one line against a range of draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/shared/PluginMessages.h"
#include "tests/plugins/support/LineCheckText.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace lotto;
using lottotest::ExtraHistory;
using lottotest::LottoHistory;
using vorn::plugin::EHistoryUnavailable;
using vorntest::ReadFileBytes;
using vorntest::WriteFileBytes;

// Wednesday 8 January 2003, 21:00: Lotto draw 735 is the latest held,
// Extra draw 225.
constexpr double kWednesday = 37629.0;
constexpr double kEvening = 21.0 / 24.0;
constexpr int32_t kHeld = 735;
constexpr int32_t kExtraHeld = 225;

const TLine kLine({3, 11, 19, 27, 36, 44});

class LottoGamesTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        // Settings of an earlier test in the same process do not count.
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\REZudiv");
        At(kWednesday + kEvening);
    }

    static void At(double moment) { vclock::SetFixedNow(TDateTime(moment)); }
    std::string File(const char* name) const { return games_.Folder().ToUtf8() + name; }
    std::vector<uint8_t> Bytes(const char* name) const { return ReadFileBytes(File(name)); }
    void Put(const char* name, const std::vector<uint8_t>& bytes) const { WriteFileBytes(File(name), bytes); }

    ScriptedMessages messages_;
};

// The file with a header block longer than the whole file.
std::vector<uint8_t> HugeHeader(std::vector<uint8_t> file) {
    file[37] = file[38] = file[39] = 0xFF;
    file[40] = 0x7F;
    return file;
}

TLottoDraw Result(int32_t n, TBalls balls, uint8_t bonus) { return TLottoDraw(n, balls, bonus); }
TExtraDraw ExtraResult(int32_t n, TBalls balls) { return TExtraDraw(n, balls); }

// ---- reading, extending and writing back ----

TEST_F(LottoGamesTest, AMissingHistoryHoldsEveryDrawEmptyAndIsCreatedByTheFirstResult) {
    {
        TLottoGame lotto;
        TExtraGame extra;
        EXPECT_EQ(lotto.DrawCount(), kHeld);
        EXPECT_EQ(extra.DrawCount(), kExtraHeld);
        // Empty draws alone are not written.
        EXPECT_FALSE(lotto.IsModified());
    }
    EXPECT_FALSE(fs::exists(File("Lotto.hist")));
    EXPECT_FALSE(fs::exists(File("Extra.hist")));
    {
        TLottoGame lotto;
        TExtraGame extra;
        EXPECT_TRUE(lotto.SetDrawResult(Result(kHeld, {1, 2, 3, 4, 5, 6}, 7)));
        EXPECT_TRUE(extra.SetDrawResult(ExtraResult(kExtraHeld, {1, 2, 3, 4, 5, 6})));
        EXPECT_TRUE(lotto.IsModified());
    }
    const std::vector<uint8_t> lottoFile = Bytes("Lotto.hist");
    ASSERT_EQ(lottoFile.size(), 45u + 11u * kHeld);
    // The head as the layout gives it: 33, the identifier and its zero, an
    // empty header block, the count 735 (DF 02 00 00).
    EXPECT_EQ(std::vector<uint8_t>(lottoFile.begin(), lottoFile.begin() + 56),
              vorntest::Hex("21 00 00 00 34 42 46 32 32 46 34 30 32 32 37 35 31 31 44 37 41 31 38 34 41 32 45 31 39 36 "
                            "34 36 30 31 32 43 00 | 00 00 00 00 | DF 02 00 00 | 00 00 00 00 00 00 01 00 00 00 00"));
    EXPECT_EQ(lottoFile, LottoHistory(kHeld, {{kHeld, {{1, 2, 3, 4, 5, 6}, 7}}}));
    EXPECT_EQ(Bytes("Extra.hist"), ExtraHistory(kExtraHeld, {{kExtraHeld, {1, 2, 3, 4, 5, 6}}}));
    // Nothing was there to back up.
    EXPECT_FALSE(fs::exists(File("Lotto.~his")));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoGamesTest, AHistoryIsReadExtendedAndWrittenBackAfterItsBackup) {
    std::map<int32_t, lottotest::TLottoResult> results = {{1, {{1, 2, 3, 4, 5, 6}, 7}},
                                                          {730, {{3, 11, 19, 27, 36, 44}, 8}}};
    const std::vector<uint8_t> before = LottoHistory(730, results);
    Put("Lotto.hist", before);
    {
        TLottoGame lotto;
        EXPECT_EQ(lotto.DrawCount(), kHeld);
        EXPECT_EQ(lotto.GetDraw(730), Result(730, {3, 11, 19, 27, 36, 44}, 8));
        EXPECT_EQ(lotto.GetDraw(731), TLottoDraw(731));
    }
    // Extended in memory only.
    EXPECT_EQ(Bytes("Lotto.hist"), before);
    {
        TLottoGame lotto;
        EXPECT_TRUE(lotto.SetDrawResult(Result(733, {2, 4, 6, 8, 10, 12}, 14)));
    }
    results[733] = {{2, 4, 6, 8, 10, 12}, 14};
    EXPECT_EQ(Bytes("Lotto.~his"), before);
    EXPECT_EQ(Bytes("Lotto.hist"), LottoHistory(kHeld, results));
    // The replacement left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(games_.Folder().ToUtf8()), {}), 2);
}

TEST_F(LottoGamesTest, AnUnchangedHistoryIsNeitherBackedUpNorRewritten) {
    const std::vector<uint8_t> before = ExtraHistory(kExtraHeld, {{9, {4, 8, 15, 16, 23, 42}}});
    Put("Extra.hist", before);
    {
        TExtraGame extra;
        // Storing the result it already holds asks nothing and changes nothing.
        EXPECT_TRUE(extra.SetDrawResult(ExtraResult(9, {4, 8, 15, 16, 23, 42})));
        EXPECT_FALSE(extra.IsModified());
    }
    EXPECT_EQ(Bytes("Extra.hist"), before);
    EXPECT_FALSE(fs::exists(File("Extra.~his")));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoGamesTest, ARecordIsTheDrawOfItsPosition) {
    std::vector<uint8_t> file = LottoHistory(kHeld, {{2, {{1, 2, 3, 4, 5, 6}, 7}}});
    file[45 + 11 + 6] = 0x63;  // record 2 says it is draw 99
    Put("Lotto.hist", file);
    TLottoGame lotto;
    EXPECT_EQ(lotto.GetDraw(2), Result(2, {1, 2, 3, 4, 5, 6}, 7));
}

// ---- refusals: what could not be read soundly stays on disk as it was ----

TEST_F(LottoGamesTest, AFileOfAnotherKindOrDamagedIsToldOnceAndNeverReplaced) {
    const std::vector<uint8_t> lotto = LottoHistory(kHeld, {{1, {{1, 2, 3, 4, 5, 6}, 7}}});
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* told;
    } cases[] = {
        {"the Extra history", ExtraHistory(kExtraHeld, {{1, {1, 2, 3, 4, 5, 6}}}),
         "The file is not compatable with the lotto game."},
        {"an empty file", {}, "The lotto history file is damaged"},
        {"cut in its third record", std::vector<uint8_t>(lotto.begin(), lotto.begin() + 45 + 2 * 11 + 5),
         "The lotto history file is damaged"},
        {"a header block beyond the end", HugeHeader(lotto), "The lotto history file is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Lotto.hist", c.bytes);
        fs::remove(File("Lotto.~his"));
        messages_.shown.clear();
        messages_.beeps = 0;
        {
            TLottoGame game;
            EXPECT_FALSE(game.CanSave());
            // The game goes on with no result, and holds the draws of now.
            EXPECT_EQ(game.DrawCount(), kHeld);
            EXPECT_FALSE(game.GetDraw(1).IsValid());
            // A history that cannot be written back takes no result.
            EXPECT_FALSE(game.SetDrawResult(Result(700, {1, 2, 3, 4, 5, 6}, 7)));
        }
        ASSERT_EQ(messages_.shown.size(), 1u);
        const std::string told = messages_.shown[0].text.ToUtf8();
        EXPECT_EQ(told.rfind(c.told, 0), 0u) << told;
        EXPECT_NE(told.find(File("Lotto.hist")), std::string::npos) << told;
        EXPECT_NE(told.find(File("Lotto.~his")), std::string::npos) << told;
        EXPECT_EQ(messages_.shown[0].type, mtError);
        EXPECT_EQ(messages_.beeps, 1);
        EXPECT_EQ(Bytes("Lotto.hist"), c.bytes);
        EXPECT_FALSE(fs::exists(File("Lotto.~his")));
    }
}

TEST_F(LottoGamesTest, AFileHeldElsewhereMakesTheGameUnavailableAndStaysAsItIs) {
    const std::vector<uint8_t> before = ExtraHistory(100);
    Put("Extra.hist", before);
    {
        TFileStream held(AnsiString::FromUtf8(File("Extra.hist")), fmOpenRead | fmShareExclusive);
        EXPECT_THROW(TExtraGame(), EHistoryUnavailable);
    }
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              AnsiString("The extra game file cannot be opened. Ensure no other application is viewing the file."));
    EXPECT_EQ(messages_.beeps, 1);
    EXPECT_EQ(Bytes("Extra.hist"), before);
    EXPECT_FALSE(fs::exists(File("Extra.~his")));
}

// ---- the clock never drops stored results ----

TEST_F(LottoGamesTest, AClockSetBackHoldsFewerDrawsButKeepsAndWritesBackEveryRecord) {
    const std::map<int32_t, lottotest::TLottoResult> results = {{700, {{1, 2, 3, 4, 5, 6}, 7}},
                                                                {790, {{10, 20, 30, 40, 41, 42}, 43}}};
    const std::vector<uint8_t> before = LottoHistory(800, results);
    Put("Lotto.hist", before);
    {
        TLottoGame lotto;
        EXPECT_EQ(lotto.DrawCount(), kHeld);
        EXPECT_EQ(lotto.StoredCount(), 800);
        EXPECT_THROW(lotto.GetDraw(kHeld + 1), Exception);
        EXPECT_TRUE(lotto.SetDrawResult(Result(10, {5, 6, 7, 8, 9, 10}, 11)));
    }
    std::map<int32_t, lottotest::TLottoResult> after = results;
    after[10] = {{5, 6, 7, 8, 9, 10}, 11};
    EXPECT_EQ(Bytes("Lotto.hist"), LottoHistory(800, after));
    EXPECT_EQ(Bytes("Lotto.~his"), before);
}

TEST_F(LottoGamesTest, AClockBeforeTheCalendarHoldsNoDrawAndWritesNothing) {
    At(kWednesday - 1 + kEvening);
    const std::vector<uint8_t> extra = ExtraHistory(3, {{2, {1, 2, 3, 4, 5, 6}}});
    Put("Extra.hist", extra);
    {
        TLottoGame lotto;
        TExtraGame extraGame;
        EXPECT_EQ(lotto.DrawCount(), 0);
        EXPECT_EQ(extraGame.DrawCount(), 0);
        EXPECT_FALSE(extraGame.HasMissingResults());
    }
    EXPECT_FALSE(fs::exists(File("Lotto.hist")));
    EXPECT_EQ(Bytes("Extra.hist"), extra);
}

TEST_F(LottoGamesTest, AClockSetFarForwardAppendsEmptyDrawsAfterTheStoredOnes) {
    At(61980.0 + kEvening);  // the calendar's last day, a Monday
    const std::vector<uint8_t> before = LottoHistory(kHeld, {{kHeld, {{1, 2, 3, 4, 5, 6}, 7}}});
    Put("Lotto.hist", before);
    int32_t held = 0;
    {
        TLottoGame lotto;
        held = lotto.DrawCount();
        EXPECT_EQ(lotto.GetDraw(kHeld), Result(kHeld, {1, 2, 3, 4, 5, 6}, 7));
        EXPECT_TRUE(lotto.SetDrawResult(Result(held, {1, 2, 3, 4, 5, 6}, 8)));
    }
    EXPECT_GT(held, 7000);
    EXPECT_EQ(Bytes("Lotto.hist"),
              LottoHistory(held, {{kHeld, {{1, 2, 3, 4, 5, 6}, 7}}, {held, {{1, 2, 3, 4, 5, 6}, 8}}}));
}

// ---- single draws and stored results ----

TEST_F(LottoGamesTest, DrawsOutsideTheHeldOnesAreOutOfRange) {
    TLottoGame lotto;
    for (int32_t n : {0, -1, kHeld + 1}) {
        try {
            lotto.GetDraw(n);
            ADD_FAILURE() << n;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, AnsiString("The requested draw number is out of range.")) << n;
        }
    }
    EXPECT_EQ(lotto.GetDraw(kHeld), TLottoDraw(kHeld));
}

TEST_F(LottoGamesTest, AResultIsStoredOnlyForAHeldDrawAndReplacedOnlyWhenConfirmed) {
    TLottoGame lotto;
    const TLottoDraw first = Result(500, {1, 2, 3, 4, 5, 6}, 7);
    const TLottoDraw second = Result(500, {1, 2, 3, 4, 5, 9}, 7);
    TLottoDraw noBonus(500);
    noBonus.Balls = {1, 2, 3, 4, 5, 6};
    const struct {
        const char* what;
        TLottoDraw draw;
        int answer;  // to the replacement question; 0 when none is asked
        bool stored;
        TLottoDraw held;
    } cases[] = {
        {"draw 0", Result(0, {1, 2, 3, 4, 5, 6}, 7), 0, false, TLottoDraw(500)},
        {"a draw not yet held", Result(kHeld + 1, {1, 2, 3, 4, 5, 6}, 7), 0, false, TLottoDraw(500)},
        {"no bonus ball", noBonus, 0, false, TLottoDraw(500)},
        {"into an empty draw", first, 0, true, first},
        {"the same again", first, 0, true, first},
        {"another, not confirmed", second, mrNo, false, first},
        {"another, confirmed", second, mrYes, true, second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.shown.clear();
        if (c.answer) messages_.Answer(c.answer);
        EXPECT_EQ(lotto.SetDrawResult(c.draw), c.stored);
        EXPECT_EQ(lotto.GetDraw(500), c.held);
        ASSERT_EQ(messages_.shown.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(messages_.shown[0].text,
                      AnsiString("The draw you have selected already has a set of valid numbers. \r\n Do you want to "
                                 "set these new numbers?"));
            EXPECT_EQ(messages_.shown[0].buttons, static_cast<unsigned>(mbYes | mbNo));
        }
    }
}

// ---- writing back: failures are told, never thrown ----

TEST_F(LottoGamesTest, AFailedWriteIsToldNamingTheFileAndItsBackup) {
    // A games folder that does not exist: nothing to read, nowhere to write.
    gamesFolder_ = games_.Folder() + "gone/";
    {
        TLottoGame lotto;
        EXPECT_TRUE(lotto.CanSave());
        EXPECT_TRUE(lotto.SetDrawResult(Result(kHeld, {1, 2, 3, 4, 5, 6}, 7)));
    }
    ASSERT_EQ(messages_.shown.size(), 1u);
    const std::string told = messages_.shown[0].text.ToUtf8();
    EXPECT_EQ(told.rfind("Failed to create or update the lotto history file", 0), 0u) << told;
    EXPECT_NE(told.find(gamesFolder_.ToUtf8() + "Lotto.hist"), std::string::npos) << told;
    EXPECT_NE(told.find(gamesFolder_.ToUtf8() + "Lotto.~his"), std::string::npos) << told;
    EXPECT_FALSE(fs::exists(gamesFolder_.ToUtf8()));
}

TEST_F(LottoGamesTest, ABackupThatCannotBeTakenIsAskedAboutUntilIgnored) {
    Put("Lotto.hist", LottoHistory(700));
    // A backup name taken by a folder that cannot be replaced.
    fs::create_directories(File("Lotto.~his") + "/inside");
    messages_.Answer(mrRetry);
    messages_.Answer(mrIgnore);
    {
        TLottoGame lotto;
        EXPECT_TRUE(lotto.SetDrawResult(Result(kHeld, {1, 2, 3, 4, 5, 6}, 7)));
    }
    ASSERT_EQ(messages_.shown.size(), 2u);
    for (const auto& shown : messages_.shown) {
        EXPECT_EQ(shown.text, AnsiString("Unable to save changes to lotto game, ensure no other application is viewing "
                                         "the history files."));
        EXPECT_EQ(shown.buttons, static_cast<unsigned>(mbRetry | mbIgnore));
    }
    EXPECT_EQ(messages_.beeps, 2);
    EXPECT_EQ(Bytes("Lotto.hist"), LottoHistory(kHeld, {{kHeld, {{1, 2, 3, 4, 5, 6}, 7}}}));
}

TEST_F(LottoGamesTest, InsideAQueryNothingIsShownAndNothingIsAsked) {
    const std::vector<uint8_t> damaged = {1, 2, 3};
    Put("Lotto.hist", damaged);
    Put("Extra.hist", ExtraHistory(200));
    fs::create_directories(File("Extra.~his") + "/inside");
    vorn::plugin::NoteCallEntered(vorn::plugin::TCallKind::Query);
    {
        TLottoGame lotto;
        TExtraGame extra;
        EXPECT_FALSE(lotto.CanSave());
        EXPECT_TRUE(extra.SetDrawResult(ExtraResult(kExtraHeld, {1, 2, 3, 4, 5, 6})));
    }
    vorn::plugin::NoteCallLeft(vorn::plugin::TCallKind::Query);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(messages_.beeps, 0);
    // The backup question is answered Ignore: the history is still written.
    EXPECT_EQ(Bytes("Extra.hist"), ExtraHistory(kExtraHeld, {{kExtraHeld, {1, 2, 3, 4, 5, 6}}}));
    EXPECT_EQ(Bytes("Lotto.hist"), damaged);
}

// ---- the games' status ----

TEST_F(LottoGamesTest, TheGameStatusFollowsTheIgnoreDatesAndTheDrawDay) {
    {
        TLottoGame lotto;
        TExtraGame extra;
        // Every draw from the default ignore date's on has no result: the
        // draw of the Wednesday itself (735), and Extra 225.
        EXPECT_EQ(lotto.GetStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);
        EXPECT_EQ(extra.GetStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);
        EXPECT_TRUE(lotto.SetDrawResult(Result(kHeld, {1, 2, 3, 4, 5, 6}, 7)));
        EXPECT_TRUE(extra.SetDrawResult(ExtraResult(kExtraHeld, {1, 2, 3, 4, 5, 6})));
        EXPECT_EQ(lotto.GetStatus(), GameStatus::DrawDay);
        EXPECT_EQ(extra.GetStatus(), GameStatus::DrawDay);
    }
    At(kWednesday + 1 + kEvening);  // Thursday: no draw
    {
        TLottoGame lotto;
        TExtraGame extra;
        EXPECT_EQ(lotto.GetStatus(), 0);
        // The Extra ignore date is never before the Lotto one.
        ASSERT_TRUE(RegSetIgnoreDate(kWednesday + 10));
        ASSERT_TRUE(RegSetExtraIgnoreDate(0.0));
        EXPECT_EQ(extra.GetIgnoreDate(), TDateTime(kWednesday + 10));
        ASSERT_TRUE(RegSetIgnoreDate(0.0));
        EXPECT_TRUE(lotto.HasMissingResults());  // from draw 1 on
        ASSERT_TRUE(extra.SetIgnoreDate(kWednesday - 10));
        EXPECT_TRUE(extra.HasMissingResults());
        ASSERT_TRUE(RegSetExtraIgnoreFlag(true));
        EXPECT_FALSE(extra.HasMissingResults());
        EXPECT_EQ(extra.GetStatus(), 0);
    }
    EXPECT_TRUE(messages_.shown.empty());
}

// ---- the games' part of an entry's status ----

TEntry Bought(std::vector<TLine> lottoOnly, std::vector<TLine> playBoth, uint8_t weeks, bool wednesday, bool saturday,
              int32_t firstDraw) {
    TEntry entry(std::move(lottoOnly), std::move(playBoth), weeks, wednesday, saturday, "E");
    entry.IsPurchased = true;
    entry.FirstDraw = firstDraw;
    entry.NextDrawToCheck = firstDraw;
    return entry;
}

TEST_F(LottoGamesTest, TheLottoPartOfAnEntrysStatusWalksTheDrawsItPlays) {
    namespace gs = GambleStatus;
    const TLottoDraw nothing = Result(0, {40, 41, 42, 43, 45, 46}, 47);
    const TLottoDraw three = Result(0, {3, 11, 19, 1, 2, 4}, 5);
    const TLottoDraw five = Result(0, {3, 11, 19, 27, 36, 1}, 2);
    // One week from draw 730 (a Saturday): 730 and 731 (a Wednesday) for
    // both days, 730 and 732 for Saturdays only. Held: 735.
    const struct {
        const char* what;
        std::map<int32_t, TLottoDraw> results;
        bool saturdayOnly;
        int32_t firstDraw;
        uint8_t status;
    } cases[] = {
        {"no result yet", {}, false, 730, gs::ResultOutstanding},
        {"both drawn, nothing won", {{730, nothing}, {731, nothing}}, false, 730, gs::Finished},
        {"three balls", {{730, three}, {731, nothing}}, false, 730, gs::HasWinnings},
        {"five balls", {{730, nothing}, {731, five}}, false, 730, gs::HasWinnings | gs::BigWin},
        {"a win and a missing result", {{731, three}}, false, 730, gs::ResultOutstanding | gs::HasWinnings},
        {"Saturdays only: the Wednesday's win is not the entry's", {{730, nothing}, {731, five}, {732, nothing}},
         true, 730, gs::Finished},
        {"the last draw not yet held", {{735, nothing}}, false, 735, 0},
        {"the next draw not yet held", {}, false, 736, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(File("Lotto.hist"));
        TLottoGame lotto;
        for (const auto& [n, draw] : c.results) {
            TLottoDraw numbered = draw;
            numbered.DrawNumber = n;
            ASSERT_TRUE(lotto.SetDrawResult(numbered));
        }
        const TEntry entry = Bought({kLine}, {}, c.saturdayOnly ? 2 : 1, !c.saturdayOnly, true, c.firstDraw);
        EXPECT_EQ(lotto.EntryStatus(entry), c.status);
    }
    // Neither an unbought entry nor one without a draw day has draws.
    TLottoGame lotto;
    TEntry unbought = Bought({kLine}, {}, 1, true, true, 730);
    unbought.IsPurchased = false;
    EXPECT_EQ(lotto.EntryStatus(unbought), 0);
    EXPECT_EQ(lotto.EntryStatus(Bought({kLine}, {}, 1, false, false, 730)), 0);
}

TEST_F(LottoGamesTest, TheClaimOnTheFirstWinEndsSoonFromTenDaysToOneDayBefore) {
    // Today is day 37629; a claim ends on the draw's day plus 180.
    const struct {
        int32_t draw;
        int32_t day;
        bool endingSoon;
    } cases[] = {
        {683, 37447, false},  // ended two days ago
        {684, 37450, true},   // one day left
        {685, 37454, true},   // five
        {686, 37457, true},   // eight
        {687, 37461, false},  // twelve
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        ASSERT_EQ(static_cast<int32_t>(DrawDateOf(c.draw)), c.day);
        fs::remove(File("Lotto.hist"));
        TLottoGame lotto;
        ASSERT_TRUE(lotto.SetDrawResult(Result(c.draw, {3, 11, 19, 27, 1, 2}, 4)));
        // A later win does not move the claim of the first.
        ASSERT_TRUE(lotto.SetDrawResult(Result(c.draw + 2, {3, 11, 19, 27, 1, 2}, 4)));
        const TEntry entry = Bought({kLine}, {}, 2, true, true, c.draw);
        const uint8_t status = lotto.EntryStatus(entry);
        EXPECT_EQ(status & ~GambleStatus::ClaimEndingSoon, GambleStatus::HasWinnings | GambleStatus::ResultOutstanding);
        EXPECT_EQ((status & GambleStatus::ClaimEndingSoon) != 0, c.endingSoon);
    }
}

TEST_F(LottoGamesTest, TheExtraPartWalksThePlayBothLinesOverTheExtraDrawsOfTheEntrysDays) {
    namespace gs = GambleStatus;
    // Saturdays only from Lotto draw 506, eight weeks: Lotto 506 to 520,
    // Extra -4 to 10. Its first Extra draw is Extra 2 (Lotto 512, a
    // Saturday), not Extra 1 (a Wednesday).
    const TEntry entry = Bought({}, {kLine}, 8, false, true, 506);
    ASSERT_EQ(entry.LastDraw(), 520);
    const TBalls jackpot = kLine.Balls;
    const TBalls other = {1, 2, 3, 4, 5, 6};
    const struct {
        const char* what;
        std::map<int32_t, TBalls> results;
        uint8_t status;
    } cases[] = {
        {"a win on a Wednesday is not the entry's", {{1, jackpot}, {2, other}, {4, other}, {6, other}, {8, other},
                                                      {10, other}}, gs::Finished},
        {"the jackpot on a Saturday", {{2, other}, {4, jackpot}, {6, other}, {8, other}, {10, other}},
         gs::HasWinnings | gs::BigWin},
        {"a Saturday without result", {{2, other}, {4, other}, {8, other}, {10, other}}, gs::ResultOutstanding},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(File("Extra.hist"));
        TExtraGame extra;
        for (const auto& [n, balls] : c.results) ASSERT_TRUE(extra.SetDrawResult(ExtraResult(n, balls)));
        EXPECT_EQ(extra.EntryStatus(entry), c.status);
    }
    // An entry whose draws all came before the first Extra draw has nothing
    // left to settle there.
    TExtraGame extra;
    EXPECT_EQ(extra.EntryStatus(Bought({}, {kLine}, 1, true, true, 400)), gs::Finished);
}

TEST_F(LottoGamesTest, AnEntrysStatusJoinsBothGames) {
    // Both days from 730, one week: Lotto 730, 731; Extra 220, 221.
    TLottoGame lotto;
    TExtraGame extra;
    ASSERT_TRUE(lotto.SetDrawResult(Result(730, {40, 41, 42, 43, 45, 46}, 47)));
    ASSERT_TRUE(lotto.SetDrawResult(Result(731, {40, 41, 42, 43, 45, 46}, 47)));
    ASSERT_TRUE(extra.SetDrawResult(ExtraResult(220, kLine.Balls)));
    struct TGames : TEntryStatusSource {
        TLottoGame& l;
        TExtraGame& e;
        TGames(TLottoGame& lotto, TExtraGame& extra) : l(lotto), e(extra) {}
        uint8_t LottoEntryStatus(const TEntry& entry) override { return l.EntryStatus(entry); }
        uint8_t ExtraEntryStatus(const TEntry& entry) override { return e.EntryStatus(entry); }
    } games(lotto, extra);
    const TEntry entry = Bought({}, {kLine}, 1, true, true, 730);
    EXPECT_EQ(entry.GetStatus(games), GambleStatus::Purchased | GambleStatus::ResultOutstanding |
                                          GambleStatus::HasWinnings | GambleStatus::BigWin);
    ASSERT_TRUE(extra.SetDrawResult(ExtraResult(221, {1, 2, 3, 4, 5, 6})));
    EXPECT_EQ(entry.GetStatus(games), GambleStatus::Purchased | GambleStatus::HasWinnings | GambleStatus::BigWin);
}

// ---- one line against a range of draws ----

TEST_F(LottoGamesTest, TheLottoCheckOfALineListsItsWinsAndTheDrawsWithoutResult) {
    TLottoGame lotto;
    ASSERT_TRUE(lotto.SetDrawResult(Result(700, {3, 11, 19, 1, 2, 4}, 5)));       // three balls
    ASSERT_TRUE(lotto.SetDrawResult(Result(701, {3, 11, 40, 41, 42, 43}, 5)));   // two: no win
    ASSERT_TRUE(lotto.SetDrawResult(Result(702, {3, 11, 19, 27, 36, 1}, 44)));  // five and the bonus
    TRichEdit edit;
    lotto.CheckSingleLine(&edit, kLine, 700, 704);
    EXPECT_EQ(edit.Text(),
              AnsiString("Lotto matches for 03 11 19 27 36 44 \r\n \r\n"
                         "(Draw 700)   01 02 03 04 11 19 - 05 -> 03 11 19 27 36 44  (Three Balls)\r\n"
                         "(Draw 702)   01 03 11 19 27 36 - 44 -> 03 11 19 27 36 44 (44)  (FIVE AND BONUS BALL)\r\n\r\n"
                         "The line had winning matches with 2 lines.\r\n\r\n"
                         "2 LOTTO draws checked against, do not have the draw results stored."));
}

TEST_F(LottoGamesTest, TheExtraCheckOfALineNamesTheDrawsItWins) {
    TExtraGame extra;
    ASSERT_TRUE(extra.SetDrawResult(ExtraResult(200, kLine.Balls)));
    ASSERT_TRUE(extra.SetDrawResult(ExtraResult(201, {3, 11, 19, 27, 36, 45})));
    TRichEdit edit;
    extra.CheckSingleLine(&edit, kLine, 200, 202);
    EXPECT_EQ(edit.Text(),
              AnsiString(" \r\n\r\nExtra matches for 03 11 19 27 36 44 \r\n \r\n"
                         "Draw 200 is a winning match.\r\n\r\n"
                         "The line had winning matches with 1 line.\r\n\r\n"
                         "1 EXTRA draw checked against, does not have the draw result stored."));
}

TEST_F(LottoGamesTest, ACheckOverARangeThatIsNotHeldWritesNothing) {
    TLottoGame lotto;
    TExtraGame extra;
    for (const auto& [from, to] : std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {6, 5}, {700, kHeld + 1}}) {
        TRichEdit edit;
        lotto.CheckSingleLine(&edit, kLine, from, to);
        EXPECT_EQ(edit.Text(), AnsiString()) << from << ".." << to;
        TRichEdit extraEdit;
        extra.CheckSingleLine(&extraEdit, kLine, from, to);
        // The Extra check adds its blank paragraph first, whatever the range.
        EXPECT_EQ(extraEdit.Text(), AnsiString(" \r\n")) << from << ".." << to;
    }
    TRichEdit edit;
    lotto.CheckSingleLine(&edit, kLine, 1, 1);
    EXPECT_EQ(edit.Text(), AnsiString("Lotto matches for 03 11 19 27 36 44 \r\n There were no winning matches.\r\n\r\n"
                                      "1 LOTTO draw checked against, does not have the draw result stored."));
}

TEST_F(LottoGamesTest, TheWinsOfALineLookBackUntilTwentyDrawsWithoutResult) {
    TLottoGame lotto;
    // Three balls in draw 700; draws 701 to 735 have no result but 710.
    ASSERT_TRUE(lotto.SetDrawResult(Result(700, {3, 11, 19, 1, 2, 4}, 5)));
    ASSERT_TRUE(lotto.SetDrawResult(Result(710, {3, 11, 19, 27, 1, 2}, 5)));
    // From 735 back: 25 draws without result (735..711) are met before 710.
    EXPECT_FALSE(lotto.WinsOfLine(kLine).AnyWin());
    for (int32_t n = 716; n <= kHeld; ++n) ASSERT_TRUE(lotto.SetDrawResult(Result(n, {40, 41, 42, 43, 45, 46}, 47)));
    // Now 711..715 and 701..709: fourteen without result before 700 is seen.
    const TLottoWinTypeCount wins = lotto.WinsOfLine(kLine);
    EXPECT_EQ(wins.Three, 1u);
    EXPECT_EQ(wins.Four, 1u);
    EXPECT_EQ(wins.Five + wins.FiveAndBonus + wins.Six, 0u);
}

// ---- the history's masks against a plain count ----

// The match as the rules say it: the line's balls among the draw's six, each
// as often as the line holds it; whether the line holds the bonus ball.
TLottoMatchResult PlainMatch(const TLottoDraw& draw, const TLine& line) {
    TLottoMatchResult match;
    for (uint8_t ball : line.Balls) {
        if (std::count(draw.Balls.begin(), draw.Balls.end(), ball) > 0) ++match.Main;
        if (ball == draw.Bonus) match.Bonus = true;
    }
    return match;
}

using TTierCounts = std::array<uint32_t, 5>;  // three, four, five, five and bonus, six

TTierCounts CountsOf(const TLottoWinTypeCount& wins) {
    return {wins.Three, wins.Four, wins.Five, wins.FiveAndBonus, wins.Six};
}

// The counter the tier table gives a match; none below three balls.
void PlainAdd(TTierCounts& counts, const TLottoMatchResult& match) {
    if (match.Main == 3) ++counts[0];
    if (match.Main == 4) ++counts[1];
    if (match.Main == 5) ++counts[match.Bonus ? 3 : 2];
    if (match.Main == 6) ++counts[4];
}

// WinsOfLine as the rules say it, over the draws GetDraw gives.
TTierCounts PlainWinsOfLine(TLottoGame& lotto, const TLine& line) {
    TTierCounts counts{};
    int withoutResult = 0;
    for (int32_t n = lotto.DrawCount(); n >= 1 && withoutResult < 20; --n) {
        const TLottoDraw draw = lotto.GetDraw(n);
        if (draw.IsValid())
            PlainAdd(counts, PlainMatch(draw, line));
        else
            ++withoutResult;
    }
    return counts;
}

// Seven balls from 1 to 49, distinct.
std::array<uint8_t, 7> SevenBalls(std::mt19937& random) {
    std::array<uint8_t, kHighestBall> numbers;
    std::iota(numbers.begin(), numbers.end(), uint8_t{1});
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::array<uint8_t, 7> seven;
    std::copy_n(numbers.begin(), seven.size(), seven.begin());
    return seven;
}

TBalls RandomBalls(std::mt19937& random) {
    const std::array<uint8_t, 7> seven = SevenBalls(random);
    TBalls balls;
    std::copy_n(seven.begin(), kBallsPerLine, balls.begin());
    return balls;
}

// A complete result of draw n.
TLottoDraw RandomResult(std::mt19937& random, int32_t n) {
    const std::array<uint8_t, 7> seven = SevenBalls(random);
    TBalls balls;
    std::copy_n(seven.begin(), kBallsPerLine, balls.begin());
    return TLottoDraw(n, balls, seven[6]);
}

// Six bytes such as a damaged file or blob may hold: repeated balls, 0,
// numbers above 49 and above 63.
TBalls OddBalls(std::mt19937& random) {
    TBalls balls = RandomBalls(random);
    const auto at = [&] { return static_cast<size_t>(random() % kBallsPerLine); };
    switch (random() % 4) {
        case 0: balls[at()] = balls[at()]; balls[at()] = balls[at()]; break;
        case 1: balls[at()] = 0; break;
        case 2: balls[at()] = static_cast<uint8_t>(50 + random() % 14); break;
        default: balls[at()] = static_cast<uint8_t>(64 + random() % 192); break;
    }
    return balls;
}

// A line near the draw: its balls, some of them (or none) replaced by
// others, now and then by its bonus ball, so that every prize tier is met.
TLine LineNear(const TLottoDraw& draw, std::mt19937& random) {
    TBalls balls = draw.Balls;
    for (int replaced = static_cast<int>(random() % 4); replaced > 0; --replaced) {
        uint8_t other = random() % 3 == 0 ? draw.Bonus : static_cast<uint8_t>(1 + random() % kHighestBall);
        while (std::count(balls.begin(), balls.end(), other) > 0) other = static_cast<uint8_t>(1 + random() % kHighestBall);
        balls[random() % kBallsPerLine] = other;
    }
    return TLine(balls);
}

// A line as the editor makes it, one near a valid result of the draws, or
// now and then one of odd bytes.
TLine RandomLine(std::mt19937& random, const std::vector<TLottoDraw>& draws) {
    const unsigned kind = random() % 8;
    TLine line(RandomBalls(random));
    if (kind == 0) line.Balls = OddBalls(random);
    if (kind < 4) return line;
    const TLottoDraw& near = draws[random() % draws.size()];
    return near.IsValid() ? LineNear(near, random) : line;
}

// A history's draw: a result, mostly; now and then none, or one whose bonus
// is one of its balls.
TLottoDraw HistoryDraw(std::mt19937& random, int32_t n) {
    TLottoDraw draw = random() % 20 == 0 ? TLottoDraw(n) : RandomResult(random, n);
    if (random() % 20 == 0) draw.Bonus = draw.Balls[random() % kBallsPerLine];
    return draw;
}

// A draw of odd bytes, as a damaged record may hold them.
TLottoDraw OddDraw(std::mt19937& random, int32_t n) {
    TLottoDraw draw = RandomResult(random, n);
    draw.Balls = OddBalls(random);
    if (random() % 4 == 0) draw.Bonus = static_cast<uint8_t>(random() % 256);
    return draw;
}

TEST_F(LottoGamesTest, MatchingThroughMasksAgreesWithAPlainCountOverRandomLinesAndDraws) {
    std::mt19937 random(33);
    // A history of random results, some draws without one, some damaged.
    std::map<int32_t, lottotest::TLottoResult> results;
    std::vector<TLottoDraw> draws;
    for (int32_t n = 1; n <= kHeld; ++n) {
        draws.push_back(HistoryDraw(random, n));
        results[n] = {draws.back().Balls, draws.back().Bonus};
    }
    Put("Lotto.hist", LottoHistory(kHeld, results));
    TLottoGame lotto;
    const auto anyDraw = [&] {
        return random() % 4 == 0 ? OddDraw(random, 1) : draws[random() % draws.size()];
    };

    // One line against one draw, and the prize tier it counts in.
    for (int i = 0; i < 20000; ++i) {
        const TLottoDraw draw = anyDraw();
        const TLine line = RandomLine(random, draws);
        const TLottoMatchResult match = draw.Match(line), plain = PlainMatch(draw, line);
        ASSERT_EQ(std::make_pair(match.Main, match.Bonus), std::make_pair(plain.Main, plain.Bonus))
            << line.ToText().ToUtf8() << " against " << draw.DrawNumber;
        TLottoWinTypeCount wins;
        wins.Add(match);
        TTierCounts counts{};
        PlainAdd(counts, plain);
        ASSERT_EQ(CountsOf(wins), counts);
    }

    // An entry's lines against a draw: the counts and the winning lines.
    for (int i = 0; i < 300; ++i) {
        std::vector<TLine> lottoOnly, playBoth;
        for (int l = 0; l < 30; ++l) (l % 3 ? lottoOnly : playBoth).push_back(RandomLine(random, draws));
        const TEntry entry(lottoOnly, playBoth, 1, true, true, "Random");
        const TLottoDraw draw = anyDraw();
        TTierCounts counts{};
        TClassifiedLines plainLines;
        for (const auto& [lines, tiers] : {std::pair{&lottoOnly, &plainLines.LottoOnly}, std::pair{&playBoth, &plainLines.PlayBoth}})
            for (size_t l = 0; l < lines->size(); ++l) {
                const TLottoMatchResult match = PlainMatch(draw, (*lines)[l]);
                PlainAdd(counts, match);
                if (const auto tier = TierOf(match)) (*tiers)[static_cast<size_t>(*tier)].push_back(static_cast<int32_t>(l));
            }
        ASSERT_EQ(CountsOf(entry.WinsAgainstDraw(draw)), counts);
        TClassifiedLines classified;
        ASSERT_EQ(CountsOf(entry.ClassifyLines(draw, classified)), counts);
        ASSERT_EQ(classified.LottoOnly, plainLines.LottoOnly);
        ASSERT_EQ(classified.PlayBoth, plainLines.PlayBoth);
        ASSERT_EQ(entry.HasWin(draw), (counts != TTierCounts{}));
    }

    // A line against the whole history, and the check over a range; again
    // after results were stored, and after the clock moved on a week.
    const auto compareLines = [&](int lines) {
        for (int i = 0; i < lines; ++i) {
            const TLine line = RandomLine(random, draws);
            ASSERT_EQ(CountsOf(lotto.WinsOfLine(line)), PlainWinsOfLine(lotto, line)) << line.ToText().ToUtf8();
            const auto [from, to] = vorntest::RandomDrawRange(random, lotto.DrawCount());
            const vorntest::TLineCheckText plain = vorntest::ExpectedLineCheck(from, to, [&](int32_t n) {
                const TLottoDraw draw = lotto.GetDraw(n);
                return draw.IsValid() ? int{PlainMatch(draw, line).Main >= 3} : -1;
            });
            TRichEdit edit;
            lotto.CheckSingleLine(&edit, line, from, to);
            ASSERT_TRUE(vorntest::ReadLineCheckText(edit.Text().ToUtf8()) == plain)
                << line.ToText().ToUtf8() << " over " << from << ".." << to;
        }
    };
    compareLines(300);
    for (int32_t n = 1; n <= kHeld; ++n) {
        if (!lotto.GetDraw(n).IsValid() && random() % 2) {
            ASSERT_TRUE(lotto.SetDrawResult(RandomResult(random, n)));
            draws[static_cast<size_t>(n - 1)] = lotto.GetDraw(n);
        }
    }
    compareLines(300);
    At(kWednesday + kEvening + 7);
    ASSERT_EQ(lotto.DrawCount(), kHeld + 2);
    compareLines(300);
}

}  // namespace
