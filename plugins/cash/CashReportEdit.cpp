#include "plugins/cash/CashReportEdit.h"

#include "common/EditText.h"
#include "platform/RichEdit.h"

namespace cashG {

namespace {
constexpr int kHeadingPoints = 14;
constexpr int kBodyPoints = 10;
}  // namespace

void TRichEditWagerWriter::AddHeading(const AnsiString& text) {
    // The new line together with the break that Add puts next to it: after
    // it when the control ends with a break (the host's part does), before
    // it otherwise.
    const int start = report_->GetTextLen();
    report_->Lines().Add(text);
    report_->Select(start, report_->GetTextLen() - start);
    report_->SelAttributes().SetSize(kHeadingPoints);
    report_->SelAttributes().SetStyle(fsBold | fsUnderline);
    report_->SetSelStart(report_->GetTextLen());
    report_->SelAttributes().SetSize(kBodyPoints);
    report_->SelAttributes().SetStyle(0);
}

void TRichEditWagerWriter::AddLine(const AnsiString& text) { report_->Lines().Add(text); }

void TRichEditWagerWriter::Append(const AnsiString& text, bool bold) {
    if (bold) report_->SelAttributes().SetStyle(fsBold);
    AppendEditText(report_, text);
    if (bold) report_->SelAttributes().SetStyle(0);
}

}  // namespace cashG
