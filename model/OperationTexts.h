// What the syndicate's operations share in their history lines and dialogs.
#pragma once

#include <cstdint>

#include "model/ProgramCurrency.h"
#include "platform/Application.h"
#include "platform/Currency.h"

class QWidget;

namespace vorn {

// An amount as every history line and message shows it: the currency
// format with the program's currency digits.
inline AnsiString MoneyText(Currency amount) { return CurrToStrF(amount, ffCurrency, ProgramCurrencyDigits()); }

// A membership number in a history line, written as the joining line writes it.
inline AnsiString MemberNumberText(int32_t number) { return UIntToStr(static_cast<uint32_t>(number)); }

// The owner of the dialogs the operations show: the program's main window
// (none in tests).
inline QWidget* DialogOwner() { return Application()->MainForm(); }

// Brings the main window up to date between two showings of a dialog.
void RepaintMainWindow();

}  // namespace vorn
