// The credit operations of the syndicate: crediting members one by one,
// subscriptions, sharing a credit between groups and withdrawing from them.
#include <QCheckBox>

#include "app/CreditAddUnit.h"
#include "app/CreditWithdrawUnit.h"
#include "app/MemberCreditUnit.h"
#include "app/SynSubsAmountUnit.h"
#include "app/operations/OperationSupport.h"
#include "model/EqualShare.h"
#include "model/MemberWalks.h"
#include "model/Money.h"
#include "model/OperationTexts.h"
#include "model/ProgramCurrency.h"
#include "model/Syndicate.h"

namespace vorn {

namespace {

// The groups of a sharing history line: ", Active members" and so on.
AnsiString GroupsText(bool active, bool suspended, bool leaving) {
    AnsiString text;
    if (active) text = text + ", Active members";
    if (suspended) text = text + ", Suspended members";
    if (leaving) text = text + ", Leaving members";
    return text;
}

}  // namespace

bool TSyndicate::MemberCredit(int index, TMemberCreditForm* dialog) {
    // An invalid index returns false and leaves the syndicate unchanged.
    if (!ValidMemberIndex(index)) return false;
    TMember& member = Members[index];
    // With ToAll, the dialog is not shown again; the amount from its earlier run is reused for
    // each member of the selection.
    if (dialog->ToAll) {
        // After Cancel All nothing more is credited, even for a caller that
        // goes on through the selection.
        if (dialog->result() != 1) return false;
    } else {
        dialog->setWindowTitle(("Credit " + member.GetFullName() + "...").ToQString());
        if (dialog->exec() != 1) return false;
    }
    const Currency amount = dialog->GetAmount();
    // A zero or negative amount credits nothing and writes no history.
    if (amount <= Currency()) return false;
    member.AddCredit(amount);
    Modified = true;
    AddHistory("(" + MemberNumberText(member.GetNumber()) + ") " + member.GetFullName() +
               ", Credited " + MoneyText(amount));
    return true;
}

bool TSyndicate::PaySubs() {
    if (!HasActiveMembers()) return false;
    Currency amount;
    {
        // The dialog lives in an inner block so that it is destroyed before the members are
        // changed.
        TSubsPaymentForm dialog(DialogOwner());
        if (dialog.exec() != 1) return false;
        amount = dialog.Amount;
    }
    if (amount <= Currency()) return false;
    // The flags select only active members, and each one is credited the full amount, not a share.
    Members = Credited(Members, foGroupCredit{amount, true, false, false});
    Modified = true;
    AddHistory("Active members payed subs of " + MoneyText(amount) + ".");
    return true;
}

bool TSyndicate::CreditAdd() {
    Currency amount;
    bool active = false, suspended = false, leaving = false;
    {
        // The dialog is told which groups have members, so it can offer only those.
        TCreditAddForm dialog(HasActiveMembers(), HasSuspendedMembers(), HasLeavingMembers(), DialogOwner());
        if (dialog.exec() != 1) return false;
        amount = dialog.GetAmount();
        active = dialog.ActiveCheckBox->isChecked();
        suspended = dialog.SuspendedCheckBox->isChecked();
        leaving = dialog.LeavingCheckBox->isChecked();
    }
    if (amount <= Currency()) return false;
    const foGroupCredit group{Currency(), active, suspended, leaving};
    // Divided by the members the walk really credits.
    const int64_t n = group.Count(Members);
    if (n == 0) return false;
    // The indivisible cash sum left from earlier shares joins the amount. What cannot be divided
    // among n members at the currency's digits becomes the new cash sum.
    const TEqualShare out = PayOutEqually(amount, IndivisibleCashSum, n, ProgramCurrencyDigits());
    // A zero share leaves the members untouched; the whole pool then stays in the cash sum.
    if (out.Share != Currency()) Members = Credited(Members, foGroupCredit{out.Share, active, suspended, leaving});
    // The history reports the pool, amount plus the old cash sum, so it is computed before the
    // cash sum is replaced.
    const Currency pool = CheckedAdd(amount, IndivisibleCashSum);
    IndivisibleCashSum = out.CashSum;
    Modified = true;
    AddHistory("Credit of " + MoneyText(pool) + " shared between" + GroupsText(active, suspended, leaving) + ".");
    return true;
}

bool TSyndicate::CreditWithdraw() {
    foWithdrawalLimits limits;
    // The counts and lowest credits are gathered before the dialog opens, so it can offer a
    // maximum.
    for (const TMember& member : Members) limits(member);

    Currency amount;
    bool active = false, suspended = false;
    {
        TCreditWithdrawForm dialog(limits.ActiveCount, limits.SuspendedCount, limits.LowestActiveCredit,
                                   limits.LowestSuspendedCredit, IndivisibleCashSum, DialogOwner());
        if (dialog.exec() != 1) return false;
        amount = dialog.GetAmount();
        active = dialog.ActiveCheckBox->isChecked();
        suspended = dialog.SuspendedCheckBox->isChecked();
    }
    if (!active && !suspended) return false;
    if (amount <= Currency()) return false;

    const foGroupCredit group{Currency(), active, suspended, false};
    const int64_t n = group.Count(Members);
    if (n == 0) return false;
    const Currency limit = group.LowestCredit(Members);
    // The most that can be withdrawn is every member paying the lowest credit plus the cash sum.
    // Example: lowest 10.00, 3 members, cash 0.50: 30.50, so 31.00 is refused.
    if (CheckedAdd(CheckedMul(limit, n), IndivisibleCashSum) < amount) return false;

    const int32_t digits = ProgramCurrencyDigits();
    TEqualShare charge = ChargeEqually(amount, IndivisibleCashSum, n, digits);
    if (charge.Share > limit) {
        // The cash sum is large enough to spare the members part of an
        // equal share: nobody pays more than the smallest credit, and the
        // cash sum bears the rest, as the maximum offered promised.
        const Currency share = CurrencyTruncate(limit, digits);
        // Example: lowest 10.00, 3 members, cash 5.00, amount 33.00. The share becomes 10.00 and
        // the cash sum 5.00+30.00-33.00 = 2.00.
        if (share < Currency()) return false;
        const Currency cashSum = CheckedSub(CheckedAdd(IndivisibleCashSum, CheckedMul(share, n)), amount);
        if (cashSum < Currency()) return false;
        charge = TEqualShare{share, cashSum};
    }
    // A negative share through the same crediting walk debits each selected member.
    Members = Credited(Members, foGroupCredit{-charge.Share, active, suspended, false});
    IndivisibleCashSum = charge.CashSum;
    Modified = true;
    AddHistory("Withdrawal of " + MoneyText(amount) + " shared between" + GroupsText(active, suspended, false) + ". " +
               "(Amount withdrawn from each member: " + MoneyText(charge.Share) + ")");
    return true;
}

}  // namespace vorn
