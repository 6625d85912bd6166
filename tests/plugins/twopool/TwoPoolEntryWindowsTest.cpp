// The purchase dialog, the entry window and the compare dialog of a
// two-pool game on their real widgets: the first draw a purchase moment
// gives and what a purchase records, the entry window's tabs and the text
// of each draw, and when Compare is offered.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>

#include "plugin-api/PluginApi.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/EntryWindows.h"
#include "plugins/twopool/ResultsFrame.h"
#include "tests/plugins/twopool/TwoPoolViewFixture.h"
#include "tests/support/DialogScript.h"

namespace {

using namespace twopooltest;
using twopool::TEntry;
using vorn::plugin::DateOfMoment;

// Builds an unpurchased entry of two valid lines for the game that ThisGame returns, covering
// weeks draws, named "Club" and costing raw 30000. Each test then sets Created and the purchase
// fields it needs.
TEntry Entry(uint8_t weeks) {
    const twopool::TGameDef& game = twopool::ThisGame();
    twopool::TLine line(game.Pools, {1, 2, 3, 4, 5}, {1, 2});
    twopool::TLine other(game.Pools, {10, 20, 30, 40, 50}, {3, 4});
    return TEntry(game, {line, other}, weeks, 1, 0, "Club", Currency::FromRaw(30000));
}

class PurchaseTest : public TwoPoolViewTest {
protected:
    // A moment's date and its time of day go into separate pickers. The form recomputes its next
    // draw from both, so Pick always sets the pair.
    static void Pick(QDialog& form, double moment) {
        Find<QDateEdit>(form, "DatePicker")->setDate(DateOfMoment(TDateTime(moment)));
        Find<QTimeEdit>(form, "TimePicker")->setTime(vorn::plugin::TimeOfMoment(TDateTime(moment)));
    }
    static QString NextDraw(QDialog& form) { return Find(form, "NextDrawEdit")->text(); }
};

TEST_F(PurchaseTest, TheFirstDrawFollowsTheDrawTimeAndNoLaterDayCanBePicked) {
    TEntry entry = Entry(4);
    entry.Created = TDateTime(DrawDay(kHeld) - 3);
    twopool::TPurchaseTimeSelectionForm form(nullptr, entry);
    // The date picker stops at today's date. A later moment on today itself can still be picked,
    // and the form has to refuse that through the OK button instead.
    EXPECT_EQ(Find<QDateEdit>(form, "DatePicker")->maximumDate(), DateOfMoment(Now()));
    // On a draw day before its draw time: that day's draw; at it: the next.
    Pick(form, DrawDay(kHeld) + 0.5);
    // Half a day into draw kHeld's day falls before its draw time, so the first draw shown is that
    // day's own draw.
    EXPECT_EQ(NextDraw(form), "500");
    Pick(form, DrawDay(kHeld) + 20.0 / 24);
    // At 20/24 of the day (20:00) the draw time has been reached, so the first draw moves on to
    // the next one.
    EXPECT_EQ(NextDraw(form), "501");
    // A later time today disables OK.
    Pick(form, DrawDay(kHeld) + 1 + 0.9);
    // A moment after Now disables OK and clears the next draw text rather than showing a draw.
    EXPECT_FALSE(Find<QPushButton>(form, "OkButton")->isEnabled());
    EXPECT_EQ(NextDraw(form), "");
}

TEST_F(PurchaseTest, APurchaseStoresTheMomentAndItsFirstDrawACancelChangesNothing) {
    TEntry entry = Entry(4);
    entry.Created = TDateTime(DrawDay(kHeld) - 3);
    const TEntry before = entry;
    vorntest::TDialogScript script;
    // This handler answers the dialog that the next PurchaseEntry call opens by pressing Cancel.
    script.Then<twopool::TPurchaseTimeSelectionForm>(
        [](twopool::TPurchaseTimeSelectionForm& form) { Find<QPushButton>(form, "CancelButton")->click(); });
    // A cancelled purchase returns false and leaves the flag and FirstDraw exactly as they were.
    EXPECT_FALSE(twopool::PurchaseEntry(entry));
    EXPECT_FALSE(entry.IsPurchased);
    EXPECT_EQ(entry.FirstDraw, before.FirstDraw);

    script.Then<twopool::TPurchaseTimeSelectionForm>([](twopool::TPurchaseTimeSelectionForm& form) {
        // Two days before draw kHeld's day, at 06:00 (0.25 of a day), so the first draw after the
        // purchase is kHeld.
        Pick(form, DrawDay(kHeld) - 2 + 0.25);
        Find<QPushButton>(form, "OkButton")->click();
    });
    EXPECT_TRUE(twopool::PurchaseEntry(entry));
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join('\n').toStdString();
    EXPECT_TRUE(entry.IsPurchased);
    EXPECT_EQ(entry.FirstDraw, kHeld);
    EXPECT_EQ(entry.NextDrawToCheck, kHeld);
    // Four weeks starting at kHeld cover kHeld to kHeld + 3.
    EXPECT_EQ(entry.LastDraw(), kHeld + 3);
    // Purchased holds the exact picked moment. It is checked with CompareMoments rather than
    // compared directly.
    EXPECT_EQ(vorn::plugin::CompareMoments(entry.Purchased, TDateTime(DrawDay(kHeld) - 2 + 0.25)), 0);
}

class EntryWindowTest : public TwoPoolViewTest {
protected:
    // Makes an entry created three days and purchased two days before draw first. FirstDraw and
    // NextDrawToCheck both start at first, so all weeks draws are still to settle.
    static TEntry Bought(uint8_t weeks, int32_t first) {
        TEntry entry = Entry(weeks);
        entry.Created = TDateTime(DrawDay(first) - 3);
        entry.Purchased = TDateTime(DrawDay(first) - 2);
        entry.IsPurchased = true;
        entry.FirstDraw = entry.NextDrawToCheck = first;
        return entry;
    }
    static QStringList Tabs(QDialog& form) {
        QStringList tabs;
        // One tool button under DrawPageControl per draw; the tab list is their texts in
        // findChildren order.
        for (QToolButton* tab : Find<QWidget>(form, "DrawPageControl")->findChildren<QToolButton*>()) tabs << tab->text();
        return tabs;
    }
    // Clicks the tab whose text is the draw number. If no tab matches, nothing is clicked.
    static void SelectTab(QDialog& form, const QString& draw) {
        for (QToolButton* tab : Find<QWidget>(form, "DrawPageControl")->findChildren<QToolButton*>())
            if (tab->text() == draw) tab->click();
    }
    static QString Memo(QDialog& form) { return Find<QPlainTextEdit>(form, "ResultsMemo")->toPlainText(); }
    static QString Label(QDialog& form, const char* name) { return Find<QLabel>(form, QString::fromLatin1(name))->text(); }
    static QString Day(int32_t n) {
        // A draw's date in the window's own format, so expected memo text can be built for any
        // draw number.
        return FormatDateTime("ddd d mmm yyyy", TDateTime(DrawDay(n))).ToQString();
    }
};

TEST_F(EntryWindowTest, EachDrawToSettleHasATabThatTellsItsResultOrWhenItIsDrawn) {
    // Draw 498 wins with 1 2 3 and both second-pool balls; 499 has no result.
    WriteHistory({{498, Result({1, 2, 3, 44, 45})}});
    const TEntry entry = Bought(4, 498);
    twopool::TEntryDisplay source(entry);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    EXPECT_EQ(form.windowTitle(), "Details For Entry 'Club'");
    // Four weeks from 498 give one tab each for 498, 499, 500 and 501.
    EXPECT_EQ(Tabs(form), QStringList({"498", "499", "500", "501"}));
    EXPECT_EQ(Label(form, "StatusLabel"), "Entry : Purchased");
    EXPECT_EQ(Label(form, "LinesPlayedLabel"), "Line Count : 2");
    // The window opens on the first tab, 498, which has a stored result, so its memo starts with
    // the drawn date.
    EXPECT_TRUE(Memo(form).startsWith("Drawn on : " + Day(498) + "\n"));
    EXPECT_TRUE(Find<QPushButton>(form, "DetailsButton")->isEnabled());
    SelectTab(form, "499");
    EXPECT_EQ(Memo(form), "Draw date : " + Day(499) + "\nThis draw has no result entered.");
    // Details is enabled only while the selected draw has a result: yes for 498, no for 499.
    EXPECT_FALSE(Find<QPushButton>(form, "DetailsButton")->isEnabled());
    SelectTab(form, "501");
    // Unlike 499, which says no result is entered, 501 gets a single line telling when it will be
    // drawn.
    EXPECT_EQ(Memo(form), "Draw 501 will be drawn on " + Day(501));
    EXPECT_FALSE(Find<QPushButton>(form, "CollectionHistoryButton")->isEnabled());
    // Only viewing the tabs stores nothing, so no update is reported.
    EXPECT_FALSE(form.GamesUpdated());
}

TEST_F(EntryWindowTest, AResolvedOrUnpurchasedEntryHasNoTabs) {
    WriteHistory({{400, Result({1, 2, 3, 4, 5})}});
    TEntry resolved = Bought(1, 400);
    // A NextDrawToCheck past the entry's only draw, 400, makes this one-week entry resolved.
    resolved.NextDrawToCheck = 401;
    twopool::TEntryDisplay source(resolved);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    EXPECT_EQ(Label(form, "StatusLabel"), "Entry : RESOLVED");
    EXPECT_TRUE(Tabs(form).isEmpty());
    EXPECT_EQ(Memo(form), "");
    EXPECT_FALSE(Find<QPushButton>(form, "DetailsButton")->isEnabled());

    // Entry(2) is never purchased, so it has no purchase date and no draws to show.
    const TEntry fresh = Entry(2);
    twopool::TEntryDisplay freshSource(fresh);
    vorn::plugin::TEntryDisplayForm freshForm(nullptr, freshSource);
    EXPECT_EQ(Label(freshForm, "StatusLabel"), "Entry : Not Purchased");
    EXPECT_EQ(Label(freshForm, "PurchaseDateLabel"), "Purchase Date : To Be Confirmed");
    EXPECT_TRUE(Tabs(freshForm).isEmpty());
}

TEST_F(EntryWindowTest, TabsNeverStartBeforeTheEntrysFirstDraw) {
    // A next draw to check far before the first (damage, or an old file):
    // the window shows the entry's own draws, not every draw between.
    WriteHistory({});
    TEntry entry = Bought(2, 498);
    // Tabs are counted from FirstDraw (498) for the entry's two weeks, so this gives 498 and 499,
    // not draws 3 to 499.
    entry.NextDrawToCheck = 3;
    twopool::TEntryDisplay source(entry);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    EXPECT_EQ(Tabs(form), QStringList({"498", "499"}));
}

TEST_F(EntryWindowTest, UpdateGameRefreshesTheTabAndTellsResultsChanged) {
    // The two-pool window's results button, in place of Lotto's Update Games.
    WriteHistory({});
    const TEntry entry = Bought(1, 499);
    twopool::TEntryDisplay source(entry);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    vorntest::TDialogScript script;
    // The update form opens modally from the click below. This handler fills in draw 499, adds the
    // numbers and closes the form.
    script.Then<twopool::TGameUpdateForm>([](twopool::TGameUpdateForm& update) {
        Find(update, "DrawNumberEdit")->setText("499");
        const char* names[] = {"Ball1Edit", "Ball2Edit", "Ball3Edit", "Ball4Edit", "Ball5Edit", "Star1Edit", "Star2Edit"};
        // A result no line wins: the entry's one draw is settled.
        const char* texts[] = {"6", "7", "8", "9", "11", "5", "6"};
        // names and texts pair by index: five main-ball edits, then the two second-pool edits.
        for (int i = 0; i < 7; ++i) Find(update, names[i])->setText(texts[i]);
        Find<QPushButton>(update, "AddNumbersButton")->click();
        update.close();
    });
    QPushButton* update = Find<QPushButton>(form, "UpdateGameButton");
    EXPECT_EQ(update->text(), "&Update Game...");
    update->click();
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join('\n').toStdString();
    // After a result is stored through the window, GamesUpdated turns true. The 499 tab now shows
    // the drawn date, and the entry's only draw is settled.
    EXPECT_TRUE(form.GamesUpdated());
    EXPECT_TRUE(Memo(form).startsWith("Drawn on : " + Day(499) + "\n"));
    EXPECT_EQ(Label(form, "StatusLabel"), "Entry : RESOLVED");
}

TEST_F(TwoPoolViewTest, CompareIsOfferedForAValidResultOnly) {
    vorn::plugin::TCompareResultForm form(nullptr, twopool::CompareDef());
    QPushButton* compare = Find<QPushButton>(form, "CompareButton");
    EXPECT_EQ(compare->text(), "&Compare");
    const char* names[] = {"Num1Edit", "Num2Edit", "Num3Edit", "Num4Edit", "Num5Edit", "Star1NumEdit", "Star2NumEdit"};
    // type fills the seven edits in form order from one array of texts.
    auto type = [&](std::array<const char*, 7> texts) {
        for (int i = 0; i < 7; ++i) Find(form, names[i])->setText(texts[static_cast<size_t>(i)]);
    };
    type({"40", "7", "22", "1", "15", "3", "8"});
    EXPECT_TRUE(compare->isEnabled());
    const twopool::TLine typed = twopool::GetResult(form);
    // GetResult sorts the main balls, so 40 7 22 1 15 become 1 7 15 22 40.
    EXPECT_EQ(typed.Main, (twopool::TMainBalls{1, 7, 15, 22, 40}));
    EXPECT_EQ(typed.Second[0], 3);
    // Each case breaks one rule: a repeated second-pool ball (3 and 3), a main ball of 0, a main
    // ball of 51, or an empty edit. Each one disables Compare and makes GetResult return an empty
    // line.
    for (const auto& bad : {std::array<const char*, 7>{"40", "7", "22", "1", "15", "3", "3"},
                            std::array<const char*, 7>{"40", "7", "22", "0", "15", "3", "8"},
                            std::array<const char*, 7>{"40", "7", "51", "1", "15", "3", "8"},
                            std::array<const char*, 7>{"40", "7", "", "1", "15", "3", "8"}}) {
        type(bad);
        EXPECT_FALSE(compare->isEnabled());
        EXPECT_TRUE(twopool::GetResult(form).IsEmpty());
    }
    Find(form, "Star1NumEdit")->setText("12");
    // The second-pool edit keeps one character, so "12" becomes "1", while a main edit keeps both
    // digits.
    EXPECT_EQ(Find(form, "Star1NumEdit")->text(), "1");
    Find(form, "Num1Edit")->setText("12");
    EXPECT_EQ(Find(form, "Num1Edit")->text(), "12");
    // Tab goes through the edits, then to Compare, then to Quit.
    EXPECT_EQ(vorntest::TabOrder(form), QStringList({"Num1Edit", "Num2Edit", "Num3Edit", "Num4Edit", "Num5Edit",
                                                     "Star1NumEdit", "Star2NumEdit", "CompareButton", "ReturnButton"}));
}

}  // namespace
