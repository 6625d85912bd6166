// The Thunderball plug-in's exports that open dialogs, called on the built
// library as the program calls them, their dialogs answered inside the
// library's own modal loops: a gamble composed with its play days and
// costed by them, the purchase's first draw on the entry's days, the entry
// window's days, cost and tabs, the old host's missing Compare, and the
// game window without Modify.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/drawgame/DrawTime.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/Entries.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/twopool/TwoPoolExportsTest.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

using namespace twopool;
using twopooltest::HistoryBytes;
using twopooltest::kUntouched;
using vorntest::Child;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;

// Drives the plug-in library's dialog-opening exports through the fixture's Call while a
// TModalDriver script fills in and closes each modal dialog the export opens. Every test starts at
// the same fixed Tuesday noon, with a history file of 300 held draws written in SetUp, so the draw
// numbers the dialogs show come from that file. Create, Bought and Display wrap CreateGamble,
// Purchase and DisplayGamble. Each puts entry bytes into a TGambleRecord and runs the export with
// a script. It then returns either what the script saw in the window or the entry parsed from the
// blob the export rewrote.
const TGameDef& Kestrel() { return kestrel::KestrelGame(); }
// Draw 300 is Saturday 27 December 2003; the clock stands on Tuesday 30
// December 2003 at noon, when draws 1 to 300 are held.
constexpr double kSaturday300 = kestrel::kFirstTwiceDay + 430;
// TDateTime counts in days, so adding 3 to the Saturday gives the Tuesday and the extra 0.5 puts
// the clock at noon; the constructor hands this moment to TExportsTest.
constexpr double kTuesdayNoon = kSaturday300 + 3.5;
// The number of draws SetUp writes to the history; the game window's draw field is expected to
// show it back as text.
constexpr int32_t kHeld = 300;

// The Thunderball goes in the first slot of the second-pool pair; the other slot stays 0.
TLine Line(TMainBalls main, uint8_t thunderball) { return TLine(Kestrel().Pools, main, {thunderball, 0}); }

class KestrelDialogsTest : public twopooltest::TExportsTest {
protected:
    KestrelDialogsTest() : TExportsTest("Kestrel.dll", Kestrel(), kTuesdayNoon) {}
    void SetUp() override {
        TExportsTest::SetUp();
        // Written before each test, so every export that reads the history sees draws 1 to 300,
        // the last of them on kSaturday300.
        vorntest::WriteFileBytes(File("Kestrel.hist"), HistoryBytes(Kestrel(), kHeld));
    }
    void TearDown() override {
        // The old-host test changes the executable name, and clearing it here keeps that change
        // out of the tests that run after it in the same process.
        Application()->SetExeName(AnsiString());
        TExportsTest::TearDown();
    }

    // budget goes in as the limit and comes back holding the cost CreateGamble wrote. name starts
    // as "unchanged" so a test can tell whether the export wrote a name.
    struct CreateCall {
        Currency budget;
        AnsiString name = "unchanged";
        bool answer = false;
        bool shown = false;
        QString caption;
    };
    // Returns even when the export never opened its dialog; shown is then false.
    CreateCall Create(Currency budget, TGambleRecord& record, std::function<void(QDialog&)> script) {
        CreateCall call;
        call.budget = budget;
        BYTE status = kUntouched, caps = kUntouched;
        TModalDriver driver(std::move(script));
        call.answer = Call<CreateGambleFn>("CreateGamble", &call.budget, '\xA3', record.Get(), &status, &caps,
                                           &call.name, &vorntest::CheckName) != 0;
        // False when the export returned before any dialog reached its modal loop, which is how
        // the budget test proves the refusal came first.
        call.shown = driver.Ran();
        call.caption = driver.Caption();
        return call;
    }

    // An unpurchased entry of one line made at the moment.
    static TEntry NewEntry(uint8_t weeks, bool wednesday, bool saturday, double created) {
        TEntry entry(Kestrel(), {Line({1, 2, 3, 4, 5}, 6)}, weeks, wednesday, saturday, "Club", Currency());
        entry.Created = TDateTime(created);
        return entry;
    }
    // The entry bought at the moment through the purchase dialog, as the blob holds it after.
    TEntry Bought(const TEntry& entry, double moment, QString* shownDraw = nullptr) {
        TGambleRecord record(vorntest::BytesOf(entry));
        TModalDriver driver([&](QDialog& dialog) {
            Child<QDateEdit>(dialog, "DatePicker")->setDate(vorn::plugin::DateOfMoment(TDateTime(moment)));
            Child<QTimeEdit>(dialog, "TimePicker")->setTime(vorn::plugin::TimeOfMoment(TDateTime(moment)));
            // Read after the pickers are set, so the field shows the first draw for the chosen
            // moment, not for the fixture's clock.
            if (shownDraw) *shownDraw = Child<QLineEdit>(dialog, "NextDrawEdit")->text();
            Child<QPushButton>(dialog, "OkButton")->click();
        });
        BYTE status = kUntouched;
        TDateTime when;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(Call<PurchaseFn>("Purchase", &status, record.Get(), &when));
        EXPECT_TRUE(driver.Ran());
        TMemoryStream stream = vorntest::StreamOf(record.Bytes());
        // Purchase rewrites the record in place; parsing those bytes gives the entry with its
        // FirstDraw and NextDrawToCheck as stored.
        return TEntry(Kestrel(), &stream);
    }
    // The entry window's labels, tabs and Compare, as the script saw them.
    struct Window {
        std::map<std::string, std::string> labels;
        QStringList tabs;
        bool compare = false;
    };
    // more: what the script does in the window before it closes it.
    Window Display(const TEntry& entry, std::function<void(QDialog&)> more = {}) {
        TGambleRecord record(vorntest::BytesOf(entry));
        Window seen;
        TModalDriver driver([&](QDialog& window) {
            // Only labels with an object name are kept, keyed by that name, so tests look them up
            // with at() and throw on a missing one.
            for (QLabel* label : window.findChildren<QLabel*>())
                if (!label->objectName().isEmpty())
                    seen.labels[label->objectName().toStdString()] = label->text().toStdString();
            // One tool button per draw the entry plays sits under DrawPageControl, and its text is
            // the draw number.
            for (QToolButton* tab : Child<QWidget>(window, "DrawPageControl")->findChildren<QToolButton*>())
                seen.tabs << tab->text();
            // isHidden reads the widget's explicit hidden state, so compare is false only when the
            // library hid the button.
            seen.compare = !Child<QPushButton>(window, "CompareButton")->isHidden();
            if (more) more(window);
            Child<QPushButton>(window, "OKButton")->click();
        });
        BYTE gambleStatus = kUntouched, gameStatus = kUntouched, updated = kUntouched, statusChanged = kUntouched,
             dataChanged = kUntouched;
        Call<DisplayGambleFn>("DisplayGamble", record.Get(), &gambleStatus, &gameStatus, &updated, &statusChanged,
                              &dataChanged);
        EXPECT_TRUE(driver.Ran());
        // Viewing the entry, even with Compare opened, must not report a changed blob.
        EXPECT_EQ(dataChanged, 0);
        return seen;
    }
};

// Two lines, three weeks, the days as given, named, and OK.
void ComposeTwoLines(QDialog& dialog, bool wednesday, bool saturday) {
    const char* balls[2][6] = {{"1", "2", "3", "4", "5", "6"}, {"30", "31", "32", "33", "34", "14"}};
    for (const auto& line : balls) {
        for (int i = 0; i < 5; ++i)
            Child<QLineEdit>(dialog, QStringLiteral("Ball%1Edit").arg(i + 1).toLatin1().constData())->setText(line[i]);
        Child<QLineEdit>(dialog, "ThunderballEdit")->setText(line[5]);
        Child<QPushButton>(dialog, "AddLineButton")->click();
    }
    Child<QLineEdit>(dialog, "WeeksToPlayEdit")->setText("3");
    // A click toggles the box, so the stored days match these flags only when the dialog opens
    // with both boxes unchecked, as the composing test expects.
    if (wednesday) Child<QAbstractButton>(dialog, "PlayWednesdayCheckBox")->click();
    if (saturday) Child<QAbstractButton>(dialog, "PlaySaturdayCheckBox")->click();
    Child<QLineEdit>(dialog, "GambleNameEdit")->setText("Thunder");
    Child<QPushButton>(dialog, "OkButton")->click();
}

// ---- composing ----

TEST_F(KestrelDialogsTest, TheBudgetMustReachOnePoundBeforeTheDialogOpens) {
    TGambleRecord below;
    // FromRaw counts ten-thousandths of a unit (119900 below is 11.99), so 9900 is 0.99. The
    // export refuses without opening the dialog, and the done(2) script never runs.
    const CreateCall refused = Create(Currency::FromRaw(9900), below, [](QDialog& d) { d.done(2); });
    EXPECT_FALSE(refused.answer);
    EXPECT_FALSE(refused.shown);
    TGambleRecord equal;
    // Exactly one unit is enough to open the dialog. Closing it with done(2) gives a false answer
    // and leaves the record empty.
    const CreateCall cancelled = Create(Currency::FromUnits(1), equal, [](QDialog& d) { d.done(2); });
    EXPECT_FALSE(cancelled.answer);
    EXPECT_TRUE(cancelled.shown);
    EXPECT_EQ(cancelled.caption, "Create Thunderball Entry");
    EXPECT_EQ(equal.Get()->Size, 0);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(KestrelDialogsTest, AComposedGambleKeepsItsDaysAndCostsEachPlay) {
    struct Case {
        bool wednesday, saturday;
        Currency cost;
    };
    // The cost is lines x weeks x days played at one unit a play: 2 x 3 x 2 = 12 for both days,
    // and 2 x 3 x 1 = 6 for Saturdays only.
    for (const Case c : {Case{true, true, Currency::FromUnits(12)}, Case{false, true, Currency::FromUnits(6)}}) {
        TGambleRecord record;
        const CreateCall call =
            Create(Currency::FromUnits(20), record, [&](QDialog& d) { ComposeTwoLines(d, c.wednesday, c.saturday); });
        ASSERT_TRUE(call.answer);
        EXPECT_EQ(call.budget, c.cost);
        EXPECT_EQ(call.name, AnsiString("Thunder"));
        TMemoryStream stream = vorntest::StreamOf(record.Bytes());
        const TEntry entry(Kestrel(), &stream);
        EXPECT_EQ(entry.Lines.size(), 2u);
        EXPECT_EQ(entry.Weeks, 3);
        EXPECT_EQ(entry.PlaysWednesday, c.wednesday ? 1 : 0);
        EXPECT_EQ(entry.PlaysSaturday, c.saturday ? 1 : 0);
    }
    // 12.00 on a budget of 11.99: OK does nothing, and no gamble is made.
    TGambleRecord record;
    // 11.99 is one hundredth below the 12.00 that two lines on both days for three weeks cost, so
    // OK stays disabled and the script closes the dialog itself.
    const CreateCall refused = Create(Currency::FromRaw(119900), record, [](QDialog& d) {
        ComposeTwoLines(d, true, true);
        EXPECT_FALSE(Child<QPushButton>(d, "OkButton")->isEnabled());
        d.done(2);
    });
    EXPECT_FALSE(refused.answer);
    EXPECT_EQ(record.Get()->Size, 0);
}

// ---- purchase and the entry window ----

TEST_F(KestrelDialogsTest, APurchasePlaysFromTheFirstDrawOnTheEntrysDays) {
    // Saturdays only, made and bought on Sunday 28 December: the next
    // Saturday's draw 302, not Wednesday's 301, and no question asked.
    QString shown;
    // The entry is made at 06:00 and bought at noon on the Sunday after draw 300. The next two
    // draws are Wednesday's 301 and Saturday's 302.
    const TEntry saturdays = Bought(NewEntry(2, false, true, kSaturday300 + 1.25), kSaturday300 + 1.5, &shown);
    EXPECT_EQ(shown, "302");
    EXPECT_EQ(saturdays.FirstDraw, 302);
    EXPECT_EQ(saturdays.NextDrawToCheck, 302);
    EXPECT_TRUE(messages_.shown.empty());
    // Wednesdays only from the same moment: 301.
    EXPECT_EQ(Bought(NewEntry(2, true, false, kSaturday300 + 1.25), kSaturday300 + 1.5).FirstDraw, 301);
    // Both days, bought on Wednesday 24 December after 20:00: Saturday's 300.
    EXPECT_EQ(Bought(NewEntry(2, true, true, kSaturday300 - 3.5), kSaturday300 - 3 + 0.875).FirstDraw, 300);
}

TEST_F(KestrelDialogsTest, TheEntryWindowShowsTheDaysTheCostAndADrawForEachPlay) {
    TEntry both = NewEntry(2, true, true, kSaturday300 - 10);
    both.IsPurchased = true;
    // Both days for two weeks from 299 is four draws, 299 to 302, and the tabs list them.
    both.FirstDraw = both.NextDrawToCheck = 299;
    // Compare offers the five main balls and the Thunderball, two digits each.
    bool compared = false;
    const Window window = Display(both, [&](QDialog& entryWindow) {
        // Queued with a zero delay because clicking Compare below blocks inside the Compare
        // dialog's own modal loop. The queued call then runs inside that loop and finds the dialog
        // as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* compare = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(compare, nullptr);
            for (int i = 1; i <= 5; ++i)
                Child<QLineEdit>(*compare, QStringLiteral("Num%1Edit").arg(i).toLatin1().constData())
                    ->setText(QString::number(i * 6));
            QLineEdit* thunderball = Child<QLineEdit>(*compare, "KestrelNumEdit");
            // Three typed characters keep two, and 14 is a Thunderball that Compare accepts; 15
            // lies past the pool and disables the button.
            thunderball->setText("145");
            EXPECT_EQ(thunderball->text(), "14");
            EXPECT_TRUE(Child<QPushButton>(*compare, "CompareButton")->isEnabled());
            thunderball->setText("15");
            EXPECT_FALSE(Child<QPushButton>(*compare, "CompareButton")->isEnabled());
            compared = true;
            Child<QPushButton>(*compare, "ReturnButton")->click();
        });
        Child<QPushButton>(entryWindow, "CompareButton")->click();
    });
    EXPECT_TRUE(compared);
    EXPECT_EQ(window.tabs, QStringList({"299", "300", "301", "302"}));
    EXPECT_EQ(window.labels.at("SatPlayLabel"), "Plays Saturdays : Yes");
    EXPECT_EQ(window.labels.at("WedPlayLabel"), "Plays Wednesdays : Yes");
    // One line for two weeks on two days at one unit a play is 4.00; the test looks for it
    // anywhere inside the label's text.
    EXPECT_NE(window.labels.at("CostOfEntryLabel").find("4.00"), std::string::npos)
        << window.labels.at("CostOfEntryLabel");
    EXPECT_TRUE(window.compare);

    TEntry saturdays = NewEntry(2, false, true, kSaturday300 - 10);
    saturdays.IsPurchased = true;
    saturdays.FirstDraw = saturdays.NextDrawToCheck = 298;
    const Window one = Display(saturdays);
    // Saturdays only from 298 for two weeks plays every other draw, 298 and 300, and skips
    // Wednesday's 299.
    EXPECT_EQ(one.tabs, QStringList({"298", "300"}));
    EXPECT_EQ(one.labels.at("WedPlayLabel"), "Plays Wednesdays : No");
    // One line x two weeks x one day gives 2.00.
    EXPECT_NE(one.labels.at("CostOfEntryLabel").find("2.00"), std::string::npos);

    // A damaged blob's weeks make no endless row of tabs.
    for (const uint8_t weeks : {uint8_t{0}, uint8_t{255}}) {
        TEntry damaged = saturdays;
        damaged.Weeks = weeks;
        damaged.FirstDraw = damaged.NextDrawToCheck = 1;
        // The bound of 2 x 255 = 510 is two draws a week for the largest week count a byte can
        // hold.
        EXPECT_LE(Display(damaged).tabs.size(), 2 * 255) << int{weeks};
    }
}

TEST_F(KestrelDialogsTest, TheOldHostHasNoCompareButTheSamePurchase) {
    // Setting the executable name to VORN_OLD_HOST makes the library act as under the old host for
    // the rest of this test; TearDown clears it again.
    Application()->SetExeName(AnsiString::FromUtf8(VORN_OLD_HOST));
    TEntry both = NewEntry(1, true, true, kSaturday300 - 10);
    both.IsPurchased = true;
    both.FirstDraw = both.NextDrawToCheck = 299;
    EXPECT_FALSE(Display(both).compare);
    // The same Saturday-only purchase as in the purchase test gives the same first draw, 302.
    EXPECT_EQ(Bought(NewEntry(2, false, true, kSaturday300 + 1.25), kSaturday300 + 1.5).FirstDraw, 302);
    EXPECT_TRUE(messages_.shown.empty());
}

// ---- the game window ----

TEST_F(KestrelDialogsTest, TheGameWindowHasADescriptionAndNoModify) {
    TModalDriver driver([](QDialog& window) {
        // findChild is used rather than Child because the button must be absent from the window,
        // not merely hidden.
        EXPECT_EQ(window.findChild<QPushButton*>("ModifyButton"), nullptr);
        EXPECT_TRUE(Child<QTextEdit>(window, "DescriptionRichEdit")->toPlainText().contains("Thunderball"));
        EXPECT_EQ(Child<QDateEdit>(window, "IgnoreDatePicker")->minimumDate(), QDate(1999, 6, 12));
        // This is the last held draw from the history written in SetUp.
        EXPECT_EQ(Child<QLineEdit>(window, "DrawNumberEdit")->text(), "300");
        // Every ball edit keeps two characters, the Thunderball's too.
        QLineEdit* thunderball = Child<QLineEdit>(window, "ThunderballEdit");
        // Three characters are typed and two are kept.
        thunderball->setText("123");
        EXPECT_EQ(thunderball->text(), "12");
        window.done(1);
    });
    BYTE status = kUntouched;
    // DisplayGame answers false even after the script closes the window with done(1); the test
    // checks only that the status was written.
    EXPECT_FALSE(Call<DisplayGameFn>("DisplayGame", &status));
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(driver.Caption(), "Thunderball game");
    EXPECT_NE(status, kUntouched);
}

TEST_F(KestrelDialogsTest, ModifyGameSaysPlainlyThatTheGameCannotBeModified) {
    // Expects one message and no beep, and the data files still hold only the history that SetUp
    // wrote.
    Call<ModifyGameFn>("ModifyGame");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(),
              "In ModifyGame(), this is an error, since the game caps show itcan not be modified.");
    EXPECT_EQ(messages_.beeps, 0);
    EXPECT_EQ(DataFiles(), 1u);
}

}  // namespace
