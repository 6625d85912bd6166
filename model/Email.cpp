// Who receives the syndicate's mails and what they say; the mail itself is
// handed over by SendMapiMail.
#include <algorithm>
#include <iterator>

#include "app/PrintMailAvailability.h"
#include "app/SyndicateEmailOptionsUnit.h"
#include "app/VornEmail.h"
#include "model/ReportInternals.h"
#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"

namespace vorn {

const char* const kReportMailPreamble = "<Manager's comments here>\n\n--------------------------------\n";

namespace {

constexpr uint8_t kGroupBits = ReportDistribution::EmailParticipants | ReportDistribution::EmailActive |
                               ReportDistribution::EmailSuspended | ReportDistribution::EmailLeavers |
                               ReportDistribution::EmailMember;
constexpr uint8_t kReportMailBits = ReportDistribution::EmailActive | ReportDistribution::EmailSuspended |
                                    ReportDistribution::EmailLeavers | ReportDistribution::EmailContacts |
                                    ReportDistribution::EmailMember;

bool AnyWithEmail(const std::vector<TMember>& members, bool (TMember::*in)() const) {
    for (const TMember& member : members)
        if ((member.*in)() && member.HasEmail()) return true;
    return false;
}

// The players, in player order, whose member has an e-mail address.
std::vector<uint32_t> PlayersWithEmail(const std::vector<TMember>& members, const TGamble& gamble) {
    std::vector<uint32_t> numbers;
    for (int32_t player : gamble.GetPlayers()) {
        const uint32_t number = static_cast<uint32_t>(player);
        if (reports::MemberWithNumber(members, number).HasEmail()) numbers.push_back(number);
    }
    return numbers;
}

void NamesAndAddresses(const std::vector<TMember>& members, const std::vector<uint32_t>& numbers, TStringList& names,
                       TStringList& addresses) {
    for (uint32_t number : numbers) {
        const TMember& member = reports::MemberWithNumber(members, number);
        names.Add(member.GetFullName());
        addresses.Add(member.GetEmail());
    }
}

AnsiString ReportText(const TRichEdit* report) { return report ? report->Text() : AnsiString(); }

}  // namespace

bool TSyndicate::HasActiveMemberWithEmail() const { return AnyWithEmail(Members, &TMember::IsActive); }

bool TSyndicate::HasSuspendedMemberWithEmail() const { return AnyWithEmail(Members, &TMember::IsSuspended); }

bool TSyndicate::HasLeavingMemberWithEmail() const { return AnyWithEmail(Members, &TMember::IsLeaving); }

void TSyndicate::CollectGroupNumbers(ReportDistribution distribution, std::vector<uint32_t>& numbers,
                                     const TMember* member) const {
    auto group = [&](ReportDistribution::Bit bit, bool (TMember::*in)() const) {
        if (!distribution.Has(bit)) return;
        for (const TMember& m : Members)
            if ((m.*in)() && m.HasEmail()) numbers.push_back(static_cast<uint32_t>(m.GetNumber()));
    };
    group(ReportDistribution::EmailActive, &TMember::IsActive);
    group(ReportDistribution::EmailSuspended, &TMember::IsSuspended);
    group(ReportDistribution::EmailLeavers, &TMember::IsLeaving);
    if (distribution.Has(ReportDistribution::EmailMember) && member && member->HasEmail()) {
        const uint32_t number = static_cast<uint32_t>(member->GetNumber());
        auto at = std::find(numbers.begin(), numbers.end(), number);
        if (at == numbers.end()) {
            numbers.push_back(number);
            at = std::prev(numbers.end());
        }
        // The member the report is about is the main addressee.
        std::iter_swap(at, numbers.begin());
    }
}

void TSyndicate::CollectReportRecipients(TStringList& names, TStringList& addresses, ReportDistribution distribution,
                                         const TMember* member) const {
    names.Clear();
    addresses.Clear();
    if ((distribution.Bits() & kGroupBits) == 0) return;
    std::vector<uint32_t> numbers;
    CollectGroupNumbers(distribution, numbers, member);
    NamesAndAddresses(Members, numbers, names, addresses);
}

void TSyndicate::CollectGambleRecipients(TStringList& names, TStringList& addresses, ReportDistribution distribution,
                                         int gambleIndex) const {
    names.Clear();
    addresses.Clear();
    if (!distribution.HasEmail()) return;
    const int groups = int(distribution.Has(ReportDistribution::EmailActive)) +
                       int(distribution.Has(ReportDistribution::EmailSuspended)) +
                       int(distribution.Has(ReportDistribution::EmailLeavers));
    std::vector<uint32_t> numbers;
    if (groups == 3 || !distribution.Has(ReportDistribution::EmailParticipants)) {
        // With all three groups every player with an address is among them.
        CollectGroupNumbers(distribution, numbers, nullptr);
    } else {
        if (gambleIndex < 0 || gambleIndex >= GetGambleCount()) return;
        std::vector<uint32_t> players = PlayersWithEmail(Members, Gambles[static_cast<size_t>(gambleIndex)]);
        if (groups == 0) {
            numbers = std::move(players);
        } else {
            std::vector<uint32_t> members;
            CollectGroupNumbers(distribution, members, nullptr);
            std::sort(players.begin(), players.end());
            std::sort(members.begin(), members.end());
            std::merge(players.begin(), players.end(), members.begin(), members.end(), std::back_inserter(numbers));
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        }
    }
    NamesAndAddresses(Members, numbers, names, addresses);
}

void TSyndicate::GetGambleEmailGroups(int gambleIndex, bool& participants, bool& active, bool& suspended,
                                      bool& leaving) const {
    participants = active = suspended = leaving = false;
    if (gambleIndex < 0 || gambleIndex >= GetGambleCount()) return;
    const std::vector<uint32_t> players = PlayersWithEmail(Members, Gambles[static_cast<size_t>(gambleIndex)]);
    participants = !players.empty();
    auto outside = [&](bool (TMember::*in)() const) {
        for (const TMember& m : Members) {
            if (!(m.*in)() || !m.HasEmail()) continue;
            if (std::find(players.begin(), players.end(), static_cast<uint32_t>(m.GetNumber())) == players.end())
                return true;
        }
        return false;
    };
    active = outside(&TMember::IsActive);
    suspended = outside(&TMember::IsSuspended);
    leaving = outside(&TMember::IsLeaving);
}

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
    if (gambleIndex < 0 || gambleIndex >= GetGambleCount()) return false;
    if (!distribution.HasEmail()) return false;
    TStringList names, addresses;
    CollectGambleRecipients(names, addresses, distribution, gambleIndex);
    const AnsiString body = AnsiString(kReportMailPreamble) + ReportText(report);
    return SendMapiMail(subject, body, &names, &addresses, false, distribution.Has(ReportDistribution::EmailContacts));
}

void TSyndicate::EmailMember(int index) {
    if (index < 0 || index >= GetMemberCount()) return;
    const TMember& member = Members[static_cast<size_t>(index)];
    if (!member.HasEmail()) return;
    TStringList names, addresses;
    names.Add(member.GetFullName());
    addresses.Add(member.GetEmail());
    reports::TMinimisedScope minimised;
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
    TEmailOptionsForm form(reports::DialogOwner());
    form.SetEmailOptions(HasActiveMemberWithEmail(), HasSuspendedMemberWithEmail(), HasLeavingMemberWithEmail());
    if (form.exec() != 1) return;
    const ReportDistribution distribution(form.GetDistribution().EmailPart());
    reports::TMinimisedScope minimised;
    EmailReport("Message for syndicate '" + Name + "'.", nullptr, distribution, nullptr, false);
}

}  // namespace vorn
