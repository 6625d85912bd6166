// Conservation of money: the members' credits, the cash sum and the stakes of
// the gambles in play always add up to the money paid in less the money paid
// out, whatever the operations and the currency digits. Every operation runs
// through its dialogs and the test plug-in as the manager would drive it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <random>

#include "app/CreditAddUnit.h"
#include "app/CreditWithdrawUnit.h"
#include "app/MemberAddUnit.h"
#include "app/MemberCreditUnit.h"
#include "app/MemberEditUnit.h"
#include "app/MemberRemoveUnit.h"
#include "app/MemberStringsFrame.h"
#include "app/SynSubsAmountUnit.h"
#include "model/EqualShare.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "quillet/Quillet.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"

using vorn::TGamble;
using vorn::TMember;
using vorn::TSyndicate;
using vorntest::TDialogScript;
using vorntest::TStatus;
namespace St = GambleStatus;

namespace {

// Runs every money operation of a syndicate through its real dialogs, scripted with TDialogScript,
// and checks after each one that the money held matches a ledger kept beside it.
// TLedgeredSyndicate pairs a syndicate with that ledger. Each operation method queues the dialog's
// answers, calls the syndicate, and books money in or out only when the call reports success.
// Check then compares the kitty plus the staked amount with money in less money out, tests
// share-step multiples and play counts, and confirms that every queued dialog was used. One test
// runs a fixed sequence and the other thousands of random steps, each for currency digits 0 to 3.
QString Text(Currency amount) { return CurrToStr(amount).ToQString(); }

// Wraps a one-byte stream as gamble data for the gambles that Play inserts.
vorn::GAMBLEDATA* Blob() {
    TMemoryStream stream;
    const uint8_t byte = 1;
    stream.WriteBuffer(&byte, 1);
    auto* data = new vorn::GAMBLEDATA{};
    ConvertWholeStreamToGambleDataMemAlloc(data, &stream);
    return data;
}

// A syndicate, its ledger of money in and out, and the operations.
class TLedgeredSyndicate {
public:
    TLedgeredSyndicate(int digits, vorntest::TProgramFolder& folder)
        : digits_(digits), step_(vorn::ShareStep(digits)), folder_(folder) {}

    TSyndicate& S() { return *s_; }
    TDialogScript& Dialogs() { return dialogs_; }
    Currency In() const { return in_; }
    Currency Out() const { return out_; }

    // A whole number of share steps, 1 to `steps`.
    Currency Steps(std::mt19937& random, int64_t steps) {
        // With steps set to 5, k is drawn from 1 to 5 and the result is k share steps, so every
        // amount is a whole multiple of step_ and never zero.
        return Currency::FromRaw(std::uniform_int_distribution<int64_t>(1, steps)(random) * step_);
    }

    void NewMember(Currency credit) {
        TMemberAddForm dialog;
        // Then queues the script for the next TMemberAddForm the syndicate shows, and Check later
        // fails if the script was never used.
        dialogs_.Then<TMemberAddForm>([credit](TMemberAddForm& d) {
            d.MemberStrFrame->NameEdit->setText("N");
            d.MemberStrFrame->SurnameEdit->setText("M");
            d.MemberStrFrame->CreditEdit->setText(Text(credit));
            d.OKButton->click();
        });
        // The comma operator keeps both the count and the booking under the one condition, and the
        // new member's opening credit counts as money paid in.
        if (s_->NewMember(&dialog) == 1) Done("new member"), in_ += credit;
    }

    void EditMember(int index, Currency credit) {
        // The credit is read before the edit, because Book needs the change and not the new value.
        const Currency before = s_->GetMember(index).GetCredit();
        dialogs_.Then<TMemberEditForm>([credit](TMemberEditForm& d) {
            d.MemberStrFrame->CreditEdit->setText(Text(credit));
            d.ApplyButton->click();
        });
        // A rise books as money in and a fall as money out, e.g. 10 steps edited down to 3 books 7
        // steps out.
        if (s_->EditMember(index)) Done("edit"), Book(credit - before);
    }

    void RemoveMember(int index, bool confirm) {
        // The member is copied so the removed member's credit can still be booked as paid out
        // after it leaves the syndicate.
        const TMember member = s_->GetMember(index);
        bool flagged = false;
        // A member who still plays is asked about with a message box, answered here, in place of
        // the remove dialog.
        if (member.GetPlayCount() != 0) {
            messages_.Answer(confirm ? mrOk : mrCancel);
        } else {
            dialogs_.Then<TRemoveMemberForm>([confirm](TRemoveMemberForm& d) {
                (confirm ? d.OKButton : d.CancelButton)->click();
            });
        }
        if (s_->RemoveMember(index, flagged)) Done("remove"), out_ += member.GetCredit();
        // When the syndicate marks the member as leaving in place of removing it, no money moves
        // and only the count rises.
        if (flagged) Done("flag leaving");
    }

    void MemberCredit(int index, Currency amount) {
        TMemberCreditForm dialog(false);
        dialogs_.Then<TMemberCreditForm>([amount](TMemberCreditForm& d) {
            d.CreditEdit->setText(Text(amount));
            d.OkButton->click();
        });
        if (s_->MemberCredit(index, &dialog)) Done("member credit"), in_ += amount;
    }

    void PaySubs(Currency amount) {
        // Each active member pays the amount, so money in rises by amount × active, and with no
        // active member nothing is scripted or called.
        const int64_t active = s_->GetActiveCount();
        if (active == 0) return;
        dialogs_.Then<TSubsPaymentForm>([amount](TSubsPaymentForm& d) {
            d.CreditEdit->setText(Text(amount));
            d.OkButton->click();
        });
        if (s_->PaySubs()) Done("subs"), in_ += amount * active;
    }

    void CreditAdd(Currency amount, bool active, bool suspended, bool leaving) {
        dialogs_.Then<TCreditAddForm>([=](TCreditAddForm& d) {
            d.CreditEdit->setText(Text(amount));
            d.ActiveCheckBox->setChecked(active);
            d.SuspendedCheckBox->setChecked(suspended);
            d.LeavingCheckBox->setChecked(leaving);
            (d.OkButton->isEnabled() ? d.OkButton : d.CancelButton)->click();
        });
        // The whole amount counts as paid in, whichever groups share it, and when the script has
        // to click Cancel because OK is disabled, nothing is booked unless CreditAdd reports
        // success.
        if (s_->CreditAdd()) Done("credit add"), in_ += amount;
    }

    // Withdraws a part (in steps) of what the dialog offers as the maximum.
    void CreditWithdraw(std::mt19937& random, bool active, bool suspended) {
        Currency amount;
        const int64_t fraction = std::uniform_int_distribution<int64_t>(1, 100)(random);
        dialogs_.Then<TCreditWithdrawForm>([&amount, active, suspended, fraction, this](TCreditWithdrawForm& d) {
            d.ActiveCheckBox->setChecked(active);
            d.SuspendedCheckBox->setChecked(suspended);
            // The amount is rounded down to whole steps: a maximum of 1005 raw units, fraction 33
            // and a step of 10 give 1005×33/100 = 331, then 331/10×10 = 330.
            amount = Currency::FromRaw(d.Maximum.Val * fraction / 100 / step_ * step_);
            d.CreditEdit->setText(Text(amount));
            (d.OkButton->isEnabled() ? d.OkButton : d.CancelButton)->click();
        });
        // The amount is captured by reference and set inside the callback, so it holds the
        // withdrawn value only after CreditWithdraw has shown the dialog.
        if (s_->CreditWithdraw()) Done("withdraw"), out_ += amount;
    }

    // A gamble played as a play would leave it: the active players with the
    // most credit charged equally, the cash sum bearing the rest.
    void Play(std::mt19937& random, const char* plugin) {
        std::vector<int32_t> players;
        Currency lowest;
        for (const TMember& m : s_->GetMembers()) {
            // Each active member joins with even odds, and lowest tracks the smallest credit among
            // the members picked.
            if (!m.IsActive() || (random() & 1)) continue;
            if (players.empty() || m.GetCredit() < lowest) lowest = m.GetCredit();
            players.push_back(m.GetNumber());
        }
        if (players.empty()) return;
        const int64_t n = static_cast<int64_t>(players.size());
        // This is the most the play may cost: the lowest credit for each player plus the cash sum,
        // e.g. three players with a lowest of 10 steps and 2 steps of cash allow up to 32 steps.
        const Currency budget = lowest * n + s_->GetIndivisibleCashSum();
        // Less than one step of budget leaves no cost to draw.
        if (budget.Val < step_) return;
        const Currency cost =
            Currency::FromRaw(std::uniform_int_distribution<int64_t>(1, budget.Val / step_)(random) * step_);
        // ChargeEqually splits the cost into an equal Share per player and the cash sum that is
        // left afterwards.
        const auto charge = vorn::ChargeEqually(cost, s_->GetIndivisibleCashSum(), n, digits_);
        if (charge.Share > lowest) return;  // the play would fail for its poorest player
        auto& members = vorn::TSyndicateTestAccess::Members(*s_);
        // Credits are charged through test access, with no play dialog, so the money moves from
        // the credits and the cash sum into the gamble's stake without any ledger entry.
        for (int32_t p : players) TSyndicate::FindMemberByNumber(members, p)->PlayNewGamble(charge.Share);
        vorn::TSyndicateTestAccess::SetCashSum(*s_, charge.CashSum);
        // The part taken from the cash sum is the cost less what the players paid.
        s_->InsertGamble(TGamble(plugin, "G" + IntToStr(++gambles_), players, charge.Share,
                                 cost - charge.Share * n, Blob(), 0, 0x17));
        Done("play");
    }

    // The plug-in marks the purchase with the status asked for.
    void Purchase(int index, uint8_t status) {
        // Configure tells the test plug-in which status to report on purchase, and no money moves.
        folder_.Configure("gambleStatus", std::to_string(status));
        if (s_->PurchaseGamble(index)) Done("purchase");
    }

    void Collect(int index, Currency amount) {
        // The plug-in reports this raw amount as winnings, which is booked as money in only when
        // collection succeeds.
        folder_.Configure("amount", std::to_string(amount.Val));
        uint8_t gamesUpdated = 0, dataChanged = 0, gameStatus = 0;
        if (s_->CollectGambleWinnings(index, gamesUpdated, dataChanged, gameStatus)) Done("collect"), in_ += amount;
    }

    void Cancel(int index) {
        // The ledger is unchanged, and Check requires the cancelled stakes to stay within the
        // kitty and the staked amount.
        if (s_->CancelGamble(index)) Done("cancel");
    }

    void Confirm(int index) {
        // The total stake is read first, because confirming sends it out of the syndicate as money
        // paid out.
        const Currency cost = s_->GetGamble(index).GetTotalStake();
        // The syndicate's question is answered No, and leftover answers are cleared afterwards so
        // they cannot answer a later operation's message.
        messages_.Answer(mrNo);
        if (s_->ConfirmGamble(index)) Done("confirm"), out_ += cost;
        messages_.answers.clear();
    }

    // Everything that must hold between operations.
    void Check(const std::string& after) {
        // The kitty plus the stakes must equal money in less money out exactly, in raw units.
        const Currency held = vorntest::Kitty(*s_) + s_->GetStakedAmount();
        ASSERT_EQ(held.Val, (in_ - out_).Val) << "after " << after;
        ASSERT_GE(s_->GetIndivisibleCashSum().Val, 0) << "after " << after;
        ASSERT_EQ(s_->GetIndivisibleCashSum().Val % step_, 0) << "after " << after;
        for (const TMember& m : s_->GetMembers()) {
            ASSERT_GE(m.GetCredit().Val, 0) << "after " << after;
            ASSERT_EQ(m.GetCredit().Val % step_, 0) << "after " << after;
            int plays = 0;
            for (const TGamble& g : s_->GetGambles()) plays += g.HasPlayer(m.GetNumber()) ? 1 : 0;
            // A member's play count must equal the number of gambles that name them.
            ASSERT_EQ(m.GetPlayCount(), plays) << "after " << after;
        }
        ASSERT_TRUE(dialogs_.Problems().isEmpty()) << dialogs_.Problems().join("; ").toStdString();
        // Every queued dialog script must have been used by the operation that queued it.
        ASSERT_EQ(dialogs_.Remaining(), 0) << "after " << after;
    }

    // How often each operation changed the syndicate.
    int Count(const std::string& operation) const {
        const auto it = done_.find(operation);
        return it == done_.end() ? 0 : it->second;
    }

private:
    void Done(const std::string& operation) { ++done_[operation]; }
    void Book(Currency change) {
        // A zero change falls to the else branch and subtracts nothing.
        if (change > Currency()) {
            in_ += change;
        } else {
            out_ -= change;
        }
    }

    int digits_;
    int64_t step_;
    vorntest::TProgramFolder& folder_;
    // Members are built in the order they are declared, so the digits are pinned from digits_
    // before s_ creates the syndicate.
    vorntest::TCurrencyDigits pinned_{digits_};
    std::unique_ptr<TSyndicate> s_ = vorntest::NewSyndicate();
    ScriptedMessages messages_;
    TDialogScript dialogs_;
    Currency in_;
    Currency out_;
    // Numbers the gambles that Play inserts: G1, G2 and so on.
    int gambles_ = 0;
    std::map<std::string, int> done_;
};

class ConservationTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Both plug-ins that Play names must be installed before a gamble can use them.
        folder.Install("Test", "Test.dll");
        folder.Install("Test", "Other.dll");
    }
    vorntest::TProgramFolder folder;
};

// Awkward figures: seven members in every state and amounts that never
// divide evenly, one operation after another.
TEST_P(ConservationTest, EveryOperationKeepsTheBooksBalanced) {
    TLedgeredSyndicate t(GetParam(), folder);
    const int64_t step = vorn::ShareStep(GetParam());
    const auto steps = [step](int64_t k) { return Currency::FromRaw(k * step); };
    struct Op {
        const char* name;
        std::function<void()> run;
    };
    // A fixed seed makes the withdrawals and plays the same on every run.
    std::mt19937 random(7);
    const Op ops[] = {
        {"new members", [&] { for (int64_t k : {1001, 2003, 997, 1500, 333, 4001, 77}) t.NewMember(steps(k)); }},
        {"statuses",
         [&] {
             bool changed = false;
             // Members 1 and 2 are suspended and member 3 is marked leaving directly, so the later
             // operations meet every status.
             t.S().SuspendMember(1, changed);
             t.S().SuspendMember(2, changed);
             auto& members = vorn::TSyndicateTestAccess::Members(t.S());
             members[3].SetLeaving(true);
         }},
        {"credit add active", [&] { t.CreditAdd(steps(1001), true, false, false); }},
        {"credit add all", [&] { t.CreditAdd(steps(13), true, true, true); }},
        {"credit add suspended and leaving", [&] { t.CreditAdd(steps(5), false, true, true); }},
        {"subs", [&] { t.PaySubs(steps(250)); }},
        {"member credit", [&] { t.MemberCredit(4, steps(17)); }},
        {"edit up", [&] { t.EditMember(0, t.S().GetMember(0).GetCredit() + steps(3)); }},
        {"edit down", [&] { t.EditMember(5, steps(1)); }},
        {"withdraw active", [&] { t.CreditWithdraw(random, true, false); }},
        {"withdraw both groups", [&] { t.CreditWithdraw(random, true, true); }},
        {"play", [&] { t.Play(random, "Test.dll"); }},
        {"play again", [&] { t.Play(random, "Other.dll"); }},
        {"play a third", [&] { t.Play(random, "Test.dll"); }},
        {"purchase with winnings", [&] { t.Purchase(0, St::Purchased | St::HasWinnings); }},
        {"collect", [&] { t.Collect(0, steps(1000)); }},
        {"collect nothing", [&] { t.Collect(0, Currency()); }},
        {"cancel", [&] { t.Cancel(t.S().GetGambleCount() - 1); }},
        {"purchase finished", [&] { t.Purchase(0, St::Purchased | St::Finished | St::FinalReportProduced); }},
        {"confirm", [&] { t.Confirm(0); }},
        {"remove a player", [&] { t.RemoveMember(0, true); }},
        {"remove", [&] { t.RemoveMember(t.S().GetMemberCount() - 1, true); }},
        {"withdraw all that can go", [&] { t.CreditWithdraw(random, true, true); }},
    };
    for (const Op& op : ops) {
        // Each step is checked before the next one runs, and the step's name labels any failure.
        op.run();
        t.Check(op.name);
        // An ASSERT inside Check returns only from Check, so the test looks for the fatal failure
        // itself and stops.
        if (HasFatalFailure()) return;
    }
    // Both sides of the ledger must have moved.
    EXPECT_GT(t.In().Val, 0);
    EXPECT_GT(t.Out().Val, 0);
}

// Long random runs: thousands of operations per digits setting.
TEST_P(ConservationTest, LongRandomRunsKeepTheBooksBalanced) {
    const int digits = GetParam();
    TLedgeredSyndicate t(digits, folder);
    // The seed depends on the digits, so each instantiation runs a different but repeatable
    // sequence.
    std::mt19937 random(1000 + static_cast<unsigned>(digits));
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto member = [&] { return pick(t.S().GetMemberCount()); };
    const auto gamble = [&] { return pick(t.S().GetGambleCount()); };
    const auto flag = [&random] { return (random() & 1) != 0; };
    // Four members with up to 5000 steps of credit give the early operations someone to act on.
    for (int i = 0; i < 4; ++i) t.NewMember(t.Steps(random, 5000));

    constexpr int kSteps = 4000;
    for (int step = 0; step < kSteps; ++step) {
        const int choice = pick(20);
        std::string name;
        // The counts are read before the switch so that pick is never called with zero, where
        // uniform_int_distribution(0, -1) would be invalid.
        const bool members = t.S().GetMemberCount() > 0;
        const bool gambles = t.S().GetGambleCount() > 0;
        switch (choice) {
            case 0: name = "new member"; t.NewMember(t.Steps(random, 3000)); break;
            case 1: if (members) { name = "edit"; t.EditMember(member(), t.Steps(random, 3000)); } break;
            case 2: if (members) { name = "suspend"; bool c; t.S().SuspendMember(member(), c); } break;
            case 3: if (members) { name = "reinstate"; bool c; t.S().ReinstateMember(member(), c); } break;
            case 4:
                if (members) {
                    // Leavers who no longer play first, as the main window offers them.
                    std::vector<int> leavers;
                    t.S().GetRemovableLeavers(leavers);
                    name = "remove";
                    // Three picks in four confirm the removal, and the rest cancel it.
                    t.RemoveMember(leavers.empty() ? member() : leavers[pick(static_cast<int>(leavers.size()))],
                                   pick(4) != 0);
                }
                break;
            case 5: if (members) { name = "member credit"; t.MemberCredit(member(), t.Steps(random, 500)); } break;
            case 6: name = "subs"; t.PaySubs(t.Steps(random, 300)); break;
            case 7: name = "credit add"; t.CreditAdd(t.Steps(random, 997), flag(), flag(), flag()); break;
            case 8: name = "withdraw"; t.CreditWithdraw(random, flag(), flag()); break;
            case 9: name = "play"; t.Play(random, flag() ? "Test.dll" : "Other.dll"); break;
            case 11: if (gambles) { name = "purchase"; t.Purchase(gamble(), St::Purchased | (flag() ? St::HasWinnings : 0)); } break;
            // Cases 10 and 12 both finish a gamble, so finishing is twice as likely as a plain
            // purchase, and cases 18 and 19 fall to the default.
            case 10: case 12: if (gambles) { name = "finish"; t.Purchase(gamble(), St::Purchased | St::Finished | (flag() ? St::FinalReportProduced : 0)); } break;
            case 13: case 14: if (gambles) { name = "collect"; t.Collect(gamble(), t.Steps(random, 2000)); } break;
            case 15: if (gambles) { name = "cancel"; t.Cancel(gamble()); } break;
            // Confirm also takes two of the twenty choices.
            case 16: case 17: if (gambles) { name = "confirm"; t.Confirm(gamble()); } break;
            default: name = "credit add all"; t.CreditAdd(t.Steps(random, 50), true, true, true); break;
        }
        // The step's name and index label any failure.
        t.Check(name + " at step " + std::to_string(step));
        if (HasFatalFailure()) return;
    }
    // The run reached every operation many times.
    for (const char* operation : {"new member", "edit", "remove", "flag leaving", "member credit", "subs",
                                  "credit add", "withdraw", "play", "purchase", "collect", "cancel", "confirm"})
        EXPECT_GE(t.Count(operation), 20) << operation;
}

// Runs both tests for 0 to 3 currency digits, named Digits0 to Digits3.
INSTANTIATE_TEST_SUITE_P(Digits, ConservationTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Digits" + std::to_string(info.param);
                         });

}  // namespace
