// The amount edits of the cash dialogs, tidied while the user types.
#pragma once

#include "platform/AnsiString.h"

class QLineEdit;

namespace cashG {

// The rule of TidyAmountText (CashEditText.h) applied to an amount edit
// while the user types, keeping the caret; the edit's change signal is not
// sent again. Answers the tidied text.
AnsiString TidyAmountEdit(QLineEdit* edit, int currencyDigits);

}  // namespace cashG
