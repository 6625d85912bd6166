// The typing rules shared by the manager's amount edits: leading blanks go
// as they are typed, at most the currency digits follow the first ".", and
// typed amounts are read with "." as the decimal point and every "," (the
// thousands separator) removed, overflow refused.
#pragma once

#include <QString>

#include "platform/Currency.h"

class QLineEdit;

enum class TLeadingTrim {
    Blanks,             // the money dialogs
    BlanksAndControls,  // the member details (line breaks included)
};

// Removes the leading characters the trim names, keeping the caret on the
// character it was on; then, when more than `digits` characters follow the
// first ".", cuts the text to that many and puts the caret at its end (a
// negative count cuts nothing: text fields only lose their leading blanks).
// Returns whether the edit's text changed.
bool ApplyAmountTypingRules(QLineEdit* edit, int digits, TLeadingTrim trim = TLeadingTrim::Blanks);

// Removes trailing blanks and control characters (line breaks included).
void TrimTrailing(QLineEdit* edit);
QString TrimmedTrailing(const QString& text);
// True for the characters the trimming removes.
bool IsTrimmedChar(QChar c);

// Reads a typed amount. With removeCommas every "," goes first ("1,250.50"
// reads as 1250.50). False for text that is no amount or does not fit.
bool ReadTypedAmount(const QString& text, bool removeCommas, Currency& value);

// An amount in the currency format with the program's currency digits.
QString MoneyText(Currency amount);
// An amount as plain decimal text: no symbol, no separators ("2", "12.5").
QString PlainAmountText(Currency amount);
