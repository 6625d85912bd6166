/*
 * Text rules for the cash dialogs' amount and memo edits.
 */
#include "plugins/cash/CashEditText.h"

#include <string>

namespace cashG {

bool TidyAmountText(AnsiString& text, int& caret, int currencyDigits) {
    const AnsiString before = text;
    int blanks = 0;
    while (blanks < text.Length() && static_cast<unsigned char>(text[blanks + 1]) <= ' ') ++blanks;
    if (blanks > 0) {
        text.Delete(1, blanks);
        caret = caret > blanks ? caret - blanks : 0;
    }
    const int point = text.Pos(".");
    // With 2 currency digits, "12.345" has its point at 3 and a length of 6 > 5, so it becomes
    // "12.34" and the caret goes to 5.
    if (point > 0 && currencyDigits >= 0 && text.Length() > point + currencyDigits) {
        text.SetLength(point + currencyDigits);
        caret = text.Length();
    }
    if (caret > text.Length()) caret = text.Length();
    return text != before;
}

bool ReadTypedAmount(const AnsiString& text, Currency& amount) {
    return TryStrToCurr(RemoveCommas(text), amount);
}

AnsiString OneLineText(const AnsiString& text) {
    std::string joined;
    joined.reserve(static_cast<size_t>(text.Length()));
    for (char c : text.str())
        if (c != '\r' && c != '\n') joined += c;
    return AnsiString(std::move(joined)).Trim();
}

}  // namespace cashG
