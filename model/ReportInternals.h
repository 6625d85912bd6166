// Small pieces shared by the report writers, the recipients of the mails and
// the report operations (app/operations/) of the syndicate.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Member.h"
#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/RichEdit.h"

namespace vorn::reports {

// An amount as every report and message shows it.
AnsiString Money(Currency amount);
// A membership number as the reports write it: unsigned decimal.
AnsiString NumberText(int32_t number);

// The member of the list with that number, or null.
const TMember* FindMember(const std::vector<TMember>& members, uint32_t number);
// As FindMember, raising the synchronisation failure when there is none.
const TMember& MemberWithNumber(const std::vector<TMember>& members, uint32_t number);
// The member at an index, raising as the syndicate's own indexing does.
const TMember& MemberAt(const std::vector<TMember>& members, int index);

// The ways the writers put text into a control.
class TReportWriter {
public:
    explicit TReportWriter(TRichEdit* target) : r_(target) {}

    // The insertion point's size and styles.
    void Attributes(int points, TFontStyles styles);
    void Size(int points);
    void Style(TFontStyles styles);
    void BoldOn();
    void BoldOff();
    // A new paragraph at the end (several for a text holding line breaks).
    void AddLine(const AnsiString& text);
    // Continues the last paragraph.
    void Append(const AnsiString& text);
    // Bold on, the text appended, bold off.
    void Bold(const AnsiString& text);
    // The text added as a line, then that line with its break set to the
    // heading's size, bold and underlined; then the caret at the end with the
    // body size and neither bold nor underline.
    void Heading(const AnsiString& text, int headingPoints, int bodyPoints);
    // The caret to the end of the text.
    void CaretToEnd();

private:
    TRichEdit* r_;
};

}  // namespace vorn::reports
