// The items of a stored styled report (a text, a font-style set, a size in
// points, and whether the item starts a new paragraph), kept as four lists
// in step, and their rendering into a rich-edit control. Each game's report
// store adds its own stream form.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/StringList.h"

class TRichEdit;

namespace vorn::plugin {

class TReportItems {
public:
    // Appends every item of other, in order (other may be this store).
    void Append(const TReportItems& other);

    int Count() const { return static_cast<int>(NewParagraph.size()); }
    bool IsEmpty() const { return NewParagraph.empty(); }

    // Adds the items at the end of the control's present content. The first
    // item continues the last line when the control ends with a line break,
    // and starts a new line otherwise; the others follow their own flags.
    // Lists out of step render as far as all four reach.
    void Render(TRichEdit* edit) const;
    // One item at the end of the control, continuing its last line, or on a
    // line of its own.
    static void AppendText(TRichEdit* edit, const AnsiString& text, uint8_t style, uint8_t size);
    static void AppendLine(TRichEdit* edit, const AnsiString& text, uint8_t style, uint8_t size);
    // Renders the items into a fresh report window, which is shown modally
    // from its start and freed (ReportWindow.cpp).
    void ShowInWindow() const;

    TStringList Texts;
    std::vector<uint8_t> Styles;
    std::vector<bool> NewParagraph;
    std::vector<uint8_t> Sizes;

protected:
    void AddItem(const AnsiString& text, uint8_t style, bool newParagraph, uint8_t size);
    // The number of items all four lists hold.
    size_t ItemsInStep() const;
};

}  // namespace vorn::plugin
