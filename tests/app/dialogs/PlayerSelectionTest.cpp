// The player selection on its real widgets: who is listed, the budget of
// equal shares for every kind of selection, and what Next hands back.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/MemberPlaySelUnit.h"
#include "tests/app/dialogs/ListColumnsCheck.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/OpsTestSupport.h"

using vorntest::Cents;
using vorntest::TStatus;

namespace {

// Expected text of a money field: the pound sign followed by the amount as formatted.
QString Money(const char* amount) { return QString::fromUtf8("£") + QString::fromLatin1(amount); }

struct TSelection {
    std::vector<int32_t> numbers;
    Currency budget;
    // Starts true so that a call setting it false is seen.
    bool selectedOnly = true;
};

TSelection SelectionOf(const TMemberPlaySelForm& form) {
    TSelection s;
    s.numbers = {-1};  // emptied by the call
    form.GetSelection(s.numbers, s.budget, s.selectedOnly);
    return s;
}

// Clears the list's selection first, so each case sees only the rows named; the order they are
// named in does not reach the results, which come back in list order.
void Select(TMemberPlaySelForm& form, std::initializer_list<int> rows) {
    form.ActiveMembersListView->clearSelection();
    for (int row : rows) form.ActiveMembersListView->topLevelItem(row)->setSelected(true);
}

TEST(PlayerSelectionTest, OnlyActiveMembersAreListedInTheSyndicatesOrder) {
    auto s = vorntest::NewSyndicate();
    vorntest::AddMember(*s, Cents(1250));
    vorntest::AddMember(*s, Cents(100), TStatus::Suspended);
    vorntest::AddMember(*s, Cents(300));
    vorntest::AddMember(*s, Cents(200), TStatus::Leaving);
    vorntest::AddMember(*s, Cents(725));
    vorntest::AddMember(*s, Cents(50), TStatus::Both);
    ASSERT_TRUE(s->SortMembers(5, false));  // by credit, descending
    // Members are numbered from 100 in the order added; only the three active ones are listed,
    // sorted here by credit as 100, 104, 102. With minimum 1.00 and cash 0.40, the lowest listed
    // credit 3.00 is each share, so the maximum is 3 × 3.00 + 0.40 = 9.40.
    TMemberPlaySelForm form(s.get(), Cents(100), Cents(40));
    EXPECT_EQ(form.windowTitle(), "Player Selection");
    EXPECT_GE(form.minimumWidth(), 665);
    QTreeWidget* list = form.ActiveMembersListView;
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const char* rows[][4] = {{"F100 S100", "100", "0", "£12.50"},
                             {"F104 S104", "104", "0", "£7.25"},
                             {"F102 S102", "102", "0", "£3.00"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(list->topLevelItem(r)->text(c), QString::fromUtf8(rows[r][c]));
    // All active members: 3.00 each and the cash sum, 9.40.
    EXPECT_EQ(form.MinGambleSumEdit->text(), Money("1.00"));
    EXPECT_EQ(form.GambleEachEdit->text(), Money("3.00"));
    EXPECT_EQ(form.MaxGambleSumEdit->text(), Money("9.40"));
    EXPECT_TRUE(form.NextButton->isEnabled());
    EXPECT_FALSE(form.HelpButton->isEnabled());
    // In all-members mode the list and its selection buttons are disabled.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(form.SelectAllButton->isEnabled());
    const TSelection all = SelectionOf(form);
    EXPECT_EQ(all.numbers, (std::vector<int32_t>{100, 104, 102}));
    EXPECT_EQ(all.budget, Cents(940));
    EXPECT_FALSE(all.selectedOnly);
}

TEST(PlayerSelectionTest, ColumnsShowTheirTitlesAndCreditsUpTo99999Point99Whole) {
    auto s = vorntest::NewSyndicate();
    // 41 rows force a vertical scrollbar and the top credit gives the widest credit text; the
    // window is shown and exposed so widths and painting are real before the column and pixel
    // checks run.
    for (int i = 0; i < 40; ++i) vorntest::AddMember(*s, Cents(500));
    vorntest::AddMember(*s, Cents(9999999));
    TMemberPlaySelForm form(s.get(), Cents(100), Cents(0));
    form.SelectedMembersRadioButton->click();
    form.show();
    QTreeWidget* list = form.ActiveMembersListView;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(list->topLevelItem(40)->text(3), Money("99,999.99"));
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    vorntest::ExpectColumnsShowWhole(list, {119, 60, 63, 75});
    // The number, the column after it and the credit are painted right-aligned; the name column is
    // not.
    for (int column : {1, 2, 3}) EXPECT_TRUE(vorntest::PaintedRightAligned(list, 0, column)) << column;
    EXPECT_FALSE(vorntest::PaintedRightAligned(list, 0, 0));
    EXPECT_GE(form.width(), 665);
    EXPECT_EQ(form.minimumWidth(), 665);
}

TEST(PlayerSelectionTest, ASelectionCountsItsLowestCreditTimesItsSize) {
    auto s = vorntest::NewSyndicate();
    for (int64_t pence : {1250, 300, 725, 900}) vorntest::AddMember(*s, Cents(pence));
    // Credits 12.50, 3.00, 7.25 and 9.00 for members 100 to 103, unsorted, so list order is adding
    // order; minimum 10.00, cash sum 0.40. A selection's share is its lowest credit, so {2, 3}
    // gives 2 × 7.25 + 0.40 = 14.90 as {0, 2} does.
    TMemberPlaySelForm form(s.get(), Cents(1000), Cents(40));
    form.SelectedMembersRadioButton->click();
    EXPECT_TRUE(form.ActiveMembersListView->isEnabled());
    EXPECT_TRUE(form.SelectAllButton->isEnabled());
    EXPECT_TRUE(form.ClearAllButton->isEnabled());

    struct Case {
        std::initializer_list<int> rows;
        const char* each;
        const char* maximum;
        bool next;
    };
    const Case cases[] = {
        {{}, "0.00", "0.00", false},            // nobody: no cash sum either
        {{0}, "12.50", "12.90", true},
        {{0, 2}, "7.25", "14.90", true},
        {{2, 3}, "7.25", "14.90", true},
        {{1}, "3.00", "3.40", false},           // below the minimum of 10.00
        {{1, 3}, "3.00", "6.40", false},
    };
    for (const Case& c : cases) {
        Select(form, c.rows);
        EXPECT_EQ(form.GambleEachEdit->text(), Money(c.each)) << c.maximum;
        EXPECT_EQ(form.MaxGambleSumEdit->text(), Money(c.maximum));
        EXPECT_EQ(form.NextButton->isEnabled(), c.next) << c.maximum;
    }
    Select(form, {3, 0});
    const TSelection part = SelectionOf(form);
    EXPECT_EQ(part.numbers, (std::vector<int32_t>{100, 103}));  // list order, not click order
    // The lower of 9.00 and 12.50 is the share: 2 × 9.00 + 0.40 = 18.40.
    EXPECT_EQ(part.budget, Cents(1840));
    EXPECT_TRUE(part.selectedOnly);

    // Every row chosen is no true part: all members play.
    form.SelectAllButtonClick();
    const TSelection every = SelectionOf(form);
    EXPECT_EQ(every.numbers.size(), 4u);
    EXPECT_FALSE(every.selectedOnly);
    EXPECT_EQ(form.MaxGambleSumEdit->text(), Money("12.40"));
    form.ClearAllButtonClick();
    EXPECT_EQ(form.MaxGambleSumEdit->text(), Money("0.00"));
    EXPECT_FALSE(form.NextButton->isEnabled());

    // Back to all members: the list is inert again and every row counts,
    // whatever stays selected in it.
    Select(form, {1});
    form.AllActiveMembersRadioButton->click();
    EXPECT_FALSE(form.ActiveMembersListView->isEnabled());
    EXPECT_FALSE(form.ClearAllButton->isEnabled());
    EXPECT_EQ(form.MaxGambleSumEdit->text(), Money("12.40"));
    EXPECT_FALSE(SelectionOf(form).selectedOnly);
}

TEST(PlayerSelectionTest, TheMaximumEqualToTheMinimumIsEnough) {
    auto s = vorntest::NewSyndicate();
    vorntest::AddMember(*s, Cents(300));
    vorntest::AddMember(*s, Cents(500));
    // Lowest 3.00 for two members plus 0.10 cash is 6.10: a minimum of exactly 6.10 allows Next,
    // one hundredth more does not.
    EXPECT_TRUE(TMemberPlaySelForm(s.get(), Cents(610), Cents(10)).NextButton->isEnabled());
    EXPECT_FALSE(TMemberPlaySelForm(s.get(), Cents(611), Cents(10)).NextButton->isEnabled());
}

TEST(PlayerSelectionTest, WithoutActiveMembersOnlyAMinimumOfNothingOrLessAllowsNext) {
    auto s = vorntest::NewSyndicate();
    vorntest::AddMember(*s, Cents(500), TStatus::Suspended);
    // With no active member the budget is 0.00 with no cash sum, so Next depends only on whether
    // the minimum is at most zero.
    for (const auto& [minimum, next] : {std::pair{Cents(1), false}, {Currency(), true}, {Cents(-100), true}}) {
        TMemberPlaySelForm form(s.get(), minimum, Cents(40));
        EXPECT_EQ(form.ActiveMembersListView->topLevelItemCount(), 0);
        EXPECT_EQ(form.MaxGambleSumEdit->text(), Money("0.00"));
        EXPECT_EQ(form.GambleEachEdit->text(), Money("0.00"));
        EXPECT_EQ(form.NextButton->isEnabled(), next);
        EXPECT_TRUE(SelectionOf(form).numbers.empty());
    }
    // A null syndicate gives an empty list too.
    TMemberPlaySelForm none(nullptr, Cents(1), Currency());
    EXPECT_EQ(none.ActiveMembersListView->topLevelItemCount(), 0);
}

TEST(PlayerSelectionTest, TheBudgetComesFromTheCreditsNotFromTheirTexts) {
    // A credit finer than the shown digits and a negative one: the texts
    // round or carry a sign, the budget never does.
    auto s = vorntest::NewSyndicate();
    vorntest::AddMember(*s, Currency::FromRaw(30070));  // 3.0070, shown as 3.01
    vorntest::AddMember(*s, Currency::FromRaw(50000));
    TMemberPlaySelForm fine(s.get(), Cents(100), Currency::FromRaw(5));
    EXPECT_EQ(fine.LowestCredit(), Currency::FromRaw(30070));
    // Two shares of the unrounded 3.0070 plus 5 raw units of cash, not two shares of the shown
    // 3.01.
    EXPECT_EQ(SelectionOf(fine).budget, Currency::FromRaw(30070 * 2 + 5));

    vorntest::AddMember(*s, Cents(-500));
    TMemberPlaySelForm negative(s.get(), Cents(-5000), Cents(100));
    EXPECT_EQ(negative.LowestCredit(), Cents(-500));
    // 3 × (−5.00) + 1.00 = −14.00, still at least the −50.00 minimum, so Next is on.
    EXPECT_EQ(SelectionOf(negative).budget, Cents(-1400));
    EXPECT_TRUE(negative.NextButton->isEnabled());
}

TEST(PlayerSelectionTest, NextAndCancelAnswerTheirResults) {
    auto s = vorntest::NewSyndicate();
    vorntest::AddMember(*s, Cents(500));
    for (const auto& [button, result] :
         {std::pair{&TMemberPlaySelForm::NextButton, 1}, {&TMemberPlaySelForm::CancelButton, 2}}) {
        TMemberPlaySelForm form(s.get(), Cents(100), Currency());
        // The init-capture copies the member pointer because a lambda cannot capture a structured
        // binding before C++20.
        QTimer::singleShot(0, &form, [&form, button = button] { (form.*button)->click(); });
        EXPECT_EQ(form.exec(), result);
    }
    TMemberPlaySelForm closed(s.get(), Cents(100), Currency());
    // Escape ends the dialog with 2, as Cancel does.
    QTimer::singleShot(0, &closed, [&closed] { QTest::keyClick(&closed, Qt::Key_Escape); });
    EXPECT_EQ(closed.exec(), 2);
}

}  // namespace
