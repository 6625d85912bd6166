// The member operations of the syndicate, with their dialogs answered on the
// real widgets: adding, editing, suspending, reinstating and removing
// members, the leaving flow and the cash sum shared when a member leaves.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "app/MemberAddUnit.h"
#include "app/MemberEditUnit.h"
#include "app/MemberRemoveUnit.h"
#include "app/MemberStringsFrame.h"
#include "app/SaveReport.h"
#include "platform/Printer.h"
#include "platform/Messages.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

using vorn::TMember;
using vorn::TSyndicate;
using vorntest::Cents;
using vorntest::Pound;
using vorntest::TDialogScript;
using vorntest::THistoryMark;
using vorntest::TStatus;
using Events = std::vector<std::string>;

namespace {

// Gives write access to a member found by number through the test access, so tests can set play
// count and flags without going through the syndicate's member operations.
TMember& Raw(TSyndicate& s, int32_t number) {
    return vorn::TSyndicateTestAccess::Members(s)[static_cast<size_t>(vorntest::IndexOf(s, number))];
}

// Each test gets a fresh syndicate, a recorder for message boxes and a script of dialog steps;
// TearDown fails the test if the script reported problems or if any scripted step was never used.
class MemberOpsTest : public ::testing::Test {
protected:
    std::unique_ptr<TSyndicate> s = vorntest::NewSyndicate();
    ScriptedMessages messages;
    TDialogScript dialogs;

    void TearDown() override {
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join("; ").toStdString();
        EXPECT_EQ(dialogs.Remaining(), 0);
    }
};

// ---- new members ----

TEST_F(MemberOpsTest, NewMembersGetConsecutiveNumbersAndApplyAsksForAnother) {
    TMemberAddForm dialog;
    dialogs
        .Then<TMemberAddForm>([](TMemberAddForm& d) {
            // A new syndicate numbers its first member 100, and the title shows the number the
            // member is about to get.
            EXPECT_EQ(d.windowTitle(), "New Member: 100");
            d.MemberStrFrame->NameEdit->setText("Ann");
            d.MemberStrFrame->SurnameEdit->setText("Lee");
            d.MemberStrFrame->CreditEdit->setText("5");
            d.ApplyButton->click();
        })
        .Then<TMemberAddForm>([](TMemberAddForm& d) {
            EXPECT_EQ(d.windowTitle(), "New Member: 101");
            // After Apply the dialog comes back for the next number with the name field emptied.
            EXPECT_EQ(d.MemberStrFrame->NameEdit->text(), "");
            d.MemberStrFrame->NameEdit->setText("Bob");
            d.MemberStrFrame->SurnameEdit->setText("Ray");
            d.OKButton->click();
        })
        .Then<TMemberAddForm>([](TMemberAddForm& d) { d.CancelButton->click(); });
    THistoryMark mark(*s);
    // One dialog object serves all three calls, and NewMember's result follows the button pressed:
    // 4 after Apply, 1 after OK and 2 after Cancel.
    EXPECT_EQ(s->NewMember(&dialog), 4);
    EXPECT_EQ(s->NewMember(&dialog), 1);
    EXPECT_EQ(s->NewMember(&dialog), 2);

    ASSERT_EQ(s->GetMemberCount(), 2);
    const TMember& ann = vorntest::MemberNumbered(*s, 100);
    EXPECT_EQ(ann.GetFullName(), "Ann Lee");
    EXPECT_EQ(ann.GetCredit(), Cents(500));
    EXPECT_TRUE(ann.IsActive());
    EXPECT_EQ(ann.GetPlayCount(), 0);
    // The credit typed for Ann stays in the dialog for Bob.
    EXPECT_EQ(vorntest::MemberNumbered(*s, 101).GetCredit(), Cents(500));
    EXPECT_EQ(mark.Events(), (Events{"Member 'Ann Lee'(100), joined the syndicate. Initial Credit of " + Pound("5.00"),
                                     "Member 'Bob Ray'(101), joined the syndicate. Initial Credit of " + Pound("5.00")}));
    // Cancel on the third showing took no number, so the next number is still 102.
    EXPECT_EQ(s->GetNextMemberNumber(), 102);
}

TEST_F(MemberOpsTest, ARemovedMembersNumberIsNeverGivenAgain) {
    const int32_t first = vorntest::AddMember(*s, Cents(0));
    vorntest::AddMember(*s, Cents(0));
    bool flagged = false;
    dialogs.Then<TRemoveMemberForm>([](TRemoveMemberForm& d) { d.OKButton->click(); });
    // Members 100 and 101 exist; 101 is removed through the leaving dialog, and RemoveMember
    // returns true because the member is really gone.
    ASSERT_TRUE(s->RemoveMember(vorntest::IndexOf(*s, 101), flagged));
    TMemberAddForm dialog;
    dialogs.Then<TMemberAddForm>([](TMemberAddForm& d) {
        EXPECT_EQ(d.windowTitle(), "New Member: 102");
        d.MemberStrFrame->NameEdit->setText("Cy");
        d.MemberStrFrame->SurnameEdit->setText("Doe");
        d.OKButton->click();
    });
    EXPECT_EQ(s->NewMember(&dialog), 1);
    EXPECT_EQ(vorntest::IndexOf(*s, 101), -1);
    EXPECT_GE(vorntest::IndexOf(*s, 102), 0);
    EXPECT_GE(vorntest::IndexOf(*s, first), 0);
}

// ---- editing ----

TEST_F(MemberOpsTest, EditingWritesTheCreditChangeAndAlwaysTheDetailsLine) {
    struct Case {
        const char* typed;
        Events events;
    };
    // Each case starts from a credit of 10.00: typing 7.50 gives a 2.50 withdrawal line, 15 gives
    // a 5.00 addition line, and 10 gives no credit line, while the details line is written in all
    // three.
    const Case cases[] = {
        {"7.50", {Pound("2.50") + " was withdrawn from (100) F100 S100's credit.", "(100) F100 S100's details altered."}},
        {"15", {Pound("5.00") + " was added to (100) F100 S100's credit.", "(100) F100 S100's details altered."}},
        {"10", {"(100) F100 S100's details altered."}},
    };
    for (const Case& c : cases) {
        // A fresh syndicate for each case keeps the member at number 100 with a credit of 10.00.
        s = vorntest::NewSyndicate();
        vorntest::AddMember(*s, Cents(1000));
        const std::string typed = c.typed;
        dialogs.Then<TMemberEditForm>([typed](TMemberEditForm& d) {
            EXPECT_EQ(d.windowTitle(), "Edit Member: 100");
            d.MemberStrFrame->CreditEdit->setText(QString::fromStdString(typed));
            d.MemberStrFrame->TownEdit->setText("Leeds");
            d.ApplyButton->click();
        });
        THistoryMark mark(*s);
        EXPECT_TRUE(s->EditMember(0)) << c.typed;
        EXPECT_EQ(mark.Events(), c.events) << c.typed;
        EXPECT_EQ(s->GetMember(0).GetTown(), "Leeds");
        EXPECT_TRUE(s->IsModified());
    }
}

// Name and credit change in the same edit, and both lines already use the new name; going from
// 10.00 to 12 is the 2.00 added.
TEST_F(MemberOpsTest, EditingTheNameNamesTheMemberAsItIsNow) {
    vorntest::AddMember(*s, Cents(1000));
    dialogs.Then<TMemberEditForm>([](TMemberEditForm& d) {
        d.MemberStrFrame->NameEdit->setText("Ann");
        d.MemberStrFrame->SurnameEdit->setText("Lee");
        d.MemberStrFrame->CreditEdit->setText("12");
        d.ApplyButton->click();
    });
    THistoryMark mark(*s);
    ASSERT_TRUE(s->EditMember(0));
    EXPECT_EQ(mark.Events(), (Events{Pound("2.00") + " was added to (100) Ann Lee's credit.",
                                     "(100) Ann Lee's details altered."}));
}

TEST_F(MemberOpsTest, CancellingTheEditOrABadIndexChangesNothing) {
    vorntest::AddMember(*s, Cents(1000));
    dialogs.Then<TMemberEditForm>([](TMemberEditForm& d) {
        d.MemberStrFrame->CreditEdit->setText("1");
        d.CancelButton->click();
    });
    THistoryMark mark(*s);
    // With only one member, indexes 1 and -1 are out of range, so these calls return false and
    // open no dialog, which is why only one showing is counted.
    EXPECT_FALSE(s->EditMember(0));
    EXPECT_FALSE(s->EditMember(1));
    EXPECT_FALSE(s->EditMember(-1));
    EXPECT_EQ(s->GetMember(0).GetCredit(), Cents(1000));
    EXPECT_TRUE(mark.Events().empty());
    EXPECT_EQ(dialogs.Shown(), 1);
}

// ---- suspending and reinstating ----

TEST_F(MemberOpsTest, SuspendAndReinstateChangeOnlyWhatNeedsChanging) {
    // Numbers 100, 101 and 102 are active, suspended and leaving, in that order.
    const int32_t active = vorntest::AddMember(*s, Cents(0));
    const int32_t suspended = vorntest::AddMember(*s, Cents(0), TStatus::Suspended);
    const int32_t leaving = vorntest::AddMember(*s, Cents(0), TStatus::Leaving);
    THistoryMark mark(*s);
    // changed starts true, so a false afterwards shows that a call which changes nothing writes
    // false itself.
    bool changed = true;

    s->SuspendMember(vorntest::IndexOf(*s, suspended), changed);
    EXPECT_FALSE(changed);
    s->ReinstateMember(vorntest::IndexOf(*s, active), changed);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(mark.Events().empty());

    s->SuspendMember(vorntest::IndexOf(*s, active), changed);
    EXPECT_TRUE(changed);
    // Suspending a leaving member replaces the leaving flag with the suspended one.
    s->SuspendMember(vorntest::IndexOf(*s, leaving), changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(vorntest::MemberNumbered(*s, leaving).IsSuspended());
    EXPECT_FALSE(vorntest::MemberNumbered(*s, leaving).IsLeaving());
    s->ReinstateMember(vorntest::IndexOf(*s, suspended), changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(vorntest::MemberNumbered(*s, suspended).IsActive());
    EXPECT_EQ(mark.Events(), (Events{"Member : (100) F100 S100, was suspended", "Member : (102) F102 S102, was suspended",
                                     "Member : (101) F101 S101, was re-instated as an active member."}));

    changed = true;
    // Index 3 is one past the three members and -1 is before them; both calls leave changed false.
    s->SuspendMember(3, changed);
    EXPECT_FALSE(changed);
    changed = true;
    s->ReinstateMember(-1, changed);
    EXPECT_FALSE(changed);
}

TEST_F(MemberOpsTest, AMemberWithGamblesInPlayMayBeSuspendedAndKeepsItsPlayCount) {
    const int32_t n = vorntest::AddMember(*s, Cents(0));
    // The play count is raised straight on the member, and suspension still goes ahead with the
    // count kept at 1.
    Raw(*s, n).IncPlayCount();
    bool changed = false;
    s->SuspendMember(0, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(s->GetMember(0).GetPlayCount(), 1);
}

// ---- removing ----

const char* kStillPlaying =
    " is still involved in active gambles. He/She shall be flagged as 'is leaving'. You may remove the members' "
    "current credit by editing the members' details. The member may be removed when the gamble count is zero.";

// This member has a play count, so the information box decides instead of the leaving dialog, and
// RemoveMember returns false in every branch because nobody is removed.
TEST_F(MemberOpsTest, AMemberStillPlayingIsFlaggedAsLeavingOnOkOnly) {
    const int32_t n = vorntest::AddMember(*s, Cents(800));
    Raw(*s, n).IncPlayCount();
    Raw(*s, n).SetSuspended(true);
    THistoryMark mark(*s);
    bool flagged = true;

    // Cancel, and a box closed without an answer, change nothing.
    for (int answer : {mrCancel, mrNone}) {
        messages.Answer(answer);
        EXPECT_FALSE(s->RemoveMember(0, flagged));
        EXPECT_FALSE(flagged);
        EXPECT_TRUE(s->GetMember(0).IsSuspended());
    }
    // OK sets leaving, clears suspended and keeps the member, writing one history line; flagged
    // reports that the flag was set.
    messages.Answer(mrOk);
    EXPECT_FALSE(s->RemoveMember(0, flagged));
    EXPECT_TRUE(flagged);
    EXPECT_TRUE(s->GetMember(0).IsLeaving());
    EXPECT_FALSE(s->GetMember(0).IsSuspended());
    EXPECT_EQ(s->GetMemberCount(), 1);
    EXPECT_EQ(mark.Events(), (Events{"Member : (100) F100 S100, was flagged as leaving"}));

    // Asked again, the message shows again and nothing more happens.
    messages.Answer(mrOk);
    EXPECT_FALSE(s->RemoveMember(0, flagged));
    // flagged stays false because the member was already leaving when asked.
    EXPECT_FALSE(flagged);
    EXPECT_EQ(mark.Events().size(), 1u);
    // There are four boxes in all, two cancelled or closed and two answered OK, each with the same
    // text, type and buttons and each with a beep.
    ASSERT_EQ(messages.shown.size(), 4u);
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.text, "F100 S100" + std::string(kStillPlaying));
        EXPECT_EQ(shown.type, mtInformation);
        EXPECT_EQ(shown.buttons, static_cast<unsigned>(mbOK | mbCancel));
    }
    EXPECT_EQ(messages.beeps, 4);
    EXPECT_EQ(dialogs.Shown(), 0);
}

TEST_F(MemberOpsTest, TheLeavingDialogDecidesTheRemoval) {
    // Without a play count, the member goes straight to the leaving dialog.
    vorntest::AddMember(*s, Cents(1200));
    vorntest::AddMember(*s, Cents(0));
    THistoryMark mark(*s);
    bool flagged = true;

    dialogs.Then<TRemoveMemberForm>([](TRemoveMemberForm& d) {
        EXPECT_EQ(d.MemberNameLabel->text(), "F100 S100");
        d.CancelButton->click();
    });
    EXPECT_FALSE(s->RemoveMember(0, flagged));
    EXPECT_FALSE(flagged);
    EXPECT_EQ(s->GetMemberCount(), 2);
    EXPECT_TRUE(mark.Events().empty());

    dialogs.Then<TRemoveMemberForm>([](TRemoveMemberForm& d) { d.OKButton->click(); });
    // OK removes member 100, so 101 moves to index 0, and the history line gives the 12.00 credit
    // as the share taken.
    EXPECT_TRUE(s->RemoveMember(0, flagged));
    EXPECT_EQ(s->GetMemberCount(), 1);
    EXPECT_EQ(s->GetMember(0).GetNumber(), 101);
    EXPECT_EQ(mark.Events(),
              (Events{"Member 100, F100 S100, left the syndicate taking his/her share of " + Pound("12.00") + "."}));
    EXPECT_TRUE(s->IsModified());
}

TEST_F(MemberOpsTest, DocumentRequestsProduceTheDocumentAndShowTheLeavingDialogAgain) {
    vorntest::TFacilities facilities(true, false);
    vorntest::TempDir out;
    // Printed jobs go to PDF files in the temporary directory, named by the job%n pattern, and the
    // job count is read first so that only this test's jobs are counted.
    Printer()->SetPdfOutput(AnsiString::FromUtf8(out.File("job%n.pdf")));
    const int jobsBefore = Printer()->JobCount();
    std::vector<std::string> saved;
    // The save dialog is answered in place: each request gets the next file, leaving0.txt,
    // leaving1.txt and so on, saved as plain text.
    vornsave::SetSaveDialogSeam([&](const vornsave::TSaveDialogRequest&, vornsave::TSaveDialogChoice& choice) {
        saved.push_back(out.File("leaving" + std::to_string(saved.size()) + ".txt"));
        choice.FileName = AnsiString::FromUtf8(saved.back());
        choice.FilterIndex = 1;  // plain text
        return true;
    });
    // The scope guard puts back the seam and the PDF output even when an assertion ends the test
    // early.
    const auto restore = qScopeGuard([] {
        vornsave::SetSaveDialogSeam({});
        Printer()->SetPdfOutput(AnsiString());
    });
    const int32_t number = vorntest::AddMember(*s, Cents(0));
    const AnsiString name = s->GetMember(0).GetFullName();
    int requests = 0;
    // The handler ticks the save box, counts the request and clicks the button passed as a pointer
    // to member; each such click brings the dialog back, so the four steps make four showings that
    // end in OK.
    auto request = [&requests](QPushButton* TRemoveMemberForm::*button) {
        return [&requests, button](TRemoveMemberForm& d) {
            d.SaveCheckBox->setChecked(true);
            ++requests;
            (d.*button)->click();
        };
    };
    dialogs.Then<TRemoveMemberForm>(request(&TRemoveMemberForm::ReportButton))
        .Then<TRemoveMemberForm>(request(&TRemoveMemberForm::LeaveFormButton))
        .Then<TRemoveMemberForm>(request(&TRemoveMemberForm::ReportButton))
        .Then<TRemoveMemberForm>([](TRemoveMemberForm& d) { d.OKButton->click(); });
    bool flagged = false;
    EXPECT_TRUE(s->RemoveMember(0, flagged));
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(dialogs.Shown(), 4);
    // The member is removed at the final OK after all four showings.
    EXPECT_EQ(s->GetMemberCount(), 0);
    // Two leaving reports saved, each recorded; the confirmation printed
    // without a history line.
    ASSERT_EQ(saved.size(), 2u);
    // The two saves come from the two Report clicks, and each saved file holds the member's full
    // name.
    for (const std::string& file : saved) {
        const auto bytes = vorntest::ReadFileBytes(file);
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(name.str()), std::string::npos) << file;
    }
    const AnsiString line = "Saved a report, for member '" + name + "' (" + UIntToStr(static_cast<uint32_t>(number)) +
                            ") leaving the syndicate.";
    int savedLines = 0;
    // Pos counts positions from 1, so a result above zero means the history line contains the
    // expected text.
    for (int i = 0; i < s->GetHistory().Count(); ++i)
        if (s->GetHistory()[i].Pos(line) > 0) ++savedLines;
    EXPECT_EQ(savedLines, 2);
    EXPECT_EQ(Printer()->JobCount() - jobsBefore, 1);
}

TEST_F(MemberOpsTest, TheLeavingDialogOffersMailToWhoHasAnAddress) {
    vorntest::TFacilities facilities(false, true);
    struct Case {
        std::vector<std::pair<TStatus, std::string>> others;
        std::string leaverEmail;
        TStatus leaverStatus;
        bool member;
        bool active;
    };
    // EmailMemberCheckBox is enabled exactly when the leaver has an address. EmailActiveCheckBox
    // is enabled only when some other active member has one, whatever the leaver's own address or
    // status, as the second and fourth cases show.
    const Case cases[] = {
        {{{TStatus::Active, "b@x"}}, "a@x", TStatus::Active, true, true},
        {{{TStatus::Active, ""}}, "a@x", TStatus::Active, true, false},
        {{{TStatus::Suspended, "b@x"}, {TStatus::Leaving, "c@x"}}, "", TStatus::Active, false, false},
        {{{TStatus::Active, "b@x"}}, "", TStatus::Leaving, false, true},
        {{}, "a@x", TStatus::Suspended, true, false},
    };
    for (const Case& c : cases) {
        s = vorntest::NewSyndicate();
        const int32_t leaver = vorntest::AddMember(*s, Cents(0), c.leaverStatus, c.leaverEmail);
        for (const auto& [status, email] : c.others) vorntest::AddMember(*s, Cents(0), status, email);
        // c is captured by reference; the handler runs inside RemoveMember in the same iteration,
        // while c is still alive.
        dialogs.Then<TRemoveMemberForm>([&c](TRemoveMemberForm& d) {
            EXPECT_EQ(d.EmailMemberCheckBox->isEnabled(), c.member);
            EXPECT_EQ(d.EmailActiveCheckBox->isEnabled(), c.active);
            d.CancelButton->click();
        });
        bool flagged = false;
        EXPECT_FALSE(s->RemoveMember(vorntest::IndexOf(*s, leaver), flagged));
    }
}

TEST_F(MemberOpsTest, TheCashSumIsSharedAmongTheRemainingActiveMembers) {
    struct Case {
        int64_t cashSum;
        std::vector<TStatus> remaining;
        int64_t each;
        int64_t cashAfter;
    };
    // Member 100 with 3.00 leaves while each remaining member holds 1.00. The cash sum, in cents,
    // is divided by the number of Active members and the remainder stays: 5 over 3 gives 1 each
    // with 2 left, 2 over 3 gives none, 7 over the one Active member gives all 7, and with no
    // Active member the 9 stays.
    const Case cases[] = {
        {5, {TStatus::Active, TStatus::Active, TStatus::Active}, 1, 2},
        {2, {TStatus::Active, TStatus::Active, TStatus::Active}, 0, 2},
        {7, {TStatus::Active, TStatus::Suspended, TStatus::Leaving, TStatus::Both}, 7, 0},
        {9, {TStatus::Suspended, TStatus::Leaving}, 0, 9},
        {9, {}, 0, 9},
    };
    for (const Case& c : cases) {
        s = vorntest::NewSyndicate();
        vorntest::AddMember(*s, Cents(300));
        std::vector<int32_t> numbers;
        for (TStatus status : c.remaining) numbers.push_back(vorntest::AddMember(*s, Cents(100), status));
        // The cash sum is set directly through the test access after the members are added.
        vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(c.cashSum));
        dialogs.Then<TRemoveMemberForm>([](TRemoveMemberForm& d) { d.OKButton->click(); });
        THistoryMark mark(*s);
        bool flagged = false;
        ASSERT_TRUE(s->RemoveMember(vorntest::IndexOf(*s, 100), flagged));
        EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(c.cashAfter)) << c.cashSum;
        for (size_t i = 0; i < numbers.size(); ++i) {
            const bool active = c.remaining[i] == TStatus::Active;
            // Only members added as Active gain the share; Suspended, Leaving and Both members
            // keep 1.00.
            EXPECT_EQ(vorntest::MemberNumbered(*s, numbers[i]).GetCredit(), Cents(100 + (active ? c.each : 0)));
        }
        // The sharing writes no line of its own.
        EXPECT_EQ(mark.Events().size(), 1u);
    }
}

TEST_F(MemberOpsTest, RemovableLeaversAreTheLeavingMembersWhoNoLongerPlay) {
    // a and e are leaving, d is Both, b is active, and c is made leaving while still playing; the
    // result lists a, d and e in member order, and c is left out because of its play count.
    const int32_t a = vorntest::AddMember(*s, Cents(0), TStatus::Leaving);
    const int32_t b = vorntest::AddMember(*s, Cents(0));
    const int32_t c = vorntest::AddMember(*s, Cents(0));
    const int32_t d = vorntest::AddMember(*s, Cents(0), TStatus::Both);
    Raw(*s, c).IncPlayCount();
    Raw(*s, c).SetLeaving(true);
    const int32_t e = vorntest::AddMember(*s, Cents(0), TStatus::Leaving);
    // The vector starts with 42, which is gone afterwards, so the call replaces its contents
    // rather than appending.
    std::vector<int> indexes{42};
    s->GetRemovableLeavers(indexes);
    EXPECT_EQ(indexes, (std::vector<int>{vorntest::IndexOf(*s, a), vorntest::IndexOf(*s, d), vorntest::IndexOf(*s, e)}));
    (void)b;
}

// ---- counts and queries ----

TEST_F(MemberOpsTest, CountsAndQueries) {
    // A new syndicate has no members, so none is active.
    EXPECT_FALSE(s->HasActiveMembers());
    vorntest::AddMember(*s, Cents(0));
    vorntest::AddMember(*s, Cents(0), TStatus::Suspended);
    vorntest::AddMember(*s, Cents(0), TStatus::Suspended);
    vorntest::AddMember(*s, Cents(0), TStatus::Both);
    // Both counts as suspended and as leaving but not as active: the three suspended are the two
    // Suspended members and the Both one.
    EXPECT_EQ(s->GetActiveCount(), 1);
    EXPECT_EQ(s->GetSuspendedCount(), 3);
    EXPECT_EQ(s->GetLeavingCount(), 1);
    EXPECT_TRUE(s->HasActiveMembers());
    EXPECT_TRUE(s->HasSuspendedMembers());
    EXPECT_TRUE(s->HasLeavingMembers());

    std::vector<TMember> copy = s->GetMembers();
    // FindMemberByNumber is static and searches the vector passed to it, returning a pointer into
    // that copy, or nullptr for an unknown number.
    TMember* found = TSyndicate::FindMemberByNumber(copy, 102);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &copy[static_cast<size_t>(vorntest::IndexOf(*s, 102))]);
    EXPECT_EQ(TSyndicate::FindMemberByNumber(copy, 999), nullptr);
}

TEST_F(MemberOpsTest, CreditActiveMembersLeavesTheOthersAndTheHistoryAlone) {
    const int32_t a = vorntest::AddMember(*s, Cents(100));
    const int32_t b = vorntest::AddMember(*s, Cents(100), TStatus::Suspended);
    const int32_t c = vorntest::AddMember(*s, Cents(100), TStatus::Leaving);
    THistoryMark mark(*s);
    // Only the active member gains the 0.25, and no history line is written.
    s->CreditActiveMembers(Cents(25));
    EXPECT_EQ(vorntest::MemberNumbered(*s, a).GetCredit(), Cents(125));
    EXPECT_EQ(vorntest::MemberNumbered(*s, b).GetCredit(), Cents(100));
    EXPECT_EQ(vorntest::MemberNumbered(*s, c).GetCredit(), Cents(100));
    EXPECT_TRUE(mark.Events().empty());
}

}  // namespace
