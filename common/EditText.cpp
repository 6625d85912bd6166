/*
 * Appends text at the end of four kinds of edit control. Each overload moves the caret or a text
 * cursor to the end with nothing selected and inserts there. For the Qt text widgets it then hands
 * the moved cursor back to the control, so the caret rests after the new text.
 */
#include "common/EditText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/RichEdit.h"

void AppendEditText(QLineEdit* control, const AnsiString& text) {
    const QString current = control->text();
    // A zero-length selection at the end means the insert replaces nothing, even when the user had
    // text selected.
    control->setSelection(current.size(), 0);
    control->setCursorPosition(current.size());
    control->insert(text.ToQString());
}

void AppendEditText(QPlainTextEdit* control, const AnsiString& text) {
    QTextCursor cursor = control->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text.ToQString());
    control->setTextCursor(cursor);
}

void AppendEditText(QTextEdit* control, const AnsiString& text) {
    QTextCursor cursor = control->textCursor();
    cursor.movePosition(QTextCursor::End);
    // The appended text takes the control's current character format.
    cursor.insertText(text.ToQString(), control->currentCharFormat());
    control->setTextCursor(cursor);
}

void AppendEditText(TRichEdit* control, const AnsiString& text) {
    // Moving the caret to where it already stands keeps the attributes the
    // caller set for the insertion point.
    control->SetSelStart(control->GetTextLen());
    control->SetSelLength(0);
    control->SetSelText(text);
}
