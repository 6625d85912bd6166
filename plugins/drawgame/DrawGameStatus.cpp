/*
 * Folds draw-game facts into status bytes: GameStatusOf ORs two flags, and EntryStatusOverDraws
 * walks the entry's held draws through outcomeOf, asking drawDateOf only for the first winning
 * draw.
 */
#include "plugins/drawgame/DrawGameStatus.h"

#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/DrawTime.h"

namespace vorn::plugin {

uint8_t GameStatusOf(bool resultsMissing, bool drawDay) {
    return static_cast<uint8_t>((resultsMissing ? GameStatus::ResultsMissing : 0) | (drawDay ? GameStatus::DrawDay : 0));
}

uint8_t EntryStatusOverDraws(const TEntryDraws& draws, int32_t heldDraws,
                             const std::function<TDrawOutcome(int32_t)>& outcomeOf,
                             const std::function<TDateTime(int32_t)>& drawDateOf, TDateTime now) {
    // A Step below 1 counts as 1, so the walk always moves forward.
    const int64_t step = draws.Step < 1 ? 1 : draws.Step;
    int64_t d = draws.Next;
    // An entry bought before the game's first draw starts at the first draw
    // of its own days.
    if (d < 1) d += ((1 - d + step - 1) / step) * step;
    // Next -5 with Step 3 starts at d = -5 + 2*3 = 1; with fewer held draws than d, nothing has
    // been drawn yet.
    if (heldDraws < d) return 0;

    bool missing = false, won = false, bigWin = false;
    int64_t firstWin = 0;
    for (; d <= heldDraws && d <= draws.Last; d += step) {
        const TDrawOutcome outcome = outcomeOf(static_cast<int32_t>(d));
        if (outcome == TDrawOutcome::NoResult) {
            missing = true;
        } else if (outcome != TDrawOutcome::NoWin) {
            if (!won) firstWin = d;
            won = true;
            bigWin = bigWin || outcome == TDrawOutcome::BigWin;
        }
    }
    if (draws.Last <= heldDraws && !missing && !won) return GambleStatus::Finished;

    uint8_t status = 0;
    if (missing) status |= GambleStatus::ResultOutstanding;
    if (won) status |= GambleStatus::HasWinnings;
    if (bigWin) status |= GambleStatus::BigWin;
    if (won) {
        // Claim days left: a first win on day 1000 seen on day 1175 gives 1000 + 180 - 1175 = 5,
        // so ClaimEndingSoon.
        const int64_t left = int64_t{DayNumber(drawDateOf(static_cast<int32_t>(firstWin)))} + kClaimDays - DayNumber(now);
        if (left >= 1 && left <= kClaimEndingSoonDays) status |= GambleStatus::ClaimEndingSoon;
    }
    return status;
}

}  // namespace vorn::plugin
