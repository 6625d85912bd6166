// Collecting a Thunderball entry's winnings without windows: a draw valued
// at the standard prizes without a dialog, at typed prizes, or at the
// standard ones when the prize dialog is closed; the whole collection with
// its amount question; the draws listed by the entry's play days, and the
// next draw to check after a collection on the entry's own days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Messages.h"
#include "plugins/twopool/Collect.h"
#include "tests/plugins/kestrel/KestrelCollectFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/twopool/CollectFakes.h"

namespace {

using namespace twopool;
using twopooltest::TFakeAsker;
using twopooltest::TFakeWindow;

using kestreltest::Bought;
using kestreltest::Kestrel;
using kestreltest::Line;
using kestreltest::MomentOf;

// Whole pounds as Currency.
Currency Units(int64_t n) { return Currency::FromUnits(n); }
// The integer part of a draw's moment is its day number; the fraction is the draw time.
int32_t DayNumberOf(int32_t n) { return static_cast<int32_t>(MomentOf(n).Val); }

constexpr TMainBalls kDrawn = {1, 2, 3, 4, 5};
constexpr uint8_t kDrawnTB = 7;
const TLine kResult = Line(kDrawn, kDrawnTB);
// 30 to 34 with Thunderball 14 shares nothing with kResult, so this line never wins.
const TLine kNoWin = Line({30, 31, 32, 33, 34}, 14);
// Indices into the tier prizes, lowest tier first: 7 is five balls and the Thunderball, 2 is three
// balls, 0 is one ball and the Thunderball.
constexpr int kFiveTB = 7, kThreeBalls = 2, kOneTB = 0;

using KestrelCollectTest = kestreltest::TKestrelTest;

TEST_F(KestrelCollectTest, TheStandardPrizesAreTheTiersOwnAndTheGameOffersThem) {
    EXPECT_TRUE(HasStandardPrizes(Kestrel()));
    const TTierPrizes prizes = StandardPrizes(Kestrel());
    const std::vector<Currency> expected = {Units(5),  Units(10),  Units(10),   Units(20),
                                            Units(100), Units(250), Units(5000), Units(250000)};
    // The eight standard prizes rise with the tier index, from 5 for one ball and the Thunderball
    // to 250,000 for five balls and the Thunderball.
    EXPECT_EQ(std::vector<Currency>(prizes.begin(), prizes.begin() + 8), expected);
    // With PrizeCloseCancels false, a closed prize dialog does not cancel the collection; the
    // cases below show that draw then valued at the standard prizes.
    EXPECT_FALSE(Kestrel().Collect.PrizeCloseCancels);
}

// ---- the winnings report of one draw ----

TEST_F(KestrelCollectTest, ADrawIsValuedAtTheStandardPrizesTypedOnesOrTheStandardOnesAfterAClose) {
    // Line 1: five and the Thunderball; line 2: three balls.
    const TEntry entry = Bought({Line(kDrawn, kDrawnTB), Line({1, 2, 3, 20, 21}, 8)}, 298, 1, false, true);
    // Standard gives 250,000 + 10 = 250,010 without asking; typed gives 1,000 + 3 = 1,003; closed
    // asks once and still uses the standard 250,010.
    const struct {
        const char* what;
        TPrizeChoice choice;
        bool close;
        bool asked;
        Currency amount;
    } cases[] = {
        {"standard: no dialog", TPrizeChoice::Standard, false, false, Units(250010)},
        {"typed with OK", TPrizeChoice::Typed, false, true, Units(1003)},
        {"typed, dialog closed: standard", TPrizeChoice::Typed, true, true, Units(250010)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFakeAsker asker;
        asker.Typed[kFiveTB] = Units(1000);
        asker.Typed[kThreeBalls] = Units(3);
        asker.Typed[kOneTB] = Units(500000);  // a tier not won plays no part
        // CancelAt names the draw whose prize dialog the fake closes; 0 matches no draw here.
        asker.CancelAt = c.close ? 298 : 0;
        // The total starts at 1 to show that the draw's value is added to it, not written over it.
        Currency total = Units(1);
        TReportStorer report;
        ASSERT_TRUE(DrawWinningsReport(entry, TDraw(298, kResult), total, report, asker, c.choice));
        EXPECT_EQ(total, Units(1) + c.amount);
        EXPECT_EQ(asker.Asked.size(), c.asked ? 1u : 0u);
        // The report holds eleven lines for this draw, with the tier headings at 3 and 7 after the
        // heading and the winnings line.
        ASSERT_EQ(report.Count(), 11);
        EXPECT_EQ(report.Texts[1], AnsiString("Draw 298's Winning Lines"));
        EXPECT_EQ(report.Texts[2], "(Draw winnings " + vorn::plugin::TwoDecimals(c.amount) + ")");
        EXPECT_EQ(report.Texts[3], AnsiString("Five Balls And Thunderball"));
        EXPECT_EQ(report.Texts[7], AnsiString("Three Balls"));
    }
}

TEST_F(KestrelCollectTest, AThunderballAloneIsNoWinAndWritesNothing) {
    // Only the Thunderball matches kResult, and no tier pays it alone, so neither choice asks,
    // adds to the total or writes a line.
    const TEntry entry = Bought({Line({20, 21, 22, 23, 24}, kDrawnTB)}, 298, 1, false, true);
    TFakeAsker asker;
    Currency total = Units(2);
    TReportStorer report;
    EXPECT_FALSE(DrawWinningsReport(entry, TDraw(298, kResult), total, report, asker, TPrizeChoice::Standard));
    EXPECT_FALSE(DrawWinningsReport(entry, TDraw(298, kResult), total, report, asker, TPrizeChoice::Typed));
    EXPECT_TRUE(asker.Asked.empty());
    EXPECT_EQ(total, Units(2));
    EXPECT_EQ(report.Count(), 0);
}

// ---- the whole collection ----

TEST_F(KestrelCollectTest, AClosedPrizeDialogValuesItsDrawAtTheStandardPrizesAndTheAmountIsStillAsked) {
    // Lines 2 and 5 three balls, line 7 one ball and the Thunderball: 25.00 at the standard prizes.
    std::vector<TLine> lines(7, kNoWin);
    lines[1] = Line({1, 2, 3, 20, 21}, 8);
    lines[4] = Line({1, 2, 3, 22, 23}, 9);
    // Two three-ball wins at 10 and one ball with the Thunderball at 5 give 25 in every case,
    // since the asker closes the typed dialog at 298.
    lines[6] = Line({1, 20, 21, 22, 23}, kDrawnTB);
    const struct {
        const char* what;
        TPrizeChoice choice;
        int amountAnswer;
        bool collected;
    } cases[] = {
        {"closed, Yes", TPrizeChoice::Typed, mrYes, true},
        {"closed, No", TPrizeChoice::Typed, mrNo, false},
        {"standard, Yes", TPrizeChoice::Standard, mrYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TEntry entry = Bought(lines, 298, 1, false, true);
        const std::vector<uint8_t> before = vorntest::BytesOf(entry);
        twopooltest::TFakeDraws draws(Kestrel());
        draws.Results.emplace(298, TDraw(298, kResult));
        TFakeAsker asker;
        asker.CancelAt = 298;
        TFakeWindow window(entry, draws, MomentOf(298) + 3.0);
        // The collection time is two days after draw 298's moment, before draw 300.
        window.Time = MomentOf(298) + 2.0;
        window.Choice = c.choice;
        messages_.shown.clear();
        messages_.Answer(c.amountAnswer);
        const TCollectOutcome outcome = CollectEntryWinnings(entry, window, asker, draws);
        EXPECT_EQ(messages_.Texts(),
                  std::vector<AnsiString>{"The collected amount is \xA3" "25.00. Do you confirm this as correct?"});
        // Typed consults the fake once before it closes the dialog; Standard never asks.
        EXPECT_EQ(asker.Asked.size(), c.choice == TPrizeChoice::Typed ? 1u : 0u);
        EXPECT_EQ(outcome.Collected, c.collected);
        EXPECT_EQ(outcome.Amount, c.collected ? Units(25) : Currency());
        // Answering No leaves the entry unchanged byte for byte.
        if (!c.collected) {
            EXPECT_EQ(vorntest::BytesOf(entry), before);
            continue;
        }
        // With a collection between 298 and 300 on a Saturdays-only entry, the next draw to check
        // is Saturday 300.
        EXPECT_EQ(entry.NextDrawToCheck, 300);
        // The history gains the collected amount at 2 and the tier headings at 6 and 11.
        ASSERT_EQ(entry.History.Count(), 15);
        EXPECT_EQ(entry.History.Texts[2], AnsiString("(Collected \xA3" "25.00)"));
        EXPECT_EQ(entry.History.Texts[6], AnsiString("Three Balls"));
        EXPECT_EQ(entry.History.Texts[11], AnsiString("One Ball And Thunderball"));
    }
}

TEST_F(KestrelCollectTest, TheDrawsAreWalkedAndTheNextDrawSetByTheEntrysPlayDays) {
    const struct {
        const char* what;
        bool wednesday, saturday;
        int32_t first;
        std::vector<int32_t> listed;  // every draw of the history won
        int32_t collectAfter;         // collected on the Thursday after this draw
        int32_t next;
    } cases[] = {
        {"Saturdays: the coming Saturday", false, true, 298, {298, 300}, 298, 300},
        {"both days: the coming Saturday", true, true, 298, {298, 299, 300, 301}, 299, 300},
        {"Wednesdays: the Wednesday after", true, false, 299, {299, 301}, 299, 301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TEntry entry = Bought({Line({1, 2, 3, 20, 21}, 8)}, c.first, 2, c.wednesday, c.saturday);
        twopooltest::TFakeDraws draws(Kestrel());
        // Every draw from 290 to 310 has kResult, so the line's three balls win each draw the
        // entry plays: two weeks give 2 draws for one day or 4 for both.
        draws.Fill(290, 310, kResult);
        TFakeAsker asker;
        TFakeWindow window(entry, draws, MomentOf(302) + 1.0);
        EXPECT_EQ(window.Listing().WinningDraws, c.listed);
        // From 178 an even draw is a Saturday and an odd one a Wednesday, so + 5 or + 1 days
        // reaches the Thursday after it; for 298, Saturday + 5.
        const int32_t thursday = DayNumberOf(c.collectAfter) + (c.collectAfter % 2 == 0 ? 5 : 1);
        window.Time = TDateTime(thursday + 0.5);
        ASSERT_EQ(FormatDateTime("dddd", window.Time), AnsiString("Thursday"));
        window.Choice = TPrizeChoice::Standard;
        messages_.Answer(mrYes);
        ASSERT_TRUE(CollectEntryWinnings(entry, window, asker, draws).Collected);
        // The next draw is the first after that Thursday on the entry's own days: Saturday 300 for
        // Saturday or both-day entries, Wednesday 301 for a Wednesday entry.
        EXPECT_EQ(entry.NextDrawToCheck, c.next);
    }
}

}  // namespace
