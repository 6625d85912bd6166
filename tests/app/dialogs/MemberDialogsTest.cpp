// The member dialogs on their real widgets: the details frame's tidying and
// checks, the edit and new-member dialogs' buttons and credit direction, and
// the leaving dialog's options.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/MemberAddUnit.h"
#include "app/MemberEditUnit.h"
#include "app/MemberRemoveUnit.h"
#include "app/MemberStringsFrame.h"
#include "model/Member.h"
#include "platform/Exception.h"
#include "platform/RichEdit.h"
#include "tests/support/DialogTestSupport.h"

using vorn::TMember;

namespace {

// Raw units are tenths of a hundredth, so one hundredth is 100 raw units: Money(125050) is
// FromRaw(12505000), that is 1,250.50.
Currency Money(int64_t hundredths) { return Currency::FromRaw(hundredths * 100); }

// A stored member numbered 12 with the given credit and email and fixed other details; the tests
// that must see a member left alone compare against these values, such as the address "1 High St".
TMember Member(Currency credit, const char* email = "") {
    return TMember(12, TDateTime(45000.0), "Ann", "Lee", credit, "0123", "", email, "1 High St", "Town", "County",
                   "AB1 2CD", "notes");
}

// Leaving a field for another control of the form.
void Leave(QWidget* field) {
    // A focus-out sent straight to the field runs its leaving handling without moving the real
    // focus, so the test does not depend on which widget would take it next.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Keys go through the field one by one, so per-keystroke filtering is exercised, unlike setText;
// nothing is cleared first, so the caller must start from the text it wants kept.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

class MemberAddFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset sets the number shown in the title; the form is shown, activated and its events
        // flushed so that setFocus and simulated keys reach a focused window.
        form.Reset(101);
        form.show();
        form.activateWindow();
        QApplication::processEvents();
    }
    TMemberStrFrame& frame() { return *form.MemberStrFrame; }
    TMemberAddForm form;
};

// The credit starts at 0 yet OK and Apply stay off because the names are empty; the label pads its
// caption with ten blanks before the currency symbol.
TEST_F(MemberAddFormTest, OpensForTheNextNumberWithEveryButtonButCancelDisabled) {
    EXPECT_EQ(form.windowTitle(), "New Member: 101");
    EXPECT_FALSE(form.OKButton->isEnabled());
    EXPECT_FALSE(form.ApplyButton->isEnabled());
    EXPECT_TRUE(form.CancelButton->isEnabled());
    EXPECT_EQ(frame().CreditEdit->text(), "0");
    EXPECT_EQ(frame().CreditLabel->text(), QString("Credit") + QString(10, ' ') + QString::fromUtf8("£"));
}

// Typing drops leading blanks at once but keeps trailing ones while more words may follow; only
// leaving the field trims them.
TEST_F(MemberAddFormTest, BlanksBeforeANameGoAsTypedAndBlanksAfterItWhenTheFieldIsLeft) {
    Type(frame().NameEdit, "  Ann  ");
    EXPECT_EQ(frame().NameEdit->text(), "Ann  ");
    Leave(frame().NameEdit);
    EXPECT_EQ(frame().NameEdit->text(), "Ann");
}

// A space is refused without moving the caret: after the rejected key at position 3 the next
// character lands there. setText goes through the same filter, so every blank is removed, not only
// the outer ones.
TEST_F(MemberAddFormTest, ABlankTypedIntoAnEmailAddressGoesAndTheCaretStays) {
    frame().EmailEdit->setText("annlee@mail.example");
    frame().EmailEdit->setCursorPosition(3);
    frame().EmailEdit->setFocus();
    QTest::keyClick(frame().EmailEdit, Qt::Key_Space);
    EXPECT_EQ(frame().EmailEdit->text(), "annlee@mail.example");
    EXPECT_EQ(frame().EmailEdit->cursorPosition(), 3);
    QTest::keyClicks(frame().EmailEdit, "X");
    EXPECT_EQ(frame().EmailEdit->text(), "annXlee@mail.example");
    frame().EmailEdit->setText(" a b @c ");
    EXPECT_EQ(frame().EmailEdit->text(), "ab@c");
}

// TCurrencyDigits sets the currency's decimal digits for this iteration only. With 0 digits the
// point is still accepted but nothing after it, so 12.3 keeps 12.; commas pass through and only
// decimals are counted, so 1,234.567 keeps 1,234.56. The caret ends after the last kept character.
TEST_F(MemberAddFormTest, CreditDecimalsAreCutToTheCurrencyDigits) {
    struct Case {
        int digits;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {{2, "12.345", "12.34"}, {0, "12.3", "12."}, {1, "12.34", "12.3"},
                          {3, "1.23456", "1.234"}, {2, "  7.5", "7.5"}, {2, "1,234.567", "1,234.56"}};
    for (const Case& c : cases) {
        vorntest::TCurrencyDigits digits(c.digits);
        frame().CreditEdit->clear();
        Type(frame().CreditEdit, c.typed);
        EXPECT_EQ(frame().CreditEdit->text(), c.kept) << c.digits << " " << c.typed;
        EXPECT_EQ(frame().CreditEdit->cursorPosition(), frame().CreditEdit->text().size());
    }
}

// setText is used, so validity follows text changes, not keystrokes. Commas anywhere are read as
// grouping (12,50 is valid), while negative, empty, non-numeric and too-large credits disable both
// buttons and make IsValid false, as do empty names.
TEST_F(MemberAddFormTest, OkAndApplyFollowTheValidityOfNamesAndCredit) {
    struct Case {
        const char* name;
        const char* surname;
        const char* credit;
        bool valid;
    };
    const Case cases[] = {{"Ann", "Lee", "0", true},         {"Ann", "Lee", "1,250.50", true},
                          {"", "Lee", "5", false},           {"Ann", "", "5", false},
                          {"Ann", "Lee", "-1", false},       {"Ann", "Lee", "", false},
                          {"Ann", "Lee", "abc", false},      {"Ann", "Lee", "99999999999999999999", false},
                          {"Ann", "Lee", "12,50", true}};
    for (const Case& c : cases) {
        frame().NameEdit->setText(c.name);
        frame().SurnameEdit->setText(c.surname);
        frame().CreditEdit->setText(c.credit);
        EXPECT_EQ(form.OKButton->isEnabled(), c.valid) << c.name << "/" << c.surname << "/" << c.credit;
        EXPECT_EQ(form.ApplyButton->isEnabled(), c.valid) << c.credit;
        EXPECT_EQ(frame().IsValid(), c.valid);
    }
}

// Commas are dropped before the credit is read, so 1,250.50 becomes Money(125050). Notes are
// stored with CR LF line breaks though the memo holds a plain LF.
TEST_F(MemberAddFormTest, FillMemberStoresTheFieldsAndACreditReadWithoutCommas) {
    frame().NameEdit->setText("Ann");
    frame().SurnameEdit->setText("Lee");
    frame().PhoneEdit->setText("0123");
    frame().EmailEdit->setText("ann@x.example");
    frame().PostcodeEdit->setText("AB1");
    frame().CreditEdit->setText("1,250.50");
    frame().NotesMemo->setPlainText("first\nsecond");
    TMember member(101, TDateTime(1.0), "", "", Currency(), "", "", "", "", "", "", "", "");
    ASSERT_TRUE(form.FillMember(&member));
    EXPECT_EQ(member.GetFullName(), "Ann Lee");
    EXPECT_EQ(member.GetPhone(), "0123");
    EXPECT_EQ(member.GetEmail(), "ann@x.example");
    EXPECT_EQ(member.GetPostcode(), "AB1");
    EXPECT_EQ(member.GetCredit(), Money(125050));
    EXPECT_EQ(member.GetNotes(), "first\r\nsecond");
}

// Two routes refuse an invalid frame: the form's FillMember returns false and the frame's own
// FillMember throws with that message. Neither may change the member, so its credit stays 5.00 and
// its other details stay as Member() built them.
TEST_F(MemberAddFormTest, InvalidDetailsNeverReachAMember) {
    frame().NameEdit->setText("Ann");
    frame().SurnameEdit->setText("Lee");
    frame().CreditEdit->setText("-1");
    TMember member = Member(Money(500));
    EXPECT_FALSE(form.FillMember(&member));
    try {
        frame().FillMember(&member);
        FAIL() << "an invalid frame filled a member";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "EHal_MemStrFrame:Attempt at FillMember, invalid values");
    }
    EXPECT_EQ(member.GetCredit(), Money(500));
    EXPECT_EQ(member.GetName(), "Ann");
    EXPECT_EQ(member.GetAddress(), "1 High St");
}

// Reset blanks every detail but the credit, and with the names empty both OK and Apply go off
// again even though the credit 20 is still valid.
TEST_F(MemberAddFormTest, ResetKeepsOnlyTheCreditTypedForThePreviousMember) {
    frame().NameEdit->setText("Ann");
    frame().SurnameEdit->setText("Lee");
    frame().TownEdit->setText("Town");
    frame().NotesMemo->setPlainText("n");
    frame().CreditEdit->setText("20");
    ASSERT_TRUE(form.OKButton->isEnabled());
    form.Reset(102);
    EXPECT_EQ(form.windowTitle(), "New Member: 102");
    EXPECT_EQ(frame().NameEdit->text(), "");
    EXPECT_EQ(frame().TownEdit->text(), "");
    EXPECT_EQ(frame().NotesMemo->toPlainText(), "");
    EXPECT_EQ(frame().CreditEdit->text(), "20");
    EXPECT_FALSE(form.OKButton->isEnabled());
    EXPECT_FALSE(form.ApplyButton->isEnabled());
}

// setPlainText goes through the same filter as typing: the leading line break, blanks and tab go
// at once, the trailing line break only on leaving.
TEST_F(MemberAddFormTest, NotesLoseLeadingBlanksAndLineBreaksAsTypedAndTrailingOnesWhenLeft) {
    frame().NotesMemo->setPlainText("\n  \tnote\n");
    EXPECT_EQ(frame().NotesMemo->toPlainText(), "note\n");
    Leave(frame().NotesMemo);
    EXPECT_EQ(frame().NotesMemo->toPlainText(), "note");
}

// With OK enabled, Return in a line edit could trigger the dialog's default button; here it must
// move focus to the next field and leave the dialog open.
TEST_F(MemberAddFormTest, EnterMovesToTheNextFieldInsteadOfClosingTheDialog) {
    frame().NameEdit->setFocus();
    ASSERT_TRUE(frame().NameEdit->hasFocus());
    frame().NameEdit->setText("Ann");
    frame().SurnameEdit->setText("Lee");
    ASSERT_TRUE(form.OKButton->isEnabled());
    QTest::keyClick(frame().NameEdit, Qt::Key_Return);
    EXPECT_TRUE(frame().SurnameEdit->hasFocus());
    EXPECT_TRUE(form.isVisible());
}

// exec blocks in its own event loop, so each click is queued on a zero-delay timer that fires once
// the loop runs. The same form is reused: Apply ends with 4, OK with 1, Cancel and Escape with 2.
TEST_F(MemberAddFormTest, ModalResultsOfTheThreeButtons) {
    frame().NameEdit->setText("Ann");
    frame().SurnameEdit->setText("Lee");
    QTimer::singleShot(0, &form, [this] { form.ApplyButton->click(); });
    EXPECT_EQ(form.exec(), 4);
    QTimer::singleShot(0, &form, [this] { form.OKButton->click(); });
    EXPECT_EQ(form.exec(), 1);
    QTimer::singleShot(0, &form, [this] { form.CancelButton->click(); });
    EXPECT_EQ(form.exec(), 2);
    QTimer::singleShot(0, &form, [this] { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), 2);
}

// click() does not take the focus, so the surname edit never receives a focus-out; its trailing
// blanks must still be gone when FillMember reads it after OK.
TEST_F(MemberAddFormTest, AShortcutClickTrimsTheFieldThatStillHasTheFocus) {
    frame().NameEdit->setText("Ann");
    Type(frame().SurnameEdit, "Lee   ");
    QTimer::singleShot(0, &form, [this] { form.OKButton->click(); });
    EXPECT_EQ(form.exec(), 1);
    TMember member(101, TDateTime(1.0), "", "", Currency(), "", "", "", "", "", "", "", "");
    ASSERT_TRUE(form.FillMember(&member));
    EXPECT_EQ(member.GetSurname(), "Lee");
}

class MemberEditFormTest : public ::testing::Test {
protected:
    // Credit 10.00, shown as 10 in the edit; the credit-direction cases measure refunds and
    // collections from this value.
    TMember member = Member(Money(1000));
};

// An edit starts from stored data, so Apply is off until something changes and no credit direction
// is shown.
TEST_F(MemberEditFormTest, ShowsTheMemberWithApplyDisabled) {
    TMemberEditForm form(&member);
    EXPECT_EQ(form.windowTitle(), "Edit Member: 12");
    EXPECT_EQ(form.MemberStrFrame->NameEdit->text(), "Ann");
    EXPECT_EQ(form.MemberStrFrame->PostcodeEdit->text(), "AB1 2CD");
    EXPECT_EQ(form.MemberStrFrame->CreditEdit->text(), "10");
    EXPECT_EQ(form.MemberStrFrame->NotesMemo->toPlainText(), "notes");
    EXPECT_FALSE(form.ApplyButton->isEnabled());
    EXPECT_EQ(form.MemberStrFrame->CreditDirectionLabel->text(), "");
}

// The label shows the difference from the stored 10.00: 7.50 refunds 2.50, 12 collects 2.00, 1,010
// collects 1,000.00. An equal amount shows nothing yet still allows Apply; an invalid credit
// clears the label and disables Apply. After the loop a valid credit with an empty surname clears
// the label too, so it needs the whole frame valid.
TEST_F(MemberEditFormTest, TheCreditDirectionNamesWhatTheChangeRefundsOrCollects) {
    TMemberEditForm form(&member);
    struct Case {
        const char* typed;
        const char* label;
        bool apply;
    };
    const Case cases[] = {{"7.50", "Refund to member: \u00a32.50", true},
                          {"12", "Collect from member: \u00a32.00", true},
                          {"10.00", "", true},
                          {"1,010", "Collect from member: \u00a31,000.00", true},
                          {"-1", "", false},
                          {"x", "", false}};
    for (const Case& c : cases) {
        form.MemberStrFrame->CreditEdit->setText(c.typed);
        EXPECT_EQ(form.MemberStrFrame->CreditDirectionLabel->text(), QString::fromUtf8(c.label)) << c.typed;
        EXPECT_EQ(form.ApplyButton->isEnabled(), c.apply) << c.typed;
    }
    form.MemberStrFrame->CreditEdit->setText("7.5");
    form.MemberStrFrame->SurnameEdit->clear();
    EXPECT_EQ(form.MemberStrFrame->CreditDirectionLabel->text(), "");
    EXPECT_FALSE(form.ApplyButton->isEnabled());
}

// In the edit form Apply closes with 1, unlike the new-member form's 4. FillMember then writes the
// new town and 7.50; closing the window ends a second run with 2.
TEST_F(MemberEditFormTest, ApplyIsResultOneAndFillMemberWritesTheChange) {
    TMemberEditForm form(&member);
    form.MemberStrFrame->TownEdit->setText("Newtown");
    form.MemberStrFrame->CreditEdit->setText("7.5");
    QTimer::singleShot(0, &form, [&form] { form.ApplyButton->click(); });
    EXPECT_EQ(form.exec(), 1);
    ASSERT_TRUE(form.FillMember(&member));
    EXPECT_EQ(member.GetTown(), "Newtown");
    EXPECT_EQ(member.GetCredit(), Money(750));
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    EXPECT_EQ(form.exec(), 2);
}

class RemoveMemberFormTest : public ::testing::Test {
protected:
    // Credit 1,234.56, which the remove form shows with grouping and the currency symbol.
    TMember member = Member(Money(123456), "ann@x.example");
};

TEST_F(RemoveMemberFormTest, ShowsWhoLeavesAndWhatHeTakes) {
    // TFacilities sets whether printers and mail are available while it lives; the two constructor
    // flags say whether the member and the active members can be emailed, as the table in the
    // offering test shows.
    vorntest::TFacilities facilities(true, true);
    TRemoveMemberForm form(true, true, &member);
    EXPECT_EQ(form.windowTitle(), "Remove Member...");
    EXPECT_EQ(form.MemberNameLabel->text(), "Ann Lee");
    EXPECT_EQ(form.MemberNumberLabel->text(), "12");
    EXPECT_EQ(form.JoinDateLabel->text(), DateToStr(TDateTime(45000.0)).ToQString());
    EXPECT_EQ(form.CreditAmountEdit->text(), QString::fromUtf8("£1,234.56"));
    // The credit is for display only: read-only and unreachable by focus.
    EXPECT_TRUE(form.CreditAmountEdit->isReadOnly());
    EXPECT_EQ(form.CreditAmountEdit->focusPolicy(), Qt::NoFocus);
    // No destination is checked yet, so Report starts disabled.
    EXPECT_FALSE(form.ReportButton->isEnabled());
    ASSERT_NE(form.ReportRichEdit, nullptr);
}

TEST_F(RemoveMemberFormTest, TheReportButtonNeedsADestination) {
    vorntest::TFacilities facilities(true, true);
    TRemoveMemberForm form(true, true, &member);
    for (QCheckBox* box : {form.PrintCheckBox, form.SaveCheckBox, form.EmailMemberCheckBox, form.EmailActiveCheckBox,
                           form.EmailContactsCheckBox}) {
        // Each destination alone enables Report and unchecking it disables it again. The steps
        // after the loop show the button follows whether any box is checked: with Contacts still
        // checked, dropping Save keeps it on.
        box->click();
        EXPECT_TRUE(form.ReportButton->isEnabled()) << box->objectName().toStdString();
        box->click();
        EXPECT_FALSE(form.ReportButton->isEnabled()) << box->objectName().toStdString();
    }
    form.SaveCheckBox->click();
    form.EmailContactsCheckBox->click();
    form.SaveCheckBox->click();
    EXPECT_TRUE(form.ReportButton->isEnabled());
}

TEST_F(RemoveMemberFormTest, DistributionBitsOfTheCheckedBoxes) {
    vorntest::TFacilities facilities(true, true);
    TRemoveMemberForm form(true, true, &member);
    // GetDistribution is the OR of one bit per checked box: Save alone gives 1, Print with
    // EmailActive add 2 and 8, Contacts with Member add 64 and 128. setChecked drives it as click
    // does.
    EXPECT_EQ(form.GetDistribution(), 0);
    form.SaveCheckBox->setChecked(true);
    EXPECT_EQ(form.GetDistribution(), 1);
    form.PrintCheckBox->setChecked(true);
    form.EmailActiveCheckBox->setChecked(true);
    EXPECT_EQ(form.GetDistribution(), 1 | 2 | 8);
    form.EmailContactsCheckBox->setChecked(true);
    form.EmailMemberCheckBox->setChecked(true);
    EXPECT_EQ(form.GetDistribution(), 1 | 2 | 8 | 64 | 128);
}

TEST_F(RemoveMemberFormTest, PrintingAndMailAreOfferedOnlyWhereTheyExist) {
    struct Case {
        bool printers, mail, emailMember, emailActive;
        bool print, leaveForm, member, active, contacts;
    };
    // From the rows: Print and Leave Form need printers; Contacts needs mail; the member box needs
    // mail and the member flag, the active box mail and the active flag; Save depends on neither.
    const Case cases[] = {
        {false, false, true, true, false, false, false, false, false},
        {true, false, true, true, true, true, false, false, false},
        {false, true, true, true, false, false, true, true, true},
        {true, true, false, true, true, true, false, true, true},
        {true, true, true, false, true, true, true, false, true},
        {true, true, false, false, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        vorntest::TFacilities facilities(c.printers, c.mail);
        TRemoveMemberForm form(c.emailMember, c.emailActive, &member);
        EXPECT_EQ(form.PrintCheckBox->isEnabled(), c.print);
        EXPECT_EQ(form.LeaveFormButton->isEnabled(), c.leaveForm);
        EXPECT_EQ(form.EmailMemberCheckBox->isEnabled(), c.member);
        EXPECT_EQ(form.EmailActiveCheckBox->isEnabled(), c.active);
        EXPECT_EQ(form.EmailContactsCheckBox->isEnabled(), c.contacts);
        EXPECT_TRUE(form.SaveCheckBox->isEnabled());
    }
}

TEST_F(RemoveMemberFormTest, RequestsEndTheDialogWithFourAndNameWhatWasAskedFor) {
    vorntest::TFacilities facilities(true, false);
    TRemoveMemberForm form(false, false, &member);
    form.SaveCheckBox->setChecked(true);
    // Report and Leave Form both close with 4 and are told apart by RequestKind, 1 and 2. The form
    // is run again after each, so checked boxes must survive an exec; OK then gives 1 and Escape
    // 2.
    QTimer::singleShot(0, &form, [&form] { form.ReportButton->click(); });
    EXPECT_EQ(form.exec(), 4);
    EXPECT_EQ(form.RequestKind, 1);
    // Shown again, the dialog keeps its choices.
    EXPECT_TRUE(form.SaveCheckBox->isChecked());
    QTimer::singleShot(0, &form, [&form] { form.LeaveFormButton->click(); });
    EXPECT_EQ(form.exec(), 4);
    EXPECT_EQ(form.RequestKind, 2);
    QTimer::singleShot(0, &form, [&form] { form.OKButton->click(); });
    EXPECT_EQ(form.exec(), 1);
    QTimer::singleShot(0, &form, [&form] { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), 2);
}

}  // namespace
