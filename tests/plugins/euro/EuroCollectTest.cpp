// Collecting a Euro Millions entry's winnings without windows: the winnings
// report of a won draw with typed prizes, the listing of won draws and draws
// without results, and the whole flow with its questions: what it pays,
// what it gives up after the claim period, what it leaves for later, and
// that a cancelled, refused or too large collection changes nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Collect.h"
#include "plugins/twopool/PrizeValues.h"
#include "plugins/twopool/Settings.h"
#include "platform/Registry.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/twopool/CollectFakes.h"

namespace {

using namespace twopool;
using vorn::plugin::EWinningsTooLarge;
using vorn::plugin::kOutOfDateQuestion;
using vorn::plugin::kWinningsTooLargeText;

// The game definition that every helper below builds its lines, draws and moments from.
const TGameDef& Euro() { return euro::EuroGame(); }

// Lines are built on the Euro pools, so the five numbers go to the main pool and the two to the
// stars.
TLine Line(TMainBalls main, TSecondBalls stars) { return TLine(Euro().Pools, main, stars); }
// A draw is its number with one result line, and the entry's lines are compared against that line
// to find the tiers won.
TDraw Result(int32_t n, TMainBalls main, TSecondBalls stars) { return TDraw(n, Line(main, stars)); }
// The moment of draw n; the tests add fractions of a day to it to place a collection just before
// or just after a draw.
TDateTime MomentOf(int32_t n) { return DrawMomentOf(Euro(), n); }
// Whole currency units: with Currency::FromRaw(125000) being 12.50, Units(1) equals
// FromRaw(10000).
Currency Units(int64_t n) { return Currency::FromUnits(n); }

// Lines 1: five and two of kJackpotDraw; 3 and 4: three and one of it and of kThreeOneDraw.
const std::vector<TLine> kLines = {Line({1, 2, 3, 4, 5}, {1, 2}), Line({20, 21, 22, 23, 24}, {5, 6}),
                                   Line({1, 2, 3, 30, 31}, {1, 7}), Line({1, 2, 3, 44, 45}, {1, 8})};
constexpr TMainBalls kJackpotMain = {1, 2, 3, 4, 5};
constexpr TSecondBalls kJackpotStars = {1, 2};
constexpr TMainBalls kThreeOneMain = {1, 2, 3, 40, 41};
constexpr TSecondBalls kThreeOneStars = {1, 9};
// Shares no number with any of kLines, so a draw built from it wins nothing.
constexpr TMainBalls kNoWinMain = {10, 11, 12, 13, 14};
constexpr TSecondBalls kNoWinStars = {3, 4};

// Indexes of the two tiers the tests use, both into the asker's Typed prizes and into the win
// counts it records.
constexpr int kFiveTwo = 11;
constexpr int kThreeOne = 4;

// A purchased entry whose first draw and next draw to check are both firstDraw, so every draw it
// plays is still to be checked.
TEntry Bought(int32_t firstDraw, uint8_t weeks) {
    TEntry entry(Euro(), kLines, weeks, 0, 0, "Club", Currency());
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
    return entry;
}

// Results for the draws up to a number, without a win.
class TFakeDraws : public twopooltest::TFakeDraws {
public:
    TFakeDraws() : twopooltest::TFakeDraws(Euro()) {}
    // Fills draws from..to with the losing line; EuroCollection emplaces its winning results
    // before calling this and expects them to stay won, so it relies on Fill keeping results
    // already present.
    void NoWins(int32_t from, int32_t to) { Fill(from, to, Line(kNoWinMain, kNoWinStars)); }
};
using twopooltest::TFakeAsker;
using twopooltest::TFakeWindow;

// One string per report item: a bar for an item that starts a paragraph, a plus for one that
// continues it, then the text, its style and its size, so the heading in style 5 at size 14 reads
// "| Draw 100's Winning Lines /5/14".
std::vector<std::string> Items(const TReportStorer& report) {
    std::vector<std::string> items;
    for (int i = 0; i < report.Count(); ++i)
        items.push_back((report.NewParagraph[i] ? "| " : "+ ") + report.Texts[i].ToUtf8() + " /" +
                        std::to_string(report.Styles[i]) + "/" + std::to_string(report.Sizes[i]));
    return items;
}

class EuroCollectTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        // Removes the stored Euro settings so a value written by an earlier test does not reach
        // this one.
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\Euro");
        // Dropped before and after each test so that no test's draw moments come from another's
        // cache.
        ForgetCachedDrawTime();
    }
    void TearDown() override {
        ForgetCachedDrawTime();
        PluginHostTest::TearDown();
    }
    // Message boxes answered from a queue filled by Answer; the tests read the texts shown and the
    // beeps from it.
    ScriptedMessages messages_;
};

// ---- the prize value dialog ----

TEST_F(EuroCollectTest, ThePoundSignsOfTheTwelveTierLabelsFormOneColumnBesideTheEdits) {
    // One line wins three and one, so the dialog has a won tier to show among the others.
    TWinTypeCount wins(Euro());
    wins.Counts[kThreeOne] = 1;
    TPrizeValueForm form(Euro(), wins);
    form.SetDraw(Result(100, kThreeOneMain, kThreeOneStars));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The x of each label's ending pound sign: one per tier is expected, and equal smallest and
    // largest values mean a single column.
    const std::vector<int> xs = vorntest::EndingCharacterXs(form, QChar(0xA3));
    ASSERT_EQ(xs.size(), Euro().Tiers.size());
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end()));
    // Each prize edit must start to the right of that column.
    for (const auto& tier : Euro().Tiers) {
        const QWidget* edit = vorntest::Child<QLineEdit>(form, tier.PrizeEditName);
        EXPECT_LT(xs.front(), edit->mapTo(&form, QPoint()).x()) << tier.PrizeEditName;
    }
}

// ---- the winnings report of one draw ----

TEST_F(EuroCollectTest, ADrawPaysEachTiersPrizeTimesItsLinesAndListsTheTiersHighestFirst) {
    // A one-week entry checked against the jackpot draw: one line at five and two and two lines at
    // three and one.
    const TEntry entry = Bought(100, 1);
    TFakeAsker asker;
    asker.Typed[kFiveTwo] = Units(100);
    asker.Typed[kThreeOne] = Currency::FromRaw(125000);  // 12.50
    asker.Typed[0] = Units(1000000);                       // a tier not won plays no part
    // The total is added to, not replaced: 5 + 100 x 1 + 12.50 x 2 = 130.
    Currency total = Units(5);
    TReportStorer report;
    ASSERT_TRUE(DrawWinningsReport(entry, Result(100, kJackpotMain, kJackpotStars), total, report, asker));
    EXPECT_EQ(total, Units(130));
    // The asker sees the win counts once for the draw: one five-and-two line and two three-and-one
    // lines.
    ASSERT_EQ(asker.AskedWins.size(), 1u);
    EXPECT_EQ(asker.AskedWins[0][kFiveTwo], 1u);
    EXPECT_EQ(asker.AskedWins[0][kThreeOne], 2u);
    // A blank paragraph, the heading, the draw's own winnings (125.00, without the starting 5),
    // then each won tier from the highest, its lines by number with commas between and a full stop
    // after; the label is singular for a single line.
    const std::vector<std::string> expected = {
        "|   /0/10",
        "| Draw 100's Winning Lines /5/14",
        "| (Draw winnings \xC2\xA3" "125.00) /0/8",
        "| Five Main Balls And Two Stars /5/12",
        "| Winning Line :  /0/8",
        "+ 1 /0/8",
        "+ . /0/8",
        "| Three Main Balls And One Star /5/12",
        "| Winning Lines :  /0/8",
        "+ 3 /0/8",
        "+ , 4 /0/8",
        "+ . /0/8",
    };
    EXPECT_EQ(Items(report), expected);
}

TEST_F(EuroCollectTest, NoWinACancelledDialogOrAnOverflowAddNothing) {
    const TEntry entry = Bought(100, 1);
    const TDraw jackpot = Result(100, kJackpotMain, kJackpotStars);
    TFakeAsker asker;
    asker.Typed[kFiveTwo] = Units(1);
    asker.Typed[kThreeOne] = Units(1);
    Currency total = Units(7);
    TReportStorer report;

    // A draw with no win returns false without asking for any prize.
    EXPECT_FALSE(DrawWinningsReport(entry, Result(100, kNoWinMain, kNoWinStars), total, report, asker));
    EXPECT_TRUE(asker.Asked.empty());

    // The asker cancels at draw 100, so the jackpot draw's dialog is closed and the call reports
    // false.
    asker.CancelAt = 100;
    EXPECT_FALSE(DrawWinningsReport(entry, jackpot, total, report, asker));
    asker.CancelAt = 0;

    // A prize that overflows once multiplied by two lines, and a total at the top.
    asker.Typed[kThreeOne] = Currency::FromRaw(std::numeric_limits<int64_t>::max() / 2 + 1);
    // max / 2 + 1 taken for two lines is above the int64 maximum, so the multiplication throws.
    EXPECT_THROW(DrawWinningsReport(entry, jackpot, total, report, asker), EWinningsTooLarge);
    asker.Typed[kThreeOne] = Units(1);
    // One unit below the top; adding this draw's 102 units overflows the sum, and that throws as
    // well.
    Currency high = Currency::FromRaw(std::numeric_limits<int64_t>::max() - 10000);
    EXPECT_THROW(DrawWinningsReport(entry, jackpot, high, report, asker), EWinningsTooLarge);

    // After the no-win, cancelled and thrown calls, both totals keep their starting values and
    // nothing was written to the report.
    EXPECT_EQ(total, Units(7));
    EXPECT_EQ(high, Currency::FromRaw(std::numeric_limits<int64_t>::max() - 10000));
    EXPECT_EQ(report.Count(), 0);
}

// ---- the listing ----

TEST_F(EuroCollectTest, TheListingHoldsTheWonAndMissingDrawsFromTheNextToCheckToTheHistorysEnd) {
    // Draws 100 to 103, with 101 the next to check.
    TEntry entry = Bought(100, 4);  // draws 100..103
    entry.NextDrawToCheck = 101;
    TFakeDraws draws;
    // Draw 100 is won but lies before NextDrawToCheck, so the listing leaves it out.
    draws.Results.emplace(100, Result(100, kJackpotMain, kJackpotStars));  // before the next to check
    draws.Results.emplace(101, Result(101, kThreeOneMain, kThreeOneStars));
    draws.Results.emplace(103, Result(103, kJackpotMain, kJackpotStars));
    draws.Held = 103;  // 102 has no result
    // One day after the last draw, so each of the entry's draws has taken place.
    const TDateTime now = MomentOf(103) + 1.0;
    const TCollectListing listing = ListCollectableDraws(entry, draws, now);
    EXPECT_EQ(listing.WinningDraws, (std::vector<int32_t>{101, 103}));
    ASSERT_EQ(listing.WonTexts.size(), 2u);
    // Each won draw is listed as its number followed by its date.
    EXPECT_EQ(listing.WonTexts[0], "Draw 101 " + FormatDateTime("ddd d mmm yyyy", MomentOf(101)));
    EXPECT_EQ(listing.MissingTexts, std::vector<AnsiString>{"Draw 102 " + FormatDateTime("ddd d mmm yyyy", MomentOf(102))});
    EXPECT_EQ(listing.FirstWinningDraw, 101);
    EXPECT_EQ(listing.FirstMissingDraw, 102);
    // The collection limit is the moment of the first draw without a result, 102.
    EXPECT_EQ(listing.CollectionLimit.Val, MomentOf(102).Val);
    // Collection is allowed only strictly after the first won draw's moment and before the limit;
    // both ends are refused.
    EXPECT_TRUE(listing.AllowsCollectionAt(MomentOf(101) + 0.01));
    EXPECT_FALSE(listing.AllowsCollectionAt(MomentOf(102)));
    EXPECT_FALSE(listing.AllowsCollectionAt(MomentOf(101)));

    // The history ends before the entry: the listing stops quietly there.
    draws.Held = 101;
    // With the history ending at 101, draws 102 and 103 are not counted as missing, and the limit
    // falls back to the time passed in.
    const TCollectListing cut = ListCollectableDraws(entry, draws, now);
    EXPECT_EQ(cut.WinningDraws, std::vector<int32_t>{101});
    EXPECT_FALSE(cut.HasMissing());
    EXPECT_EQ(cut.CollectionLimit.Val, now.Val);
}

// ---- the whole collection ----

class EuroCollection : public EuroCollectTest {
protected:
    EuroCollection() : entry_(Bought(100, 4)) {
        draws_.Results.emplace(100, Result(100, kThreeOneMain, kThreeOneStars));  // lines 1, 3 and 4
        draws_.Results.emplace(102, Result(102, kJackpotMain, kJackpotStars));    // lines 1, 3, 4
        draws_.NoWins(100, 103);
        asker_.Typed[kThreeOne] = Units(10);
        asker_.Typed[kFiveTwo] = Units(1000);
        // The entry's bytes before any collection, compared with those after the refused ones.
        before_ = vorntest::BytesOf(entry_);
    }
    // Uses the fixture's asker, whose Asked list keeps growing across calls.
    TCollectOutcome Collect(TFakeWindow& window) { return CollectEntryWinnings(entry_, window, asker_, draws_); }
    bool Unchanged() const { return vorntest::BytesOf(entry_) == before_; }

    TEntry entry_;
    TFakeDraws draws_;
    TFakeAsker asker_;
    std::vector<uint8_t> before_;
};

TEST_F(EuroCollection, ACollectionBeforeTheSecondWinPaysTheFirstOnceAndLeavesTheSecondForLater) {
    // The window's listing is taken one day after draw 103; the collection time set next decides
    // what can be paid.
    TFakeWindow window(entry_, draws_, MomentOf(103) + 1.0);
    // Just after draw 101 and before 102, so only draw 100 is collectable and only its prizes are
    // asked for.
    window.Time = MomentOf(101) + 0.01;
    messages_.Answer(mrYes);
    const TCollectOutcome outcome = Collect(window);
    ASSERT_TRUE(outcome.Collected);
    EXPECT_TRUE(outcome.DataChanged);
    EXPECT_EQ(outcome.Amount, Units(30));
    EXPECT_EQ(asker_.Asked, std::vector<int32_t>{100});
    EXPECT_EQ(messages_.Texts(),
              std::vector<AnsiString>{"The collected amount is \xA3" "30.00. Do you confirm this as correct?"});
    EXPECT_EQ(messages_.beeps, 0);  // the amount's question comes without the beep
    // Draws 100 and 101 are settled; 102 is left for a later collection.
    EXPECT_EQ(entry_.NextDrawToCheck, 102);
    // The history gains a collection heading in bold underline at size 16, the collected amount,
    // and the won draw's section.
    ASSERT_GE(entry_.History.Count(), 5);
    EXPECT_EQ(entry_.History.Texts[1], "Collected on " + FormatDateTime("ddd d mmm yyyy", window.Time));
    EXPECT_EQ(entry_.History.Styles[1], fsBold | fsUnderline);
    EXPECT_EQ(entry_.History.Sizes[1], 16);
    EXPECT_EQ(entry_.History.Texts[2], AnsiString("(Collected \xA3" "30.00)"));
    EXPECT_EQ(entry_.History.Texts[4], AnsiString("Draw 100's Winning Lines"));

    // The next collection lists only what is left, and pays it once.
    TFakeWindow next(entry_, draws_, MomentOf(103) + 1.0);
    EXPECT_EQ(next.Listing().WinningDraws, std::vector<int32_t>{102});
    // After draw 103, so draw 102 can now be paid.
    next.Time = MomentOf(103) + 0.5;
    messages_.Answer(mrYes);
    const TCollectOutcome second = Collect(next);
    ASSERT_TRUE(second.Collected);
    EXPECT_EQ(second.Amount, Units(1020));  // line 1 at the top tier, lines 3 and 4 at three and one
    // Draw 100 is not asked for a second time.
    EXPECT_EQ(asker_.Asked, (std::vector<int32_t>{100, 102}));
    // Past the entry's last draw, 103.
    EXPECT_EQ(entry_.NextDrawToCheck, 104);
    TFakeWindow after(entry_, draws_, MomentOf(103) + 1.0);
    EXPECT_TRUE(after.Listing().WinningDraws.empty());
}

TEST_F(EuroCollection, AfterTheClaimPeriodTheQuestionComesAndTheLapsedDrawsAreGivenUp) {
    const struct {
        const char* what;
        int days;         // the collection day after draw 100's day
        bool asked;
        Currency amount;  // 102's claim stays within its period in every case
    } cases[] = {
        {"180 days: still paid", 180, false, Units(1050)},
        {"181 days: lapsed, asked", 181, true, Units(1020)},
    };
    // Each case works on copies of the fixture's entry and asker and starts with no messages, so
    // the cases share no state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TEntry entry = entry_;
        TFakeAsker asker = asker_;
        messages_.shown.clear();
        messages_.answers.clear();
        TFakeWindow window(entry, draws_, MomentOf(103) + 400.0);
        // Each showing of the window is answered 1; only the lapsed case shows it twice.
        window.Answers = {1, 1};
        // The whole-day part of draw 100's moment, plus the day count, plus a tenth of a day.
        window.Time = TDateTime(static_cast<double>(static_cast<int32_t>(MomentOf(100).Val) + c.days) + 0.1);
        // Answers are read in the order the questions come: in the lapsed case the lost-claim
        // question first gets No, which reopens the window, then Yes; the amount's question comes
        // last.
        if (c.asked) messages_.Answer(mrNo);   // back to the window
        if (c.asked) messages_.Answer(mrYes);  // the lost claim is confirmed
        messages_.Answer(mrYes);               // the amount
        const TCollectOutcome outcome = CollectEntryWinnings(entry, window, asker, draws_);
        ASSERT_TRUE(outcome.Collected);
        // At 180 days both draws pay, 30 + 1020 = 1050; at 181 draw 100's 30 is given up and only
        // 1020 is paid.
        EXPECT_EQ(outcome.Amount, c.amount);
        EXPECT_EQ(messages_.Saw(kOutOfDateQuestion), c.asked);
        EXPECT_EQ(window.Shown, c.asked ? 2 : 1);
        EXPECT_EQ(asker.Asked, c.asked ? std::vector<int32_t>{102} : (std::vector<int32_t>{100, 102}));
        // The next draw to check becomes the draw at the collection time, not 104.
        EXPECT_EQ(entry.NextDrawToCheck, DrawNumberAt(Euro(), window.Time));  // past the entry: settled
    }
}

TEST_F(EuroCollection, EveryWinLapsedStillRecordsAZeroCollectionAndGivesTheDrawsUp) {
    TFakeWindow window(entry_, draws_, MomentOf(103) + 400.0);
    // 300 days after the last draw, so both wins are past their claim period.
    window.Time = MomentOf(103) + 300.0;
    messages_.Answer(mrYes);  // the lost claims
    messages_.Answer(mrYes);  // the zero amount
    const TCollectOutcome outcome = Collect(window);
    ASSERT_TRUE(outcome.Collected);
    // No prize is asked for, yet the zero amount is still confirmed and recorded.
    EXPECT_EQ(outcome.Amount, Currency());
    EXPECT_TRUE(asker_.Asked.empty());
    EXPECT_TRUE(messages_.Saw("The collected amount is \xA3" "0.00. Do you confirm this as correct?"));
    // Three history items and no more.
    EXPECT_EQ(entry_.History.Count(), 3);
    EXPECT_EQ(entry_.NextDrawToCheck, DrawNumberAt(Euro(), window.Time));
    TFakeWindow after(entry_, draws_, MomentOf(103) + 400.0);
    EXPECT_TRUE(after.Listing().WinningDraws.empty());
}

TEST_F(EuroCollection, NothingChangesWhenTheCollectionIsCancelledRefusedOrTooLarge) {
    const struct {
        const char* what;
        int windowAnswer;
        int32_t cancelPrizeAt;
        int amountAnswer;
        bool overflow;
        bool updated;
        bool messageShown;
    } cases[] = {
        {"window cancelled, results entered", 2, 0, mrYes, false, true, false},
        {"the second draw's prize dialog closed", 1, 102, mrYes, false, false, false},
        {"no to the amount", 1, 0, mrNo, false, false, true},
        {"an amount that does not fit", 1, 0, mrYes, true, false, true},
    };
    // Every case starts from copies of the fixture's entry and asker and from an empty message
    // queue.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TEntry entry = entry_;
        TFakeAsker asker = asker_;
        // CancelAt 102 closes the second draw's prize dialog after draw 100's prizes were
        // answered, and draw 100's answers are dropped too.
        asker.CancelAt = c.cancelPrizeAt;
        // Three and one is won by two lines of draw 102: twice this does not fit.
        if (c.overflow) asker.Typed[kThreeOne] = Currency::FromRaw(std::numeric_limits<int64_t>::max() / 2 + 1);
        messages_.shown.clear();
        messages_.answers.clear();
        // The amount's answer is queued in every case but is read only where the amount question
        // is reached.
        messages_.Answer(c.amountAnswer);
        TFakeWindow window(entry, draws_, MomentOf(103) + 1.0);
        window.Answers = {c.windowAnswer};
        // After draw 103, so both won draws are collectable.
        window.Time = MomentOf(103) + 0.5;
        window.Updated = c.updated;
        const TCollectOutcome outcome = CollectEntryWinnings(entry, window, asker, draws_);
        EXPECT_FALSE(outcome.Collected);
        EXPECT_FALSE(outcome.DataChanged);
        EXPECT_EQ(outcome.Amount, Currency());
        EXPECT_EQ(outcome.GamesUpdated, c.updated);
        // Each case leaves the entry byte for byte as it was.
        EXPECT_EQ(vorntest::BytesOf(entry), before_);
        // The only messages in these cases are the amount's question and the too-large message.
        EXPECT_EQ(!messages_.shown.empty(), c.messageShown);
        EXPECT_EQ(messages_.Saw(kWinningsTooLargeText), c.overflow);
    }
}

TEST_F(EuroCollection, CollectWithoutAWonDrawOrOutsideTheSpanIsACancel) {
    TEntry plain = Bought(100, 4);
    // A line sharing no number with either won draw.
    plain.Lines = {Line({42, 43, 44, 45, 46}, {7, 8})};
    TFakeWindow none(plain, draws_, MomentOf(103) + 1.0);
    none.Time = MomentOf(103) + 0.5;
    EXPECT_FALSE(CollectEntryWinnings(plain, none, asker_, draws_).Collected);

    TFakeWindow early(entry_, draws_, MomentOf(103) + 1.0);
    early.Time = MomentOf(100) - 0.01;  // before the first win
    EXPECT_FALSE(Collect(early).Collected);
    // Neither call shows a message, and the fixture's entry is untouched.
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(Unchanged());
}

TEST_F(EuroCollectTest, TheNextDrawIsNeverBackwardsNorPastADrawWithoutAResult) {
    TEntry entry = Bought(100, 4);
    entry.NextDrawToCheck = 102;
    TCollectListing listing;
    // With an empty listing, a collection just after draw 100 leaves 102 in place and never moves
    // back.
    EXPECT_EQ(NextDrawAfterCollection(entry, listing, MomentOf(100) + 0.5), 102);
    // Just after 103 it moves on to 104.
    EXPECT_EQ(NextDrawAfterCollection(entry, listing, MomentOf(103) + 0.5), 104);
    // A draw without a result stops the move there, so 103 stays to be checked.
    listing.NoteMissing(103, MomentOf(103));
    EXPECT_EQ(NextDrawAfterCollection(entry, listing, MomentOf(103) + 0.5), 103);
}

}  // namespace
