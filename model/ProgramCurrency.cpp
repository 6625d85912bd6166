/*
 * Holds the program's currency overrides; each getter asks the locale again whenever its override
 * is empty.
 */
#include "model/ProgramCurrency.h"

#include "platform/Locale.h"

namespace vorn {

namespace {
std::optional<char> g_symbol;
std::optional<int> g_digits;
}  // namespace

char ProgramCurrencySymbol() { return g_symbol ? *g_symbol : LocaleCurrencySymbolChar(); }

int ProgramCurrencyDigits() { return g_digits ? *g_digits : LocaleCurrencyDigits(); }

void SetProgramCurrency(std::optional<char> symbol, std::optional<int> digits) {
    g_symbol = symbol;
    g_digits = digits;
}

}  // namespace vorn
