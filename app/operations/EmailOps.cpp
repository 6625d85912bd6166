// The syndicate's mails: reports to the chosen groups, a gamble's report to
// its players, a message to one member or to the groups; handed over by
// SendMapiMail.
#include "app/PrintMailAvailability.h"
#include "app/SyndicateEmailOptionsUnit.h"
#include "app/VornEmail.h"
#include "app/operations/OperationSupport.h"
#include "model/MinimisedApplication.h"
#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"

namespace vorn {

namespace {

// The five email bits a report mail can go to; EmailReport sends nothing and returns false unless
// at least one of them is set.
constexpr uint8_t kReportMailBits = ReportDistribution::EmailActive | ReportDistribution::EmailSuspended |
                                    ReportDistribution::EmailLeavers | ReportDistribution::EmailContacts |
                                    ReportDistribution::EmailMember;

// A null report gives an empty text, so EmailSyndicate can pass nullptr and still send a mail,
// with an empty body.
AnsiString ReportText(const TRichEdit* report) { return report ? report->Text() : AnsiString(); }

}  // namespace

// Fills the name and address lists from the distribution and the optional member, puts the
// preamble first when asked, and returns SendMapiMail's result; whether EmailContacts is set goes
// along as the last argument.
bool TSyndicate::EmailReport(const AnsiString& subject, TRichEdit* report, ReportDistribution distribution,
                             const TMember* member, bool preamble) {
    if ((distribution.Bits() & kReportMailBits) == 0) return false;
    TStringList names, addresses;
    CollectReportRecipients(names, addresses, distribution, member);
    const AnsiString body = (preamble ? AnsiString(kReportMailPreamble) : AnsiString()) + ReportText(report);
    return SendMapiMail(subject, body, &names, &addresses, false, distribution.Has(ReportDistribution::EmailContacts));
}

bool TSyndicate::EmailGambleReport(const AnsiString& subject, TRichEdit* report, ReportDistribution distribution,
                                   int gambleIndex) {
    // An out-of-range index or a distribution without email returns false before any recipients
    // are collected.
    if (gambleIndex < 0 || gambleIndex >= GetGambleCount()) return false;
    if (!distribution.HasEmail()) return false;
    TStringList names, addresses;
    CollectGambleRecipients(names, addresses, distribution, gambleIndex);
    // A gamble report always carries the preamble, unlike EmailReport, where the caller chooses.
    const AnsiString body = AnsiString(kReportMailPreamble) + ReportText(report);
    return SendMapiMail(subject, body, &names, &addresses, false, distribution.Has(ReportDistribution::EmailContacts));
}

void TSyndicate::EmailMember(int index) {
    // A bad index or a member without an address ends silently, with no message shown.
    if (index < 0 || index >= GetMemberCount()) return;
    const TMember& member = Members[static_cast<size_t>(index)];
    if (!member.HasEmail()) return;
    TStringList names, addresses;
    names.Add(member.GetFullName());
    addresses.Add(member.GetEmail());
    // Kept alive for the whole SendMapiMail call; the body only starts with the member's name, a
    // comma, CRLF and a tab, and the send result is dropped.
    TMinimisedApplication minimised;
    SendMapiMail("Syndicate message from " + ManagerFirstName + " " + ManagerSurname, member.GetName() + ",\r\n\t",
                 &names, &addresses, false, false);
}

void TSyndicate::EmailSyndicate() {
    // Choosing the groups is pointless where no mail can go out: say so
    // before the manager is asked.
    if (!vornavail::MapiAvailableNow()) {
        MessageBeep();
        MessageDlg("E-mail is not available: no mail system was found for Vorn to hand the message to.",
                   mtInformation, mbOK);
        return;
    }
    // The form learns which of the active, suspended and leaving groups have any member with an
    // address.
    TEmailOptionsForm form(DialogOwner());
    form.SetEmailOptions(HasActiveMemberWithEmail(), HasSuspendedMemberWithEmail(), HasLeavingMemberWithEmail());
    if (form.exec() != 1) return;
    // Only the email part of the chosen distribution is kept.
    const ReportDistribution distribution(form.GetDistribution().EmailPart());
    TMinimisedApplication minimised;
    // A null report and no preamble: the mail goes to the chosen groups with an empty body.
    EmailReport("Message for syndicate '" + Name + "'.", nullptr, distribution, nullptr, false);
}

}  // namespace vorn
