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
    const int32_t held = game.SyncDraws();
    if (first < 1 || last > held || last < first) return;
    bool headed = false;
    vorn::plugin::CheckDrawsForLine(edit, first, last, kMissing, [&](int32_t n) {
        const TDraw draw = game.GetDraw(n);
        if (!draw.IsValid()) return TDrawOutcome::NoResult;
        if (!IsWin(game.Def(), line.Match(draw))) return TDrawOutcome::NoWin;
        if (!headed) WriteHeading(edit, line);
        headed = true;
        vorn::plugin::AddWinningDrawLine(edit, n, DrawResultText(draw));
        RenderLineTier(game.Def(), line, edit, draw);
        return TDrawOutcome::Win;
    });
}

}  // namespace twopool
