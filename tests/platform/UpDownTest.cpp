// The up-down control's numbers with and without thousands separators: how
// the position is shown, which texts read as numbers, and the arrows and
// the leaving of the edit over such texts.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <limits>

#include "platform/UpDown.h"

namespace {

TEST(UpDownTest, NumbersReadWithTheirSeparatorsInEveryPlaceOrInNone) {
    struct Case {
        const char* text;
        bool thousands;
        bool read;
        int value;
    };
    const Case cases[] = {
        {"1,000", true, true, 1000},      {"1000", true, true, 1000},      {"5,001", true, true, 5001},
        {"-1,234,567", true, true, -1234567}, {"999", true, true, 999},    {"2,147,483,647", true, true, 2147483647},
        {"1,00", true, false, 0},         {",100", true, false, 0},        {"100,", true, false, 0},
        {"1,000000", true, false, 0},     {"1000,000", true, false, 0},    {"1,,000", true, false, 0},        {"0,200", true, false, 0},       {"0200", true, true, 200},
        {"-", true, false, 0},            {"", true, false, 0},            {"1 000", true, false, 0},
        {"2,147,483,648", true, false, 0}, {"+5", true, false, 0},         {"1,000", false, false, 0},
        {"1000", false, true, 1000},      {"-0", false, true, 0},
    };
    for (const Case& c : cases) {
        int value = -99;
        EXPECT_EQ(TUpDown::ReadWholeNumber(QString::fromLatin1(c.text), value, c.thousands), c.read)
            << c.text << " " << c.thousands;
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(TUpDown::NumberText(1000, true), "1,000");
    EXPECT_EQ(TUpDown::NumberText(-1234567, true), "-1,234,567");
    EXPECT_EQ(TUpDown::NumberText(999, true), "999");
    EXPECT_EQ(TUpDown::NumberText(1000, false), "1000");
    EXPECT_EQ(TUpDown::NumberText(std::numeric_limits<int>::min(), true), "-2,147,483,648");
}

TEST(UpDownTest, TheArrowsAndTheEditSpeakTheSameNumbers) {
    QLineEdit edit;
    TUpDown upDown;
    upDown.SetAssociate(&edit);
    upDown.SetLimits(1, 5000);
    upDown.SetPosition(999);
    EXPECT_EQ(edit.text(), "999");
    upDown.UpButton()->click();
    EXPECT_EQ(edit.text(), "1,000");
    // Typed with or without the separator, the arrows start from it.
    edit.setText("4,999");
    upDown.UpButton()->click();
    EXPECT_EQ(edit.text(), "5,000");
    upDown.UpButton()->click();
    EXPECT_EQ(edit.text(), "5,000");
    edit.setText("2000");
    upDown.DownButton()->click();
    EXPECT_EQ(edit.text(), "1,999");
    // Leaving a text that is no number puts the position back.
    edit.setText("1,99");
    EXPECT_FALSE(upDown.TakeEditedText());
    EXPECT_EQ(edit.text(), "1,999");
    edit.setText("3,000");
    EXPECT_TRUE(upDown.TakeEditedText());
    EXPECT_EQ(upDown.Position(), 3000);

    upDown.SetThousands(false);
    EXPECT_EQ(edit.text(), "3000");
    int value = 0;
    edit.setText("1,000");
    EXPECT_FALSE(upDown.TextInLimits(value));
}

}  // namespace
