/*
 * Keeps report items as four parallel lists filled together by AddItem, so item i is Texts[i],
 * Styles[i], NewParagraph[i] and Sizes[i]. Rendering writes each item at the control's end: the
 * caret moves there with the item's style and size set on the selection, then the text goes in at
 * the selection or is added as a new line.
 */
#include "plugins/drawgame/ReportItems.h"

#include <algorithm>

#include "platform/RichEdit.h"

namespace vorn::plugin {

namespace {

bool EndsWithLineBreak(TRichEdit* edit) {
    const AnsiString text = edit->Text();
    // Indexing is 1-based here, so the test reads the last two characters for a CR LF pair; a text
    // shorter than two gives false.
    return text.Length() > 1 && text[text.Length() - 1] == '\r' && text[text.Length()] == '\n';
}

void SelectEndWith(TRichEdit* edit, uint8_t style, uint8_t size) {
    edit->SetSelStart(edit->GetTextLen());
    edit->SelAttributes().SetStyle(style);
    edit->SelAttributes().SetSize(size);
}

}  // namespace

// Example: five texts but four entries in each other list gives 4.
size_t TReportItems::ItemsInStep() const {
    return std::min({NewParagraph.size(), Styles.size(), Sizes.size(), static_cast<size_t>(Texts.Count())});
}

void TReportItems::AddItem(const AnsiString& text, uint8_t style, bool newParagraph, uint8_t size) {
    Texts.Add(text);
    Styles.push_back(style);
    NewParagraph.push_back(newParagraph);
    Sizes.push_back(size);
}

void TReportItems::Append(const TReportItems& other) {
    // Self-append works on a copy, since AddItem grows the very lists the loop reads from.
    if (&other == this) {
        const TReportItems copy = other;
        Append(copy);
        return;
    }
    const size_t items = other.ItemsInStep();
    Styles.reserve(Styles.size() + items + 16);
    NewParagraph.reserve(NewParagraph.size() + items + 32);
    Sizes.reserve(Sizes.size() + items + 16);
    for (size_t i = 0; i < items; ++i)
        AddItem(other.Texts[static_cast<int>(i)], other.Styles[i], other.NewParagraph[i], other.Sizes[i]);
}

void TReportItems::AppendText(TRichEdit* edit, const AnsiString& text, uint8_t style, uint8_t size) {
    SelectEndWith(edit, style, size);
    edit->SetSelText(text);
}

void TReportItems::AppendLine(TRichEdit* edit, const AnsiString& text, uint8_t style, uint8_t size) {
    SelectEndWith(edit, style, size);
    edit->Lines().Add(text);
}

void TReportItems::Render(TRichEdit* edit) const {
    const size_t items = ItemsInStep();
    for (size_t i = 0; i < items; ++i) {
        const bool continues = i == 0 ? EndsWithLineBreak(edit) : !NewParagraph[i];
        const AnsiString& text = Texts[static_cast<int>(i)];
        if (continues)
            AppendText(edit, text, Styles[i], Sizes[i]);
        else
            AppendLine(edit, text, Styles[i], Sizes[i]);
    }
}

}  // namespace vorn::plugin
