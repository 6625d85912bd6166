// The Enter-as-Tab handler that the dialogs of the program and the plug-ins
// bind to their edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"

namespace {

// A dialog with three edits and an OK button that is the default button,
// which Enter would click.
struct Dialog {
    Dialog() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QLineEdit*& e : edits) {
            e = new QLineEdit(&dialog);
            layout->addWidget(e);
        }
        ok = new QPushButton("&OK", &dialog);
        ok->setDefault(true);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, [this] { dialog.done(1); });
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        edits[0]->setFocus();
    }
    QDialog dialog;
    QLineEdit* edits[3] = {};
    QPushButton* ok = nullptr;
};

TEST(EnterAsTabTest, WithoutTheHandlerEnterClicksTheDefaultButton) {
    Dialog d;
    QTest::keyClick(d.edits[0], Qt::Key_Return);
    EXPECT_EQ(d.dialog.result(), 1);
}

TEST(EnterAsTabTest, EnterMovesToTheNextControlAtOnceAndNothingElseSeesIt) {
    Dialog d;
    for (QLineEdit* e : d.edits) BindEnterAsTab(e);
    int returnPressed = 0;
    QObject::connect(d.edits[0], &QLineEdit::returnPressed, [&] { ++returnPressed; });
    QTest::keyClick(d.edits[0], Qt::Key_Return);
    // Synchronous: the focus has moved before the key press returns.
    EXPECT_EQ(QApplication::focusWidget(), d.edits[1]);
    QTest::keyClick(d.edits[1], Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.edits[2]);
    QTest::keyClick(d.edits[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.ok);
    EXPECT_EQ(returnPressed, 0);
    EXPECT_EQ(d.dialog.result(), 0);
    EXPECT_TRUE(d.dialog.isVisible());
}

TEST(EnterAsTabTest, OtherKeysPassUnchanged) {
    Dialog d;
    BindEnterAsTab(d.edits[0]);
    QTest::keyClicks(d.edits[0], "ab 1");
    EXPECT_EQ(d.edits[0]->text(), "ab 1");
    EXPECT_EQ(QApplication::focusWidget(), d.edits[0]);
}

TEST(EnterAsTabTest, TheKeyHandlerClearsOnlyEnter) {
    Dialog d;
    char key = 'x';
    EnterAsTabKeyPress(d.edits[0], key);
    EXPECT_EQ(key, 'x');
    EXPECT_EQ(QApplication::focusWidget(), d.edits[0]);
    key = EnterKey;
    EnterAsTabKeyPress(d.edits[0], key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(QApplication::focusWidget(), d.edits[1]);
}

TEST(EnterAsTabTest, KeyFilterHandsTypedCharactersToItsHandler) {
    Dialog d;
    std::string seen;
    TKeyPressFilter filter([&](QObject* sender, char& key) {
        EXPECT_EQ(sender, d.edits[0]);
        seen += key;
        if (key == '#') key = 0;  // swallowed
    });
    filter.Bind(d.edits[0]);
    QTest::keyClicks(d.edits[0], "a#b");
    QTest::keyClick(d.edits[0], Qt::Key_Return);
    EXPECT_EQ(seen, std::string("a#b\r"));
    EXPECT_EQ(d.edits[0]->text(), "ab");
    // Enter was not swallowed by this handler, so the dialog's default acts.
    EXPECT_EQ(d.dialog.result(), 1);
}

}  // namespace
