// The money dialogs on their real widgets: which amounts each accepts, the
// to-all buttons, the recipients and payers, and the withdrawal's maximum and
// linked per-member amount.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/CreditAddUnit.h"
#include "app/CreditWithdrawUnit.h"
#include "app/MemberCreditUnit.h"
#include "app/SynSubsAmountUnit.h"
#include "platform/Locale.h"
#include "tests/support/DialogTestSupport.h"

namespace {

// Same scale as the other tests: hundredths times 100 raw units, so Money(1230) is 12.30.
Currency Money(int64_t hundredths) { return Currency::FromRaw(hundredths * 100); }

// Parses the edit's text as shown; a text that does not parse fails the test and yields a default
// Currency.
Currency Read(const QLineEdit* edit) {
    Currency value;
    EXPECT_TRUE(TryStrToCurr(AnsiString::FromQString(edit->text()), value)) << edit->text().toStdString();
    return value;
}

// Clears before typing, so each case starts from an empty field and the keystroke filters see the
// text from its first character.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// ---- member credit ----

TEST(MemberCreditFormTest, OkNeedsAPositiveAmountAndTheToAllButtonsNeedSeveralMembers) {
    // The constructor flag enables the to-all buttons; with it false both stay off, even once the
    // amount makes OK valid.
    TMemberCreditForm single(false);
    EXPECT_EQ(single.CreditLabel->text(), QString::fromUtf8("Credit Amount    £"));
    EXPECT_FALSE(single.OkButton->isEnabled());
    EXPECT_FALSE(single.CancelToAllButton->isEnabled());
    single.CreditEdit->setText("5");
    EXPECT_TRUE(single.OkButton->isEnabled());
    EXPECT_FALSE(single.OkToAllButton->isEnabled());

    TMemberCreditForm many(true);
    EXPECT_TRUE(many.CancelToAllButton->isEnabled());
    EXPECT_FALSE(many.OkToAllButton->isEnabled());
    struct Case {
        const char* text;
        bool ok;
        int64_t hundredths;
    };
    const Case cases[] = {{"0", false, 0},       {"0.01", true, 1},    {"1,000", true, 100000},
                          {"-3", false, -300},    {"abc", false, 0},    {"", false, 0},
                          {"0.00", false, 0},     {"12.345", true, 1234}, {"99999999999999999999", false, 0}};
    // GetAmount reads the text even when OK refuses it, so -3 still gives -3.00, while 0, 0.00,
    // empty and unreadable text give zero; 12.345 is cut to two decimals as typed and read as
    // 12.34, and an overflowing number reads as zero.
    for (const Case& c : cases) {
        Type(many.CreditEdit, c.text);
        EXPECT_EQ(many.OkButton->isEnabled(), c.ok) << c.text;
        EXPECT_EQ(many.OkToAllButton->isEnabled(), c.ok) << c.text;
        EXPECT_EQ(many.GetAmount(), Money(c.hundredths)) << c.text;
    }
}

TEST(MemberCreditFormTest, TheToAllButtonsSetToAllWithTheirResults) {
    struct Case {
        QPushButton* TMemberCreditForm::*button;
        int result;
        bool toAll;
    };
    const Case cases[] = {{&TMemberCreditForm::OkButton, 1, false},
                          {&TMemberCreditForm::OkToAllButton, 1, true},
                          {&TMemberCreditForm::CancelButton, 2, false},
                          {&TMemberCreditForm::CancelToAllButton, 2, true}};
    // Member pointers let one loop click each of the four buttons on a fresh form; OK-type buttons
    // end with 1, cancel-type with 2, and ToAll is set only by the to-all pair.
    for (const Case& c : cases) {
        TMemberCreditForm form(true);
        form.CreditEdit->setText("4");
        QPushButton* button = form.*(c.button);
        QTimer::singleShot(0, &form, [button] { button->click(); });
        EXPECT_EQ(form.exec(), c.result);
        EXPECT_EQ(form.ToAll, c.toAll);
    }
}

// ---- subscriptions ----

TEST(SubsPaymentFormTest, AcceptsPlainPositiveAmountsOnlyAndKeepsItsPoundSign) {
    // The locale override differs while the form is built and after it; the label is checked
    // against the pound sign either way.
    vlocale::SetOverride(AnsiString("\x80"), 2);
    TSubsPaymentForm form;
    vlocale::SetOverride(AnsiString("\xA3"), 2);
    EXPECT_EQ(form.windowTitle(), "Subs payment");
    EXPECT_EQ(form.findChild<QLabel*>("CreditLabel")->text(), QString::fromUtf8("Credit each Active member : £"));
    EXPECT_FALSE(form.OkButton->isEnabled());
    struct Case {
        const char* text;
        bool ok;
        int64_t hundredths;
    };
    // Unlike the other money forms, grouping commas are refused here: 1,000 leaves OK off and
    // Amount at zero. Amount follows each accepted text, 2.5 giving 2.50.
    const Case cases[] = {{"1000", true, 100000}, {"1,000", false, 0}, {"0", false, 0},
                          {"0.01", true, 1},      {"2.5", true, 250},  {"-2", false, 0}, {"x", false, 0}};
    for (const Case& c : cases) {
        Type(form.CreditEdit, c.text);
        EXPECT_EQ(form.OkButton->isEnabled(), c.ok) << c.text;
        EXPECT_EQ(form.Amount, Money(c.hundredths)) << c.text;
    }
}

TEST(SubsPaymentFormTest, EnterAcceptsAnAcceptableAmountAsOkDoesAndLeavesAnyOtherTyped) {
    const struct Case {
        const char* text;
        Qt::Key key;
        int result;  // 2: still open after Enter, then cancelled
        int64_t hundredths;
    } cases[] = {{"25", Qt::Key_Return, 1, 2500}, {"7.5", Qt::Key_Enter, 1, 750}, {"0.01", Qt::Key_Return, 1, 1},
                 {"", Qt::Key_Return, 2, 0},      {"0", Qt::Key_Enter, 2, 0},      {"1,000", Qt::Key_Return, 2, 0},
                 {"x", Qt::Key_Return, 2, 0}};
    for (const Case& c : cases) {
        TSubsPaymentForm form;
        bool openAfterEnter = false;
        QString textAfterEnter;
        // The typing and Enter run inside exec's loop. If Enter accepted, the dialog is already
        // hidden; otherwise the lambda cancels so exec returns 2. Either way the text must be left
        // exactly as typed, and Amount stays zero unless accepted.
        QTimer::singleShot(0, &form, [&] {
            Type(form.CreditEdit, QString::fromLatin1(c.text));
            QTest::keyClick(form.CreditEdit, c.key);
            openAfterEnter = form.isVisible();
            textAfterEnter = form.CreditEdit->text();
            if (openAfterEnter) form.CancelButton->click();
        });
        EXPECT_EQ(form.exec(), c.result) << c.text;
        EXPECT_EQ(openAfterEnter, c.result == 2) << c.text;
        EXPECT_EQ(textAfterEnter, QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(form.Amount, Money(c.hundredths)) << c.text;
    }
    // Enter on the focused Cancel button cancels, whatever the amount.
    TSubsPaymentForm form;
    bool openAfterEnter = true;
    // Had Enter on Cancel not closed the dialog, the lambda would click OK and exec would return
    // 1, so the 2 shows Enter went to the focused button rather than to accepting the amount.
    QTimer::singleShot(0, &form, [&] {
        Type(form.CreditEdit, QStringLiteral("25"));
        form.CancelButton->setFocus();
        QTest::keyClick(form.CancelButton, Qt::Key_Return);
        openAfterEnter = form.isVisible();
        if (openAfterEnter) form.OkButton->click();
    });
    EXPECT_EQ(form.exec(), 2);
    EXPECT_FALSE(openAfterEnter);
}

// ---- credit add ----

TEST(CreditAddFormTest, OffersTheGroupsThatHaveMembersWithTheActiveChosen) {
    // The three flags say which groups have members; a group without members has its box disabled,
    // and only Active starts checked.
    TCreditAddForm form(true, false, true);
    EXPECT_TRUE(form.ActiveCheckBox->isEnabled());
    EXPECT_TRUE(form.ActiveCheckBox->isChecked());
    EXPECT_FALSE(form.SuspendedCheckBox->isEnabled());
    EXPECT_TRUE(form.LeavingCheckBox->isEnabled());
    EXPECT_FALSE(form.LeavingCheckBox->isChecked());
    EXPECT_EQ(form.CurrencySymbolLabel->text(), QString::fromUtf8("£"));

    TCreditAddForm noActive(false, true, false);
    EXPECT_FALSE(noActive.ActiveCheckBox->isEnabled());
    EXPECT_FALSE(noActive.ActiveCheckBox->isChecked());
}

// OK needs both a checked group and a positive amount: unchecking Active with nothing else chosen
// disables it and checking Leaving restores it. Unlike the member credit form, a refused amount
// such as -4 reads as zero.
TEST(CreditAddFormTest, OkNeedsARecipientAndAPositiveAmount) {
    TCreditAddForm form(true, true, true);
    Type(form.CreditEdit, "0");
    EXPECT_FALSE(form.OkButton->isEnabled());
    Type(form.CreditEdit, "0.01");
    EXPECT_TRUE(form.OkButton->isEnabled());
    form.ActiveCheckBox->click();
    EXPECT_FALSE(form.OkButton->isEnabled());
    form.LeavingCheckBox->click();
    EXPECT_TRUE(form.OkButton->isEnabled());
    Type(form.CreditEdit, "1,000.5");
    EXPECT_TRUE(form.IsAmountValid());
    EXPECT_EQ(form.GetAmount(), Money(100050));
    Type(form.CreditEdit, "-4");
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_EQ(form.GetAmount(), Currency());
}

TEST(CreditAddFormTest, TypingRulesAndTheTrimWhenTheAmountIsLeft) {
    TCreditAddForm form(true, false, false);
    // Typing drops the leading blanks and the third decimal, ending as 3.45; a trailing blank set
    // directly survives until the focus-out trims it.
    Type(form.CreditEdit, "  3.456  ");
    EXPECT_EQ(form.CreditEdit->text(), "3.45");
    form.CreditEdit->setText("3 ");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.CreditEdit, &out);
    EXPECT_EQ(form.CreditEdit->text(), "3");
}

// ---- credit withdrawal ----

// Three active members whose lowest credit is 4.00, two suspended whose
// lowest is 2.50, and a cash sum of 0.30.
class CreditWithdrawFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        QApplication::processEvents();
    }
    // The arguments follow the class comment: active count, suspended count, their lowest credits,
    // then the cash sum. Only Active starts chosen, so the maximum starts at 3 × 4.00 + 0.30 =
    // 12.30.
    TCreditWithdrawForm form{3, 2, Money(400), Money(250), Money(30)};
};

TEST_F(CreditWithdrawFormTest, TheMaximumFollowsThePayersChosen) {
    EXPECT_TRUE(form.ActiveCheckBox->isChecked());
    EXPECT_TRUE(form.SuspendedCheckBox->isEnabled());
    EXPECT_FALSE(form.SuspendedCheckBox->isChecked());
    EXPECT_EQ(form.Maximum, Money(1230));
    EXPECT_EQ(form.MaxAmountEdit->text(), QString::fromUtf8("£12.30"));
    // The maximum is the payers times the lowest credit among the chosen groups, plus the cash
    // sum: both groups give 5 × 2.50 + 0.30 = 12.80, suspended only 2 × 2.50 + 0.30 = 5.30, nobody
    // just the 0.30.
    form.SuspendedCheckBox->click();
    EXPECT_EQ(form.Payers, 5);
    EXPECT_EQ(form.Maximum, Money(1280));
    form.ActiveCheckBox->click();
    EXPECT_EQ(form.Payers, 2);
    EXPECT_EQ(form.Maximum, Money(530));
    form.SuspendedCheckBox->click();
    EXPECT_EQ(form.Payers, 0);
    EXPECT_EQ(form.Maximum, Money(30));
    EXPECT_EQ(form.MaxAmountEdit->text(), QString::fromUtf8("£0.30"));
}

TEST_F(CreditWithdrawFormTest, OkNeedsAPositiveTotalUpToTheMaximum) {
    struct Case {
        const char* total;
        bool ok;
    };
    // OK needs 0 < total ≤ 12.30; commas are read as grouping wherever they stand, so 1,2.30
    // counts as 12.30. GetAmount is non-zero exactly when OK is on.
    const Case cases[] = {{"12.30", true}, {"12.31", false}, {"0", false}, {"0.01", true},
                          {"1,2.30", true}, {"-1", false},    {"", false}};
    for (const Case& c : cases) {
        Type(form.CreditEdit, c.total);
        EXPECT_EQ(form.OkButton->isEnabled(), c.ok) << c.total;
        EXPECT_EQ(form.GetAmount() != Currency(), c.ok) << c.total;
    }
}

TEST_F(CreditWithdrawFormTest, ATotalShowsThePerMemberAmountRoundedUp) {
    form.SuspendedCheckBox->click();
    struct Case {
        const char* total;
        const char* perMember;
    };
    // (total - cash sum) / payers, raised to the next currency step.
    const Case cases[] = {{"10.30", "2"}, {"10.31", "2.01"}, {"10.35", "2.01"}, {"10.36", "2.02"},
                          {"0.30", "0"},  {"x", ""}};
    // With five payers and the 0.30 cash sum, 10.31 leaves 10.01, 2.002 each, raised to 2.01;
    // 10.36 gives 2.012, raised to 2.02. Whole results show without decimals (2, 0) and an
    // unreadable total empties the field.
    for (const Case& c : cases) {
        Type(form.CreditEdit, c.total);
        EXPECT_EQ(form.MemberCreditEdit->text(), c.perMember) << c.total;
        EXPECT_EQ(form.MemberAmountText, AnsiString(c.perMember));
    }
}

TEST_F(CreditWithdrawFormTest, ThePerMemberAmountSetsTheTotalWithoutTheCashSum) {
    form.SuspendedCheckBox->click();
    // Going the other way, the total is per-member times payers with no cash sum: 2.00 × 5 =
    // 10.00. 2.57 gives 12.85, above the 12.80 maximum, so OK goes off; the per-member text is
    // left as typed, and an unreadable one empties the total.
    Type(form.MemberCreditEdit, "2.00");
    EXPECT_EQ(form.MemberCreditEdit->text(), "2.00");
    EXPECT_EQ(Read(form.CreditEdit), Money(1000));
    EXPECT_TRUE(form.OkButton->isEnabled());
    Type(form.MemberCreditEdit, "2.57");
    EXPECT_EQ(Read(form.CreditEdit), Money(1285));
    EXPECT_FALSE(form.OkButton->isEnabled());
    Type(form.MemberCreditEdit, "abc");
    EXPECT_EQ(form.CreditEdit->text(), "");
    EXPECT_FALSE(form.OkButton->isEnabled());
}

TEST_F(CreditWithdrawFormTest, WithoutPayersThePerMemberAmountStaysEmpty) {
    // With both groups unchecked there are no payers to divide by, so the per-member field stays
    // empty.
    form.ActiveCheckBox->click();
    Type(form.CreditEdit, "0.20");
    EXPECT_EQ(form.MemberCreditEdit->text(), "");
    // The maximum without payers is the cash sum alone.
    EXPECT_TRUE(form.OkButton->isEnabled());
}

TEST_F(CreditWithdrawFormTest, ChangingThePayersRecomputesFromTheEditLastTypedIn) {
    // Whichever edit was typed in last drives the other when the payers change. A per-member 2
    // with three payers gives 6.00, then 10.00 with five. A typed total of 10.30 gives 2.00 for
    // five, and back at three payers (10.30 − 0.30) / 3 = 3.333… is raised to 3.34 while the total
    // stays as typed.
    Type(form.MemberCreditEdit, "2");
    EXPECT_EQ(Read(form.CreditEdit), Money(600));
    form.SuspendedCheckBox->click();
    EXPECT_EQ(Read(form.CreditEdit), Money(1000));
    EXPECT_EQ(form.MemberCreditEdit->text(), "2");

    Type(form.CreditEdit, "10.30");
    EXPECT_EQ(Read(form.MemberCreditEdit), Money(200));
    form.SuspendedCheckBox->click();
    EXPECT_EQ(Read(form.MemberCreditEdit), Money(334));
    EXPECT_EQ(form.CreditEdit->text(), "10.30");
}

TEST(CreditWithdrawFormDigitsTest, PerMemberAmountsRoundUpToTheCurrencyDigits) {
    struct Case {
        int digits;
        const char* total;
        const char* perMember;
    };
    // 10 / 3 = 3.333… is raised to 4, 3.4, 3.34 or 3.334 for 0 to 3 digits; no cash sum and no
    // suspended members reduce the case to that single division.
    const Case cases[] = {{0, "10", "4"}, {1, "10", "3.4"}, {2, "10", "3.34"}, {3, "10", "3.334"}};
    for (const Case& c : cases) {
        vorntest::TCurrencyDigits digits(c.digits);
        TCreditWithdrawForm form(3, 0, Money(1000), Currency(), Currency());
        Type(form.CreditEdit, c.total);
        EXPECT_EQ(form.MemberCreditEdit->text(), c.perMember) << c.digits;
    }
}

}  // namespace
