// How the cash dialogs take amounts and descriptions as the user types them.
#include <gtest/gtest.h>

#include "plugins/cash/CashEditText.h"

namespace {

// Each row gives the typed text, the caret before, the decimal digits allowed, then the text,
// caret and changed flag expected. Leading spaces are removed and the caret moves left by the
// spaces that were before it, so "  12" with the caret at 4 ends at 2, but with the caret at 1
// only one space counts and it ends at 0. When digits after the point are cut, the expected caret
// is the end of the shortened text: "1,000.505" becomes "1,000.50" with the caret at 8.
TEST(CashEditTextTest, TidiesAnAmountAsItIsTyped) {
    struct Case {
        const char* typed;
        int caret;
        int digits;
        const char* text;
        int caretAfter;
        bool changed;
    };
    const Case cases[] = {
        {"12.50", 5, 2, "12.50", 5, false},
        {"  12", 4, 2, "12", 2, true},
        {"  12", 1, 2, "12", 0, true},
        {"1,000.505", 9, 2, "1,000.50", 8, true},
        {"1.2345", 6, 3, "1.234", 5, true},
        {"5.3", 3, 0, "5.", 2, true},
        {" 7.123", 2, 2, "7.12", 4, true},
        {"", 0, 2, "", 0, false},
        {"abc.defg", 8, 2, "abc.de", 6, true},
    };
    for (const Case& c : cases) {
        AnsiString text = c.typed;
        int caret = c.caret;
        EXPECT_EQ(cashG::TidyAmountText(text, caret, c.digits), c.changed) << c.typed;
        EXPECT_EQ(text, AnsiString(c.text)) << c.typed;
        EXPECT_EQ(caret, c.caretAfter) << c.typed;
    }
}

// Raw values are the amount times 10000, so "12" reads as 120000 and "0.01" as 100. Commas are
// dropped wherever they stand, so "1,2,3" reads as 123; a second point, an overflowing amount, a
// letter or a currency sign makes the text invalid.
TEST(CashEditTextTest, ReadsTypedAmountsWithoutTheirCommas) {
    struct Case {
        const char* typed;
        bool valid;
        int64_t raw;
    };
    const Case cases[] = {
        {"1,000.50", true, 10005000}, {"0.01", true, 100},     {"-5", true, -50000}, {"12", true, 120000},
        {"abc", false, 0},            {"", false, 0},          {"1.2.3", false, 0},  {"99999999999999999999", false, 0},
        {"1,2,3", true, 1230000},     {"£5", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so a valid read is seen to overwrite it; invalid rows do not check the
        // amount.
        Currency amount = Currency::FromRaw(-1);
        EXPECT_EQ(cashG::ReadTypedAmount(AnsiString::FromUtf8(c.typed), amount), c.valid) << c.typed;
        if (c.valid) {
            EXPECT_EQ(amount.Val, c.raw) << c.typed;
        }
    }
}

TEST(CashEditTextTest, ADescriptionBecomesOneLine) {
    // A line break and the spaces around it become one space, and the ends are trimmed.
    EXPECT_EQ(cashG::OneLineText("  Cup final\r\n at the ground \r\n"), AnsiString("Cup final at the ground"));
    EXPECT_EQ(cashG::OneLineText("Place your bet here. Include all details that the game cannot \nknow."),
              AnsiString("Place your bet here. Include all details that the game cannot know."));
    // A text of nothing but a line break comes back empty.
    EXPECT_EQ(cashG::OneLineText("\r\n"), AnsiString());
}

}  // namespace
