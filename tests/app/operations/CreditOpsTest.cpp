// The credit operations of the syndicate with their dialogs answered on the
// real widgets: crediting a selection of members, subscriptions, sharing a
// credit between groups and withdrawing from them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/CreditAddUnit.h"
#include "app/CreditWithdrawUnit.h"
#include "app/MemberCreditUnit.h"
#include "app/SynSubsAmountUnit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/OpsTestSupport.h"

using vorn::TSyndicate;
using vorntest::Cents;
using vorntest::Pound;
using vorntest::TDialogScript;
using vorntest::THistoryMark;
using vorntest::TStatus;
using Events = std::vector<std::string>;

namespace {

// Each test starts from a fresh syndicate and queues its dialog answers with Then before calling
// the operation, because the operation opens its own dialogs and the script answers them in queue
// order on the real widgets.
class CreditOpsTest : public ::testing::Test {
protected:
    std::unique_ptr<TSyndicate> s = vorntest::NewSyndicate();
    TDialogScript dialogs;

    // Fails the test when the script recorded a problem or an answer was left unused, so an
    // operation that shows fewer dialogs than were queued does not pass unnoticed.
    void TearDown() override {
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join("; ").toStdString();
        EXPECT_EQ(dialogs.Remaining(), 0);
    }
    // Looks a member up by number, not by index; the tests rely on the first member added to a new
    // syndicate getting number 100 and the ones after it 101, 102 and so on.
    Currency CreditOf(int32_t number) const { return vorntest::MemberNumbered(*s, number).GetCredit(); }

    // The credit-add dialog answered with an amount and the groups.
    void AnswerCreditAdd(const char* amount, bool active, bool suspended, bool leaving) {
        // ASSERT_TRUE inside the lambda returns only from the lambda, so when OK is disabled the
        // click is skipped and the failure is still recorded against the test.
        dialogs.Then<TCreditAddForm>([=](TCreditAddForm& d) {
            d.CreditEdit->setText(amount);
            d.ActiveCheckBox->setChecked(active);
            d.SuspendedCheckBox->setChecked(suspended);
            d.LeavingCheckBox->setChecked(leaving);
            ASSERT_TRUE(d.OkButton->isEnabled());
            d.OkButton->click();
        });
    }
    void AnswerWithdraw(const char* amount, bool active, bool suspended) {
        // Same pattern for the withdrawal form; the amount must stay within the maximum the dialog
        // allows, or OK stays disabled and the answer fails.
        dialogs.Then<TCreditWithdrawForm>([=](TCreditWithdrawForm& d) {
            d.ActiveCheckBox->setChecked(active);
            d.SuspendedCheckBox->setChecked(suspended);
            d.CreditEdit->setText(amount);
            ASSERT_TRUE(d.OkButton->isEnabled());
            d.OkButton->click();
        });
    }
};

// ---- crediting a selection ----

TEST_F(CreditOpsTest, OkToAllCreditsTheRestOfTheSelectionWithoutAsking) {
    // Five members with 1.00 of credit each, numbered 100 to 104.
    for (int i = 0; i < 5; ++i) vorntest::AddMember(*s, Cents(100));
    TMemberCreditForm dialog(true);
    // Only one answer is queued: after OK to All the other four calls reuse the 3.00 without a
    // dialog, which Shown() equal to 1 confirms.
    dialogs.Then<TMemberCreditForm>([](TMemberCreditForm& d) {
        // The title names the member being credited, here the first one.
        EXPECT_EQ(d.windowTitle(), "Credit F100 S100...");
        d.CreditEdit->setText("3");
        d.OkToAllButton->click();
    });
    // Events returns only the history lines added after the mark is made.
    THistoryMark mark(*s);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(s->MemberCredit(i, &dialog));
    EXPECT_EQ(dialogs.Shown(), 1);
    Events expected;
    for (int n = 100; n < 105; ++n) {
        // The 1.00 already held plus the 3.00 credited gives 4.00.
        EXPECT_EQ(CreditOf(n), Cents(400));
        expected.push_back("(" + std::to_string(n) + ") F" + std::to_string(n) + " S" + std::to_string(n) +
                           ", Credited " + Pound("3.00"));
    }
    EXPECT_EQ(mark.Events(), expected);
}

// Answers go to indices 0 to 3 in turn: 2.00 for member 100, Cancel for 101, 1.50 for 102 and
// Cancel All at 103; each call returns whether that member was credited.
TEST_F(CreditOpsTest, CancelSkipsOneMemberAndCancelAllTheRest) {
    for (int i = 0; i < 5; ++i) vorntest::AddMember(*s, Cents(100));
    TMemberCreditForm dialog(true);
    dialogs.Then<TMemberCreditForm>([](TMemberCreditForm& d) {
                d.CreditEdit->setText("2");
                d.OkButton->click();
            })
        .Then<TMemberCreditForm>([](TMemberCreditForm& d) { d.CancelButton->click(); })
        .Then<TMemberCreditForm>([](TMemberCreditForm& d) {
            // The title shows that Cancel moved on to the next member instead of ending the run.
            EXPECT_EQ(d.windowTitle(), "Credit F102 S102...");
            d.CreditEdit->setText("1.5");
            d.OkButton->click();
        })
        .Then<TMemberCreditForm>([](TMemberCreditForm& d) { d.CancelToAllButton->click(); });
    EXPECT_TRUE(s->MemberCredit(0, &dialog));
    EXPECT_FALSE(s->MemberCredit(1, &dialog));
    EXPECT_TRUE(s->MemberCredit(2, &dialog));
    EXPECT_FALSE(s->MemberCredit(3, &dialog));
    // A caller that goes on after Cancel All credits nobody more.
    EXPECT_FALSE(s->MemberCredit(4, &dialog));
    // 1.00 plus 2.00 gives 3.00 for member 100 and 1.00 plus 1.50 gives 2.50 for 102; the skipped
    // and cancelled members keep 1.00.
    EXPECT_EQ(CreditOf(100), Cents(300));
    EXPECT_EQ(CreditOf(101), Cents(100));
    EXPECT_EQ(CreditOf(102), Cents(250));
    EXPECT_EQ(CreditOf(103), Cents(100));
    EXPECT_EQ(CreditOf(104), Cents(100));
    // An index past the five members also returns false and, like index 4, opens no dialog, so
    // four dialogs were shown in all.
    EXPECT_FALSE(s->MemberCredit(5, &dialog));
    EXPECT_EQ(dialogs.Shown(), 4);
}

// ---- subscriptions ----

TEST_F(CreditOpsTest, SubscriptionsCreditEveryActiveMemberTheWholeAmount) {
    // Two active members, one suspended and one with both status flags.
    const int32_t a = vorntest::AddMember(*s, Cents(100));
    const int32_t b = vorntest::AddMember(*s, Cents(100));
    const int32_t c = vorntest::AddMember(*s, Cents(100), TStatus::Suspended);
    const int32_t d = vorntest::AddMember(*s, Cents(100), TStatus::Both);
    dialogs.Then<TSubsPaymentForm>([](TSubsPaymentForm& f) {
        f.CreditEdit->setText("2.50");
        f.OkButton->click();
    });
    THistoryMark mark(*s);
    EXPECT_TRUE(s->PaySubs());
    // Each active member gets the whole 2.50, not a share of it: 1.00 becomes 3.50, while the
    // other two keep 1.00.
    EXPECT_EQ(CreditOf(a), Cents(350));
    EXPECT_EQ(CreditOf(b), Cents(350));
    EXPECT_EQ(CreditOf(c), Cents(100));
    EXPECT_EQ(CreditOf(d), Cents(100));
    // One history line covers the whole payment rather than one per member.
    EXPECT_EQ(mark.Events(), (Events{"Active members payed subs of " + Pound("2.50") + "."}));

    // A typed amount followed by Cancel changes no credit and PaySubs returns false.
    dialogs.Then<TSubsPaymentForm>([](TSubsPaymentForm& f) {
        f.CreditEdit->setText("9");
        f.CancelButton->click();
    });
    EXPECT_FALSE(s->PaySubs());
    EXPECT_EQ(CreditOf(a), Cents(350));
}

// With no active member PaySubs returns false before opening any dialog, so nothing is queued and
// TearDown still passes.
TEST_F(CreditOpsTest, SubscriptionsWithoutActiveMembersShowNothing) {
    vorntest::AddMember(*s, Cents(100), TStatus::Suspended);
    THistoryMark mark(*s);
    EXPECT_FALSE(s->PaySubs());
    EXPECT_EQ(dialogs.Shown(), 0);
    EXPECT_TRUE(mark.Events().empty());
}

// ---- sharing a credit ----

TEST_F(CreditOpsTest, ACreditJoinsTheCashSumAndIsSharedEqually) {
    // Each case gives the amount typed, the cash sum before, the share each member gets, the cash
    // sum after, and the pool named in history.
    struct Case {
        const char* amount;
        int64_t cashSum;
        int64_t each;
        int64_t cashAfter;
        const char* pool;
    };
    // 10.00 plus a 0.02 cash sum is 1002 cents, 334 each for three with none left; 0.02 alone
    // gives 0 each and all 2 cents stay; 10 gives 333 each and 1 cent stays.
    const Case cases[] = {{"10.00", 2, 334, 0, "10.02"}, {"0.02", 0, 0, 2, "0.02"}, {"10", 0, 333, 1, "10.00"}};
    for (const Case& c : cases) {
        // A new syndicate per case, so numbering restarts at 100 and no cash sum carries over.
        s = vorntest::NewSyndicate();
        for (int i = 0; i < 3; ++i) vorntest::AddMember(*s, Cents(100));
        // Suspended and outside the chosen group, so it must keep its 1.00 and not count as a
        // sharer.
        const int32_t other = vorntest::AddMember(*s, Cents(100), TStatus::Suspended);
        vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(c.cashSum));
        AnswerCreditAdd(c.amount, true, false, false);
        THistoryMark mark(*s);
        EXPECT_TRUE(s->CreditAdd());
        for (int n = 100; n < 103; ++n) EXPECT_EQ(CreditOf(n), Cents(100 + c.each)) << c.amount;
        EXPECT_EQ(CreditOf(other), Cents(100));
        EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(c.cashAfter));
        EXPECT_EQ(mark.Events(), (Events{"Credit of " + Pound(c.pool) + " shared between, Active members."}));
    }
}

TEST_F(CreditOpsTest, TheChosenGroupsDecideWhoShares) {
    const int32_t a = vorntest::AddMember(*s, Cents(0));
    const int32_t su = vorntest::AddMember(*s, Cents(0), TStatus::Suspended);
    const int32_t le = vorntest::AddMember(*s, Cents(0), TStatus::Leaving);
    const int32_t both = vorntest::AddMember(*s, Cents(0), TStatus::Both);
    // Each case gives the groups ticked, the expected credit of each member, the cash sum after,
    // and the group list the history line names.
    struct Case {
        bool active, suspended, leaving;
        int64_t a, su, le, both, cash;
        const char* groups;
    };
    // 12.00 shared: all three groups take every member; the member with both
    // flags is one recipient, counted once wherever it belongs.
    const Case cases[] = {
        {true, true, true, 300, 300, 300, 300, 0, ", Active members, Suspended members, Leaving members"},
        {false, true, true, 0, 400, 400, 400, 0, ", Suspended members, Leaving members"},
        {false, true, false, 0, 600, 0, 600, 0, ", Suspended members"},
        {true, false, true, 400, 0, 400, 400, 0, ", Active members, Leaving members"},
    };
    // Four sharers take 300 each; suspended with leaving takes su, le and both at 400; suspended
    // alone takes su and both at 600; active with leaving takes a, le and both at 400.
    for (const Case& c : cases) {
        // The syndicate is reused across cases, so credits and the cash sum are reset to zero each
        // time while member numbers stay fixed.
        for (auto& m : vorn::TSyndicateTestAccess::Members(*s)) m.SetCredit(Currency());
        vorn::TSyndicateTestAccess::SetCashSum(*s, Currency());
        AnswerCreditAdd("12", c.active, c.suspended, c.leaving);
        THistoryMark mark(*s);
        ASSERT_TRUE(s->CreditAdd());
        EXPECT_EQ(CreditOf(a), Cents(c.a)) << c.groups;
        EXPECT_EQ(CreditOf(su), Cents(c.su)) << c.groups;
        EXPECT_EQ(CreditOf(le), Cents(c.le)) << c.groups;
        EXPECT_EQ(CreditOf(both), Cents(c.both)) << c.groups;
        EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(c.cash)) << c.groups;
        EXPECT_EQ(mark.Events(), (Events{"Credit of " + Pound("12.00") + " shared between" + c.groups + "."}));
    }
}

// One suspended member with 1.00 and a cash sum of 0.05.
TEST_F(CreditOpsTest, ACancelledOrEmptyShareChangesNothing) {
    vorntest::AddMember(*s, Cents(100), TStatus::Suspended);
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(5));
    dialogs.Then<TCreditAddForm>([](TCreditAddForm& d) {
        d.CreditEdit->setText("5");
        d.CancelButton->click();
    });
    // No leaving member: a group without members shares nothing.
    dialogs.Then<TCreditAddForm>([](TCreditAddForm& d) {
        d.CreditEdit->setText("5");
        d.LeavingCheckBox->setChecked(true);
        // done(1) accepts the dialog whether OK is enabled or not, so the operation itself must
        // find that nobody shares.
        d.done(1);
    });
    THistoryMark mark(*s);
    EXPECT_FALSE(s->CreditAdd());
    EXPECT_FALSE(s->CreditAdd());
    // Kitty stays at 105 cents, the member's 100 plus the 5 of cash sum, so neither call moved
    // money, and no history line was written.
    EXPECT_EQ(vorntest::Kitty(*s), Cents(105));
    EXPECT_TRUE(mark.Events().empty());
}

// ---- withdrawing ----

TEST_F(CreditOpsTest, AWithdrawalIsChargedInEqualSharesWithTheCashSum) {
    // Each case gives the cash sum before, the amount taken from each of the three members, the
    // cash sum after, and the per-member amount in history.
    struct Case {
        int64_t cashSum;
        int64_t each;
        int64_t cashAfter;
        const char* perMember;
    };
    // Each pays the ceiling of (1000 minus cash sum) over 3 and the surplus joins the cash sum:
    // with 0 that is 334 each and 2 left; with 1, 333 each and 0 left; with 2, 999 taken for 998
    // and 1 left.
    const Case cases[] = {{0, 334, 2, "3.34"}, {1, 333, 0, "3.33"}, {2, 333, 1, "3.33"}};
    for (const Case& c : cases) {
        s = vorntest::NewSyndicate();
        // Credits of 4.00, 5.00 and 9.00, numbered 100 to 102; each pays the same share whatever
        // it holds.
        for (int64_t credit : {400, 500, 900}) vorntest::AddMember(*s, Cents(credit));
        vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(c.cashSum));
        AnswerWithdraw("10.00", true, false);
        THistoryMark mark(*s);
        ASSERT_TRUE(s->CreditWithdraw());
        EXPECT_EQ(CreditOf(100), Cents(400 - c.each));
        EXPECT_EQ(CreditOf(102), Cents(900 - c.each));
        EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(c.cashAfter));
        EXPECT_EQ(mark.Events(), (Events{"Withdrawal of " + Pound("10.00") +
                                         " shared between, Active members. (Amount withdrawn from each member: " +
                                         Pound(c.perMember) + ")"}));
    }
}

TEST_F(CreditOpsTest, NoMoreThanTheSmallestCreditTimesThePayersPlusTheCashSum) {
    vorntest::AddMember(*s, Cents(900));
    vorntest::AddMember(*s, Cents(100), TStatus::Suspended);
    vorntest::AddMember(*s, Cents(400));
    vorntest::AddMember(*s, Cents(500));
    dialogs.Then<TCreditWithdrawForm>([](TCreditWithdrawForm& d) {
        // The smallest active credit, wherever suspended members stand.
        EXPECT_EQ(d.ActiveCount, 3);
        EXPECT_EQ(d.LowestActiveCredit, Cents(400));
        EXPECT_EQ(d.SuspendedCount, 1);
        EXPECT_EQ(d.LowestSuspendedCredit, Cents(100));
        // 12.00 is exactly the limit: the lowest active credit of 4.00 times three payers plus a
        // cash sum of 0, so member 102 ends at 0.
        d.CreditEdit->setText("12.00");
        d.OkButton->click();
    });
    ASSERT_TRUE(s->CreditWithdraw());
    EXPECT_EQ(CreditOf(102), Cents(0));
    EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(0));

    // The model checks the limit itself, whatever the dialog let through.
    for (int n : {100, 102, 103}) vorn::TSyndicateTestAccess::Members(*s)[vorntest::IndexOf(*s, n)].SetCredit(Cents(400));
    dialogs.Then<TCreditWithdrawForm>([](TCreditWithdrawForm& d) {
        d.CreditEdit->setText("12.01");
        EXPECT_FALSE(d.OkButton->isEnabled());
        // Raising Maximum lets GetAmount return the typed 12.01, and done(1) then accepts the
        // dialog even though OK is disabled.
        d.Maximum = Cents(100000);
        ASSERT_EQ(d.GetAmount(), Cents(1201));
        d.done(1);
    });
    THistoryMark mark(*s);
    EXPECT_FALSE(s->CreditWithdraw());
    // 1300 is the three 4.00 credits plus the suspended member's 1.00, all unchanged.
    EXPECT_EQ(vorntest::Kitty(*s), Cents(1300));
    EXPECT_TRUE(mark.Events().empty());
}

TEST_F(CreditOpsTest, ALargeCashSumBearsWhatNoMemberCanPay) {
    // With a cash sum of 0.30 the maximum offered is 12.30: the members pay
    // their 4.00 each and the cash sum the rest; no credit goes below zero.
    for (int i = 0; i < 3; ++i) vorntest::AddMember(*s, Cents(400));
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(30));
    AnswerWithdraw("12.30", true, false);
    THistoryMark mark(*s);
    ASSERT_TRUE(s->CreditWithdraw());
    for (int n = 100; n < 103; ++n) EXPECT_EQ(CreditOf(n), Cents(0));
    EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(0));
    // The history gives 4.00, what each member actually paid, not the 4.10 an even split of 12.30
    // would give.
    EXPECT_EQ(mark.Events(), (Events{"Withdrawal of " + Pound("12.30") +
                                     " shared between, Active members. (Amount withdrawn from each member: " +
                                     Pound("4.00") + ")"}));
}

// Four members at 5.00 each: active, suspended, both flags, and leaving.
TEST_F(CreditOpsTest, WithdrawalGroupsCountEveryMemberTheWalkCharges) {
    const int32_t a = vorntest::AddMember(*s, Cents(500));
    const int32_t su = vorntest::AddMember(*s, Cents(500), TStatus::Suspended);
    const int32_t both = vorntest::AddMember(*s, Cents(500), TStatus::Both);
    const int32_t le = vorntest::AddMember(*s, Cents(500), TStatus::Leaving);
    // Suspended group only: the suspended member and the both member each pay 3.00 of the 6.00,
    // while the active and leaving members are untouched.
    AnswerWithdraw("6", false, true);
    ASSERT_TRUE(s->CreditWithdraw());
    EXPECT_EQ(CreditOf(a), Cents(500));
    EXPECT_EQ(CreditOf(su), Cents(200));
    EXPECT_EQ(CreditOf(both), Cents(200));
    EXPECT_EQ(CreditOf(le), Cents(500));
    EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(0));
    // Active plus suspended makes three payers at 1.00 each, with the both member counted once.
    AnswerWithdraw("3", true, true);
    ASSERT_TRUE(s->CreditWithdraw());
    EXPECT_EQ(CreditOf(a), Cents(400));
    EXPECT_EQ(CreditOf(su), Cents(100));
    EXPECT_EQ(CreditOf(both), Cents(100));
}

// One active member with 5.00 and a cash sum of 0.30.
TEST_F(CreditOpsTest, AWithdrawalWithoutPayersOrCancelledChangesNothing) {
    vorntest::AddMember(*s, Cents(500));
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(30));
    dialogs.Then<TCreditWithdrawForm>([](TCreditWithdrawForm& d) {
        // With its only group unticked there is nobody to charge; the dialog still enables OK for
        // 0.20, but CreditWithdraw returns false.
        d.ActiveCheckBox->setChecked(false);
        d.CreditEdit->setText("0.20");
        ASSERT_TRUE(d.OkButton->isEnabled());
        d.OkButton->click();
    });
    dialogs.Then<TCreditWithdrawForm>([](TCreditWithdrawForm& d) {
        d.CreditEdit->setText("1");
        d.CancelButton->click();
    });
    THistoryMark mark(*s);
    EXPECT_FALSE(s->CreditWithdraw());
    EXPECT_FALSE(s->CreditWithdraw());
    // 530 is the 5.00 credit plus the 0.30 cash sum, untouched by either call.
    EXPECT_EQ(vorntest::Kitty(*s), Cents(530));
    EXPECT_TRUE(mark.Events().empty());
}

}  // namespace
