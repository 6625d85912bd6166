// The Thunderball game over its history: an entry's status walks only the
// draws of its play days, the game's status on the two draw days, and the
// settings: the ignore date under the game's own key, the fixed price and
// draw time, and the clearing of the two values and the key.
#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/kestrel/KestrelGame.h"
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

const TGameDef& Kestrel() { return kestrel::KestrelGame(); }
const AnsiString kKestrelKey = "Software\\Halvane Soft\\Vorn\\UKKestrel";

TLine Line(TMainBalls main, uint8_t thunderball) { return TLine(Kestrel().Pools, main, {thunderball, 0}); }
const TLine kPlayed = Line({1, 2, 3, 4, 5}, 1);
const twopooltest::TResult kNothing = {10, 11, 12, 13, 14, 9};  // no win
const twopooltest::TResult kThree = {1, 2, 3, 13, 14, 9};       // three balls

class KestrelGameTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        TRegistry().DeleteKey(kKestrelKey);
        ForgetCachedDrawTime();
        // Tuesday 30 December 2003 at noon, after draw 300 (Saturday 27 December): 300 held.
        At(kestrel::kFirstTwiceDay + 433 + 0.5);
    }
    void TearDown() override {
        ForgetCachedDrawTime();
        PluginHostTest::TearDown();
    }
    static void At(double moment) { vclock::SetFixedNow(TDateTime(moment)); }
    // Draws 1 to 300 all without a win, but for the results given.
    void History(const std::map<int32_t, twopooltest::TResult>& changes) const {
        std::map<int32_t, twopooltest::TResult> results;
        for (int32_t n = 1; n <= 300; ++n) results[n] = kNothing;
        for (const auto& [n, result] : changes) {
            if (result.empty())
                results.erase(n);
            else
                results[n] = result;
        }
        WriteFileBytes(games_.Folder().ToUtf8() + "Kestrel.hist", HistoryBytes(Kestrel(), 300, results));
    }
    static TEntry Bought(int32_t firstDraw, uint8_t weeks, uint8_t wednesdays, uint8_t saturdays) {
        TEntry entry(Kestrel(), {kPlayed}, weeks, wednesdays, saturdays, "Club", Currency());
        entry.IsPurchased = true;
        entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
        return entry;
    }
    uint8_t Status(const TEntry& entry) {
        TGame game(Kestrel());
        EXPECT_EQ(game.DrawCount(), 300);
        return EntryGambleStatus(entry, &game);
    }

    ScriptedMessages messages_;
};

TEST_F(KestrelGameTest, AnEntryLooksOnlyAtTheDrawsOfItsPlayDays) {
    const twopooltest::TResult none;  // no result
    const struct {
        const char* what;
        std::map<int32_t, twopooltest::TResult> results;
        uint8_t wednesdays, saturdays;
        uint8_t bits;  // of ResultOutstanding and HasWinnings
    } cases[] = {
        {"Saturdays: a missing Wednesday result is not its own", {{299, none}}, 0, 1, 0},
        {"Saturdays: a win on a Wednesday is not its own", {{299, kThree}}, 0, 1, 0},
        {"Saturdays: its own missing result", {{300, none}}, 0, 1, gs::ResultOutstanding},
        {"Saturdays: its own win", {{298, kThree}}, 0, 1, gs::HasWinnings},
        {"Wednesdays from 299: a Saturday result is not its own", {{300, none}, {298, kThree}}, 1, 0, 0},
        {"both days: every draw is its own", {{299, none}}, 1, 1, gs::ResultOutstanding},
        {"both days: a Wednesday win", {{299, kThree}}, 1, 1, gs::HasWinnings},
        {"no play day: nothing is looked at", {{298, none}, {300, kThree}}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        History(c.results);
        // Two weeks from the first draw of its days.
        const int32_t first = c.wednesdays && !c.saturdays ? 299 : 298;
        const uint8_t status = Status(Bought(first, c.saturdays && c.wednesdays ? 1 : 2, c.wednesdays, c.saturdays));
        EXPECT_EQ(status & (gs::ResultOutstanding | gs::HasWinnings), c.bits);
        EXPECT_TRUE(status & gs::Purchased);
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(KestrelGameTest, AnEntryPastItsLastDrawIsFinishedAndADamagedWeekCountNeverWalksFar) {
    History({});
    TEntry checked = Bought(298, 2, 0, 1);
    checked.NextDrawToCheck = 302;
    EXPECT_TRUE(Status(checked) & gs::Finished);
    EXPECT_TRUE(Status(Bought(1, 0, 0, 1)) & gs::Finished);
}

TEST_F(KestrelGameTest, TheGameIsADrawDayOnWednesdaysAndSaturdays) {
    History({});
    const struct {
        double moment;
        bool drawDay;
    } cases[] = {
        {kestrel::kFirstTwiceDay + 7 + 0.5, true},    // Wednesday 30 October 2002
        {kestrel::kFirstTwiceDay + 10 + 0.5, true},   // Saturday 2 November
        {kestrel::kFirstTwiceDay + 12 + 0.5, false},  // Monday 4 November
        {kestrel::kFirstDrawDay + 3 + 0.5, false},    // a Tuesday of the Saturday-only schedule
    };
    // An ignore date beyond every held draw: no result is missing, only the day counts.
    ASSERT_TRUE(RegSetIgnoreDate(Kestrel(), TDateTime(60000.0)));
    for (const auto& c : cases) {
        At(c.moment);
        TGame game(Kestrel());
        EXPECT_EQ(game.GetStatus(), c.drawDay ? GameStatus::DrawDay : 0) << c.moment;
    }
}

TEST_F(KestrelGameTest, SettingsLiveUnderTheirOwnKeyAndPriceAndDrawTimeAreFixed) {
    EXPECT_EQ(Kestrel().Settings.Store.Key(), kKestrelKey);
    EXPECT_EQ(RegGetIgnoreDate(Kestrel()).Val, 37597.0);
    EXPECT_TRUE(TRegistry().KeyExists(kKestrelKey));
    EXPECT_EQ(RegGetPrintDelta(Kestrel()), vorn::plugin::TPrintDelta());

    // A price or draw time in the key is never read, and never written.
    const int64_t price = 50000;
    const double morning = 0.3;
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKestrelKey, true));
        reg.WriteBinaryData("Ticket Price", &price, 8);
        reg.WriteBinaryData("Draw Time", &morning, 8);
    }
    EXPECT_EQ(RegGetTicketPrice(Kestrel()), Currency::FromUnits(1));
    EXPECT_DOUBLE_EQ(RegGetDrawTime(Kestrel()), 0.8333333333);
    EXPECT_FALSE(RegSetTicketPrice(Kestrel(), Currency::FromUnits(3)));
    EXPECT_FALSE(RegSetDrawTime(Kestrel(), TDateTime(0.75)));
    EXPECT_EQ(RegGetTicketPrice(Kestrel()), Currency::FromUnits(1));

    // A damaged ignore date is told with the game's own words and gives the default.
    const int32_t four = 7;
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKestrelKey, true));
        reg.WriteBinaryData("Ignore Date", &four, 4);
    }
    EXPECT_EQ(RegGetIgnoreDate(Kestrel()).Val, 37597.0);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text.ToUtf8().rfind("Thunderball 'Ignore Date' Retrieval Registry Failure: ", 0), 0u);
}

TEST_F(KestrelGameTest, ClearingDeletesTheTwoValuesAndTheKey) {
    EXPECT_TRUE(RegClearAll(Kestrel()));
    EXPECT_FALSE(TRegistry().KeyExists(kKestrelKey));
    ASSERT_TRUE(RegSetIgnoreDate(Kestrel(), TDateTime(40000.0)));
    ASSERT_TRUE(RegSetPrintDelta(Kestrel(), {120, -40}));
    EXPECT_TRUE(RegClearAll(Kestrel()));
    EXPECT_FALSE(TRegistry().KeyExists(kKestrelKey));
    EXPECT_EQ(RegGetIgnoreDate(Kestrel()).Val, 37597.0);
    EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
