// The currency values the program hands around: the one-character symbol
// passed to the plug-ins and the number of digits that governs every share
// and every amount in a history line. The program sets them at start-up from
// the locale; until then the locale's values stand.
#pragma once

#include <optional>

namespace vorn {

char ProgramCurrencySymbol();
int ProgramCurrencyDigits();
// Empty values fall back to the locale again.
void SetProgramCurrency(std::optional<char> symbol, std::optional<int> digits);

}  // namespace vorn
