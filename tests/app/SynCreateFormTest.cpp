// The new-syndicate dialog on its real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/SynCreateUnit.h"

namespace {

class SynCreateFormTest : public ::testing::Test {
protected:
    // Each test gets a new form that is shown and activated first, because focus moves, typed keys
    // and the trimming on focus-out only reach a visible, active window; processEvents lets the
    // showing finish before the test starts.
    void SetUp() override {
        form.show();
        form.activateWindow();
        QApplication::processEvents();
    }
    // Sets the four edits with setText rather than typing, so the same cleaning still applies and
    // the Next button is worked out again after each call.
    void Fill(const QString& name, const QString& first, const QString& surname, const QString& number) {
        form.SyndicateNameEdit->setText(name);
        form.FirstNameEdit->setText(first);
        form.SurnameEdit->setText(surname);
        form.MembershipNumberEdit->setText(number);
    }
    TSyndicateCreateForm form;
};

// Next starts disabled because the syndicate name and both personal names are empty, even though
// the membership number already holds its starting value.
TEST_F(SynCreateFormTest, OpensAsDesigned) {
    EXPECT_EQ(form.windowTitle(), "New Syndicate");
    EXPECT_EQ(form.MembershipNumberEdit->text(), "10001");
    EXPECT_FALSE(form.NextButton->isEnabled());
    EXPECT_EQ(form.NextButton->text(), "&Next >>");
    EXPECT_EQ(form.CancelButton->text(), "&Cancel");
    EXPECT_TRUE(form.SyndicateNameEdit->text().isEmpty());
    EXPECT_EQ(form.GetMembershipNumber(), 10001);
}

// The colon typed at caret 2 of "Club" is dropped and the caret does not advance; the later '/' is
// dropped too, so 'X' lands at position 2, giving "ClXub".
TEST_F(SynCreateFormTest, TypedForbiddenCharacterDisappearsAndTheCaretStays) {
    form.SyndicateNameEdit->setFocus();
    QTest::keyClicks(form.SyndicateNameEdit, "Club");
    form.SyndicateNameEdit->setCursorPosition(2);
    QTest::keyClicks(form.SyndicateNameEdit, ":");
    EXPECT_EQ(form.SyndicateNameEdit->text(), "Club");
    EXPECT_EQ(form.SyndicateNameEdit->cursorPosition(), 2);
    QTest::keyClicks(form.SyndicateNameEdit, "/");
    QTest::keyClicks(form.SyndicateNameEdit, "X");
    EXPECT_EQ(form.SyndicateNameEdit->text(), "ClXub");
}

// Inserted or set text is cleaned as a whole: "../a/b\\c*d" loses its dots, slashes, backslash and
// star, giving "abcd"; ".." becomes empty; a leading dot, a zero character and a tab all go from
// ".x\0\ty", leaving "xy".
TEST_F(SynCreateFormTest, PastedTextLosesEverythingThatWouldMakeAPath) {
    form.SyndicateNameEdit->setFocus();
    form.SyndicateNameEdit->insert("../a/b\\c*d");
    EXPECT_EQ(form.SyndicateNameEdit->text(), "abcd");
    form.SyndicateNameEdit->setText("..");
    EXPECT_EQ(form.SyndicateNameEdit->text(), "");
    form.SyndicateNameEdit->setText(QString(".x") + QChar(0) + "\ty");
    EXPECT_EQ(form.SyndicateNameEdit->text(), "xy");
}

// Leading blanks are removed as they are typed, so a name made only of blanks stays empty, and
// Next stays off even with the other fields filled.
TEST_F(SynCreateFormTest, BlanksOnlyNeverMakeAName) {
    form.SyndicateNameEdit->setFocus();
    QTest::keyClicks(form.SyndicateNameEdit, "    ");
    EXPECT_EQ(form.SyndicateNameEdit->text(), "");
    Fill("", "Ann", "Smith", "1");
    QTest::keyClicks(form.SyndicateNameEdit, "   ");
    EXPECT_FALSE(form.NextButton->isEnabled());
}

// The start number must be plain decimal digits with no leading zero, sign or letter, from 1 to
// 100000001; "00042", "100000002" and a 20-digit number that would overflow are all refused, and
// IsComplete gives the same answer as the button in every case.
TEST_F(SynCreateFormTest, NextNeedsEveryFieldAndAPlainStartNumberUpTo100000001) {
    struct Case {
        const char* number;
        bool enabled;
    };
    const Case cases[] = {{"1", true},          {"100000001", true}, {"10001", true}, {"0", false},
                          {"00042", false},      {"100000002", false}, {"-5", false},  {"+5", false},
                          {"12a", false},        {"", false},          {"99999999999999999999", false}};
    for (const Case& c : cases) {
        Fill("Club", "Ann", "Smith", c.number);
        EXPECT_EQ(form.NextButton->isEnabled(), c.enabled) << c.number;
        EXPECT_EQ(form.IsComplete(), c.enabled) << c.number;
    }
    Fill("Club", "", "Smith", "1");
    EXPECT_FALSE(form.NextButton->isEnabled());
    Fill("Club", "Ann", "", "1");
    EXPECT_FALSE(form.NextButton->isEnabled());
    // The agreement may stay empty.
    Fill("Club", "Ann", "Smith", "1");
    EXPECT_TRUE(form.AgreementRichEdit->toPlainText().isEmpty());
    EXPECT_TRUE(form.NextButton->isEnabled());
}

// Blanks are dropped as they are typed, so " 2 5 " reads as 25; text that is not a number reads as
// -1.
TEST_F(SynCreateFormTest, MembershipNumberSwallowsBlanksAndReadsAsAnInteger) {
    form.MembershipNumberEdit->clear();
    form.MembershipNumberEdit->setFocus();
    QTest::keyClicks(form.MembershipNumberEdit, " 2 5 ");
    EXPECT_EQ(form.MembershipNumberEdit->text(), "25");
    EXPECT_EQ(form.GetMembershipNumber(), 25);
    form.MembershipNumberEdit->setText("x");
    EXPECT_EQ(form.GetMembershipNumber(), -1);
}

// Trailing blanks are kept while the field has focus and are trimmed only when focus leaves;
// processEvents delivers that focus change. The agreement also loses its blank edges and its empty
// last paragraph, but its bold formatting stays.
TEST_F(SynCreateFormTest, LeavingAFieldTrimsItsTrailingBlanks) {
    form.FirstNameEdit->setFocus();
    QTest::keyClicks(form.FirstNameEdit, "Ann  ");
    EXPECT_EQ(form.FirstNameEdit->text(), "Ann  ");
    form.SurnameEdit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.FirstNameEdit->text(), "Ann");
    form.AgreementRichEdit->setFocus();
    form.AgreementRichEdit->setHtml("<p>  <b>We share</b> equally.</p><p></p>");
    form.FirstNameEdit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.AgreementRichEdit->toPlainText(), "We share equally.");
    EXPECT_TRUE(form.AgreementRichEdit->toHtml().contains("font-weight"));
}

// Return and keypad Enter in each single-line field only move focus to the next field, even with
// Next as the default button; a result of 0 shows the dialog was not closed.
TEST_F(SynCreateFormTest, EnterMovesThroughTheFieldsWithoutClosingTheDialog) {
    Fill("Club", "Ann", "Smith", "10001");
    ASSERT_TRUE(form.NextButton->isEnabled());
    // Even with Next as the default button, Enter in a field only moves on.
    form.NextButton->setDefault(true);
    form.SyndicateNameEdit->setFocus();
    QTest::keyClick(form.SyndicateNameEdit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.FirstNameEdit);
    QTest::keyClick(form.FirstNameEdit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.SurnameEdit);
    QTest::keyClick(form.SurnameEdit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.MembershipNumberEdit);
    QTest::keyClick(form.MembershipNumberEdit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.AgreementRichEdit);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    // Enter in the agreement makes a new line.
    QTest::keyClicks(form.AgreementRichEdit, "a");
    QTest::keyClick(form.AgreementRichEdit, Qt::Key_Return);
    QTest::keyClicks(form.AgreementRichEdit, "b");
    EXPECT_EQ(form.AgreementRichEdit->toPlainText(), "a\nb");
}

// exec returns 1 for Next and 2 for Cancel, Escape or closing the window. The trailing blank of
// "Club " is gone from SyndicateName. Each click is queued with a zero-delay timer, because exec
// blocks until the dialog ends.
TEST_F(SynCreateFormTest, ModalResultsAreOneForNextAndTwoOtherwise) {
    Fill("Club ", "Ann", "Smith", "5");
    QTimer::singleShot(0, &form, [this] { form.NextButton->click(); });
    EXPECT_EQ(form.exec(), 1);
    EXPECT_EQ(form.SyndicateName(), AnsiString("Club"));
    EXPECT_EQ(form.FirstName(), AnsiString("Ann"));
    EXPECT_EQ(form.Surname(), AnsiString("Smith"));

    QTimer::singleShot(0, &form, [this] { form.CancelButton->click(); });
    EXPECT_EQ(form.exec(), 2);
    QTimer::singleShot(0, &form, [this] { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), 2);
    QTimer::singleShot(0, &form, [this] { form.close(); });
    EXPECT_EQ(form.exec(), 2);
    // The dialog keeps what was entered between showings.
    EXPECT_EQ(form.SyndicateNameEdit->text(), "Club");
}

}  // namespace
