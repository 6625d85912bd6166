/*
 * Writes into a rich edit the draws in a range that one line matched at a prize tier. The match is
 * tested against the game's held masks, and the full draw is read only for a winning draw. The
 * heading is written once, just before the first win. Each draw's outcome and the texts for
 * missing results go to CheckDrawsForLine.
 */
#include "plugins/twopool/LineCheck.h"

#include "common/EditText.h"
#include "platform/RichEdit.h"
#include "plugins/drawgame/LineCheckReport.h"
#include "plugins/drawgame/ReportTexts.h"
#include "plugins/twopool/DrawTexts.h"

namespace twopool {

namespace {

using vorn::plugin::TDrawOutcome;

constexpr vorn::plugin::TMissingDrawTexts kMissing{
    .One = " draw checked against, does not have the draw result stored.",
    .Many = " draws checked against, do not have the draw results stored."};

void WriteHeading(TRichEdit* edit, const TLine& line) {
    edit->SetSelStart(edit->GetTextLen());
    vorn::plugin::SetSelectionFont(edit, 16, fsBold | fsUnderline);
    AppendEditText(edit, "Matches for " + line.ToText());
    vorn::plugin::SetSelectionFont(edit, 10, 0);
    AppendEditText(edit, " \r\n ");
}

}  // namespace

void CheckSingleLine(TGame& game, TRichEdit* edit, const TLine& line, int32_t first, int32_t last) {
    edit->Clear();
    const std::vector<TPoolMasks>& masks = game.HeldMasks();
    // The edit stays cleared for a range it cannot check: a first draw of 0, a last draw beyond
    // the held count, or a last draw before the first.
    if (first < 1 || last > static_cast<int32_t>(masks.size()) || last < first) return;
    const TPoolMasks lineBalls = MasksOf(line);
    const TTierTable tiers(game.Def());
    bool headed = false;
    vorn::plugin::CheckDrawsForLine(edit, first, last, kMissing, [&](int32_t n) {
        const TPoolMasks& drawn = masks[static_cast<size_t>(n - 1)];
        // A main mask of 0 marks a draw that HeldMasks left empty because it had no valid result.
        if (drawn.Main == 0) return TDrawOutcome::NoResult;
        // A negative tier index means the match reaches no prize tier.
        if (tiers.Of(MatchMasks(lineBalls, drawn)) < 0) return TDrawOutcome::NoWin;
        const TDraw draw = game.GetDraw(n);
        if (!headed) WriteHeading(edit, line);
        headed = true;
        vorn::plugin::AddWinningDrawLine(edit, n, DrawResultText(draw));
        RenderLineTier(game.Def(), line, edit, draw);
        return TDrawOutcome::Win;
    });
}

}  // namespace twopool
