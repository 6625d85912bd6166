/*
 * Reads the currency symbol and digit count, trying in turn a test override set by
 * vlocale::SetOverride, an environment variable, and the user's LC_MONETARY locale, then falling
 * back to "¤" and 2 digits. ReadLocale builds a temporary locale from the environment and switches
 * the calling thread to it only while localeconv and nl_langinfo_l are read. Only the overrides
 * are stored, so every other call reads the locale afresh.
 */
#include "platform/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::optional<AnsiString> g_symbol;
std::optional<int> g_digits;

struct LocaleCurrency {
    AnsiString symbol;
    int digits = CHAR_MAX;
};

LocaleCurrency ReadLocale() {
    LocaleCurrency result;
    locale_t loc = ::newlocale(LC_MONETARY_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (!loc) return result;
    locale_t previous = ::uselocale(loc);
    const lconv* lc = ::localeconv();
    std::string symbol = lc && lc->currency_symbol ? lc->currency_symbol : "";
    // The cast through unsigned char keeps the count from going negative; the locale's "no value"
    // (CHAR_MAX) lands above 9, and LocaleCurrencyDigits turns that into 2.
    int digits = lc ? static_cast<unsigned char>(lc->frac_digits) : CHAR_MAX;
    const char* codeset = ::nl_langinfo_l(CODESET, loc);
    bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    ::uselocale(previous);
    ::freelocale(loc);
    // Single-byte locales here are Latin-1 or Windows-1252, whose "£" is the same byte.
    result.symbol = utf8 ? AnsiString::FromUtf8(symbol) : AnsiString(symbol);
    result.digits = digits;
    return result;
}

const AnsiString kFallbackSymbol("\xA4");  // the generic currency sign
constexpr int kFallbackDigits = 2;

}  // namespace

AnsiString LocaleCurrencySymbol() {
    if (g_symbol) return *g_symbol;
    // An empty variable counts as unset.
    if (const char* env = std::getenv("VORN_CURRENCY_SYMBOL"); env && *env) return AnsiString::FromUtf8(env);
    AnsiString symbol = ReadLocale().symbol;
    return symbol.IsEmpty() ? kFallbackSymbol : symbol;
}

char LocaleCurrencySymbolChar() {
    AnsiString symbol = LocaleCurrencySymbol();
    // Index 1 is the first character, as Pos returning 0 for "not found" implies elsewhere.
    return symbol.IsEmpty() ? kFallbackSymbol[1] : symbol[1];
}

int LocaleCurrencyDigits() {
    if (g_digits) return *g_digits;
    if (const char* env = std::getenv("VORN_CURRENCY_DIGITS"); env && *env) {
        char* end = nullptr;
        long v = std::strtol(env, &end, 10);
        // Only a whole decimal number from 0 to 9 is taken: "2" gives 2, while "2x", "-1" or "10"
        // fall through to the locale.
        if (end && *end == '\0' && v >= 0 && v <= 9) return static_cast<int>(v);
    }
    int digits = ReadLocale().digits;
    if (digits < 0 || digits > 9) return kFallbackDigits;
    return digits;
}

namespace vlocale {
// A set override beats the environment and the locale; std::nullopt clears it.
void SetOverride(std::optional<AnsiString> symbol, std::optional<int> digits) {
    g_symbol = std::move(symbol);
    g_digits = digits;
}
}  // namespace vlocale
