// Currency: a signed 64-bit count of ten-thousandths of the currency unit.
// All arithmetic is exact integer arithmetic; division by a whole number cuts
// toward zero.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"

struct Currency {
    int64_t Val = 0;  // ten-thousandths

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t tenThousandths) {
        Currency c;
        c.Val = tenThousandths;
        return c;
    }
    // Whole units (1 -> 1.0000).
    static constexpr Currency FromUnits(int64_t units) { return FromRaw(units * 10000); }

    friend constexpr Currency operator+(Currency a, Currency b) { return FromRaw(a.Val + b.Val); }
    friend constexpr Currency operator-(Currency a, Currency b) { return FromRaw(a.Val - b.Val); }
    constexpr Currency operator-() const { return FromRaw(-Val); }
    friend constexpr Currency operator*(Currency a, int64_t n) { return FromRaw(a.Val * n); }
    friend constexpr Currency operator*(int64_t n, Currency a) { return FromRaw(a.Val * n); }
    // Cuts toward zero, as the amount type of the framework does.
    friend constexpr Currency operator/(Currency a, int64_t n) { return FromRaw(a.Val / n); }
    Currency& operator+=(Currency o) { Val += o.Val; return *this; }
    Currency& operator-=(Currency o) { Val -= o.Val; return *this; }

    friend constexpr bool operator==(Currency a, Currency b) { return a.Val == b.Val; }
    friend constexpr bool operator!=(Currency a, Currency b) { return a.Val != b.Val; }
    friend constexpr bool operator<(Currency a, Currency b) { return a.Val < b.Val; }
    friend constexpr bool operator>(Currency a, Currency b) { return a.Val > b.Val; }
    friend constexpr bool operator<=(Currency a, Currency b) { return a.Val <= b.Val; }
    friend constexpr bool operator>=(Currency a, Currency b) { return a.Val >= b.Val; }
};
static_assert(sizeof(Currency) == 8, "Currency crosses the plug-in boundary as 8 raw bytes");

// Overflow-checked arithmetic: false when the result does not fit.
bool CurrencyCheckedAdd(Currency a, Currency b, Currency& result);
bool CurrencyCheckedMul(Currency a, int64_t n, Currency& result);

enum TFloatFormat { ffGeneral, ffFixed, ffNumber, ffCurrency };

// The program-wide format values. The program sets ThousandSeparator to ","
// at start-up; CurrencyString is the locale's symbol in Windows-1252.
struct TFormatSettings {
    AnsiString CurrencyString;
    int CurrencyDecimals = 2;
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';
};
TFormatSettings& FormatSettings();

// General form: no symbol, no separators, shortest decimals, "-" sign.
AnsiString CurrToStr(Currency value);
// ffCurrency: symbol first, thousands separators, exactly `digits` decimals
// rounded half away from zero ("£1,234.56", "-£1,234.56").
// ffFixed: no symbol and no separators; ffNumber: separators, no symbol.
AnsiString CurrToStrF(Currency value, TFloatFormat format, int digits);
// As CurrToStrF(ffCurrency) with an explicit symbol.
AnsiString FormatCurrency(Currency value, int digits, const AnsiString& symbol);

// Reads an amount: optional blanks, optional sign, digits with at most one
// "." decimal point (whatever the locale); decimals beyond the fourth are
// rounded half away from zero. Thousands separators are not accepted here.
// Raises EConvertError for anything else and for amounts beyond 64 bits.
Currency StrToCurr(const AnsiString& text);
bool TryStrToCurr(const AnsiString& text, Currency& value);
// Every "," removed, then StrToCurr: how typed and listed amounts are read.
Currency StrToCurrNoCommas(const AnsiString& text);
AnsiString RemoveCommas(const AnsiString& text);
