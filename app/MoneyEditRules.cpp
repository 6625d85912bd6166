/*
 * Provides the shared helpers for tidying edits and writing money as text. Every character code up
 * to 0x20, the space and the control characters, counts as trimmable. ApplyAmountTypingRules
 * strips the leading ones and cuts excess decimals, the trailing helpers trim the ends,
 * ReadTypedAmount parses typed amounts, and two formatters write amounts as text.
 */
#include "app/MoneyEditRules.h"

#include <QLineEdit>

#include "model/ProgramCurrency.h"

bool IsTrimmedChar(QChar c) { return c.unicode() <= 0x20; }

// For "  12.3456" with the caret at 9, two digits and BlanksAndControls, lead is 2 and the text
// becomes "12.3456" with the caret at 7. The cut then gives "12.34" with the caret at 5. When
// nothing changes, the method returns false and never calls setText, so no textChanged is emitted.
bool ApplyAmountTypingRules(QLineEdit* edit, int digits, TLeadingTrim trim) {
    const QString text = edit->text();
    int caret = edit->cursorPosition();
    int lead = 0;
    while (lead < text.size() &&
           (trim == TLeadingTrim::Blanks ? text[lead] == u' ' : IsTrimmedChar(text[lead])))
        ++lead;
    QString tidy = text.mid(lead);
    caret = std::max(0, caret - lead);
    const int point = static_cast<int>(tidy.indexOf(u'.'));
    if (point >= 0 && digits >= 0 && tidy.size() - point - 1 > digits) {
        tidy.truncate(point + 1 + digits);
        caret = static_cast<int>(tidy.size());
    }
    if (tidy == text) return false;
    edit->setText(tidy);
    edit->setCursorPosition(std::min(caret, static_cast<int>(tidy.size())));
    return true;
}

QString TrimmedTrailing(const QString& text) {
    int end = static_cast<int>(text.size());
    while (end > 0 && IsTrimmedChar(text[end - 1])) --end;
    return text.left(end);
}

void TrimTrailing(QLineEdit* edit) {
    const QString text = edit->text();
    const QString trimmed = TrimmedTrailing(text);
    if (trimmed != text) edit->setText(trimmed);
}

bool ReadTypedAmount(const QString& text, bool removeCommas, Currency& value) {
    AnsiString typed = AnsiString::FromQString(text);
    if (removeCommas) typed = RemoveCommas(typed);
    return TryStrToCurr(typed, value);
}

QString MoneyText(Currency amount) {
    return CurrToStrF(amount, ffCurrency, vorn::ProgramCurrencyDigits()).ToQString();
}

QString PlainAmountText(Currency amount) { return CurrToStr(amount).ToQString(); }
