/*
 * Builds the two-pool game's draw history from its definition and answers questions over it: the
 * game's status byte, whether results are missing, a purchased entry's status across its draws,
 * and the held draws as ball masks. EntryStatus and HeldMasks call SyncDraws first, so the number
 * of held draws follows the clock before any draw is read. The definition's calendar functions
 * turn dates into draw numbers and back at the game's draw time. EntryGambleStatus joins the
 * game's part with the entry's own purchase and report bits.
 */
#include "plugins/twopool/Game.h"

#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/DrawGameStatus.h"
#include "plugins/twopool/Settings.h"

namespace twopool {

using vorn::plugin::TDrawOutcome;
using vorn::plugin::TEntryDraws;

// The record maker keeps a pointer to game.Pools and game_ keeps a pointer to game, so the
// definition must outlive this object.
TGame::TGame(const TGameDef& game) : TDrawHistory(game.History, TDrawRecordMaker{&game.Pools}), game_(&game) {}

uint8_t TGame::GetStatus() {
    return vorn::plugin::GameStatusOf(HasMissingResults(), game_->Calendar.IsDrawDay(Now()));
}

// The check starts at the first draw at or after the ignore date, so draws before that date are
// never reported as missing.
bool TGame::HasMissingResults() { return HasMissingResultsFrom(DrawNumberOfDate(GetIgnoreDate())); }

uint8_t TGame::EntryStatus(const TEntry& entry) {
    // An entry that plays no draw day has no draws to check, so it answers 0, the same as an entry
    // that was not purchased.
    if (!entry.IsPurchased || game_->Entry.PlayDays(entry) == 0) return 0;
    const int32_t held = SyncDraws();
    return vorn::plugin::EntryStatusOverDraws(
        TEntryDraws{entry.NextDrawToCheck, entry.LastDraw(), entry.DrawStep()}, held,
        [&](int32_t n) {
            // A draw without a valid result gives NoResult; otherwise any big-win tier counts
            // ahead of a plain win.
            const TDraw& draw = DrawAt(n);
            if (!draw.IsValid()) return TDrawOutcome::NoResult;
            const TWinTypeCount wins = entry.WinsAgainstDraw(draw);
            if (wins.AnyBigWin()) return TDrawOutcome::BigWin;
            return wins.AnyWin() ? TDrawOutcome::Win : TDrawOutcome::NoWin;
        },
        [this](int32_t n) { return DrawDateOf(n); }, Now());
}

TDateTime TGame::GetIgnoreDate() const { return RegGetIgnoreDate(*game_); }
bool TGame::SetIgnoreDate(TDateTime date) { return RegSetIgnoreDate(*game_, date); }

bool TGame::SetDrawResult(int32_t n, const TLine& line) { return TDrawHistory::SetDrawResult(TDraw(n, line)); }

int32_t TGame::DrawNumberOfDate(TDateTime moment) const {
    return game_->Calendar.DrawNumberOfDate(moment, game_->Calendar.DrawTime());
}

TDateTime TGame::DrawDateOf(int32_t n) const { return game_->Calendar.DrawDateOf(n, game_->Calendar.DrawTime()); }

const std::vector<TPoolMasks>& TGame::HeldMasks() {
    const int32_t held = SyncDraws();
    // The revision and the held count are passed with the builder, and the builder makes one masks
    // slot per held draw.
    return masks_.Of(Revision(), held, [this](int32_t count) {
        std::vector<TPoolMasks> masks(static_cast<size_t>(count));
        for (int32_t n = 1; n <= count; ++n) {
            // A valid result's balls are distinct and in range: never a miss here.
            const TDraw& draw = DrawAt(n);
            // Draw n fills slot n-1; an invalid draw keeps its default masks, and CheckSingleLine
            // reads a main mask of 0 as a draw with no result.
            if (draw.IsValid()) DistinctMasksOf(draw, masks[static_cast<size_t>(n - 1)]);
        }
        return masks;
    });
}

uint8_t EntryGambleStatus(const TEntry& entry, TGame* game) {
    namespace gs = GambleStatus;
    if (!entry.IsPurchased) return 0;
    uint8_t status = 0;
    // A last draw below the next draw to check means every draw is settled, so the game is not
    // asked and a null game is never used.
    if (entry.LastDraw() < entry.NextDrawToCheck)
        status = gs::Finished;
    else if (game)
        status = game->EntryStatus(entry);
    status |= gs::Purchased;
    if (entry.ReportProduced) status |= gs::ReportProduced;
    if (entry.FinalReportProduced) status |= gs::FinalReportProduced;
    return status;
}

}  // namespace twopool
