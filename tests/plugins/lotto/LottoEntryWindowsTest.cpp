// The purchase dialog, the entry window, the compare dialog and the
// single-line check on their real widgets: the first-draw rules and
// questions for each choice of play days, the tabs and memo of the entry
// window, the compare dialog's validity, and the check's ranges.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <set>

#include "platform/Locale.h"
#include "platform/Streams.h"
#include "plugins/lotto/DisplayLottoEntry.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/lotto/SingleLineCheck.h"
#include "plugins/shared/VersionTest.h"
#include "platform/Application.h"
#include "tests/plugins/lotto/LottoViewFixture.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace {

using namespace lottotest;
using vorntest::TModalDriver;

// kLine3 is the entry's play-both line. The Extra results written below use the same six numbers.
const lotto::TLine kLine1({3, 11, 19, 27, 36, 44});
const lotto::TLine kLine2({1, 2, 5, 8, 13, 21});
const lotto::TLine kLine3({7, 14, 22, 30, 38, 46});

// Two Lotto-only lines and one play-both line, not purchased. A TEntry built this way answers
// LastDraw 0 until a purchase is recorded.
lotto::TEntry Entry(bool wednesday, bool saturday, uint8_t weeks = 1) {
    return lotto::TEntry({kLine1, kLine2}, {kLine3}, weeks, wednesday, saturday, "Syndicate");
}

// ---- purchase ----

class PurchaseTest : public LottoViewTest {
protected:
    void SetUp() override {
        LottoViewTest::SetUp();
        // The clock sits fourteen days after kSaturday plus kNoon. So 10 June lies in the past and
        // 20 June in the future, as the OK-button test expects.
        At(kSaturday + 14 + kNoon);
    }
    // Created on Saturday 1 June 2024 at 21:00, after that day's draw 2968.
    static lotto::TEntry Created(bool wednesday, bool saturday) {
        lotto::TEntry entry = Entry(wednesday, saturday);
        // 21:00 on kSaturday falls after that evening's draw 2968, so the next draw offered from
        // the creation moment is 2969.
        entry.Created = TDateTime(kSaturday + 21.0 / 24.0);
        return entry;
    }
    // Setting either picker makes the form recompute the first draw, which the tests read back
    // from NextLottoDrawEdit and DrawDateLabel.
    static void Choose(QDialog& form, QDate day, QTime time) {
        Find<QDateEdit>(form, "DatePicker")->setDate(day);
        Find<QTimeEdit>(form, "TimePicker")->setTime(time);
    }
};

TEST_F(PurchaseTest, TheCreationMomentIsOfferedAndConfirmedWithoutAQuestion) {
    const lotto::TEntry entry = Created(true, true);
    lotto::TPurchaseLottoForm form(nullptr, entry);
    EXPECT_EQ(form.windowTitle(), "Purchase Entry \"Syndicate\"");
    EXPECT_EQ(Text(form, "EntryCreatedLabel"), "Entry Created : Sat 1 Jun 2024, at 21:00");
    // The date picker cannot go before the creation day.
    EXPECT_EQ(Find<QDateEdit>(form, "DatePicker")->minimumDate(), QDate(2024, 6, 1));
    EXPECT_EQ(Text(form, "NextLottoDrawEdit"), "2969");
    EXPECT_EQ(Text(form, "DrawDateLabel"), "Wed 5 Jun 2024");
    Find<QPushButton>(form, "OkButton")->click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PurchaseTest, TheFirstDrawAndTheQuestionFollowThePlayDays) {
    enum Question { None, Before, After };
    struct Case {
        bool wednesday, saturday;
        QDate day;
        QTime time;
        const char* draw;
        Question question;
    };
    const QDate saturday(2024, 6, 1), wednesday(2024, 6, 5);
    // Before rows use Saturday 19:00, earlier than the 21:00 creation, where the first draw is
    // 2968 that evening. After rows use Wednesday 20:30 for entries playing Wednesdays or no day,
    // giving 2970 or 2971. No day set behaves like both days. A Wednesday-only entry on Saturday
    // evening gets 2969 with no question, and a Saturday-only entry on Wednesday evening gets 2970
    // with no question.
    const Case cases[] = {
        {true, true, saturday, QTime(19, 0), "2968", Before},
        {true, true, wednesday, QTime(20, 30), "2970", After},
        {false, false, saturday, QTime(19, 0), "2968", Before},
        {false, false, wednesday, QTime(20, 30), "2970", After},
        {false, true, saturday, QTime(19, 0), "2968", Before},
        {false, true, wednesday, QTime(20, 30), "2970", None},
        {true, false, saturday, QTime(19, 0), "2969", None},
        {true, false, wednesday, QTime(20, 30), "2971", After},
        {true, false, QDate(2024, 6, 6), QTime(9, 0), "2971", After},  // Thursday: the next Wednesday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.draw) + (c.wednesday ? " Wed" : "") + (c.saturday ? " Sat" : ""));
        const lotto::TEntry entry = Created(c.wednesday, c.saturday);
        lotto::TPurchaseLottoForm form(nullptr, entry);
        Choose(form, c.day, c.time);
        EXPECT_EQ(Text(form, "NextLottoDrawEdit"), c.draw);
        messages_.shown.clear();
        // Yes is queued for the question. When no question comes, the unused answer is cleared
        // below so it cannot answer a question in a later case.
        messages_.Answer(mrYes);
        Find<QPushButton>(form, "OkButton")->click();
        EXPECT_EQ(form.result(), mrOk);
        if (c.question == None) {
            EXPECT_TRUE(messages_.shown.empty());
            messages_.answers.clear();
            continue;
        }
        ASSERT_EQ(messages_.shown.size(), 1u);
        const QString expected = c.question == Before ? vorn::plugin::TPurchaseForm::BeforeCreationText("Lotto")
                                                      : vorn::plugin::TPurchaseForm::AfterFirstDrawText();
        EXPECT_EQ(messages_.shown[0].text.ToQString(), expected);
        // Both questions offer Yes, No and Cancel.
        EXPECT_EQ(messages_.shown[0].buttons, unsigned(mbYes | mbNo | mbCancel));
    }
}

TEST_F(PurchaseTest, NoKeepsTheDialogOpenCancelEndsItAndAFutureMomentDisablesOk) {
    const lotto::TEntry entry = Created(true, true);
    lotto::TPurchaseLottoForm form(nullptr, entry);
    Choose(form, QDate(2024, 6, 1), QTime(19, 0));
    messages_.Answer(mrNo);
    // No leaves the result at 0 and the dialog open, with the chosen date kept. Cancel then closes
    // it with mrCancel.
    Find<QPushButton>(form, "OkButton")->click();
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(Find<QDateEdit>(form, "DatePicker")->date(), QDate(2024, 6, 1));
    messages_.Answer(mrCancel);
    Find<QPushButton>(form, "OkButton")->click();
    EXPECT_EQ(form.result(), mrCancel);

    // 20 June is after the fixed clock, so no first draw is shown and OK is disabled. 10 June is
    // before the clock and enables OK again.
    Choose(form, QDate(2024, 6, 20), QTime(9, 0));
    EXPECT_FALSE(Find<QPushButton>(form, "OkButton")->isEnabled());
    EXPECT_EQ(Text(form, "NextLottoDrawEdit"), "");
    EXPECT_EQ(Text(form, "DrawDateLabel"), "");
    Choose(form, QDate(2024, 6, 10), QTime(9, 0));
    EXPECT_TRUE(Find<QPushButton>(form, "OkButton")->isEnabled());
}

TEST_F(PurchaseTest, APurchaseStoresTheMomentAndItsFirstDrawACancelChangesNothing) {
    lotto::TEntry entry = Created(false, true);
    {
        // The driver works the dialog that PurchaseEntry opens. A Saturday-only entry bought on
        // Wednesday 5 June at 20:30 gets Saturday draw 2970, as in the table above.
        TModalDriver driver([&](QDialog& form) {
            Choose(form, QDate(2024, 6, 5), QTime(20, 30));
            Find<QPushButton>(form, "OkButton")->click();
        });
        EXPECT_TRUE(lotto::PurchaseEntry(entry));
    }
    EXPECT_TRUE(entry.IsPurchased);
    EXPECT_EQ(entry.FirstDraw, 2970);
    // FirstDraw and NextDrawToCheck both take the first draw, so no draw counts as checked yet.
    EXPECT_EQ(entry.NextDrawToCheck, 2970);
    // The stored moment is the one picked, to the minute.
    EXPECT_EQ(FormatDateTime("d/m/yyyy hh:nn", entry.Purchased), "5/6/2024 20:30");

    lotto::TEntry untouched = Created(true, true);
    // Cancel makes PurchaseEntry return false and leaves the entry as it was built.
    TModalDriver cancel([](QDialog& form) { Find<QPushButton>(form, "CancelButton")->click(); });
    EXPECT_FALSE(lotto::PurchaseEntry(untouched));
    EXPECT_FALSE(untouched.IsPurchased);
    EXPECT_EQ(untouched.FirstDraw, 0);
}

// ---- entry window ----

class EntryWindowTest : public LottoViewTest {
protected:
    // Draw 2960 (Saturday 4 May 2024) has both results, 2962 (Saturday 11
    // May) the Lotto one only, 2964 (Saturday 18 May) none.
    static lotto::TEntry Bought(bool wednesday, bool saturday, uint8_t weeks, int32_t first) {
        lotto::TEntry entry = Entry(wednesday, saturday, weeks);
        entry.IsPurchased = true;
        // FirstDraw and NextDrawToCheck are set together, so no draw counts as checked. The
        // purchase date lies thirty days before kSaturday.
        entry.FirstDraw = entry.NextDrawToCheck = first;
        entry.Purchased = TDateTime(kSaturday - 30);
        return entry;
    }
    void WriteResults() const {
        // Extra draw numbers run 510 behind Lotto ones here, so Extra draw 2450 goes with Lotto
        // draw 2960. Its balls equal kLine3, and Lotto draw 2960 shares 3, 11 and 19 with kLine1.
        WriteHistories({{2960, {{3, 11, 19, 4, 5, 6}, 9}}, {2962, {{40, 41, 42, 43, 47, 48}, 49}}},
                       {{2960 - 510, {7, 14, 22, 30, 38, 46}}});
    }
    static QStringList Tabs(QDialog& form) {
        QStringList tabs;
        // Each tab is a tool button whose text is a draw number.
        for (QToolButton* tab : Find<QWidget>(form, "LottoDrawPageControl")->findChildren<QToolButton*>())
            tabs << tab->text();
        return tabs;
    }
    static void SelectTab(QDialog& form, const QString& draw) {
        for (QToolButton* tab : Find<QWidget>(form, "LottoDrawPageControl")->findChildren<QToolButton*>())
            if (tab->text() == draw) tab->click();
    }
    static QString Memo(QDialog& form) { return Find<QPlainTextEdit>(form, "ResultsMemo")->toPlainText(); }
};

TEST_F(EntryWindowTest, AnUnpurchasedEntryShowsItsLinesAndScheduleButNoTabs) {
    // Fixes the currency symbol and two decimals so the cost label reads the same on any machine.
    // The cost is three Saturday draws × (2 Lotto-only lines × 1 + 1 play-both line × 2) = 12.
    vlocale::SetOverride(AnsiString("\xA3"), 2);
    const lotto::TEntry entry = Entry(false, true, 3);
    lotto::TLottoEntryDisplay source(entry);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    EXPECT_EQ(form.windowTitle(), "Details For Entry 'Syndicate'");
    ExpectTexts(form, {{"CostOfEntryLabel", "Cost Of Entry : £12.00"},
                       {"WeeksOfPlayLabel", "Initial Weeks Played : 3"},
                       {"SatPlayLabel", "Plays Saturdays : Yes"},
                       {"WedPlayLabel", "Plays Wednesdays : No"},
                       {"LottoOnlyLinesPlayedLabel", "Lotto Lines Only Count : 2"},
                       {"ExtraLinesPlayedLabel", "Play Both Line Count : 1"},
                       {"StatusLabel", "Entry : Not Purchased"},
                       {"PurchaseDateLabel", "Purchase Date : To Be Confirmed"}});
    EXPECT_TRUE(Tabs(form).isEmpty());
    // With no tabs, the draw page control is hidden, not merely empty.
    EXPECT_FALSE(Find<QWidget>(form, "LottoDrawPageControl")->isVisibleTo(&form));
    EXPECT_EQ(Memo(form), "");
    EXPECT_FALSE(Find<QPushButton>(form, "DetailsButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form, "CollectionHistoryButton")->isEnabled());

    auto* lines = Find<QListWidget>(form, "LottoLinesListBox");
    EXPECT_EQ(lines->count(), 2);
    EXPECT_EQ(lines->item(0)->text(), "03 11 19 27 36 44");
    // The line number edit shows the 1-based number of the selected line and is cleared when
    // nothing is selected.
    lines->setCurrentRow(1);
    EXPECT_EQ(Text(form, "LottoLineNumberEdit"), "2");
    lines->clearSelection();
    EXPECT_EQ(Text(form, "LottoLineNumberEdit"), "");
}

TEST_F(EntryWindowTest, TabsFollowThePlayDaysAndTheMemoTellsEachDraw) {
    WriteResults();
    const lotto::TEntry saturdays = Bought(false, true, 3, 2960);
    lotto::TLottoEntryDisplay source(saturdays);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    // Three weeks of Saturdays from 2960 step by two: 2960, 2962 and 2964.
    EXPECT_EQ(Tabs(form), QStringList({"2960", "2962", "2964"}));
    EXPECT_EQ(Text(form, "StatusLabel"), "Entry : Purchased");
    // The first tab is active: both results, a three-ball match and the Extra jackpot.
    EXPECT_TRUE(Memo(form).startsWith("Drawn on : Sat 4 May 2024\n\n"));
    EXPECT_TRUE(Find<QPushButton>(form, "DetailsButton")->isEnabled());
    // Draw 2962 has the Lotto result only. With play-both lines the Extra result is needed too, so
    // the memo names what is missing and Details is disabled.
    SelectTab(form, "2962");
    EXPECT_EQ(Memo(form), "Draw date : Sat 11 May 2024\nThis draw has no Lotto Extra result entered.");
    EXPECT_FALSE(Find<QPushButton>(form, "DetailsButton")->isEnabled());
    // Draw 2964 has neither result, so both are named as missing.
    SelectTab(form, "2964");
    EXPECT_EQ(Memo(form),
              "Draw date : Sat 18 May 2024\nThis draw has no Lotto result entered.\n"
              "This draw has no Lotto Extra result entered.");

    // Without play-both lines only the Lotto side counts.
    lotto::TEntry lottoOnly = Bought(true, true, 1, 2962);
    // With the play-both line removed, the Lotto result of 2962 alone gives the full memo that
    // starts "Drawn on".
    lottoOnly.PlayBothLines.clear();
    lotto::TLottoEntryDisplay onlySource(lottoOnly);
    vorn::plugin::TEntryDisplayForm onlyForm(nullptr, onlySource);
    // One week on both days from 2962 covers 2962 and 2963.
    EXPECT_EQ(Tabs(onlyForm), QStringList({"2962", "2963"}));
    EXPECT_TRUE(Memo(onlyForm).startsWith("Drawn on : Sat 11 May 2024\n\n"));
    SelectTab(onlyForm, "2963");
    EXPECT_EQ(Memo(onlyForm), "Draw date : Wed 15 May 2024\nThis draw has no Lotto result entered.");
}

TEST_F(EntryWindowTest, DrawsStillToComeAndManyTabsWrappingOntoRows) {
    const lotto::TEntry entry = Bought(true, true, 8, 2966);
    lotto::TLottoEntryDisplay source(entry);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    // Eight weeks on both days is 16 draws, 2966 to 2981, with one tab for each.
    ASSERT_EQ(Tabs(form).size(), 16);
    SelectTab(form, "2968");
    // A draw after the clock's moment is described as still to come, with its date.
    EXPECT_EQ(Memo(form), "Draw 2968 will be drawn on Sat 1 Jun 2024");
    // The form is shown and events are processed so the layout is real. Every tab must fit within
    // its parent's width, and more than one distinct y means the tabs wrapped onto rows.
    form.show();
    QCoreApplication::processEvents();
    std::set<int> rows;
    for (QToolButton* tab : Find<QWidget>(form, "LottoDrawPageControl")->findChildren<QToolButton*>()) {
        EXPECT_TRUE(tab->isVisible());
        EXPECT_LE(tab->geometry().right(), tab->parentWidget()->width());
        rows.insert(tab->y());
    }
    EXPECT_GT(rows.size(), 1u);
    form.hide();
}

TEST_F(EntryWindowTest, TheEntryWindowIsTheLottoOneAndItsResultsButtonUpdatesBothGames) {
    const lotto::TEntry entry = Bought(false, true, 1, 2960);
    TModalDriver driver([](QDialog& window) {
        EXPECT_STREQ(window.metaObject()->className(), "lotto::TLottoEntryDisplayForm");
        EXPECT_EQ(Find<QPushButton>(window, "UpdateGamesButton")->text(), "&Update Games...");
        EXPECT_EQ(window.findChild<QPushButton*>("UpdateGameButton"), nullptr);
        Find<QPushButton>(window, "OKButton")->click();
    });
    // Both flags start true, so the test shows that ShowEntryDetails clears them when the window
    // closes with OK and nothing was updated.
    bool gamesUpdated = true, dataChanged = true;
    lotto::ShowEntryDetails(entry, gamesUpdated, dataChanged);
    EXPECT_TRUE(driver.Ran());
    EXPECT_FALSE(driver.ForcedClose());
    EXPECT_FALSE(gamesUpdated);
    EXPECT_FALSE(dataChanged);
}

TEST_F(EntryWindowTest, UpdateGamesTellsOnlyWhenResultsChanged) {
    WriteResults();
    const lotto::TEntry entry = Bought(false, true, 3, 2960);
    lotto::TLottoEntryDisplay source(entry);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    // Draw 2964 has no results yet, so storing one must change this tab's memo.
    SelectTab(form, "2964");
    {
        // Closing the update dialog with Button1 before adding anything leaves GamesUpdated false.
        TModalDriver nothing([](QDialog& update) { Find<QPushButton>(update, "Button1")->click(); });
        Find<QPushButton>(form, "UpdateGamesButton")->click();
        EXPECT_TRUE(nothing.Ran());
    }
    EXPECT_FALSE(form.GamesUpdated());
    {
        TModalDriver store([](QDialog& update) {
            Find(update, "LottoDrawNumberEdit")->setText("2964");
            const int balls[] = {1, 2, 3, 4, 5, 6, 7};
            const char* names[] = {"LottoBall1Edit", "LottoBall2Edit", "LottoBall3Edit", "LottoBall4Edit",
                                   "LottoBall5Edit", "LottoBall6Edit", "LottoBonusBallEdit"};
            for (int i = 0; i < 7; ++i) Find(update, QString::fromLatin1(names[i]))->setText(QString::number(balls[i]));
            // Adds Lotto draw 2964, with balls 1 to 6 and bonus 7, before closing. Only the Lotto
            // side is entered, so afterwards the memo names only the missing Extra result.
            Find<QPushButton>(update, "LottoAddNumbersButton")->click();
            Find<QPushButton>(update, "Button1")->click();
        });
        Find<QPushButton>(form, "UpdateGamesButton")->click();
    }
    EXPECT_TRUE(form.GamesUpdated());
    // Updating the results does not change the entry itself.
    EXPECT_FALSE(form.EntryChanged());
    EXPECT_EQ(Memo(form), "Draw date : Sat 18 May 2024\nThis draw has no Lotto Extra result entered.");
}

TEST_F(EntryWindowTest, TestAResultComparesTheEntryUntilQuit) {
    const lotto::TEntry entry = Bought(true, true, 1, 2966);
    lotto::TLottoEntryDisplay source(entry);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    QString report;
    std::unique_ptr<TModalDriver> quit;
    std::unique_ptr<TModalDriver> window;
    // The drivers chain. The compare dialog gets kLine3's numbers on the Extra side only and
    // clicks Check. The details window that opens records its text and closes with OK, and only
    // then is the next driver made, which clicks Return when the compare dialog shows again.
    TModalDriver compare([&](QDialog& dialog) {
        const char* names[] = {"Extra1Edit", "Extra2Edit", "Extra3Edit", "Extra4Edit", "Extra5Edit", "Extra6Edit"};
        const int balls[] = {7, 14, 22, 30, 38, 46};
        for (int i = 0; i < 6; ++i) Find(dialog, QString::fromLatin1(names[i]))->setText(QString::number(balls[i]));
        window = std::make_unique<TModalDriver>([&](QDialog& shown) {
            report = Find<QTextEdit>(shown, "TextRichEdit")->toPlainText();
            EXPECT_EQ(shown.windowTitle(), "Details of Matches");
            Find<QPushButton>(shown, "OKButton")->click();
            quit = std::make_unique<TModalDriver>(
                [](QDialog& again) { Find<QPushButton>(again, "ReturnButton")->click(); });
        });
        Find<QPushButton>(dialog, "CheckButton")->click();
    });
    Find<QPushButton>(form, "CompareButton")->click();
    // quit exists only if the details window appeared, so this assert checks that Check produced a
    // report before the dialog came back.
    ASSERT_TRUE(quit);
    EXPECT_TRUE(quit->Ran());
    EXPECT_FALSE(quit->ForcedClose());
    EXPECT_FALSE(report.isEmpty());
    EXPECT_FALSE(report.contains("Lotto"));  // the Lotto side was left empty
}

TEST_F(EntryWindowTest, AHistoryHeldElsewhereIsToldAndTheWindowGoesOn) {
    // Writes empty histories so the Lotto history file exists. Its bytes are kept to show later
    // that the failed open leaves the file unchanged.
    WriteHistories({});
    const std::vector<uint8_t> before = Bytes("Lotto.hist");
    const lotto::TEntry entry = Entry(true, true);
    lotto::TLottoEntryDisplay source(entry);
    vorn::plugin::TEntryDisplayForm form(nullptr, source);
    {
        // The file is opened with exclusive sharing, so while this stream is alive the update
        // button's own open of the file fails.
        TFileStream held(AnsiString::FromUtf8(File("Lotto.hist")), fmOpenRead | fmShareExclusive);
        // The update dialog must not open when the history cannot be read.
        TModalDriver unexpected([](QDialog&) { ADD_FAILURE() << "the update dialog opened"; });
        Find<QPushButton>(form, "UpdateGamesButton")->click();
        EXPECT_FALSE(unexpected.Ran());
    }
    EXPECT_FALSE(form.GamesUpdated());
    // The history's own message, then the failure in an error box.
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_TRUE(messages_.shown[0].text.Pos("cannot be opened") > 0);
    EXPECT_EQ(messages_.shown[1].type, mtError);
    // The games are released, and then the file is compared with the bytes taken before the
    // attempt.
    ReleaseGames();
    EXPECT_EQ(Bytes("Lotto.hist"), before);
}

TEST_F(EntryWindowTest, TheOldHostIsNotOfferedTestAResult) {
    const lotto::TEntry entry = Bought(true, true, 1, 2966);
    for (const bool old : {false, true}) {
        // An exe name taken from VORN_OLD_HOST makes the host count as old; an empty name does
        // not.
        Application()->SetExeName(old ? AnsiString::FromUtf8(VORN_OLD_HOST) : AnsiString());
        // The host version test is reset after each change of exe name, so that the new name is
        // checked.
        vorn::plugin::HostVersionTest() = vorn::TVersionTest();
        lotto::TLottoEntryDisplay source(entry);
        vorn::plugin::TEntryDisplayForm form(nullptr, source);
        EXPECT_EQ(Find<QPushButton>(form, "CompareButton")->isVisibleTo(&form), !old);
    }
    // Both are reset so that later tests see a host that is not old.
    Application()->SetExeName(AnsiString());
    vorn::plugin::HostVersionTest() = vorn::TVersionTest();
}

// ---- compare ----

TEST_F(LottoViewTest, CompareTabsThroughTheLottoThenTheExtraEditsThenCheckThenQuit) {
    vorn::plugin::TCompareResultForm form(nullptr, lotto::LottoCompareDef());
    QStringList order;
    // The expected order is the six Lotto numbers, the bonus, the six Extra numbers, then Check
    // and Return.
    for (int i = 1; i <= 6; ++i) order << QStringLiteral("Num%1Edit").arg(i);
    order << "BonusEdit";
    for (int i = 1; i <= 6; ++i) order << QStringLiteral("Extra%1Edit").arg(i);
    order << "CheckButton" << "ReturnButton";
    EXPECT_EQ(vorntest::TabOrder(form), order);
}

TEST_F(LottoViewTest, CompareOffersCheckWhileEitherSideHoldsAValidResult) {
    vorn::plugin::TCompareResultForm form(nullptr, lotto::LottoCompareDef());
    auto* check = Find<QPushButton>(form, "CheckButton");
    // With both sides empty, neither holds a valid result, so Check starts disabled.
    EXPECT_FALSE(check->isEnabled());
    const char* lottoNames[] = {"Num1Edit", "Num2Edit", "Num3Edit", "Num4Edit", "Num5Edit", "Num6Edit", "BonusEdit"};
    const char* extraNames[] = {"Extra1Edit", "Extra2Edit", "Extra3Edit", "Extra4Edit", "Extra5Edit", "Extra6Edit"};
    auto type = [&](const char* const* names, std::vector<const char*> texts) {
        for (size_t i = 0; i < texts.size(); ++i) Find(form, QString::fromLatin1(names[i]))->setText(texts[i]);
    };
    // A valid Extra side alone enables Check while the Lotto result stays invalid. GetExtraResult
    // returns the six numbers with draw number 1.
    type(extraNames, {"1", "2", "3", "4", "5", "6"});
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(lotto::GetLottoResult(form).IsValid());
    EXPECT_EQ(lotto::GetExtraResult(form), lotto::TExtraDraw(1, {1, 2, 3, 4, 5, 6}));

    struct Case {
        std::vector<const char*> balls;
        bool valid;
    };
    // Only the first row is valid. The others repeat a main ball as the bonus, use 0 or 50, or
    // repeat a main ball. Each row overwrites all seven edits.
    for (const Case& c : {Case{{"9", "8", "7", "6", "5", "4", "3"}, true}, Case{{"9", "8", "7", "6", "5", "4", "4"}, false},
                          Case{{"9", "8", "7", "6", "5", "4", "0"}, false}, Case{{"9", "8", "7", "6", "5", "4", "50"}, false},
                          Case{{"9", "9", "7", "6", "5", "4", "3"}, false}}) {
        type(lottoNames, c.balls);
        EXPECT_EQ(form.GroupValid(0), c.valid) << c.balls[6];
        EXPECT_EQ(lotto::GetLottoResult(form).IsValid(), c.valid) << c.balls[6];
    }
    // The Extra side still valid: Check stays.
    EXPECT_TRUE(check->isEnabled());
    // Clearing one Extra number makes the Extra side invalid too. With the Lotto side still
    // invalid from the last row, Check is disabled.
    Find(form, "Extra6Edit")->setText("");
    EXPECT_FALSE(check->isEnabled());
    QLineEdit* edit = Find(form, "Num1Edit");
    // The edits accept at most two characters, so "123" is cut to "12".
    edit->setText("123");
    EXPECT_EQ(edit->text(), "12");
}

// ---- single-line check ----

class SingleLineCheckTest : public LottoViewTest {
protected:
    static void TypeLine(QDialog& form, std::vector<const char*> numbers) {
        for (size_t i = 0; i < numbers.size(); ++i) Find(form, QStringLiteral("Num%1Edit").arg(i + 1))->setText(numbers[i]);
    }
};

TEST_F(SingleLineCheckTest, OpensOnTheWholeRangeWithCheckDisabledUntilALineIsTyped) {
    lotto::TSingleLineCheckForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Check Single Line");
    // The range opens on every Lotto draw held, 1 to 2967, and on Extra draws 1 to 2457, which is
    // 510 lower at the top.
    ExpectTexts(form, {{"LottoFromEdit", "1"},
                       {"LottoFromLabel", "Sat 19 Nov 1994"},
                       {"LottoToEdit", "2967"},
                       {"LottoToLabel", "Wed 29 May 2024"},
                       {"ExtraFromEdit", "1"},
                       {"ExtraToEdit", "2457"}});
    EXPECT_TRUE(Find<QRadioButton>(form, "Last180RadioButton")->isChecked());
    auto* check = Find<QPushButton>(form, "CheckLineButton");
    EXPECT_FALSE(check->isEnabled());
    // Five numbers, a 0, a 50 and a repeated number each leave Check disabled.
    for (std::vector<const char*> bad : {std::vector<const char*>{"1", "2", "3", "4", "5"},
                                         {"1", "2", "3", "4", "5", "0"}, {"1", "2", "3", "4", "5", "50"},
                                         {"1", "2", "3", "4", "5", "5"}}) {
        // The six edits are cleared first, so a value from the previous row cannot complete a bad
        // one.
        TypeLine(form, {"", "", "", "", "", ""});
        TypeLine(form, bad);
        EXPECT_FALSE(check->isEnabled());
    }
    TypeLine(form, {"1", "2", "3", "4", "5", "6"});
    EXPECT_TRUE(check->isEnabled());
    // Enter and Tab go through the six numbers, then to Check Line.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(Find(form, QStringLiteral("Num%1Edit").arg(i))->nextInFocusChain(), Find(form, QStringLiteral("Num%1Edit").arg(i + 1)));
    // After the sixth number, focus moves straight to Check Line.
    EXPECT_EQ(Find(form, "Num6Edit")->nextInFocusChain(), check);
}

TEST_F(SingleLineCheckTest, WithNoLottoDrawHeldNothingIsCheckedUntilAModeIsClicked) {
    // After opening, then after a click on each mode in turn.
    const char* const modes[] = {"", "CheckAllRadioButton", "RangeRadioButton", "Last180RadioButton"};
    const struct {
        const char* what;
        double now;
        bool offered[4];
    } cases[] = {
        // The filled range 1 to 0 names no draw, whatever the mode. First,
        // so that no history is held yet.
        {"no draw held", 34657 - 30 + kNoon, {false, true, false, true}},
        {"draws held", kSaturday + kNoon, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock is set before each form is built, so the form's range reflects only the draws
        // up to that moment.
        ReleaseGames();
        At(c.now);
        lotto::TSingleLineCheckForm form(nullptr);
        TypeLine(form, {"1", "2", "3", "4", "5", "6"});
        // Step 0 checks the form as it opens; steps 1 to 3 click each mode in turn on the same
        // form.
        for (int step = 0; step < 4; ++step) {
            if (*modes[step]) Find<QRadioButton>(form, QString::fromLatin1(modes[step]))->click();
            EXPECT_EQ(form.RangeOk(), c.offered[step]) << (*modes[step] ? modes[step] : "opening");
            EXPECT_EQ(Find<QPushButton>(form, "CheckLineButton")->isEnabled(), c.offered[step]);
        }
    }
}

TEST_F(SingleLineCheckTest, RangesAreCheckedAndShowTheirDatesAndExtraDraws) {
    lotto::TSingleLineCheckForm form(nullptr);
    TypeLine(form, {"1", "2", "3", "4", "5", "6"});
    auto* check = Find<QPushButton>(form, "CheckLineButton");
    // In Range mode the bound edits are enabled, and the filled range 1 to 2967 is valid.
    Find<QRadioButton>(form, "RangeRadioButton")->click();
    EXPECT_TRUE(Find(form, "LottoFromEdit")->isEnabled());
    EXPECT_TRUE(check->isEnabled());
    struct Case {
        const char* from;
        const char* to;
        bool valid;
    };
    // Refused: from 0, to 2968 past the last draw, from after to, a non-number, and text with a
    // comma. 40 to 40 is a one-draw range and is accepted.
    for (const Case& c : {Case{"0", "100", false}, Case{"5", "2968", false}, Case{"50", "40", false},
                          Case{"x", "40", false}, Case{"1,0", "40", false}, Case{"40", "40", true}}) {
        Find(form, "LottoFromEdit")->setText(c.from);
        Find(form, "LottoToEdit")->setText(c.to);
        EXPECT_EQ(check->isEnabled(), c.valid) << c.from << "-" << c.to;
    }
    // An invalid from clears its date and the Extra bound derived from it.
    Find(form, "LottoFromEdit")->setText("0");
    EXPECT_EQ(Text(form, "LottoFromLabel"), "");
    EXPECT_EQ(Text(form, "ExtraFromEdit"), "");
    // Check All ignores the typed bounds and enables Check. Back in Range mode, the invalid 0
    // still disables it.
    Find<QRadioButton>(form, "CheckAllRadioButton")->click();
    EXPECT_TRUE(check->isEnabled());
    Find<QRadioButton>(form, "RangeRadioButton")->click();
    EXPECT_FALSE(check->isEnabled());
    Find(form, "LottoFromEdit")->setText("300");
    // Draw 300 is before the first Extra draw, so the Extra range starts at 1. Draw 600 maps to
    // Extra 90, which is 510 lower.
    EXPECT_EQ(Text(form, "ExtraFromEdit"), "1");
    Find(form, "LottoFromEdit")->setText("600");
    EXPECT_EQ(Text(form, "ExtraFromEdit"), "90");
    // CheckedRange returns the bounds as typed, from 600 and to 40.
    EXPECT_EQ(form.CheckedRange(), (lotto::TDrawRange{600, 40}));
}

TEST_F(SingleLineCheckTest, TheExtraBoxIsRememberedAndTheCheckIsReported) {
    // Lotto draw 2000 equals the typed line, and Extra draw 1490, 510 lower, holds the same six
    // numbers, so both sections report a match.
    WriteHistories({{2000, {{1, 2, 3, 4, 5, 6}, 7}}}, {{1490, {1, 2, 3, 4, 5, 6}}});
    {
        lotto::TSingleLineCheckForm form(nullptr);
        EXPECT_FALSE(Find<QCheckBox>(form, "CheckExtraDrawsCheckBox")->isChecked());
        // Ticking the box in Last 180 mode leaves the Extra bound disabled. The second form shows
        // the edit enabled in Range mode.
        Find<QCheckBox>(form, "CheckExtraDrawsCheckBox")->click();
        EXPECT_FALSE(Find(form, "ExtraFromEdit")->isEnabled());
        Find<QRadioButton>(form, "CheckAllRadioButton")->click();
        TypeLine(form, {"1", "2", "3", "4", "5", "6"});
        QString report;
        TModalDriver window([&](QDialog& shown) {
            report = Find<QTextEdit>(shown, "TextRichEdit")->toPlainText();
            EXPECT_EQ(shown.windowTitle(), "Line check results");
        });
        // The driver captures the results window's text when Check Line opens that window.
        Find<QPushButton>(form, "CheckLineButton")->click();
        EXPECT_TRUE(report.startsWith("Lotto matches for 01 02 03 04 05 06")) << report.toStdString();
        EXPECT_TRUE(report.contains("(Draw 2000)"));
        EXPECT_TRUE(report.contains("Extra matches for"));
        EXPECT_TRUE(report.contains("Draw 1490 is a winning match."));
    }
    // The ticked box is stored in the registry flag, so a new form starts with it ticked.
    EXPECT_TRUE(lotto::RegGetExtraCheckSingleFlag());
    lotto::TSingleLineCheckForm again(nullptr);
    EXPECT_TRUE(Find<QCheckBox>(again, "CheckExtraDrawsCheckBox")->isChecked());
    Find<QRadioButton>(again, "RangeRadioButton")->click();
    EXPECT_TRUE(Find(again, "ExtraFromEdit")->isEnabled());
}

}  // namespace
