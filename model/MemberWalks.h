// The walks over members that move money or play counts. Each is a function
// object applied to the members (or to a gamble's players) in order; the
// operations of the syndicate run them on a copy of the member vector and
// take the copy only when the whole walk succeeded.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/Member.h"
#include "platform/Currency.h"

namespace vorn {

// Adds an amount to the credit of every member of the chosen groups (all
// members when all three are chosen). A member with both the Leaving and the
// Suspended flag (possible only from a file) is credited once, when either of
// its groups is chosen; Count answers exactly how many members the walk
// credits, so shares are divided by the members that really receive them.
struct foGroupCredit {
    Currency Amount;
    bool Active = false;
    bool Suspended = false;
    bool Leaving = false;

    bool Applies(const TMember& member) const;
    void operator()(TMember& member) const;
    int64_t Count(const std::vector<TMember>& members) const;
    // The smallest credit among the members the walk reaches; 0 when none.
    Currency LowestCredit(const std::vector<TMember>& members) const;
};

// The walk run on a copy of the members: an amount that cannot be added to
// some credit changes no credit at all.
std::vector<TMember> Credited(const std::vector<TMember>& members, const foGroupCredit& walk);

// Counts the active and the suspended members and finds the smallest credit
// of each group. Leaving members take no part; a member with both flags
// counts as suspended, the group in which the credit walk charges it.
struct foWithdrawalLimits {
    int ActiveCount = 0;
    int SuspendedCount = 0;
    Currency LowestActiveCredit;
    Currency LowestSuspendedCredit;

    void operator()(const TMember& member);
};

// The text of the exception raised when a gamble's player has no member.
AnsiString MissingPlayerMessage(int32_t number);

// Where each membership number stands in a member vector (the first member
// with the number, as TSyndicate::FindMemberByNumber finds it): the walks
// over a gamble's players find each player in one step instead of searching
// every member. Built for one walk; the vector must keep its order meanwhile.
class TMemberPositions {
public:
    explicit TMemberPositions(const std::vector<TMember>& members);
    // The index of the member with that number; -1 when there is none.
    int Find(int32_t number) const;

private:
    std::unordered_map<int32_t, int> positions_;
};

// Applied to each membership number of a gamble's players: finds the member
// in the given vector (through its positions) and either finishes the gamble
// for it (credit raised by the amount, play count lowered by one) or only
// adds the amount. A number without a member raises the synchronisation
// failure.
struct foPlayerUpdate {
    Currency Amount;
    std::vector<TMember>* Members = nullptr;
    bool Finished = false;
    const TMemberPositions* Positions = nullptr;

    void operator()(int32_t number) const;
};

// The walk of foPlayerUpdate over the players, run on a copy of the members
// that the caller takes only when the whole walk succeeded.
std::vector<TMember> PlayersUpdated(const std::vector<TMember>& members, const std::vector<int32_t>& players,
                                    Currency amount, bool finished);

// The player of that number in the vector; the synchronisation failure when
// there is none.
TMember& PlayerOf(std::vector<TMember>& members, const TMemberPositions& positions, int32_t number);

}  // namespace vorn
