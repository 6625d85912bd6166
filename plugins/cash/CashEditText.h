// Texts as the cash dialogs' edits take them from the user.
#pragma once

#include "platform/AnsiString.h"
#include "platform/Currency.h"

namespace cashG {

// Leading blanks go, and digits after a "." beyond the currency digits are
// cut off (the caret then goes to the end). Answers whether the text changed;
// caret is a 0-based position kept on the same character where it can be.
bool TidyAmountText(AnsiString& text, int& caret, int currencyDigits);

// An amount as typed: every "," removed, "." the decimal point. False when
// the text is no amount (or none that fits).
bool ReadTypedAmount(const AnsiString& text, Currency& amount);

// A memo's text as one line: every line break removed, so the lines run
// together, and the blanks at both ends trimmed.
AnsiString OneLineText(const AnsiString& text);

}  // namespace cashG
