/*
 * Checks the Currency fixed-point type, whose raw Val counts ten-thousandths, so C(15000) is 1.5.
 * The tests cover division that cuts toward zero, checked arithmetic, the currency, fixed, number
 * and shortest general text forms, and strict parsing. They also cover the comma-stripping reader
 * used for typed amounts. FormatCurrency takes its symbol as an argument, while CurrToStrF reads
 * it from the shared FormatSettings(), which the formatting test sets before those calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/Currency.h"
#include "platform/Exception.h"

namespace {
// Builds a value straight from its raw count of ten-thousandths, with no parsing or scaling.
Currency C(int64_t raw) { return Currency::FromRaw(raw); }
}

TEST(Currency, DivisionCutsTowardZero) {
    // Raw 100000 / 3 is 33333.33; the fraction is cut toward zero for both signs, so the negative
    // case gives -33333, not -33334.
    EXPECT_EQ((C(100000) / 3).Val, 33333);
    EXPECT_EQ((C(-100000) / 3).Val, -33333);
    EXPECT_EQ((C(15000) * 3).Val, 45000);
    Currency r;
    // Half of the int64 maximum plus one, doubled, exceeds the int64 range, so the checked
    // multiply returns false. r is read only after the successful add below.
    EXPECT_FALSE(CurrencyCheckedMul(C(std::numeric_limits<int64_t>::max() / 2 + 1), 2, r));
    EXPECT_FALSE(CurrencyCheckedAdd(C(std::numeric_limits<int64_t>::max()), C(1), r));
    EXPECT_TRUE(CurrencyCheckedAdd(C(1), C(2), r));
    EXPECT_EQ(r.Val, 3);
}

TEST(Currency, CurrencyFormatUsesSymbolSeparatorsAndDigits) {
    const AnsiString pound("\xA3");
    struct Case {
        int64_t raw;
        int digits;
        const char* text;
    } cases[] = {
        {12345600, 2, "\xA3" "1,234.56"},
        {-12345600, 2, "-\xA3" "1,234.56"},
        {12345650, 2, "\xA3" "1,234.57"},   // half away from zero
        {-12345650, 2, "-\xA3" "1,234.57"},
        {12345649, 2, "\xA3" "1,234.56"},
        {0, 2, "\xA3" "0.00"},
        {-49, 2, "\xA3" "0.00"},            // no "-0.00"
        {15000, 0, "\xA3" "2"},
        {5000, 0, "\xA3" "1"},
        {10000000000000, 2, "\xA3" "1,000,000,000.00"},
        {12345, 3, "\xA3" "1.235"},
        {12345, 4, "\xA3" "1.2345"},
        {std::numeric_limits<int64_t>::min(), 2, "-\xA3" "922,337,203,685,477.58"},
    };
    // Amounts round half away from zero to the given digits: raw 12345650 is 1234.5650, which
    // shows as 1,234.57, while -49 rounds to 0.00 with no sign. The minus sign comes before the
    // symbol. The int64 minimum, whose negation overflows, still formats as
    // 922,337,203,685,477.58.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(FormatCurrency(C(c.raw), c.digits, pound), AnsiString(c.text));
    }
    // CurrToStrF takes its symbol from FormatSettings(), so the symbol is set there first.
    FormatSettings().CurrencyString = pound;
    EXPECT_EQ(CurrToStrF(C(15000), ffCurrency, 2), AnsiString("\xA3" "1.50"));
    // ffFixed prints no thousands separators, while ffNumber adds them but no symbol.
    EXPECT_EQ(CurrToStrF(C(12345600), ffFixed, 2), AnsiString("1234.56"));
    EXPECT_EQ(CurrToStrF(C(12345600), ffNumber, 2), AnsiString("1,234.56"));
}

TEST(Currency, GeneralFormIsShortest) {
    // CurrToStr drops trailing zeros and a bare point but keeps up to four decimals, so raw -1
    // shows as -0.0001.
    EXPECT_EQ(CurrToStr(C(125000)), AnsiString("12.5"));
    EXPECT_EQ(CurrToStr(C(120000)), AnsiString("12"));
    EXPECT_EQ(CurrToStr(C(-1)), AnsiString("-0.0001"));
    EXPECT_EQ(CurrToStr(C(0)), AnsiString("0"));
}

TEST(Currency, ParsingTable) {
    struct Case {
        const char* text;
        bool ok;
        int64_t raw;
    } cases[] = {
        {"12.34", true, 123400},
        {" 12.34 ", true, 123400},
        {"-0.5", true, -5000},
        {"+7", true, 70000},
        {".5", true, 5000},
        {"5.", true, 50000},
        {"1.23456", true, 12346},  // fifth decimal rounds
        {"1.23454", true, 12345},
        {"922337203685477.5807", true, std::numeric_limits<int64_t>::max()},
        {"-922337203685477.5808", true, std::numeric_limits<int64_t>::min()},
        {"922337203685477.5808", false, 0},
        {"99999999999999999999", false, 0},
        {"1,000", false, 0},       // separators are removed by the caller first
        {"12,50", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1.2.3", false, 0},
        {"1e5", false, 0},
        {"abc", false, 0},
        {"\xA3" "5", false, 0},
    };
    // Parsing allows blanks around the number, one sign, and a point with digits on at least one
    // side. A fifth decimal rounds the fourth, and the accepted range is exactly the int64 raw
    // range. Separators, exponents, a currency symbol, a lone point and a second point are
    // refused, both by TryStrToCurr's false and by StrToCurr's EConvertError.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Currency v;
        EXPECT_EQ(TryStrToCurr(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v.Val, c.raw);
            EXPECT_EQ(StrToCurr(c.text).Val, c.raw);
        } else {
            EXPECT_THROW(StrToCurr(c.text), EConvertError);
        }
    }
}

TEST(Currency, TypedAmountsLoseEveryComma) {
    // StrToCurrNoCommas deletes every comma, wherever it is, before parsing, so ",,1,," reads as
    // 1, raw 10000.
    EXPECT_EQ(StrToCurrNoCommas("1,234.50").Val, 12345000);
    EXPECT_EQ(StrToCurrNoCommas(",,1,,").Val, 10000);
    // With the commas gone this is 9223372036854775807 whole units, far beyond the range, so it
    // still throws.
    EXPECT_THROW(StrToCurrNoCommas("9,223,372,036,854,775,807"), EConvertError);
    // Formatting then reading back gives the amount again.
    for (int64_t raw : {0LL, 1000LL, -15000LL, 98765432100LL}) {
        // With an empty symbol, FormatCurrency gives digits and commas that the reader accepts
        // once the commas are removed: raw -15000 shows as -1.50 and reads back as -15000.
        AnsiString shown = FormatCurrency(C(raw), 2, AnsiString(""));
        EXPECT_EQ(StrToCurrNoCommas(shown).Val, raw) << shown.c_str();
    }
}
