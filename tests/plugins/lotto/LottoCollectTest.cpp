// Collecting a Lotto entry's winnings without windows: the winnings reports
// of won draws with typed prizes, the listing of won draws and draws
// without results, the dates a collection may take, and the whole flow with
// its questions: what it pays, what it leaves for later, and that a
// cancelled or refused collection changes nothing.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoCollect.h"
#include "tests/plugins/lotto/BoughtEntry.h"
#include "tests/plugins/support/StreamBytes.h"

namespace {

using namespace lotto;

// Saturday 1 June 2024: Lotto draw 2968 that evening, Wednesday 29 May is 2967.
constexpr double kSaturday = 45444.0;
constexpr int32_t kSat = 2968;
constexpr int32_t kWed = 2967;

constexpr TBalls kNoWin = {13, 14, 15, 16, 17, 18};

TLine L(TBalls balls) { return TLine(balls); }

TLottoDraw Result(int32_t n, TBalls balls, uint8_t bonus) { return TLottoDraw(n, balls, bonus); }

// Draw results by number; a number above Held raises as a history does.
class TFakeDraws : public TDrawSource {
public:
    // A number above HeldLotto throws, as a history does. A number within it but never set comes
    // back as TLottoDraw(n), a draw without a result, which the listing reports as missing.
    TLottoDraw LottoDraw(int32_t n) override {
        if (n > HeldLotto) throw Exception("beyond the history");
        auto it = Lotto.find(n);
        return it == Lotto.end() ? TLottoDraw(n) : it->second;
    }
    TExtraDraw ExtraDraw(int32_t n) override {
        // Extra draw n goes with Lotto draw n + kExtraOffset, so the history check uses the Lotto
        // number. The listing test pairs Lotto 2962 with Extra 2452, which makes the offset 510.
        if (n + kExtraOffset > HeldLotto) throw Exception("beyond the history");
        auto it = Extra.find(n);
        return it == Extra.end() ? TExtraDraw(n) : it->second;
    }
    // Existing entries are left alone, so a test can set its winning results before or after
    // filling the rest with losing ones.
    void Full(int32_t from, int32_t to) {
        // Results that no test line wins: no line holds 13..19.
        for (int32_t n = from; n <= to; ++n) {
            if (!Lotto.count(n)) Lotto[n] = Result(n, kNoWin, 19);
            // Extra results are made only where the Lotto number exceeds kExtraOffset. For
            // example, Full(509, 512) adds Extra 1 and 2 for Lotto 511 and 512, and nothing for
            // 509 and 510.
            if (n > kExtraOffset && !Extra.count(n - kExtraOffset))
                Extra[n - kExtraOffset] = TExtraDraw(n - kExtraOffset, kNoWin);
        }
    }
    // The default is high enough that nothing throws unless a test lowers it.
    int32_t HeldLotto = 1000000;
    std::map<int32_t, TLottoDraw> Lotto;
    std::map<int32_t, TExtraDraw> Extra;
};

// The prize dialogs: each answer typed, or a close without OK.
class TFakeAsker : public TPrizeAsker {
public:
    // The question is recorded before the cancel check, so tests see it was asked even when the
    // dialog is closed. Only tiers typed as non-zero overwrite the prizes passed in, so untyped
    // tiers keep the caller's starting prize. With nothing typed, the first test's two three-ball
    // lines come to 20.00.
    bool AskLottoPrizes(const TLottoWinTypeCount& wins, const TLottoDraw& draw, TLottoPrizes& prizes) override {
        AskedWins.push_back(wins);
        AskedLotto.push_back(draw.DrawNumber);
        if (CancelLotto) return false;
        for (TLottoTier tier : kTiersInReportOrder)
            if (Typed.Of(tier) != Currency()) prizes.Of(tier) = Typed.Of(tier);
        return true;
    }
    // The draw is recorded before the cancel check. An answered dialog sets the jackpot to
    // Jackpot, 1000 units unless changed.
    bool AskExtraJackpot(const TExtraDraw& draw, Currency& jackpot) override {
        AskedExtra.push_back(draw.DrawNumber);
        if (CancelExtra) return false;
        jackpot = Jackpot;
        return true;
    }
    TLottoPrizes Typed;
    Currency Jackpot = Currency::FromUnits(1000);
    bool CancelLotto = false;
    bool CancelExtra = false;
    std::vector<TLottoWinTypeCount> AskedWins;
    std::vector<int32_t> AskedLotto, AskedExtra;
};

// The collection window: the real listing, a scripted answer per showing.
class TFakeWindow : public TCollectWindow {
public:
    // The listing is built once, when the window is constructed. A window made after a collection
    // therefore sees the entry as that collection left it.
    TFakeWindow(const TEntry& entry, TDrawSource& draws, TDateTime now) : listing_(ListCollectableDraws(entry, draws, now)) {}
    int Show() override {
        ++Shown;
        // Answers are used front first, and 2 is returned once they run out. The tests give 1 to
        // go on and 2 as the cancelled window.
        const int r = Answers.empty() ? 2 : Answers.front();
        if (!Answers.empty()) Answers.erase(Answers.begin());
        return r;
    }
    const TCollectListing& Listing() const override { return listing_; }
    TDateTime CollectionTime() const override { return Time; }
    bool GamesUpdated() const override { return Updated; }
    std::vector<int> Answers{1};
    TDateTime Time;
    bool Updated = false;
    int Shown = 0;

private:
    TCollectListing listing_;
};

constexpr auto Bought = lottotest::BoughtEntry;

// Each paragraph becomes "| " if it starts a new paragraph or "+ " if it continues one, followed
// by its text, style and size. The expected lists therefore check formatting as well as words.
std::vector<std::string> Items(const TReportStorer& report) {
    std::vector<std::string> items;
    for (int i = 0; i < report.Count(); ++i)
        items.push_back((report.NewParagraph[i] ? "| " : "+ ") + report.Texts[i].ToUtf8() + " /" +
                        std::to_string(report.Styles[i]) + "/" + std::to_string(report.Sizes[i]));
    return items;
}

// Lines 2 and 5 of the Lotto-only list match three balls of this draw.
const TLottoDraw kThreeBallDraw = Result(kWed, {1, 2, 3, 20, 21, 22}, 30);
const std::vector<TLine> kTwoThreeBallWinners = {L({40, 41, 42, 43, 44, 45}), L({1, 2, 3, 10, 11, 12}),
                                                 L({30, 31, 32, 33, 34, 35}), L({4, 5, 6, 7, 8, 9}),
                                                 L({20, 21, 22, 46, 47, 48})};

// ---- the winnings reports ----

TEST(LottoWinningsReport, TwoThreeBallWinnersAtTheStartingPrize) {
    // The two flags are Wednesday then Saturday, as the LottoNextDraw test's entries show. This
    // entry plays only draw 2967.
    const TEntry entry = Bought(kTwoThreeBallWinners, {}, 1, true, true, kWed);
    TFakeAsker asker;
    TReportStorer report;
    // The total starts at 5 and ends at 25: the draw's 20.00 is added to it, not put in its place.
    Currency total = Currency::FromUnits(5);
    ASSERT_TRUE(DrawWinningsReport(entry, kThreeBallDraw, total, report, asker));
    EXPECT_EQ(total, Currency::FromUnits(25));
    ASSERT_EQ(asker.AskedWins.size(), 1u);
    EXPECT_EQ(asker.AskedWins[0].Three, 2u);
    EXPECT_EQ(asker.AskedWins[0].Four, 0u);
    const std::vector<std::string> expected = {
        "|   /0/10",
        "| Lotto draw 2967's Winning Lines /5/14",
        "| (Draw winnings \xC2\xA3" "20.00) /0/8",
        "| (Lotto only lines) /0/8",
        "| Three Balls /5/12",
        "| Winning Lines :  /0/8",
        "+ 2 /0/8",
        "+ , 5 /0/8",
        "+ . /0/8",
        "| (Play both lines) /0/8",
    };
    EXPECT_EQ(Items(report), expected);
}

TEST(LottoWinningsReport, TiersArePricedByTheirOwnPrizeAndAPlayBothLineCountsInBothGames) {
    // Line 1 (Lotto only) four balls; play-both line 1 three balls, and it
    // is the Extra result as well.
    const TLine both = L({1, 2, 3, 40, 41, 42});
    TEntry entry = Bought({L({1, 2, 3, 20, 41, 45})}, {both}, 1, true, true, kWed);
    TFakeAsker asker;
    // 625000 raw is 62.50, so one unit is 10000 raw.
    asker.Typed.Of(TLottoTier::Four) = Currency::FromRaw(625000);  // 62.50
    asker.Typed.Of(TLottoTier::Three) = Currency::FromUnits(25);
    asker.Jackpot = Currency::FromUnits(1000);
    TReportStorer report;
    Currency total;
    ASSERT_TRUE(DrawWinningsReport(entry, Result(kWed, {1, 2, 3, 20, 21, 22}, 45), total, report, asker));
    EXPECT_EQ(total, Currency::FromRaw(875000));  // 62.50 + 25.00
    EXPECT_EQ(asker.AskedWins[0].Four, 1u);
    // The Extra draw number is 2967 - 510 = 2457, the number in the report's heading. The
    // play-both line matches all six balls and wins the 1000 jackpot.
    ASSERT_TRUE(ExtraDrawWinningsReport(entry, TExtraDraw(kWed - kExtraOffset, both.Balls), total, report, asker));
    // 87.50 from the Lotto draw plus the 1000.00 jackpot gives 1087.50, which is 10875000 raw.
    EXPECT_EQ(total, Currency::FromRaw(10875000));
    const std::vector<std::string> items = Items(report);
    // The Extra report is the last seven items, added after the Lotto draw's paragraphs.
    const std::vector<std::string> extraPart(items.end() - 7, items.end());
    const std::vector<std::string> expected = {
        "|   /0/10",
        "| Extra draw 2457's Winning Lines /5/14",
        "| (Draw winnings \xC2\xA3" "1,000.00) /0/8",
        "| Wins Jackpot /5/12",
        "| Winning Line :  /0/8",
        "+ 1 /0/8",
        "+ . /0/8",
    };
    EXPECT_EQ(extraPart, expected);
}

TEST(LottoWinningsReport, NoWinAsksNothingAndACancelledOrOverflowingDrawAddsNothing) {
    const TEntry entry = Bought(kTwoThreeBallWinners, {L({1, 2, 3, 4, 5, 6})}, 1, true, true, kWed);
    TReportStorer report;
    Currency total = Currency::FromUnits(7);
    TFakeAsker asker;
    // No line matches, so no dialog opens, the total is unchanged and true comes back.
    EXPECT_TRUE(DrawWinningsReport(entry, Result(kWed, kNoWin, 19), total, report, asker));
    EXPECT_TRUE(ExtraDrawWinningsReport(entry, TExtraDraw(1, {7, 8, 9, 10, 11, 12}), total, report, asker));
    EXPECT_TRUE(asker.AskedWins.empty());
    EXPECT_TRUE(asker.AskedExtra.empty());

    asker.CancelLotto = asker.CancelExtra = true;
    EXPECT_FALSE(DrawWinningsReport(entry, kThreeBallDraw, total, report, asker));
    EXPECT_FALSE(ExtraDrawWinningsReport(entry, TExtraDraw(1, {1, 2, 3, 4, 5, 6}), total, report, asker));

    // Two winners at a prize that fits alone but not twice.
    asker.CancelLotto = false;
    // Twice max/2 + 1 is past the int64 maximum, though the prize alone fits.
    asker.Typed.Of(TLottoTier::Three) = Currency::FromRaw(std::numeric_limits<int64_t>::max() / 2 + 1);
    EXPECT_THROW(DrawWinningsReport(entry, kThreeBallDraw, total, report, asker), EWinningsTooLarge);
    // A total that the draw's winnings would carry over the top.
    asker.Typed.Of(TLottoTier::Three) = Currency::FromRaw(std::numeric_limits<int64_t>::max() / 2 - 10);
    Currency high = Currency::FromRaw(100);
    EXPECT_THROW(DrawWinningsReport(entry, kThreeBallDraw, high, report, asker), EWinningsTooLarge);
    EXPECT_EQ(high, Currency::FromRaw(100));
    EXPECT_EQ(total, Currency::FromUnits(7));
    // No-win draws, cancelled dialogs and throwing calls all leave the report empty and the totals
    // as they were.
    EXPECT_TRUE(report.IsEmpty());
}

// ---- the listing ----

TEST(LottoCollectListing, ListsTheEntrysOwnDrawsWinsAndMissingResults) {
    // Four weeks on Saturdays from draw 2960 (Sat 4 May): 2960, 2962, 2964, 2966.
    const TLine both = L({1, 2, 3, 4, 5, 6});
    const int32_t first = 2960;
    // Half a day before draw 2960's date maps back to 2960, which confirms it is a Saturday draw.
    // The entry runs Saturdays 2960, 2962, 2964 and 2966.
    ASSERT_EQ(SaturdayDrawNumberOfDate(DrawDateOf(first) - 0.5), first);
    TEntry entry = Bought({}, {both}, 4, false, true, first);
    TFakeDraws draws;
    // 2964 gets neither result and 2966 only the Lotto one set below. Both are among the entry's
    // draws, so their Extra results are missing. The odd (Wednesday) numbers are never listed
    // because the entry plays only Saturdays.
    draws.Full(first, 2963);
    draws.Lotto[2962] = Result(2962, {1, 2, 3, 10, 11, 12}, 13);  // three balls
    draws.Extra[2962 - kExtraOffset] = TExtraDraw(2962 - kExtraOffset, both.Balls);
    // 2964 has neither result; 2966 only its Lotto result.
    draws.Lotto[2966] = Result(2966, kNoWin, 19);
    const TCollectListing listing = ListCollectableDraws(entry, draws, kSaturday + 0.5);

    ASSERT_EQ(listing.WonDraws.size(), 2u);
    EXPECT_EQ(listing.WonDraws[0].Text, AnsiString("Lotto draw 2962 Sat 11 May 2024"));
    EXPECT_EQ(listing.WonDraws[1].Text, AnsiString("Extra draw 2452 Sat 11 May 2024"));
    EXPECT_TRUE(listing.WonDraws[1].Extra);
    EXPECT_EQ(listing.WonDraws[1].Number, 2452);
    EXPECT_EQ(listing.LottoWins, std::vector<int32_t>{2962});
    EXPECT_EQ(listing.ExtraWins, std::vector<int32_t>{2962});
    const std::vector<AnsiString> missing = {"Lotto draw 2964 Sat 18 May 2024", "Extra draw 2454 Sat 18 May 2024",
                                             "Extra draw 2456 Sat 25 May 2024"};
    EXPECT_EQ(listing.MissingDraws, missing);
    EXPECT_EQ(listing.FirstWinningDraw, 2962);
    EXPECT_EQ(listing.FirstWinningTime.Val, DrawDateOf(2962).Val);
    EXPECT_EQ(listing.FirstMissingDraw, 2964);
    EXPECT_EQ(listing.CollectionLimit.Val, DrawDateOf(2964).Val);
    // A collection must fall strictly between the first winning draw's time and the first missing
    // draw's time. A time equal to either end is refused.
    EXPECT_TRUE(listing.AllowsCollectionAt(DrawDateOf(2963)));
    EXPECT_FALSE(listing.AllowsCollectionAt(DrawDateOf(2962)));
    EXPECT_FALSE(listing.AllowsCollectionAt(DrawDateOf(2964)));
}

TEST(LottoCollectListing, EveryDrawForBothDaysNoExtraWithoutPlayBothLinesAndTheEndOfAHistory) {
    TEntry entry = Bought({L({1, 2, 3, 4, 5, 6})}, {}, 2, true, true, 2960);
    TFakeDraws draws;
    // Draw 2963 throws, so the listing stops there instead of failing. Draws 2960 to 2962 have no
    // result at all and are listed as missing. No Extra draws are listed because the entry has no
    // play-both lines.
    draws.HeldLotto = 2962;  // 2963 is beyond the history
    const TCollectListing listing = ListCollectableDraws(entry, draws, kSaturday);
    const std::vector<AnsiString> missing = {"Lotto draw 2960 Sat 4 May 2024", "Lotto draw 2961 Wed 8 May 2024",
                                             "Lotto draw 2962 Sat 11 May 2024"};
    EXPECT_EQ(listing.MissingDraws, missing);
    EXPECT_FALSE(listing.HasWin());
}

TEST(LottoCollectListing, DrawsBeforeTheFirstExtraDrawListTheirLottoWinsAndGoOn) {
    // Both days from Lotto draw 509 (no Extra draw yet) into the Extra days.
    const TLine both = L({1, 2, 3, 4, 5, 6});
    // Two weeks on both days run from 509 to 512. Draws 509 and 510 come before Extra draw 1, so
    // only their Lotto results are checked.
    TEntry entry = Bought({}, {both}, 2, true, true, 509);
    TFakeDraws draws;
    draws.Full(509, 512);
    draws.Lotto[509] = Result(509, {1, 2, 3, 20, 21, 22}, 23);
    draws.Extra[2] = TExtraDraw(2, both.Balls);
    const TCollectListing listing = ListCollectableDraws(entry, draws, kSaturday);
    EXPECT_EQ(listing.LottoWins, std::vector<int32_t>{509});
    // Extra wins are recorded by the Lotto draw number: Extra 2 goes with 512.
    EXPECT_EQ(listing.ExtraWins, std::vector<int32_t>{512});
    EXPECT_TRUE(listing.MissingDraws.empty());
    // With no result missing, the limit is the time the listing was made for.
    EXPECT_EQ(listing.CollectionLimit.Val, kSaturday);
}

TEST(LottoCollectListing, CollectionDaysArePresetWithinTheirRangeAndNoneWhenAResultIsMissingFirst) {
    TCollectListing listing;
    int32_t first = 0, last = 0;
    // An empty listing has no winning draw, so it gives no days.
    EXPECT_FALSE(listing.CollectionDays(first, last));
    listing.FirstWinningDraw = 2962;
    listing.FirstWinningTime = DrawDateOf(2962);     // day 45423
    listing.CollectionLimit = TDateTime(45444.5);
    ASSERT_TRUE(listing.CollectionDays(first, last));
    EXPECT_EQ(first, 45423);
    // Days are whole day numbers: the first winning draw's day, up to the limit's day with its
    // fraction dropped.
    EXPECT_EQ(last, 45444);
    EXPECT_EQ(listing.PresetDay(45430.2), 45430);
    EXPECT_EQ(listing.PresetDay(45500.2), 45444);
    // Each preset time keeps its day if inside the range, and otherwise moves to the nearer end.
    EXPECT_EQ(listing.PresetDay(45400.2), 45423);
    // A result missing before the first win: no day can be collected.
    listing.FirstMissingDraw = 2960;
    listing.CollectionLimit = DrawDateOf(2960);
    // The limit now comes before the first win, so the range is empty.
    EXPECT_FALSE(listing.CollectionDays(first, last));
    EXPECT_FALSE(listing.AllowsCollectionAt(DrawDateOf(2963)));
}

// ---- the collection ----

class LottoCollection : public ::testing::Test {
protected:
    // The entry plays both days for four weeks, draws 2960 to 2967. Full gives every one a losing
    // result, and the two set next are its only wins.
    LottoCollection() : entry_(Bought(kTwoThreeBallWinners, {}, 4, true, true, 2960)) {
        draws_.Full(2960, kSat);
        draws_.Lotto[2961] = Result(2961, {1, 2, 3, 20, 21, 22}, 30);  // lines 2 and 5, three balls
        draws_.Lotto[2964] = Result(2964, {4, 5, 6, 7, 30, 31}, 32);   // line 4, four balls
        // A four-ball line pays 50. Three balls keep the starting prize of 10 each, so draw 2961
        // pays 20.
        asker_.Typed.Of(TLottoTier::Four) = Currency::FromUnits(50);
        // These are the entry's bytes before any collection, which Unchanged compares against.
        before_ = vorntest::BytesOf(entry_);
    }
    TCollectOutcome Collect(TFakeWindow& window) { return CollectEntryWinnings(entry_, window, asker_, draws_); }
    bool Unchanged() const { return vorntest::BytesOf(entry_) == before_; }

    TEntry entry_;
    TFakeDraws draws_;
    TFakeAsker asker_;
    ScriptedMessages messages_;
    std::vector<uint8_t> before_;
};

TEST_F(LottoCollection, ACollectionBeforeTheSecondWinCollectsTheFirstAndLeavesTheSecondForLater) {
    TFakeWindow window(entry_, draws_, kSaturday + 0.5);
    // Draw 2964 comes after this time, so only 2961 is collected and checking resumes at 2964.
    window.Time = DrawDateOf(2963) + 0.01;  // Wednesday 15 May, after that draw
    // The single message, the amount question, is answered yes.
    messages_.Answer(mrYes);
    const TCollectOutcome outcome = Collect(window);
    ASSERT_TRUE(outcome.Collected);
    EXPECT_TRUE(outcome.DataChanged);
    EXPECT_EQ(outcome.Amount, Currency::FromUnits(20));
    EXPECT_EQ(asker_.AskedLotto, std::vector<int32_t>{2961});
    EXPECT_EQ(messages_.Texts(),
              std::vector<AnsiString>{"The collected amount is \xA3" "20.00. Do you confirm this as correct?"});
    EXPECT_EQ(entry_.NextDrawToCheck, 2964);
    ASSERT_GE(entry_.History.Count(), 4);
    EXPECT_EQ(entry_.History.Texts[1], AnsiString("Collected on Wed 15 May 2024"));
    EXPECT_EQ(entry_.History.Styles[1], fsBold | fsUnderline);
    EXPECT_EQ(entry_.History.Sizes[1], 16);
    EXPECT_EQ(entry_.History.Texts[2], AnsiString("(Collected \xA3" "20.00)"));
    EXPECT_EQ(entry_.History.Texts[4], AnsiString("Lotto draw 2961's Winning Lines"));

    // The next collection lists only what is left, and pays it once.
    TFakeWindow next(entry_, draws_, kSaturday + 0.5);
    EXPECT_EQ(next.Listing().LottoWins, std::vector<int32_t>{2964});
    // Morning of Saturday 1 June, before draw 2968 that evening, so 2964 is collected and checking
    // moves on to 2968.
    next.Time = kSaturday + 0.4;
    messages_.Answer(mrYes);
    const TCollectOutcome second = CollectEntryWinnings(entry_, next, asker_, draws_);
    EXPECT_EQ(second.Amount, Currency::FromUnits(50));
    EXPECT_EQ(entry_.NextDrawToCheck, kSat);
    TFakeWindow after(entry_, draws_, kSaturday + 0.5);
    EXPECT_FALSE(after.Listing().HasWin());
}

TEST_F(LottoCollection, TheClaimPeriodQuestionComesAfter180DaysAndNoShowsTheWindowAgain) {
    const TDateTime drawDay = DrawDateOf(2961).DatePart();
    const struct {
        int days;
        bool asked;
    } cases[] = {{180, false}, {181, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        TFakeDraws draws = draws_;
        // The listing holds only the win at 2961, so the date of the collection decides whether it
        // is past the claim period.
        draws.HeldLotto = 2962;  // nothing later to collect
        TFakeWindow window(entry_, draws, drawDay + c.days + 0.9);
        window.Time = drawDay + c.days + 0.5;
        window.Answers = {1, 1};
        messages_.shown.clear();
        // Each time the window is confirmed, the out-of-date question comes first; a no shows the
        // window again. The window's answers are {1, 1} so that its second showing also goes on.
        if (c.asked) messages_.Answer(mrNo);   // back to the window
        if (c.asked) messages_.Answer(mrYes);  // the lost claims are confirmed
        messages_.Answer(mrNo);                // but not the amount
        const TCollectOutcome outcome = CollectEntryWinnings(entry_, window, asker_, draws);
        EXPECT_FALSE(outcome.Collected);
        EXPECT_EQ(window.Shown, c.asked ? 2 : 1);
        EXPECT_EQ(messages_.Saw(kOutOfDateQuestion), c.asked);
        EXPECT_TRUE(Unchanged());
    }
}

TEST_F(LottoCollection, NothingChangesWhenTheCollectionIsRefusedCancelledOrTooLarge) {
    const struct {
        const char* what;
        int window;
        bool cancelPrize;
        bool overflow;
        int amountAnswer;
        bool messageShown;
    } cases[] = {
        {"window cancelled", 2, false, false, mrYes, false},
        {"prize dialog closed without OK", 1, true, false, mrYes, false},
        {"amount not confirmed", 1, false, false, mrNo, true},
        {"winnings too large", 1, false, true, mrYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFakeWindow window(entry_, draws_, kSaturday + 0.5);
        window.Time = kSaturday + 0.4;
        window.Answers = {c.window};
        window.Updated = true;
        asker_.CancelLotto = c.cancelPrize;
        // max − 5 raw for the four-ball line, added to draw 2961's 20.00, carries the total past
        // the int64 range.
        asker_.Typed.Of(TLottoTier::Four) =
            c.overflow ? Currency::FromRaw(std::numeric_limits<int64_t>::max() - 5) : Currency::FromUnits(50);
        messages_.shown.clear();
        messages_.Answer(c.amountAnswer);
        const TCollectOutcome outcome = Collect(window);
        // Cases that stop early leave their answer unused. Clearing it keeps that answer from
        // reaching the next case.
        messages_.answers.clear();
        EXPECT_FALSE(outcome.Collected);
        EXPECT_FALSE(outcome.DataChanged);
        EXPECT_EQ(outcome.Amount, Currency());
        EXPECT_TRUE(outcome.GamesUpdated);  // results stored from the window still count
        EXPECT_EQ(!messages_.shown.empty(), c.messageShown);
        EXPECT_EQ(messages_.Saw(kWinningsTooLargeText), c.overflow);
        EXPECT_TRUE(Unchanged());
    }
}

TEST(LottoNextDraw, NeverBackwardsNeverPastAPlayedDrawWithoutAResult) {
    TEntry both = Bought({}, {}, 8, true, true, 2960);
    TEntry saturdays = Bought({}, {}, 8, false, true, 2960);
    TEntry wednesdays = Bought({}, {}, 8, true, false, 2961);
    const TDateTime wednesdayEvening = DrawDateOf(2965) + 0.01;  // Wed 22 May, after the draw
    // After Wednesday 2965's draw, the next draw played is Saturday 2966 for entries that play
    // Saturdays, and Wednesday 2967 for the Wednesday-only entry.
    EXPECT_EQ(FirstPlayedDrawFrom(both, wednesdayEvening), 2966);
    EXPECT_EQ(FirstPlayedDrawFrom(saturdays, wednesdayEvening), 2966);
    EXPECT_EQ(FirstPlayedDrawFrom(wednesdays, wednesdayEvening), 2967);
    // Before the evening's draw, that draw itself still counts.
    EXPECT_EQ(FirstPlayedDrawFrom(wednesdays, DrawDateOf(2965) - 0.01), 2965);

    TCollectListing listing;
    EXPECT_EQ(NextDrawAfterCollection(both, listing, wednesdayEvening), 2966);
    listing.FirstMissingDraw = 2963;
    // A missing result at 2963 comes before 2966, so checking resumes there.
    EXPECT_EQ(NextDrawAfterCollection(both, listing, wednesdayEvening), 2963);
    both.NextDrawToCheck = 2964;
    // 2964 is already past the missing 2963, and the next draw never moves backwards.
    EXPECT_EQ(NextDrawAfterCollection(both, listing, wednesdayEvening), 2964);
    EXPECT_EQ(NextDrawAfterCollection(both, TCollectListing(), DrawDateOf(2950)), 2964);
}

}  // namespace
