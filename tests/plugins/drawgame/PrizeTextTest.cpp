// The prize and jackpot edits' text tidy: what typing leaves in the edit
// and where the caret stays.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "plugins/drawgame/PrizeText.h"

namespace {

using vorn::plugin::TidyPrizeText;

TEST(PrizeText, BlanksGoAndAtMostTwoDecimalsStay) {
    const struct {
        const char* typed;
        int caret;
        const char* text;
        int caretAfter;
    } cases[] = {
        {"12.50", 5, "12.50", 5},
        {"1 2", 2, "12", 1},          // a blank typed between the digits
        {"   25", 5, "25", 2},        // leading blanks
        {"12.505", 6, "12.50", 5},    // a third decimal is cut off
        {"1.2.345", 7, "1.2.", 4},    // cut after the first point
        {"1,000", 5, "1,000", 5},     // commas stay for the reader to judge
        {"", 0, "", 0},
        {"  ", 2, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto tidied = TidyPrizeText(c.typed, c.caret);
        EXPECT_EQ(tidied.Text, AnsiString(c.text));
        EXPECT_EQ(tidied.Caret, c.caretAfter);
    }
}

TEST(PrizeText, TheEditKeepsItsCaretWhereTheUserTyped) {
    QLineEdit edit;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { vorn::plugin::TidyPrizeEdit(&edit); });
    edit.setText("100");
    edit.setCursorPosition(1);
    edit.insert(" ");  // "1 00", caret after the blank
    EXPECT_EQ(edit.text(), "100");
    EXPECT_EQ(edit.cursorPosition(), 1);
}

}  // namespace
