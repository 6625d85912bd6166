// Collecting a two-pool entry's winnings, without any window.
#include "plugins/twopool/Collect.h"

#include <algorithm>

#include "platform/RichEdit.h"
#include "plugins/drawgame/CollectFlow.h"
#include "plugins/drawgame/WinningLines.h"

namespace twopool {

using vorn::plugin::CheckedSum;
using vorn::plugin::CheckedTimes;
using vorn::plugin::ClaimLapsed;

namespace {

// The two-pool store as a report sink.
class TStoreSink : public vorn::plugin::TReportSink {
public:
    // Forwards every line and text run to the two-pool store, so the shared report writers can
    // write into a TReportStorer or an entry's history.
    explicit TStoreSink(TReportStorer& store) : store_(store) {}
    void AddLine(const AnsiString& text, uint8_t style, uint8_t size) override { store_.AddLine(text, style, size); }
    void AddText(const AnsiString& text, uint8_t style, uint8_t size) override { store_.AddText(text, style, size); }

private:
    TReportStorer& store_;
};

// The label of one draw in the window's lists, with its draw moment as weekday, day, month and
// year, e.g. "Draw 52 Fri 5 Feb 2005".
AnsiString DrawText(const TGameDef& game, int32_t n) {
    return "Draw " + IntToStr(n) + " " + FormatDateTime("ddd d mmm yyyy", DrawMomentOf(game, n));
}

}  // namespace

// A game whose tiers all have a zero standard prize has no standard prizes, so the window offers
// no choice of prizes.
bool HasStandardPrizes(const TGameDef& game) {
    return std::any_of(game.Tiers.begin(), game.Tiers.end(),
                       [](const TTier& tier) { return tier.StandardPrize != Currency(); });
}

TTierPrizes StandardPrizes(const TGameDef& game) {
    TTierPrizes prizes{};
    // Copies as many tiers as both hold; any array slots past the game's tiers stay zero.
    for (size_t t = 0; t < game.Tiers.size() && t < prizes.size(); ++t) prizes[t] = game.Tiers[t].StandardPrize;
    return prizes;
}

TPrizeAsker::~TPrizeAsker() = default;
TDrawSource::~TDrawSource() = default;

TDateTime DrawMomentOf(const TGameDef& game, int32_t n) { return game.Calendar.DrawDateOf(n, game.Calendar.DrawTime()); }

int32_t DrawNumberAt(const TGameDef& game, TDateTime moment) {
    return game.Calendar.DrawNumberOfDate(moment, game.Calendar.DrawTime());
}

namespace {

// The prizes a draw is valued at; false when the manager cancelled.
bool DrawPrizes(const TGameDef& game, const TWinTypeCount& wins, const TDraw& draw, TPrizeAsker& asker,
                TPrizeChoice choice, TTierPrizes& prizes) {
    // Starting from the standard prizes means the Standard choice, and a dialog closed without OK
    // in a game that does not cancel, both end with them.
    prizes = StandardPrizes(game);
    if (choice == TPrizeChoice::Standard) return true;
    TTierPrizes typed{};
    // The typed values replace the standard ones only when the asker answers true.
    if (asker.AskPrizes(wins, draw, typed)) {
        prizes = typed;
        return true;
    }
    // A dialog closed without OK ends the whole collection only where the game's PrizeCloseCancels
    // says so.
    return !game.Collect.PrizeCloseCancels;
}

}  // namespace

bool DrawWinningsReport(const TEntry& entry, const TDraw& draw, Currency& total, TReportStorer& report,
                        TPrizeAsker& asker, TPrizeChoice choice) {
    const TWinTypeCount wins = entry.WinsAgainstDraw(draw);
    // Returns before any dialog is shown, so a draw without a win never asks for prizes.
    if (!wins.AnyWin()) return false;
    TTierPrizes prizes{};
    if (!DrawPrizes(entry.Game(), wins, draw, asker, choice, prizes)) return false;

    TTierLines lines;
    entry.ClassifyLines(draw, lines);
    const int tiers = wins.TierCount();
    Currency winnings;
    // Each tier pays its prize once per winning line, e.g. a prize of 10.00 with 3 lines adds
    // 30.00; the checked operations raise rather than wrap.
    for (int t = 0; t < tiers; ++t)
        winnings = CheckedSum(winnings, CheckedTimes(prizes[t], static_cast<int64_t>(lines[t].size())));
    // The new total is computed before any report line is written, so an amount that does not fit
    // leaves both report and total untouched.
    const Currency newTotal = CheckedSum(total, winnings);

    report.AddLine(" ", 0, 10);
    report.AddLine("Draw " + IntToStr(draw.DrawNumber) + "'s Winning Lines", fsBold | fsUnderline, 14);
    report.AddLine("(Draw winnings " + vorn::plugin::TwoDecimals(winnings) + ")", 0, 8);
    TStoreSink sink(report);
    // Tiers are written from the highest index down.
    for (int t = tiers - 1; t >= 0; --t) {
        const std::vector<int32_t> indexes(lines[t].begin(), lines[t].end());
        vorn::plugin::WinningLinesText(entry.Game().Tiers[t].ReportName, 12, indexes, 8, sink);
    }
    // total changes only after the draw's block is complete.
    total = newTotal;
    return true;
}

TCollectListing ListCollectableDraws(const TEntry& entry, TDrawSource& draws, TDateTime now) {
    TCollectListing listing;
    const TGameDef& game = entry.Game();
    const int32_t last = entry.LastDraw();
    // Starts no lower than draw 1, and a step below 1 counts as 1 so the loop always advances;
    // with next 50, step 2 and last 56 it reads 50, 52, 54 and 56.
    for (int32_t n = std::max(entry.NextDrawToCheck, 1); n <= last; n += std::max(entry.DrawStep(), 1)) {
        try {
            const TDraw draw = draws.Draw(n);
            if (!draw.IsValid()) {
                listing.MissingTexts.push_back(DrawText(game, n));
                listing.NoteMissing(n, DrawMomentOf(game, n));
            } else if (entry.HasWin(draw)) {
                listing.WonTexts.push_back(DrawText(game, n));
                listing.WinningDraws.push_back(n);
                listing.NoteWin(n, DrawMomentOf(game, n));
            }
        } catch (const Exception&) {
            // The first draw the source cannot give ends the listing.
            break;  // beyond the history: what was listed stays
        }
    }
    // When no draw lacks a result the collection may reach up to the moment of listing.
    if (!listing.HasMissing()) listing.CollectionLimit = now;
    return listing;
}

int32_t NextDrawAfterCollection(const TEntry& entry, const TCollectListing& listing, TDateTime t) {
    // E.g. the first draw at t is 60, the first missing draw is 55 and NextDrawToCheck is 50: the
    // result is 55.
    int32_t next = entry.Game().Entry.FirstDrawAt(entry, t);
    if (listing.HasMissing()) next = std::min(next, listing.FirstMissingDraw);
    return std::max(next, entry.NextDrawToCheck);
}

namespace {

// The two-pool side of the shared collection flow.
class TTwoPoolCollection {
public:
    TTwoPoolCollection(TEntry& entry, const TCollectWindow& window, TPrizeAsker& asker, TDrawSource& draws)
        : entry_(entry), window_(window), asker_(asker), draws_(draws) {}

    bool HasWins(const TCollectListing& listing) const { return !listing.WinningDraws.empty(); }
    // Needs at least one winning draw; HasWins is the check.
    TDateTime FirstWinMoment(const TCollectListing& listing) const {
        return DrawMomentOf(entry_.Game(), listing.WinningDraws.front());
    }
    // The winnings reports of the won draws dated before t whose claim has
    // not lapsed, at the prizes the window's choice says when the manager
    // has collected; false when a prize dialog was cancelled.
    bool Report(const TCollectListing& listing, TDateTime t, Currency& total) {
        const TPrizeChoice choice = window_.PrizeChoice();
        for (int32_t n : listing.WinningDraws) {
            const TDateTime moment = DrawMomentOf(entry_.Game(), n);
            // Lapsed draws are skipped; as WinningDraws ascends, the first draw at or after t ends
            // the loop.
            if (ClaimLapsed(moment, t)) continue;
            if (moment.Val >= t.Val) break;
            // The draw is read again because results may have changed after the listing was made.
            const TDraw draw = draws_.Draw(n);
            if (!entry_.HasWin(draw)) continue;  // a result changed since the listing
            // A cancelled prize dialog stops here; report_ has only the blocks written so far and
            // Record is not reached by this result.
            if (!DrawWinningsReport(entry_, draw, total, report_, asker_, choice)) return false;
        }
        return true;
    }
    void Record(const TCollectListing& listing, TDateTime t, Currency total) {
        // Record writes the heading into the history first, then the draw blocks gathered in
        // report_ below it.
        entry_.NextDrawToCheck = NextDrawAfterCollection(entry_, listing, t);
        TStoreSink history(entry_.History);
        vorn::plugin::AddCollectionHeading(history, t, total);
        entry_.History.Append(report_);
    }

private:
    TEntry& entry_;
    const TCollectWindow& window_;
    TPrizeAsker& asker_;
    TDrawSource& draws_;
    // Collects the draw blocks across Report so Record can add them to the history in one go.
    TReportStorer report_;
};

}  // namespace

TCollectOutcome CollectEntryWinnings(TEntry& entry, TCollectWindow& window, TPrizeAsker& asker, TDrawSource& draws) {
    TTwoPoolCollection game(entry, window, asker, draws);
    // The shared flow drives the window and calls back into the two-pool side, beeping before the
    // amount where the game says so.
    return vorn::plugin::RunCollection(window, game, entry.Game().Collect.BeepBeforeAmount);
}

}  // namespace twopool
