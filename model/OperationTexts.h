// How the syndicate's operations write amounts and numbers in their history
// lines and dialogs.
#pragma once

#include <cstdint>

#include "model/ProgramCurrency.h"
#include "platform/Currency.h"

namespace vorn {

// An amount as every history line and message shows it: the currency
// format with the program's currency digits.
inline AnsiString MoneyText(Currency amount) { return CurrToStrF(amount, ffCurrency, ProgramCurrencyDigits()); }

// A membership number in a history line, written as the joining line writes it.
inline AnsiString MemberNumberText(int32_t number) { return UIntToStr(static_cast<uint32_t>(number)); }

}  // namespace vorn
