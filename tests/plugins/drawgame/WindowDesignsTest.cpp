// What the draw games' shared windows hold that no one game shows
// whole: the number edits' tidying as a table, date-picker bounds that
// would cross, the game window's operator link and description, and the
// compare dialog's groups configured by a game.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include "plugins/drawgame/CompareResultDialog.h"
#include "plugins/drawgame/GameDisplayDialog.h"
#include "plugins/drawgame/NumberEdits.h"
#include "plugins/drawgame/PickerBounds.h"
#include "plugins/shared/PluginDialogs.h"

namespace {

using namespace vorn::plugin;

TEST(NumberEditsTest, TidyingFollowsTheRuleOfTheEdit) {
    struct Case {
        const char* text;
        int caret;
        TNumberTidyRule rule;
        const char* tidied;
        int caretAfter;
    };
    const Case cases[] = {
        {"  12", 4, {2, false}, "12", 2},       // leading blanks
        {"4 ", 2, {2, false}, "4", 1},          // a blank typed after a digit
        {"1 2", 2, {0, false}, "12", 1},        // every blank goes
        {"123", 3, {2, false}, "12", 2},        // cut to two
        {"12", 1, {2, false}, "12", 1},
        {"4 5", 1, {0, false}, "4 5", 1},       // the blank is not before the caret
        {"4 5", 1, {2, false}, "4", 1},         // cut to two, then the trailing blank
        {"1,000", 5, {0, true}, "1000", 4},     // the up-down's separator
        {"1,000 ", 3, {0, true}, "1000", 2},    // trailing blanks, then commas
        {"", 0, {2, false}, "", 0},
        {"12", 9, {2, false}, "12", 2},         // a caret past the end
        {"5", 1, {1, false}, "5", 1},
        {"56", 2, {1, false}, "5", 1},          // one-character edits
        {"\t 45", 4, {2, false, true}, "45", 2},       // leading control characters, by the rule
        {"\t5", 2, {2, false}, "\t5", 2},              // kept without it
        {"4 5", 1, {2, false, false, true}, "4 ", 1},  // trailing blanks kept by the rule
    };
    for (const Case& c : cases) {
        const TTidiedText t = TidyNumberText(QString::fromLatin1(c.text), c.caret, c.rule);
        EXPECT_EQ(t.Text, QString::fromLatin1(c.tidied)) << c.text;
        EXPECT_EQ(t.Caret, c.caretAfter) << c.text;
    }
}

TEST(NumberEditsTest, OnlyPlainDecimalDigitsAreNumbers) {
    EXPECT_EQ(ReadDecimal("0"), 0);
    EXPECT_EQ(ReadDecimal("049"), 49);
    EXPECT_EQ(ReadDecimal("999999999"), 999999999);
    for (const char* text : {"", "-1", "+1", "$1A", "0x1A", "1.5", "1 2", "1,000", "1234567890"})
        EXPECT_FALSE(ReadDecimal(QString::fromLatin1(text)).has_value()) << text;
}

TEST(NumberEditsTest, TidyingAnEditFiresNoChangeOfItsOwn) {
    QLineEdit edit;
    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] {
        ++changes;
        TidyNumberEdit(&edit, {2, false});
    });
    edit.setText("123");
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(changes, 1);
}

TEST(PickerBoundsTest, BoundsThatWouldCrossLeaveThePickerFreeAndFireNothing) {
    QDateEdit picker;
    SetUpDatePicker(&picker);
    SetPickerDate(&picker, TDateTime(45000.0));
    QSignalSpy changes(&picker, &QDateEdit::dateChanged);
    EXPECT_TRUE(SetPickerBounds(&picker, TDateTime(45010.0), TDateTime(45020.0)));
    // The date was clamped into the bounds without a change of the user's.
    EXPECT_EQ(picker.date(), DateOfMoment(TDateTime(45010.0)));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(SetPickerBounds(&picker, TDateTime(45030.0), TDateTime(45020.0)));
    EXPECT_LT(picker.minimumDate(), DateOfMoment(TDateTime(45020.0)));
    EXPECT_GT(picker.maximumDate(), DateOfMoment(TDateTime(45030.0)));
    EXPECT_EQ(picker.date(), DateOfMoment(TDateTime(45010.0)));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(SetPickerBounds(&picker, std::nullopt, TDateTime(45020.0)));
    EXPECT_EQ(picker.maximumDate(), DateOfMoment(TDateTime(45020.0)));
}

TEST(GameDisplayTest, TheOperatorLinkOpensTheGamesPageAndAMissingDescriptionLeavesTheControlEmpty) {
    std::vector<QUrl> opened;
    SetUrlOpener([&](const QUrl& url) { opened.push_back(url); });
    int abouts = 0;
    for (const bool asButton : {true, false}) {
        auto* frame = new QWidget;
        auto* edit = new QLineEdit(frame);
        TGameDisplayForm form(nullptr,
                              {QStringLiteral("A game"), QStringLiteral(":/nowhere/1005"),
                               QUrl(QStringLiteral("https://example.org/game")), asButton, [&] { ++abouts; }},
                              frame, {edit});
        EXPECT_EQ(form.windowTitle(), "A game");
        EXPECT_TRUE(form.DescriptionRichEdit()->toPlainText().isEmpty());
        if (asButton) {
            form.findChild<QPushButton*>("OperatorButton")->click();
        } else {
            auto* label = form.findChild<QLabel*>("OperatorLabel");
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->text().contains("https://example.org/game"));
            emit label->linkActivated(QStringLiteral("https://example.org/game"));
        }
        form.findChild<QPushButton*>("AboutButton")->click();
    }
    SetUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<QUrl>(2, QUrl(QStringLiteral("https://example.org/game"))));
    EXPECT_EQ(abouts, 2);
}

TEST(CompareDesignTest, AGameWithOneResultAndOneCharacterEditsIsConfiguredNotCopied) {
    // A two-pool game: five main balls and two one-character star edits.
    TCompareDef def{QStringLiteral("Compare with a result..."), QStringLiteral("Enter a draw result."),
                    {{QStringLiteral("Result"), {"B1", "B2", "B3", "B4", "B5"}, 2,
                      [](const std::vector<int>& n) { return n[0] < n[1]; }},
                     {QStringLiteral("Stars"), {"S1", "S2"}, 1, [](const std::vector<int>& n) {
                          if (n[0] == 0) throw std::runtime_error("no star");
                          return n[0] != n[1];
                      }}}};
    TCompareResultForm form(nullptr, def);
    auto* star = form.findChild<QLineEdit*>("S1");
    star->setText("12");
    EXPECT_EQ(star->text(), "1");
    form.findChild<QLineEdit*>("S2")->setText("2");
    EXPECT_TRUE(form.GroupValid(1));
    EXPECT_TRUE(form.findChild<QPushButton*>("CheckButton")->isEnabled());
    star->setText("0");  // the rule throws: invalid, nothing escapes
    EXPECT_FALSE(form.GroupValid(1));
    EXPECT_FALSE(form.GroupResult(1).has_value());
    EXPECT_FALSE(form.findChild<QPushButton*>("CheckButton")->isEnabled());
    form.findChild<QPushButton*>("ReturnButton")->click();
    EXPECT_EQ(form.result(), 2);
}

}  // namespace
