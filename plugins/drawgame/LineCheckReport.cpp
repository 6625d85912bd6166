// The run of a single-line check over draws and its closing sentences.
#include "plugins/drawgame/LineCheckReport.h"

#include "common/EditText.h"
#include "platform/RichEdit.h"

namespace vorn::plugin {

void CheckDrawsForLine(TRichEdit* edit, int32_t from, int32_t to, const TMissingDrawTexts& missingTexts,
                       const std::function<TDrawOutcome(int32_t draw)>& checkDraw) {
    int64_t wins = 0, missing = 0;
    // Every draw from..to is checked, even after a win; a from above to checks none and reports no
    // winning matches.
    for (int32_t n = from; n <= to; ++n) {
        const TDrawOutcome outcome = checkDraw(n);
        if (outcome == TDrawOutcome::NoResult) ++missing;
        if (outcome == TDrawOutcome::Win) ++wins;
    }
    // Style 0 ends the bold that AddWinningDrawLine sets, so the closing sentences are plain.
    edit->SelAttributes().SetStyle(0);
    if (wins > 0)
        AppendEditText(edit, "\r\n\r\nThe line had winning matches with " + IntToStr(wins) + (wins == 1 ? " line." : " lines."));
    else
        AppendEditText(edit, "There were no winning matches.");
    if (missing > 0)
        AppendEditText(edit, "\r\n\r\n" + IntToStr(missing) + (missing == 1 ? missingTexts.One : missingTexts.Many));
}

void AddWinningDrawLine(TRichEdit* edit, int32_t draw, const AnsiString& resultText) {
    constexpr int kLabelWidth = 7;
    AnsiString label = IntToStr(draw) + ")";
    while (label.Length() < kLabelWidth) label += ' ';
    edit->SelAttributes().SetStyle(fsBold);
    edit->Lines().Add("(Draw " + label + resultText + " -> ");
}

}  // namespace vorn::plugin
