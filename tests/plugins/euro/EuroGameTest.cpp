// The Euro Millions game over its history: the game's status, an entry's
// status against the draws it plays (missing results, wins, big wins, the
// claim ending soon, finished), and the settings with their defaults and
// failed reads.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace twopool;
namespace gs = GambleStatus;
using twopooltest::HistoryBytes;
using vorntest::WriteFileBytes;

const TGameDef& Euro() { return euro::EuroGame(); }
const AnsiString kEuroKey = "Software\\Halvane Soft\\Vorn\\Euro";

// Friday 6 January 2006 (draw 100) at noon: 99 draws held.
constexpr double kDraw100Day = 38030 + 7 * 99;
// The clock set in SetUp is draw 100's day at noon, before the draw time, so 99 draws count as
// held.
constexpr int32_t kHeld = 99;

TLine Line(TMainBalls main, TSecondBalls stars) { return TLine(Euro().Pools, main, stars); }
// The entry's first line; none of the results below touch its second line of 20 to 24 and stars 5
// and 6.
const TLine kPlayed = Line({1, 2, 3, 4, 5}, {1, 2});
const twopooltest::TResult kNothing = {10, 11, 12, 13, 14, 8, 9};   // no win
const twopooltest::TResult kThree = {1, 2, 3, 13, 14, 8, 9};        // 3 and 0
const twopooltest::TResult kFourTwo = {1, 2, 3, 4, 14, 1, 2};       // 4 and 2, a big win

class EuroGameTest : public vorntest::PluginHostTest {
protected:
    // Each test starts with no settings key and no cached draw time, so the defaults apply and the
    // draw time is read again.
    void SetUp() override {
        PluginHostTest::SetUp();
        TRegistry().DeleteKey(kEuroKey);
        ForgetCachedDrawTime();
        At(kDraw100Day + 0.5);
    }
    void TearDown() override {
        ForgetCachedDrawTime();
        PluginHostTest::TearDown();
    }
    static void At(double moment) { vclock::SetFixedNow(TDateTime(moment)); }
    // Writes the history file that the next TGame built over the games folder reads.
    void History(int32_t count, const std::map<int32_t, twopooltest::TResult>& results) const {
        WriteFileBytes(games_.Folder().ToUtf8() + "Euro.hist", HistoryBytes(Euro(), count, results));
    }
    static TEntry Bought(int32_t firstDraw, uint8_t weeks) {
        TEntry entry(Euro(), {kPlayed, Line({20, 21, 22, 23, 24}, {5, 6})}, weeks, 1, 0, "Club", Currency());
        entry.IsPurchased = true;
        entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
        return entry;
    }
    // A new TGame is built for each query, so it reads the history file as it is now.
    uint8_t Status(const TEntry& entry) {
        TGame game(Euro());
        return EntryGambleStatus(entry, &game);
    }
    // Writes raw bytes of any size under the key, bypassing the setters' checks, so that bad
    // stored values can be tried.
    static void PutBinary(const char* name, const void* bytes, int size) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kEuroKey, true));
        reg.WriteBinaryData(name, bytes, size);
    }

    ScriptedMessages messages_;
};

// With a win and a draw to come, the entry plays draws 98, 99 and 100. Draw 98 wins, 99 is empty
// and 100 is not yet held, so the status is only Purchased and HasWinnings. With a big win and a
// missing result, the entry plays 90 to 92, and the results for 91 and 92 are missing.
TEST_F(EuroGameTest, AnEntrysStatusFollowsTheDrawsItPlays) {
    const struct {
        const char* what;
        std::map<int32_t, twopooltest::TResult> results;
        int32_t first;
        uint8_t weeks;
        uint8_t status;
    } cases[] = {
        {"its one draw held without a result", {}, 90, 1, gs::Purchased | gs::ResultOutstanding},
        {"its one draw held, no win", {{90, kNothing}}, 90, 1, gs::Purchased | gs::Finished},
        {"a win and a draw to come", {{98, kThree}, {99, kNothing}}, 98, 3, gs::Purchased | gs::HasWinnings},
        {"a big win and a missing result", {{90, kFourTwo}}, 90, 3,
         gs::Purchased | gs::HasWinnings | gs::BigWin | gs::ResultOutstanding},
        {"its first draw not yet held", {}, 100, 2, gs::Purchased},
        {"draws to come, none won", {{98, kNothing}, {99, kNothing}}, 98, 4, gs::Purchased},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        History(kHeld, c.results);
        EXPECT_EQ(Status(Bought(c.first, c.weeks)), c.status);
    }
}

TEST_F(EuroGameTest, AnEntryIsFinishedOnceItsDrawsAreSettledAndUnpurchasedHasNoBits) {
    History(kHeld, {});
    // The entry plays draws 10 to 13. Setting the next draw to check to 14 puts it past the last
    // of them, so it is Finished even though none of those draws has a result.
    TEntry entry = Bought(10, 4);
    entry.ReportProduced = true;
    entry.NextDrawToCheck = 14;
    EXPECT_EQ(Status(entry), gs::Purchased | gs::Finished | gs::ReportProduced);
    // Without a game (its history held elsewhere) a running entry answers its own bits.
    entry.NextDrawToCheck = 12;
    entry.FinalReportProduced = true;
    EXPECT_EQ(EntryGambleStatus(entry, nullptr), gs::Purchased | gs::ReportProduced | gs::FinalReportProduced);
    // An unbought entry answers 0 even with its report mark set.
    TEntry unbought(Euro(), {kPlayed}, 1, 1, 0, "New", Currency());
    unbought.ReportProduced = true;
    EXPECT_EQ(Status(unbought), 0);
    // A damaged next draw to check below 1 starts the walk at draw 1.
    entry.NextDrawToCheck = 0;
    entry.FirstDraw = 0;
    EXPECT_EQ(Status(entry) & gs::ResultOutstanding, gs::ResultOutstanding);
}

// The cases mark the edges of the window. At 169 days the claim is not yet ending soon; from 170
// to 179 days it is; at 180 days and beyond it no longer is.
TEST_F(EuroGameTest, TheClaimOnTheFirstWinEndsSoonFromTenDaysToOneDayBefore) {
    // The win is in draw 70; the clock moves so that 175, 170, 169 and 180 days have passed.
    const double drawDay = 38030 + 7 * 69;
    const struct {
        int days;
        bool endingSoon;
    } cases[] = {{175, true}, {170, true}, {169, false}, {179, true}, {180, false}, {200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        At(drawDay + c.days + 0.5);
        // The clock has moved, so the cached draw time is cleared before the history and game are
        // read again.
        ForgetCachedDrawTime();
        History(70, {{70, kThree}});
        const uint8_t status = Status(Bought(70, 100));
        EXPECT_TRUE(status & gs::HasWinnings);
        EXPECT_EQ((status & gs::ClaimEndingSoon) != 0, c.endingSoon);
    }
}

TEST_F(EuroGameTest, TheGameStatusFollowsTheIgnoreDateAndTheDrawDay) {
    std::map<int32_t, twopooltest::TResult> results;
    for (int32_t n = 1; n <= kHeld; ++n)
        if (n != 3) results[n] = kNothing;
    History(kHeld, results);
    {
        TGame game(Euro());
        // Draw 3 has no result, and the default ignore date is before it.
        EXPECT_EQ(game.GetStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);
        // The ignore date 38051 is draw 4's day, so draw 3 on day 38044 falls before it and its
        // missing result is ignored.
        ASSERT_TRUE(game.SetIgnoreDate(TDateTime(38030 + 7 * 3)));
        EXPECT_EQ(game.GetStatus(), GameStatus::DrawDay);
    }
    // On the next day at noon draw 100 has been held without a result, and the day is no longer a
    // draw day.
    At(kDraw100Day + 1.5);
    TGame game(Euro());
    // Draw 100 of the day before has no result yet.
    EXPECT_EQ(game.GetStatus(), GameStatus::ResultsMissing);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(EuroGameTest, SettingsAnswerTheirDefaultsAndLeaveTheKeyBehind) {
    // Reading the defaults creates the game's key even though nothing is stored yet.
    EXPECT_EQ(RegGetTicketPrice(Euro()), Currency::FromRaw(15000));
    EXPECT_TRUE(TRegistry().KeyExists(kEuroKey));
    EXPECT_EQ(RegGetIgnoreDate(Euro()).Val, 38035.0);
    EXPECT_DOUBLE_EQ(RegGetDrawTime(Euro()), 0.8333333333);
    EXPECT_EQ(RegGetPrintDelta(Euro()), vorn::plugin::TPrintDelta());
    EXPECT_TRUE(messages_.shown.empty());

    ASSERT_TRUE(RegSetTicketPrice(Euro(), Currency::FromRaw(25000)));
    // The date part 38030 is dropped; only the time of day 0.75 is stored, as an 8-byte double.
    ASSERT_TRUE(RegSetDrawTime(Euro(), TDateTime(38030.75)));
    EXPECT_EQ(RegGetTicketPrice(Euro()), Currency::FromRaw(25000));
    EXPECT_DOUBLE_EQ(RegGetDrawTime(Euro()), 0.75);
    double stored = 0;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kEuroKey, false));
    EXPECT_EQ(reg.ReadBinaryData("Draw Time", &stored, 8), 8);
    EXPECT_EQ(stored, 0.75);
}

// In each case one bad value is stored. Reading both settings returns their defaults, and only the
// bad one shows a box and beeps, so exactly one message and one beep appear.
TEST_F(EuroGameTest, APriceOrDrawTimeThatCannotBeRightIsAFailedRead) {
    const int64_t zero = 0, negative = -10000, tooDear = twopool::kMostTicketPrice.Val + 1;
    const double morning = 0.3, wholeDayLater = 38030.97, noNumber = std::nan("");
    // A four-byte value is refused for its size even though it holds the default price.
    const int32_t four = 15000;
    const struct {
        const char* what;
        const char* value;
        const void* bytes;
        int size;
        const char* message;
    } cases[] = {
        {"a price of four bytes", "Ticket Price", &four, 4, "Euro Millions 'Ticket Price' Retrieval Registry Failure: "},
        {"a price of 0", "Ticket Price", &zero, 8, "Euro Millions 'Ticket Price' Retrieval Registry Failure: "},
        {"a negative price", "Ticket Price", &negative, 8, "Euro Millions 'Ticket Price' Retrieval Registry Failure: "},
        // Its cost for an entry could not be counted.
        {"a price above the dearest", "Ticket Price", &tooDear, 8,
         "Euro Millions 'Ticket Price' Retrieval Registry Failure: "},
        {"a draw time in the morning", "Draw Time", &morning, 8, "Euro Millions 'Draw Time' Retrieval Registry Failure: "},
        {"a draw time after 23:00", "Draw Time", &wholeDayLater, 8,
         "Euro Millions 'Draw Time' Retrieval Registry Failure: "},
        {"a draw time that is no number", "Draw Time", &noNumber, 8,
         "Euro Millions 'Draw Time' Retrieval Registry Failure: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TRegistry().DeleteKey(kEuroKey);
        PutBinary(c.value, c.bytes, c.size);
        messages_.shown.clear();
        messages_.beeps = 0;
        EXPECT_EQ(RegGetTicketPrice(Euro()), Currency::FromRaw(15000));
        EXPECT_DOUBLE_EQ(RegGetDrawTime(Euro()), 0.8333333333);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0].text.ToUtf8().rfind(c.message, 0), 0u) << messages_.shown[0].text.ToUtf8();
        EXPECT_EQ(messages_.beeps, 1);
    }
    // The dearest price is a price; the window's own ends are draw times.
    TRegistry().DeleteKey(kEuroKey);
    ASSERT_TRUE(RegSetTicketPrice(Euro(), twopool::kMostTicketPrice));
    EXPECT_EQ(RegGetTicketPrice(Euro()), twopool::kMostTicketPrice);
    for (double time : {12.0 / 24, 23.0 / 24}) {
        ASSERT_TRUE(RegSetDrawTime(Euro(), TDateTime(time)));
        EXPECT_DOUBLE_EQ(RegGetDrawTime(Euro()), time);
    }
}

TEST_F(EuroGameTest, ClearingDeletesTheValuesAndTheKey) {
    // Clearing succeeds even when there is no key to delete.
    EXPECT_TRUE(RegClearAll(Euro()));
    EXPECT_FALSE(TRegistry().KeyExists(kEuroKey));
    ASSERT_TRUE(RegSetTicketPrice(Euro(), Currency::FromUnits(2)));
    ASSERT_TRUE(RegSetIgnoreDate(Euro(), TDateTime(40000.0)));
    EXPECT_TRUE(RegClearAll(Euro()));
    EXPECT_FALSE(TRegistry().KeyExists(kEuroKey));
    // After clearing, the price read falls back to its 15000 default.
    EXPECT_EQ(RegGetTicketPrice(Euro()), Currency::FromRaw(15000));
}

}  // namespace
