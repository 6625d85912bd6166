/*
 * Picks the summary start by count, with wordings for zero, one and more, and sets a rich-edit
 * selection's height and style.
 */
#include "plugins/drawgame/ReportTexts.h"

#include "platform/RichEdit.h"

namespace vorn::plugin {

AnsiString MatchCountText(int32_t count) {
    if (count == 0) return "You have no matches for ";
    if (count == 1) return "You have 1 match for ";
    return "You have " + IntToStr(count) + " matches for ";
}

void SetSelectionFont(TRichEdit* edit, int height, uint8_t style) {
    edit->SelAttributes().SetHeight(height);
    edit->SelAttributes().SetStyle(style);
}

}  // namespace vorn::plugin
