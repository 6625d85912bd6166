// Collecting a Lotto entry's winnings, without any window.
#include "plugins/lotto/LottoCollect.h"

#include <algorithm>

#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/drawgame/CollectFlow.h"
#include "plugins/drawgame/WinningLines.h"

namespace lotto {

namespace {

// Style of each draw heading's title line.
constexpr uint8_t kHeading = fsBold | fsUnderline;

// A value outside the five tiers gives an empty name.
const char* TierName(TLottoTier tier) {
    switch (tier) {
        case TLottoTier::Six: return "Six Ball Jackpot";
        case TLottoTier::FiveAndBonus: return "Five Balls And the Bonus Ball";
        case TLottoTier::Five: return "Five Balls";
        case TLottoTier::Four: return "Four Balls";
        case TLottoTier::Three: return "Three Balls";
    }
    return "";
}

using vorn::plugin::DayOf;
using vorn::plugin::TwoDecimals;

// Short weekday, day without a leading zero, short month and four-digit year.
AnsiString DayText(TDateTime moment) { return FormatDateTime("ddd d mmm yyyy", moment); }

// Every winnings sum and prize-times-count below goes through these two checked helpers.
Currency Added(Currency a, Currency b) { return vorn::plugin::CheckedSum(a, b); }
Currency Times(Currency prize, int64_t lines) { return vorn::plugin::CheckedTimes(prize, lines); }

// A blank spacer line at size 10, then the title at size 14, for example "Lotto draw 1234's
// Winning Lines", then the draw's winnings at size 8.
void DrawHeading(const AnsiString& game, int32_t number, Currency winnings, TReportStorer& report) {
    report.AddLine(" ", 0, 10);
    report.AddLine(game + IntToStr(number) + "'s Winning Lines", kHeading, 14);
    report.AddLine("(Draw winnings " + TwoDecimals(winnings) + ")", 0, 8);
}

// tiers is indexed by the tier's value, and blocks are written in kTiersInReportOrder.
void TierBlocks(const std::array<std::vector<int32_t>, 5>& tiers, TReportStorer& report) {
    for (TLottoTier tier : kTiersInReportOrder)
        vorn::plugin::WinningLinesText(TierName(tier), 12, tiers[static_cast<size_t>(tier)], 8, report);
}

}  // namespace

// Only the three-ball prize starts filled in, at 10 units. The asker can change any of them.
TLottoPrizes StartingPrizes() {
    TLottoPrizes prizes;
    prizes.Of(TLottoTier::Three) = Currency::FromUnits(10);
    return prizes;
}

TPrizeAsker::~TPrizeAsker() = default;
TDrawSource::~TDrawSource() = default;

TLottoDraw THeldDraws::LottoDraw(int32_t number) { return LottoGameHolder().Get()->GetDraw(number); }
TExtraDraw THeldDraws::ExtraDraw(int32_t extraNumber) { return ExtraGameHolder().Get()->GetDraw(extraNumber); }

// When the history is unavailable, the status is taken against no games instead. Any other
// exception passes to the caller.
uint8_t HeldEntryStatus(const TEntry& entry) {
    try {
        THeldGames games;
        return entry.GetStatus(games);
    } catch (const vorn::plugin::EHistoryUnavailable&) {
        TNoGames none;
        return entry.GetStatus(none);
    }
}

uint8_t HeldGamesStatus() { return LottoGameHolder().Get()->GetStatus() | ExtraGameHolder().Get()->GetStatus(); }

// Returns true with nothing written when the entry has no win on the draw. A cancelled prize
// dialog returns false before any report line is written or total is changed.
bool DrawWinningsReport(const TEntry& entry, const TLottoDraw& draw, Currency& total, TReportStorer& report,
                        TPrizeAsker& asker) {
    const TLottoWinTypeCount wins = entry.WinsAgainstDraw(draw);
    if (!wins.AnyWin()) return true;
    TLottoPrizes prizes = StartingPrizes();
    if (!asker.AskLottoPrizes(wins, draw, prizes)) return false;

    TClassifiedLines lines;
    entry.ClassifyLines(draw, lines);
    Currency winnings;
    for (TLottoTier tier : kTiersInReportOrder) {
        const auto t = static_cast<size_t>(tier);
        // A play-both line counts once per tier here, beside the Lotto-only lines. For example, a
        // three-ball prize of 10 with 2 Lotto-only and 1 play-both winners gives 30.
        const int64_t winners = static_cast<int64_t>(lines.LottoOnly[t].size()) + lines.PlayBoth[t].size();
        winnings = Added(winnings, Times(prizes.Of(tier), winners));
    }
    const Currency newTotal = Added(total, winnings);

    DrawHeading("Lotto draw ", draw.DrawNumber, winnings, report);
    report.AddLine("(Lotto only lines)", 0, 8);
    TierBlocks(lines.LottoOnly, report);
    report.AddLine("(Play both lines)", 0, 8);
    TierBlocks(lines.PlayBoth, report);
    // total is set only after all the report lines are written.
    total = newTotal;
    return true;
}

bool ExtraDrawWinningsReport(const TEntry& entry, const TExtraDraw& draw, Currency& total, TReportStorer& report,
                             TPrizeAsker& asker) {
    std::vector<int32_t> winners;
    // A count of zero winning lines returns true without asking for the jackpot.
    if (entry.ExtraWinningLines(draw, winners) == 0) return true;
    Currency jackpot;
    if (!asker.AskExtraJackpot(draw, jackpot)) return false;

    // The jackpot is paid once per winning line.
    const Currency winnings = Times(jackpot, static_cast<int64_t>(winners.size()));
    const Currency newTotal = Added(total, winnings);
    DrawHeading("Extra draw ", draw.DrawNumber, winnings, report);
    vorn::plugin::WinningLinesText("Wins Jackpot", 12, winners, 8, report);
    total = newTotal;
    return true;
}

// ---- the listing ----

namespace {

void NoteMissing(TCollectListing& listing, const AnsiString& text, int32_t n) {
    listing.MissingDraws.push_back(text);
    // An Extra draw that is missing is noted under its Lotto number n, so the span's first missing
    // draw is always in Lotto numbering.
    listing.TCollectionSpan::NoteMissing(n, DrawDateOf(n));
}

void NoteWin(TCollectListing& listing, const AnsiString& text, bool extra, int32_t number, int32_t n) {
    // The won-draw entry keeps the game's own number, but both win lists hold the Lotto number n.
    // Report subtracts kExtraOffset again for Extra draws.
    listing.WonDraws.push_back({text, extra, number});
    (extra ? listing.ExtraWins : listing.LottoWins).push_back(n);
    listing.TCollectionSpan::NoteWin(n, DrawDateOf(n));
}

// One draw day of the entry: its Lotto draw n and the Extra draw held with it.
void ListDraw(const TEntry& entry, TDrawSource& draws, int32_t n, TCollectListing& listing) {
    const AnsiString date = " " + DayText(DrawDateOf(n));
    const TLottoDraw draw = draws.LottoDraw(n);
    const AnsiString lottoText = "Lotto draw " + IntToStr(n) + date;
    if (!draw.IsValid())
        NoteMissing(listing, lottoText, n);
    else if (entry.HasWin(draw))
        NoteWin(listing, lottoText, false, n, n);

    // The Extra draw is skipped when the entry has no play-both lines or when its number would
    // fall below 1.
    const int32_t extraNumber = n - kExtraOffset;
    if (entry.PlayBothLines.empty() || extraNumber < 1) return;
    const TExtraDraw extra = draws.ExtraDraw(extraNumber);
    const AnsiString extraText = "Extra draw " + IntToStr(extraNumber) + date;
    if (!extra.IsValid())
        NoteMissing(listing, extraText, n);
    else if (entry.HasExtraWin(extra))
        NoteWin(listing, extraText, true, extraNumber, n);
}

}  // namespace

TCollectListing ListCollectableDraws(const TEntry& entry, TDrawSource& draws, TDateTime now) {
    TCollectListing listing;
    const int32_t last = entry.LastDraw();
    // Starts no lower than draw 1 and steps by the entry's DrawStep up to its last draw.
    for (int32_t n = std::max(entry.NextDrawToCheck, 1); n <= last; n += entry.DrawStep()) {
        try {
            ListDraw(entry, draws, n, listing);
        } catch (const Exception&) {
            break;  // beyond a history: what was listed stays
        }
    }
    // Only a listing with no missing draw has its limit set to now.
    if (!listing.HasMissing()) listing.CollectionLimit = now;
    return listing;
}

// ---- the collection ----

int32_t FirstPlayedDrawFrom(const TEntry& entry, TDateTime moment) {
    if (entry.PlaysBothDays()) return DrawNumberOfDate(moment);
    if (entry.PlaysSaturday) return SaturdayDrawNumberOfDate(moment);
    return WednesdayDrawNumberOfDate(moment);
}

// Pulls the next draw back to the first missing one so that draw is checked again, but never below
// the entry's current NextDrawToCheck. For example, first played 120, first missing 115 and
// current 110 give 115.
int32_t NextDrawAfterCollection(const TEntry& entry, const TCollectListing& listing, TDateTime t) {
    int32_t next = FirstPlayedDrawFrom(entry, t);
    if (listing.HasMissing()) next = std::min(next, listing.FirstMissingDraw);
    return std::max(next, entry.NextDrawToCheck);
}

namespace {

// The Lotto side of the shared collection flow.
class TLottoCollection {
public:
    TLottoCollection(TEntry& entry, TPrizeAsker& asker, TDrawSource& draws)
        : entry_(entry), asker_(asker), draws_(draws) {}

    bool HasWins(const TCollectListing& listing) const {
        return !listing.LottoWins.empty() || !listing.ExtraWins.empty();
    }
    // Both lists in Lotto numbering: the earlier of their first draws.
    TDateTime FirstWinMoment(const TCollectListing& listing) const {
        // 0 stands for no win yet. Both lists hold Lotto numbers, so they can be compared
        // directly.
        int32_t earliest = 0;
        if (!listing.LottoWins.empty()) earliest = listing.LottoWins.front();
        if (!listing.ExtraWins.empty() && (earliest == 0 || listing.ExtraWins.front() < earliest))
            earliest = listing.ExtraWins.front();
        return DrawDateOf(earliest);
    }
    // The winnings reports of the won draws dated before t; false when a
    // prize dialog was cancelled.
    bool Report(const TCollectListing& listing, TDateTime t, Currency& total) {
        for (int32_t n : listing.LottoWins) {
            // Each list stops at its first draw dated at or after t. After a cancel, total may
            // already hold earlier draws' winnings, but the entry is changed only by Record.
            if (DrawDateOf(n).Val >= t.Val) break;
            if (!DrawWinningsReport(entry_, draws_.LottoDraw(n), total, report_, asker_)) return false;
        }
        for (int32_t n : listing.ExtraWins) {
            if (DrawDateOf(n).Val >= t.Val) break;
            if (!ExtraDrawWinningsReport(entry_, draws_.ExtraDraw(n - kExtraOffset), total, report_, asker_))
                return false;
        }
        return true;
    }
    void Record(const TCollectListing& listing, TDateTime t, Currency total) {
        // The next draw is set before the heading and the gathered report are appended to the
        // history.
        entry_.NextDrawToCheck = NextDrawAfterCollection(entry_, listing, t);
        vorn::plugin::AddCollectionHeading(entry_.History, t, total);
        entry_.History.Append(report_);
    }

private:
    TEntry& entry_;
    TPrizeAsker& asker_;
    TDrawSource& draws_;
    TReportStorer report_;
};

}  // namespace

TCollectOutcome CollectEntryWinnings(TEntry& entry, TCollectWindow& window, TPrizeAsker& asker, TDrawSource& draws) {
    // Hands the Lotto side to the drawgame plug-in's shared collection run, with true as its third
    // argument.
    TLottoCollection game(entry, asker, draws);
    return vorn::plugin::RunCollection(window, game, true);
}

}  // namespace lotto
