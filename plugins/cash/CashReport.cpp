#include "plugins/cash/CashReport.h"

#include "model/EditText.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/RichEdit.h"
#include "plugins/cash/Cashgambleclasses.h"

namespace cashG {

const char* const kReportTimeFormat = "h:mm 'on' ddd d mmm yyyy";

TWagerReportWriter::~TWagerReportWriter() = default;

namespace {
constexpr int kHeadingPoints = 14;
constexpr int kBodyPoints = 10;
}  // namespace

void TRichEditWagerWriter::AddHeading(const AnsiString& text) {
    // The new line with the break that Add puts next to it: after the host's
    // part, which ends without one, that is the break before it.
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

void WriteWagerReport(const TWager& wager, TWagerReportWriter& out, int32_t currencyDigits) {
    out.AddHeading("Cash Gamble Information");
    out.AddLine("\r\n   The gamble's description is : ");
    out.AddLine(wager.Description);
    const AnsiString eventTime = FormatDateTime(kReportTimeFormat, wager.EventTime);
    if (wager.IsFinished()) {
        out.Append("   The event occurred at : ", false);
        out.Append(eventTime, true);
        out.Append(" on ", false);
        out.Append(".", false);
        if (wager.Winnings == Currency()) {
            out.Append("\r\n   The gamble was not successful.", false);
        } else {
            out.Append("\r\n   The gamble won ", false);
            out.Append(CurrToStrF(wager.Winnings, ffCurrency, currencyDigits), true);
            out.Append(".", false);
        }
        return;
    }
    out.Append(wager.EventTime.Val < Now().Val ? "   The event occurred at : " : "   The event will occur at : ", false);
    out.Append(eventTime, true);
}

}  // namespace cashG
