// The member and syndicate reports from their option dialogs to their
// channels, printing a report, the hand-over of a finished report to its
// channels, and the details dialog.
#include "app/MemberReportUnit.h"
#include "app/OptionFormSupport.h"
#include "app/PrintMailAvailability.h"
#include "app/REPrint.h"
#include "app/SaveReport.h"
#include "app/SynDetailsUnit.h"
#include "app/SyndicateReportUnit.h"
#include "app/operations/OperationSupport.h"
#include "model/MinimisedApplication.h"
#include "model/ReportInternals.h"
#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/RichEdit.h"

namespace vorn {

using reports::NumberText;

namespace {

// Printed at the top of each page, together with the date and time when printing starts.
const char* const kPrintHeader = "Vorn, Halvane Software";

}  // namespace

// A bad index returns silently.
void TSyndicate::MemberReport(int index) {
    if (index < 0 || index >= GetMemberCount()) return;
    const TMember& member = Members[static_cast<size_t>(index)];

    // Counts the active members with an address other than this one: with three such members, this
    // one among them, the count is 2 and the form offers mailing the others.
    int othersWithEmail = 0;
    for (const TMember& other : Members)
        if (other.IsActive() && other.HasEmail()) ++othersWithEmail;
    if (member.IsActive() && member.HasEmail()) --othersWithEmail;

    TMemberReportForm form(vornavail::MapiAvailableNow(), member.HasEmail(), othersWithEmail > 0,
                           vornavail::PrintersAvailableNow(), &member, DialogOwner());
    if (form.exec() != 1) return;

    TRichEdit* report = form.ReportRichEdit;
    report->Clear();
    // The three check boxes choose what goes into the report.
    WriteMemberReport(report, vornforms::IsChecked(form.StakeDetailsCheckBox),
                      vornforms::IsChecked(form.EmailAddressCheckBox), vornforms::IsChecked(form.PhoneNumbersCheckBox),
                      member);

    const AnsiString number = NumberText(member.GetNumber());
    TReportMail mail;
    mail.Subject = "Member report for " + member.GetFullName() + " (" + number + ")";
    mail.Member = &member;
    TReportHistory history;
    history.Saved = "Saved a report for Member : (" + number + ") " + member.GetFullName();
    // Only a save is logged, because the print and email history texts stay empty; the outcome is
    // ignored.
    DistributeReport(report, form.GetDistribution(), mail, history);
}

void TSyndicate::SyndicateReport() {
    // Email is offered when any active, leaving or suspended member has an address.
    const bool membersHaveEmail =
        HasActiveMemberWithEmail() || HasLeavingMemberWithEmail() || HasSuspendedMemberWithEmail();
    TSyndicateReportForm form(vornavail::PrintersAvailableNow(), vornavail::MapiAvailableNow(), membersHaveEmail, Name,
                              DialogOwner());
    if (form.exec() != 1) return;

    TRichEdit* report = form.ReportRichEdit;
    report->Clear();
    WriteSyndicateReport(report, vornforms::IsChecked(form.IncMembersCheckBox),
                         vornforms::IsChecked(form.IncMemNumbersCheckBox),
                         vornforms::IsChecked(form.IncCreditValsCheckBox));

    TReportMail mail;
    mail.Subject = "Report for syndicate '" + Name + "'.";
    TReportHistory history;
    history.Saved = "Saved a report for the syndicate.";
    DistributeReport(report, form.GetDistribution(), mail, history);
}

// Returns whether vornREPrint printed all pages of the report.
bool TSyndicate::PrintReport(TRichEdit* report) {
    return vornREPrint::PrintRichEdit(report, 0, 0, vornREPrint::AllPages, 24, 24, 30, 40, kPrintHeader,
                                      DateTimeToStr(Now()));
}

// Tries save, print and email in that order, each on its own: every channel that succeeds sets its
// outcome flag and adds its history line, when that line is not empty.
TReportOutcome TSyndicate::DistributeReport(TRichEdit* report, ReportDistribution distribution,
                                            const TReportMail& mail, const TReportHistory& history) {
    TReportOutcome outcome;
    // An empty name is passed to SaveReportAs; only a true result counts as saved.
    if (distribution.Has(ReportDistribution::Save) && SaveReportAs(AnsiString(), report)) {
        outcome.Saved = true;
        if (!history.Saved.IsEmpty()) AddHistory(history.Saved);
    }
    if (distribution.Has(ReportDistribution::Print) && PrintReport(report)) {
        outcome.Printed = true;
        if (!history.Printed.IsEmpty()) AddHistory(history.Printed);
    }
    if (distribution.HasEmail()) {
        bool sent = false;
        {
            TMinimisedApplication minimised;
            const ReportDistribution emailBits(distribution.EmailPart());
            // A non-negative GambleIndex sends the mail to the gamble's players; otherwise it goes
            // to the member route, with the preamble. Only the email bits are passed.
            sent = mail.GambleIndex >= 0 ? EmailGambleReport(mail.Subject, report, emailBits, mail.GambleIndex)
                                         : EmailReport(mail.Subject, report, emailBits, mail.Member, true);
        }
        // The history line is added after the minimised scope has ended.
        if (sent) {
            outcome.Emailed = true;
            if (!history.Emailed.IsEmpty()) AddHistory(history.Emailed);
        }
    }
    return outcome;
}

TReportOutcome TSyndicate::DistributeLeavingReport(TRichEdit* report, ReportDistribution distribution,
                                                   int memberIndex) {
    const TMember& member = reports::MemberAt(Members, memberIndex);
    const AnsiString who = "'" + member.GetFullName() + "' (" + NumberText(member.GetNumber()) + ")";
    TReportMail mail;
    mail.Subject = member.GetFullName() + " is leaving the syndicate.";
    mail.Member = &member;
    TReportHistory history;
    history.Saved = "Saved a report, for member " + who + " leaving the syndicate.";
    history.Printed = "Printed a report, for member " + who + " leaving the syndicate.";
    // All three channels are logged for a leaving report, unlike the member and syndicate reports.
    history.Emailed = "Emailed a report, for member " + who + " leaving the syndicate.";
    return DistributeReport(report, distribution, mail, history);
}

TReportOutcome TSyndicate::DistributeGambleReport(TRichEdit* report, ReportDistribution distribution,
                                                  int gambleIndex) {
    // Throws instead of returning an outcome, so CreateGambleReport's catch shows the message and
    // treats the report as not produced.
    if (gambleIndex < 0 || gambleIndex >= GetGambleCount()) throw Exception("Indexing an out of range Gamble");
    TReportMail mail;
    mail.Subject = Name + " gamble report.";
    mail.GambleIndex = gambleIndex;
    TReportHistory history;
    // Only a save is logged for a gamble report.
    history.Saved = "Saved a report for Gamble : " + Gambles[static_cast<size_t>(gambleIndex)].GetName();
    return DistributeReport(report, distribution, mail, history);
}

// Returns the dialog's exec result unchanged.
int TSyndicate::EditDetails() {
    TSyndicateDetailsForm form(this, DialogOwner());
    return form.exec();
}

}  // namespace vorn
