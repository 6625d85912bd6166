/*
 * Checks that AppendEditText adds its text after the existing text of a single-line and a
 * multi-line edit, leaving any selection's text in place.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/EditText.h"

TEST(AppendEditText, AppendsAtTheEndWhateverTheSelection) {
    QLineEdit edit;
    edit.setText("Hello world");
    edit.setSelection(2, 3);  // "llo" selected in the middle
    // The single AnsiString byte A3 is expected back as the two UTF-8 bytes C2 A3.
    AppendEditText(&edit, AnsiString("!\xA3"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("Hello world!\xC2\xA3"));

    QPlainTextEdit memo;
    memo.setPlainText("line one\nline two");
    QTextCursor c = memo.textCursor();
    c.setPosition(2);
    c.setPosition(6, QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
    AppendEditText(&memo, AnsiString(" end"));
    EXPECT_EQ(memo.toPlainText(), QString("line one\nline two end"));
}
