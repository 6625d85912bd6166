// The locale's currency values, read from LC_MONETARY. Where the locale has
// none (the C locale) the generic currency sign "¤" and 2 digits stand in.
// VORN_CURRENCY_SYMBOL (UTF-8) and VORN_CURRENCY_DIGITS override both, and
// tests can set them directly.
#pragma once

#include <optional>

#include "platform/AnsiString.h"

// The whole symbol in Windows-1252.
AnsiString LocaleCurrencySymbol();
// Its first character, in Windows-1252 ("£" is 0xA3, "€" 0x80).
char LocaleCurrencySymbolChar();
// The number of currency digits (0..9 as the locale gives them).
int LocaleCurrencyDigits();

namespace vlocale {
void SetOverride(std::optional<AnsiString> symbol, std::optional<int> digits);
}  // namespace vlocale
