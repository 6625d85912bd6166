// Who receives the syndicate's mails and the preamble of a report mail; the
// mail itself goes out through the operations (app/operations/EmailOps.cpp).
#include <algorithm>
#include <iterator>

#include "model/ReportInternals.h"
#include "model/Syndicate.h"

namespace vorn {

// Gathers the names and addresses that a syndicate's report and gamble mails go to, and says which
// member groups could add anyone to a gamble mail. Each group is a TMember predicate passed as a
// member-function pointer and scanned over Members, keeping only members with an e-mail address.
// The collectors first build a list of member numbers and only then turn it into the two lists, so
// names[i] and addresses[i] always belong to the same member. Both collectors clear their lists
// first, so every early return leaves them empty.
const char* const kReportMailPreamble = "<Manager's comments here>\n\n--------------------------------\n";

namespace {

// The bits that name a group of recipients; a report distribution with none of them gets no
// recipients at all.
constexpr uint8_t kGroupBits = ReportDistribution::EmailParticipants | ReportDistribution::EmailActive |
                               ReportDistribution::EmailSuspended | ReportDistribution::EmailLeavers |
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

}  // namespace

bool TSyndicate::HasActiveMemberWithEmail() const { return AnyWithEmail(Members, &TMember::IsActive); }

bool TSyndicate::HasSuspendedMemberWithEmail() const { return AnyWithEmail(Members, &TMember::IsSuspended); }

bool TSyndicate::HasLeavingMemberWithEmail() const { return AnyWithEmail(Members, &TMember::IsLeaving); }

// Appends numbers group by group (active, then suspended, then leavers), each in Members order.
// The member the report is about then moves to the front by a swap, so the former first number
// takes its place: [4, 7, 9] with member 9 becomes [9, 7, 4]. A member not yet listed is appended
// first, so [4, 7] with member 2 becomes [2, 7, 4].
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
        // An index outside the gambles leaves both lists empty; the group-only branch above never
        // reads the index.
        if (gambleIndex < 0 || gambleIndex >= GetGambleCount()) return;
        std::vector<uint32_t> players = PlayersWithEmail(Members, Gambles[static_cast<size_t>(gambleIndex)]);
        if (groups == 0) {
            numbers = std::move(players);
        } else {
            std::vector<uint32_t> members;
            CollectGroupNumbers(distribution, members, nullptr);
            // Participants together with some groups: both lists are sorted and merged, and unique
            // then drops each number both hold, so the result is in ascending number order, not
            // player order. Players [7, 3] and group members [3, 5] give [3, 5, 7].
            std::sort(players.begin(), players.end());
            std::sort(members.begin(), members.end());
            std::merge(players.begin(), players.end(), members.begin(), members.end(), std::back_inserter(numbers));
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        }
    }
    NamesAndAddresses(Members, numbers, names, addresses);
}

// Participants is set when any player of the gamble has an address. Each group flag is set only
// when that group holds a member with an address who is not a player, that is when ticking the
// group would add someone beyond the participants. An index outside the gambles leaves all four
// false.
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

}  // namespace vorn
