// The plain part of the syndicate's operations, free of dialogs: counts and
// look-ups over members and gambles, suspending and re-instating members,
// sharing the cash sum, charging stakes, paying players (collected winnings
// among them), the status refresh of a library's gambles, and the name check
// a plug-in calls while it composes a gamble.
#include <algorithm>
#include <functional>

#include "model/EqualShare.h"
#include "model/MemberWalks.h"
#include "model/OperationTexts.h"
#include "model/ProgramCurrency.h"
#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/Messages.h"

namespace vorn {

TSyndicate* ActiveSyndicate = nullptr;

// ---- counts and queries ----

int TSyndicate::GetActiveCount() const {
    return static_cast<int>(std::count_if(Members.begin(), Members.end(), std::mem_fn(&TMember::IsActive)));
}

int TSyndicate::GetSuspendedCount() const {
    return static_cast<int>(std::count_if(Members.begin(), Members.end(), std::mem_fn(&TMember::IsSuspended)));
}

int TSyndicate::GetLeavingCount() const {
    return static_cast<int>(std::count_if(Members.begin(), Members.end(), std::mem_fn(&TMember::IsLeaving)));
}

bool TSyndicate::HasActiveMembers() const {
    return std::any_of(Members.begin(), Members.end(), std::mem_fn(&TMember::IsActive));
}

bool TSyndicate::HasSuspendedMembers() const {
    return std::any_of(Members.begin(), Members.end(), std::mem_fn(&TMember::IsSuspended));
}

bool TSyndicate::HasLeavingMembers() const {
    return std::any_of(Members.begin(), Members.end(), std::mem_fn(&TMember::IsLeaving));
}

// The scan returns the first member with the number, so when two members share a number the later
// ones are never found; the const overload below works the same way.
TMember* TSyndicate::FindMemberByNumber(std::vector<TMember>& members, int32_t number) {
    for (TMember& member : members)
        if (member.GetNumber() == number) return &member;
    return nullptr;
}

const TMember* TSyndicate::FindMemberByNumber(const std::vector<TMember>& members, int32_t number) {
    for (const TMember& member : members)
        if (member.GetNumber() == number) return &member;
    return nullptr;
}

// The out vector is cleared first, so it holds only this call's indexes; a leaving member whose
// play count is above zero still plays in a gamble and is left out.
void TSyndicate::GetRemovableLeavers(std::vector<int>& indexes) const {
    indexes.clear();
    for (size_t i = 0; i < Members.size(); ++i)
        if (Members[i].IsLeaving() && Members[i].GetPlayCount() == 0) indexes.push_back(static_cast<int>(i));
}

void TSyndicate::CreditActiveMembers(Currency amount) {
    // Members is replaced only after Credited has returned its credited copy, so an exception from
    // it leaves every credit as it was.
    Members = Credited(Members, foGroupCredit{amount, true, false, false});
}

void TSyndicate::ShareCashSumAmongActive() {
    const foGroupCredit active{Currency(), true, false, false};
    // With no active members the function returns here and the cash sum stays where it is.
    const int64_t n = active.Count(Members);
    if (n == 0) return;
    const TEqualShare out = PayOutEqually(Currency(), IndivisibleCashSum, n, ProgramCurrencyDigits());
    // A zero share changes nothing, so the cash sum does not take the remainder PayOutEqually
    // computed.
    if (out.Share == Currency()) return;
    CreditActiveMembers(out.Share);
    IndivisibleCashSum = out.CashSum;
}

// ---- status ----

void TSyndicate::SuspendMember(int index, bool& changed) {
    // The flag is cleared before any check, so each early return reports no change.
    changed = false;
    if (!ValidMemberIndex(index)) return;
    TMember& member = Members[index];
    // An already suspended member gets no second history line and does not set Modified.
    if (member.IsSuspended()) return;
    member.SetSuspended(true);
    changed = true;
    AddHistory("Member : (" + MemberNumberText(member.GetNumber()) + ") " + member.GetFullName() + ", was suspended");
    Modified = true;
}

void TSyndicate::ReinstateMember(int index, bool& changed) {
    changed = false;
    if (!ValidMemberIndex(index)) return;
    TMember& member = Members[index];
    // Reinstate's own answer decides: when it reports no change, neither the history nor Modified
    // is touched.
    if (!member.Reinstate()) return;
    changed = true;
    AddHistory("Member : (" + MemberNumberText(member.GetNumber()) + ") " + member.GetFullName() +
               ", was re-instated as an active member.");
    Modified = true;
}

// ---- gambles ----

void TSyndicate::CheckPlayersPresent(const TGamble& gamble) const {
    // The positions are built once, so each player is looked up through them rather than by
    // scanning; the first missing number throws, and later players are not checked.
    const TMemberPositions positions(Members);
    for (int32_t number : gamble.GetPlayers())
        if (positions.Find(number) < 0) throw Exception(MissingPlayerMessage(number));
}

Currency TSyndicate::PayPlayers(const TGamble& gamble, Currency amount, bool finished) {
    const TEqualShare out =
        PayOutEqually(amount, IndivisibleCashSum, gamble.GetPlayerCount(), ProgramCurrencyDigits());
    // PlayersUpdated works on a copy. Members, the cash sum and Modified change only after it and
    // PayOutEqually have both returned, which is how a failure leaves nothing changed.
    std::vector<TMember> members = PlayersUpdated(Members, gamble.GetPlayers(), out.Share, finished);
    Members.swap(members);
    IndivisibleCashSum = out.CashSum;
    Modified = true;
    return out.Share;
}

std::optional<AnsiString> TSyndicate::ShareWinnings(const TGamble& gamble, Currency amount) {
    Currency share;
    try {
        share = PayPlayers(gamble, amount, false);
    } catch (const Exception& e) {
        // The plug-in has recorded the collection: what cannot be shared
        // stays with the syndicate rather than being lost.
        Currency kept;
        // The amount joins the cash sum only when the checked addition fits. Otherwise neither the
        // cash sum nor Modified changes and only the reason is returned. On either path no history
        // line is written.
        if (CurrencyCheckedAdd(IndivisibleCashSum, amount, kept)) {
            IndivisibleCashSum = kept;
            Modified = true;
        }
        return e.Message;
    }
    // The history line is written only after PayPlayers succeeded, with the per-player share it
    // returned.
    AddHistory("Gamble '" + gamble.GetName() + "' collected " + MoneyText(amount) + " between its " +
               IntToStr(gamble.GetPlayerCount()) + " playing members, each receiving " + MoneyText(share) + ".");
    return std::nullopt;
}

int TSyndicate::FindGambleByName(const AnsiString& name) const {
    // The comparison is exact and the first match wins, which GambleNameExists relies on.
    for (size_t i = 0; i < Gambles.size(); ++i)
        if (Gambles[i].GetName() == name) return static_cast<int>(i);
    return -1;
}

bool TSyndicate::RefreshGamblesOfLibrary(const AnsiString& pluginPath, bool all, unsigned exceptIndex) {
    // exceptIndex is checked only when it will be used; being unsigned, a negative value passed in
    // wraps to a large one and is rejected here.
    if (!all && exceptIndex >= Gambles.size())
        throw Exception("Miss Index in Refresh gambles of libname is out of range!");
    bool changed = false;
    // The walk continues after the first change, so every gamble of the library is asked for its
    // status.
    for (size_t i = 0; i < Gambles.size(); ++i) {
        if (!all && i == exceptIndex) continue;
        TGamble& gamble = Gambles[i];
        if (gamble.GetPluginPath() != pluginPath) continue;
        const uint8_t before = gamble.GetStatus();
        gamble.UpdateStatus();
        if (gamble.GetStatus() != before) changed = true;
    }
    return changed;
}

// ---- playing ----

bool CheckGambleName(AnsiString* name) {
    // Called from inside a plug-in: nothing may be thrown back into it.
    try {
        // Without a play in progress or without a name, the answer is false with no warning shown.
        if (!ActiveSyndicate || !name) return false;
        if (ActiveSyndicate->GambleNameExists(*name)) {
            MessageBeep();
            MessageDlg("A gamble with the name \"" + *name + "\" already exists.", mtWarning, mbOK);
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TSyndicate::GambleNameExists(const AnsiString& name) const { return FindGambleByName(name) >= 0; }

void TSyndicate::StakePlayers(const std::vector<int32_t>& players, Currency stake, std::vector<TMember>& members) {
    // The positions stay valid through the walk because PlayNewGamble changes members in place and
    // never resizes the vector.
    const TMemberPositions positions(members);
    for (int32_t number : players) PlayerOf(members, positions, number).PlayNewGamble(stake);
}

}  // namespace vorn
