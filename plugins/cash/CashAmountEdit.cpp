/*
 * Tidies an amount edit in place: the text and 0-based caret go through TidyAmountText, and only a
 * changed text is written back, with the edit's signals blocked meanwhile.
 */
#include "plugins/cash/CashAmountEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "plugins/cash/CashEditText.h"

namespace cashG {

AnsiString TidyAmountEdit(QLineEdit* edit, int currencyDigits) {
    AnsiString text = AnsiString::FromQString(edit->text());
    int caret = edit->cursorPosition();
    if (TidyAmountText(text, caret, currencyDigits)) {
        const QSignalBlocker block(edit);
        edit->setText(text.ToQString());
        edit->setCursorPosition(caret);
    }
    return text;
}

}  // namespace cashG
