/*
 * Works on Currency values held as a signed 64-bit count of ten-thousandths, with overflow-checked
 * arithmetic, formatting and parsing. Formatting splits the magnitude into rounded units and
 * decimals. It then adds the sign, the symbol, thousand separators and the decimal separator from
 * the shared FormatSettings(). Parsing reads digits into unsigned magnitudes bounded by the
 * int64_t range, rounds on the fifth decimal, and reports failure through its return value.
 * StrToCurr turns that failure into EConvertError.
 */
#include "platform/Currency.h"

#include <cstdlib>
#include <limits>

#include "platform/Exception.h"

// On overflow, returns false and leaves result untouched.
bool CurrencyCheckedAdd(Currency a, Currency b, Currency& result) {
    int64_t r;
    if (__builtin_add_overflow(a.Val, b.Val, &r)) return false;
    result.Val = r;
    return true;
}

bool CurrencyCheckedMul(Currency a, int64_t n, Currency& result) {
    int64_t r;
    if (__builtin_mul_overflow(a.Val, n, &r)) return false;
    result.Val = r;
    return true;
}

// One shared settings object, built on first use; changing it affects every later format and
// parse.
TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

namespace {

// |value| rounded to `digits` decimals, as whole units and the decimal digits.
void SplitRounded(Currency value, int digits, uint64_t& units, uint64_t& fraction) {
    // Works on the unsigned magnitude, so the most negative value negates without overflow, and
    // rounds half away from zero. With digits 2, step is 100: 1.2345 (12345) becomes (12345 + 50)
    // / 100 = 123, which perUnit 100 splits into units 1 and fraction 23.
    uint64_t magnitude = value.Val < 0 ? 0 - static_cast<uint64_t>(value.Val) : static_cast<uint64_t>(value.Val);
    uint64_t step = 1;
    for (int i = digits; i < 4; ++i) step *= 10;  // ten-thousandths per last kept digit
    uint64_t rounded = (magnitude + step / 2) / step;  // in units of the last digit
    uint64_t perUnit = 10000 / step;
    units = rounded / perUnit;
    fraction = rounded % perUnit;
}

// Inserts the separator before every third digit from the right, so 1234567 gives "1,234,567" with
// ','. A zero separator skips grouping.
std::string Grouped(uint64_t units, char separator) {
    std::string digits = std::to_string(units);
    if (separator == 0) return digits;
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) out.insert(out.begin(), separator);
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

// Left-pads with zeros to the decimal count, so fraction 5 at 2 digits gives "05".
std::string Decimals(uint64_t fraction, int digits) {
    std::string f = std::to_string(fraction);
    while (static_cast<int>(f.size()) < digits) f.insert(f.begin(), '0');
    return f;
}

// Clamps digits to 0..4. The minus sign appears only when the rounded value is non-zero, so
// -0.0001 at 2 digits prints "0.00". The sign comes before the symbol.
AnsiString Format(Currency value, int digits, bool grouped, const AnsiString* symbol) {
    if (digits < 0) digits = 0;
    if (digits > 4) digits = 4;
    uint64_t units = 0;
    uint64_t fraction = 0;
    SplitRounded(value, digits, units, fraction);
    const TFormatSettings& fs = FormatSettings();
    std::string out;
    if (value.Val < 0 && (units != 0 || fraction != 0)) out += '-';
    if (symbol) out += symbol->str();
    out += Grouped(units, grouped ? fs.ThousandSeparator : 0);
    if (digits > 0) {
        out += fs.DecimalSeparator;
        out += Decimals(fraction, digits);
    }
    return AnsiString(std::move(out));
}

}  // namespace

// Prints up to four decimals with trailing zeros dropped, no grouping, and no separator for whole
// values. With '.' as separator, 12500 gives "1.25" and 20000 gives "2".
AnsiString CurrToStr(Currency value) {
    uint64_t magnitude = value.Val < 0 ? 0 - static_cast<uint64_t>(value.Val) : static_cast<uint64_t>(value.Val);
    std::string out = value.Val < 0 ? "-" : "";
    out += std::to_string(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        std::string f = Decimals(fraction, 4);
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += FormatSettings().DecimalSeparator;
        out += f;
    }
    return AnsiString(std::move(out));
}

AnsiString CurrToStrF(Currency value, TFloatFormat format, int digits) {
    switch (format) {
        case ffCurrency:
            return Format(value, digits, true, &FormatSettings().CurrencyString);
        case ffNumber:
            return Format(value, digits, true, nullptr);
        case ffFixed:
            return Format(value, digits, false, nullptr);
        // ffGeneral and any unknown format fall back to CurrToStr.
        case ffGeneral:
        default:
            return CurrToStr(value);
    }
}

AnsiString FormatCurrency(Currency value, int digits, const AnsiString& symbol) {
    return Format(value, digits, true, &symbol);
}

// Accepts an optional sign, digits, and a fractional part after the settings' decimal separator;
// at least one digit must appear and nothing may follow. The fifth decimal rounds and later ones
// are ignored, so "1.23456" gives 10000 + 2345 + 1 = 12346.
bool TryStrToCurr(const AnsiString& text, Currency& value) {
    const std::string s = text.Trim().str();
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const char point = FormatSettings().DecimalSeparator;
    // Magnitude limit: the most positive value, one more for a negative one.
    const uint64_t limit = negative ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1
                                    : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t whole = 0;
    bool anyDigit = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        anyDigit = true;
        // Rejects before multiplying, so whole * 10 + digit never exceeds limit / 10000.
        if (whole > (limit / 10000 - (s[i] - '0')) / 10) return false;
        whole = whole * 10 + static_cast<uint64_t>(s[i] - '0');
    }
    uint64_t fraction = 0;
    int decimals = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == point) {
        ++i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            anyDigit = true;
            if (decimals < 4) {
                fraction = fraction * 10 + static_cast<uint64_t>(s[i] - '0');
                ++decimals;
            } else if (decimals == 4) {
                roundUp = s[i] >= '5';
                ++decimals;
            }
        }
    }
    if (!anyDigit || i != s.size()) return false;
    // Scales the fraction to four places, so ".5" gives 5000.
    while (decimals < 4) {
        fraction *= 10;
        ++decimals;
    }
    if (whole > limit / 10000) return false;
    uint64_t magnitude = whole * 10000 + fraction + (roundUp ? 1 : 0);
    // Rounding up can still push the magnitude past the limit.
    if (magnitude > limit) return false;
    value.Val = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

Currency StrToCurr(const AnsiString& text) {
    Currency value;
    if (!TryStrToCurr(text, value)) throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

// Drops every ',' byte, whatever separators FormatSettings() holds.
AnsiString RemoveCommas(const AnsiString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.Length()));
    for (char c : text.str())
        if (c != ',') out += c;
    return AnsiString(std::move(out));
}

Currency StrToCurrNoCommas(const AnsiString& text) { return StrToCurr(RemoveCommas(text)); }
