/*
 * Checks how the currency symbol and digit count are chosen from the C locale, from environment
 * variables and from an explicit override. It also checks how the message seam either answers
 * dialogs from a script or shows real Qt boxes whose keys and buttons map back to the older result
 * codes. LocaleTest clears both currency variables and reinstates a fixed override after each
 * test, so every test starts from the same state. Scripted message handlers stack: the inner one
 * takes over while it exists, and the outer one is in force again once the inner one is gone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "platform/Locale.h"
#include "platform/Messages.h"

namespace {

// Restores the test run's pinned currency whatever a test changes.
class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("VORN_CURRENCY_SYMBOL");
        unsetenv("VORN_CURRENCY_DIGITS");
        // The override outranks the environment, as the last steps of the environment test show,
        // so setting it here fixes the symbol and digits whatever the locale would give.
        vlocale::SetOverride(AnsiString("\xA3"), 2);
    }
};

}  // namespace

TEST_F(LocaleTest, TheCLocaleFallsBackToTheGenericSignAndTwoDigits) {
    // Clearing the override lets the locale decide; under LC_ALL=C the locale has no currency
    // sign, so the generic byte and two digits are expected.
    vlocale::SetOverride(std::nullopt, std::nullopt);
    const char* lcAll = std::getenv("LC_ALL");
    std::string saved = lcAll ? lcAll : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LocaleCurrencySymbol(), AnsiString("\xA4"));
    EXPECT_EQ(LocaleCurrencySymbolChar(), '\xA4');
    EXPECT_EQ(LocaleCurrencyDigits(), 2);
    // LC_ALL is put back by hand because TearDown touches only the currency variables; a variable
    // that was unset is unset again rather than left empty.
    if (lcAll) setenv("LC_ALL", saved.c_str(), 1);
    else unsetenv("LC_ALL");
}

TEST_F(LocaleTest, TheEnvironmentOverridesAndTakesTheFirstCharacterIn1252) {
    vlocale::SetOverride(std::nullopt, std::nullopt);
    // Only the first character counts: the three UTF-8 bytes of one sign become the single
    // expected byte in code page 1252, while an ASCII value keeps its whole text and gives its
    // first letter.
    setenv("VORN_CURRENCY_SYMBOL", "\xE2\x82\xAC", 1);  // the euro sign in UTF-8
    setenv("VORN_CURRENCY_DIGITS", "3", 1);
    EXPECT_EQ(LocaleCurrencySymbolChar(), '\x80');
    EXPECT_EQ(LocaleCurrencyDigits(), 3);
    setenv("VORN_CURRENCY_SYMBOL", "kr.", 1);
    EXPECT_EQ(LocaleCurrencySymbol(), AnsiString("kr."));
    EXPECT_EQ(LocaleCurrencySymbolChar(), 'k');
    setenv("VORN_CURRENCY_DIGITS", "x", 1);  // not a number: the locale decides
    // Only a non-negative count is required, since the figure now depends on the machine's locale.
    EXPECT_GE(LocaleCurrencyDigits(), 0);
    // The explicit override wins even though both environment variables are still set at this
    // point.
    vlocale::SetOverride(AnsiString("$"), 0);
    EXPECT_EQ(LocaleCurrencySymbolChar(), '$');
    EXPECT_EQ(LocaleCurrencyDigits(), 0);
}

TEST(MessageSeam, ScriptedAnswersAndRecordedTexts) {
    // The outer script stays installed for the whole test, so nothing reaches a real box once the
    // inner script is gone.
    ScriptedMessages outer;
    {
        ScriptedMessages script;
        script.Answer(mrNo);
        // The beep is counted, not sounded; script.beeps is checked as 1 below.
        MessageBeep();
        EXPECT_EQ(MessageDlg("Save changes to Club?", mtConfirmation, mbYes | mbNo | mbCancel), mrNo);
        EXPECT_EQ(MessageDlg("Again?", mtConfirmation, mbYes | mbNo), mrYes);  // dry: the first button
        // The Win32-style box is recorded with the others; as the third one shown, its caption is
        // read back through shown[2].
        EXPECT_EQ(ApplicationMessageBox("Oops", "Logon Failed", MB_OK | MB_ICONERROR), IDOK);
        AnsiString value("old");
        script.AnswerQuery(true, "new");
        EXPECT_TRUE(InputQuery("Title", "Prompt", value));
        EXPECT_EQ(value, AnsiString("new"));
        // The scripted query answer was used up by the first call, so the second query returns
        // false.
        EXPECT_FALSE(InputQuery("Title", "Prompt", value));
        EXPECT_EQ(script.beeps, 1);
        EXPECT_TRUE(script.Saw("Save changes to Club?"));
        EXPECT_EQ(script.shown[2].caption, AnsiString("Logon Failed"));
        EXPECT_TRUE(outer.shown.empty());
    }
    ShowMessage("after");  // the outer seam is back in place
    EXPECT_TRUE(outer.Saw("after"));
}

TEST(MessageSeam, RealBoxesMapButtonsAndEscape) {
    // Escape on a Yes/No question answers No; on Yes/No/Cancel it answers Cancel.
    auto pressLater = [](int key) {
        // The key goes out from a zero-delay timer because MessageDlg blocks in its own event
        // loop; the timer fires inside that loop, when the box is the active modal widget.
        QTimer::singleShot(0, [key] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
    };
    pressLater(Qt::Key_Escape);
    EXPECT_EQ(MessageDlg("Question", mtConfirmation, mbYes | mbNo), mrNo);
    pressLater(Qt::Key_Escape);
    EXPECT_EQ(MessageDlg("Question", mtConfirmation, mbYes | mbNo | mbCancel), mrCancel);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Clicking Retry on the real box must come back as IDRETRY.
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_EQ(ApplicationMessageBox("Save failed", "History", MB_RETRYCANCEL), IDRETRY);
}
