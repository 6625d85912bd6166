/*
 * Builds a wager's report through the abstract writer: a heading, the description, and then either
 * the outcome of a finished wager or, for an unfinished one, its event time worded as past or
 * still to come. The event time is formatted once and used by both branches.
 */
#include "plugins/cash/CashReport.h"

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugins/cash/Cashgambleclasses.h"

namespace cashG {

const char* const kReportTimeFormat = "h:mm 'on' ddd d mmm yyyy";

// An out-of-line defaulted virtual destructor, so deleting a concrete writer through a base
// pointer runs its own destructor.
TWagerReportWriter::~TWagerReportWriter() = default;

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
        // A finished wager whose Winnings equal a default-constructed Currency reads as
        // unsuccessful; any other amount is shown bold with the given currency digits.
        if (wager.Winnings == Currency()) {
            out.Append("\r\n   The gamble was not successful.", false);
        } else {
            out.Append("\r\n   The gamble won ", false);
            out.Append(CurrToStrF(wager.Winnings, ffCurrency, currencyDigits), true);
            out.Append(".", false);
        }
        return;
    }
    // The wording depends only on comparing the event time with now: strictly earlier reads as
    // occurred, equal or later as will occur.
    out.Append(wager.EventTime.Val < Now().Val ? "   The event occurred at : " : "   The event will occur at : ", false);
    out.Append(eventTime, true);
}

}  // namespace cashG
