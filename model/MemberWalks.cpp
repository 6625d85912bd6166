/*
 * Implements the member walks and the functions that run them on a copy of the vector. An
 * exception from AddCredit or a missing player therefore leaves the caller's vector as it was.
 * TMemberPositions is built on that same copy, so its indices point into the vector being changed.
 */
#include "model/MemberWalks.h"

#include "model/Syndicate.h"
#include "platform/Exception.h"

namespace vorn {

bool foGroupCredit::Applies(const TMember& member) const {
    // All three groups chosen reaches every member, whatever combination of flags it carries.
    if (Active && Suspended && Leaving) return true;
    // A member flagged both Suspended and Leaving matches when either group is chosen. For
    // example, with Active and Leaving chosen, the second term fails and the third holds, so
    // operator() credits it once.
    return (Active && member.IsActive()) || (Suspended && member.IsSuspended()) || (Leaving && member.IsLeaving());
}

void foGroupCredit::operator()(TMember& member) const {
    if (Applies(member)) member.AddCredit(Amount);
}

int64_t foGroupCredit::Count(const std::vector<TMember>& members) const {
    int64_t n = 0;
    for (const TMember& member : members)
        if (Applies(member)) ++n;
    return n;
}

Currency foGroupCredit::LowestCredit(const std::vector<TMember>& members) const {
    bool found = false;
    Currency lowest;
    for (const TMember& member : members) {
        if (!Applies(member)) continue;
        // found marks the first match, so lowest starts from a real credit. With no match, the
        // default-constructed Currency is returned.
        if (!found || member.GetCredit() < lowest) lowest = member.GetCredit();
        found = true;
    }
    return lowest;
}

std::vector<TMember> Credited(const std::vector<TMember>& members, const foGroupCredit& walk) {
    std::vector<TMember> copy = members;
    for (TMember& member : copy) walk(member);
    return copy;
}

void foWithdrawalLimits::operator()(const TMember& member) {
    if (member.IsActive()) {
        // The count doubles as the first-member test, so the first active member always sets the
        // lowest credit.
        if (ActiveCount == 0 || member.GetCredit() < LowestActiveCredit) LowestActiveCredit = member.GetCredit();
        ++ActiveCount;
    } else if (member.IsSuspended()) {
        // A member with both flags fails IsActive and lands here, never in the leaving group.
        if (SuspendedCount == 0 || member.GetCredit() < LowestSuspendedCredit)
            LowestSuspendedCredit = member.GetCredit();
        ++SuspendedCount;
    }
}

AnsiString MissingPlayerMessage(int32_t number) {
    return "Member with number '" + IntToStr(number) + "' is missing from the syndicate, synchronisation failure.";
}

TMemberPositions::TMemberPositions(const std::vector<TMember>& members) {
    positions_.reserve(members.size());
    // emplace keeps an existing key, so with duplicate numbers the first index stays, as the
    // header promises.
    for (size_t i = 0; i < members.size(); ++i) positions_.emplace(members[i].GetNumber(), static_cast<int>(i));
}

int TMemberPositions::Find(int32_t number) const {
    const auto found = positions_.find(number);
    return found == positions_.end() ? -1 : found->second;
}

TMember& PlayerOf(std::vector<TMember>& members, const TMemberPositions& positions, int32_t number) {
    const int index = positions.Find(number);
    // A negative index means the number is absent; the throw happens before the copy is handed
    // back.
    if (index < 0) throw Exception(MissingPlayerMessage(number));
    return members[static_cast<size_t>(index)];
}

void foPlayerUpdate::operator()(int32_t number) const {
    TMember& member = PlayerOf(*Members, *Positions, number);
    if (Finished) {
        member.GambleFinished(Amount);
    } else {
        member.AddCredit(Amount);
    }
}

std::vector<TMember> PlayersUpdated(const std::vector<TMember>& members, const std::vector<int32_t>& players,
                                    Currency amount, bool finished) {
    std::vector<TMember> copy = members;
    const TMemberPositions positions(copy);
    const foPlayerUpdate walk{amount, &copy, finished, &positions};
    for (int32_t number : players) walk(number);
    return copy;
}

}  // namespace vorn
