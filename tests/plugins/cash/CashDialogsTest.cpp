// The Cash plug-in's dialogs, driven through their real widgets while the
// export that shows them runs: what each enables when, and what the export
// makes of the answer.
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include "platform/DynLib.h"
#include "platform/Locale.h"
#include "quillet/Quillet.h"
#include "tests/plugins/cash/CashPluginFixture.h"

namespace cashtest {
namespace {

using vorntest::Child;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;

// Marks an out-argument the call must not write; finding it unchanged shows the argument was left
// alone.
constexpr uint8_t kUntouched = 0xEE;
// The day the dialogs open on; the purchase steps place now at 12:00 on this day.
const QDate kToday(2024, 6, 1);

// Clears, then types key by key, so the edit's input handling tidies the text as a user would see
// it; setText would pass that handling by.
void Type(QLineEdit* edit, const char* text) {
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

bool Enabled(QDialog& dialog, const char* name) { return Child<QWidget>(dialog, name)->isEnabled(); }

// ---- the create dialog ----

struct CreateCall {
    // Passed in as the budget; after an OK it holds the stake instead, as
    // CreatesTheWagerAsComposed shows.
    Currency budget;
    BYTE status = kUntouched;
    BYTE caps = kUntouched;
    // A sentinel text, so a call that leaves the name alone is told apart from one that clears it.
    AnsiString name = "unchanged";
    bool answer = false;
};

class CashCreateTest : public CashPluginTest {
protected:
    // Calls the plug-in's CreateGamble export while the script drives its modal dialog, and
    // requires the script to have run and to have closed the dialog itself. The symbol sets only
    // the stake label: the budget edit keeps the locale's symbol, as the '$' test shows.
    CreateCall Create(Currency budget, TGambleRecord& record, std::function<void(QDialog&)> script,
                      char symbol = '\xA3') {
        CreateCall call;
        call.budget = budget;
        TModalDriver driver(std::move(script));
        call.answer = Call<CreateGambleFn>("CreateGamble", &call.budget, symbol, record.Get(), &call.status,
                                           &call.caps, &call.name, &CheckName);
        EXPECT_TRUE(driver.Ran());
        EXPECT_FALSE(driver.ForcedClose());
        return call;
    }
};

TEST_F(CashCreateTest, OkNeedsAStakeWithinTheBudgetAndAName) {
    TGambleRecord record;
    struct Step {
        const char* stake;
        const char* name;
        bool ok;
    };
    // Each step types a stake, then a name, and states whether OK is enabled: the stake must be a
    // number above zero and within the budget of 100, and the name must be neither empty nor "0";
    // leading spaces in the stake and a trailing space in the name still pass.
    const Step steps[] = {
        {"", "Derby", false},     {"0", "Derby", false},   {"0.01", "Derby", true},   {"-5", "Derby", false},
        {"abc", "Derby", false},  {"100", "Derby", true},  {"100.01", "Derby", false}, {"100.00", "Derby", true},
        {"5", "0", false},        {"5", "", false},        {"5", "Derby ", true},     {"  7", "Derby", true},
    };
    const CreateCall call = Create(Currency::FromUnits(100), record, [&](QDialog& dialog) {
        EXPECT_EQ(Child<QLabel>(dialog, "AmountToStakeLabel")->text(), "Amount to stake              $");
        EXPECT_EQ(Child<QLineEdit>(dialog, "MaxGambleAmountEdit")->text(), "\u00A3100.00");
        EXPECT_FALSE(Enabled(dialog, "OkButton"));
        for (const Step& step : steps) {
            Type(Child<QLineEdit>(dialog, "AmountToStakeEdit"), step.stake);
            Type(Child<QLineEdit>(dialog, "GambleNameEdit"), step.name);
            EXPECT_EQ(Enabled(dialog, "OkButton"), step.ok) << step.stake << " / " << step.name;
        }
        // The last step's "  7" is tidied to "7" while typed.
        EXPECT_EQ(Child<QLineEdit>(dialog, "AmountToStakeEdit")->text(), "7");

        // The event may be today, even at an hour already past, but no earlier.
        auto* date = Child<QDateEdit>(dialog, "GambleStartDateTimePicker");
        // A fresh dialog opens on today, which is also its earliest date; setting yesterday is
        // clamped back to today.
        EXPECT_EQ(date->date(), kToday);
        EXPECT_EQ(date->minimumDate(), kToday);
        date->setDate(kToday.addDays(-1));
        EXPECT_EQ(date->date(), kToday);
        // 9:00 today is already past the 12:00 now, yet OK stays enabled.
        Child<QTimeEdit>(dialog, "TimeDateTimePicker")->setTime(QTime(9, 0));
        EXPECT_TRUE(Enabled(dialog, "OkButton"));
        Child<QPushButton>(dialog, "CancelButton")->click();
    }, '$');
    // Cancel leaves every out-argument and the record as they were, and the name check is never
    // asked.
    EXPECT_FALSE(call.answer);
    EXPECT_EQ(call.budget, Currency::FromUnits(100));
    EXPECT_EQ(call.name, AnsiString("unchanged"));
    EXPECT_EQ(record.Get()->Data, nullptr);
    EXPECT_TRUE(AskedNames.empty());
}

TEST_F(CashCreateTest, CreatesTheWagerAsComposed) {
    TGambleRecord record;
    const CreateCall call = Create(Currency::FromUnits(2000), record, [&](QDialog& dialog) {
        auto* stake = Child<QLineEdit>(dialog, "AmountToStakeEdit");
        // Typing stops at two decimals, so the third digit is dropped.
        Type(stake, "1,000.505");
        EXPECT_EQ(stake->text(), "1,000.50");
        Child<QDateEdit>(dialog, "GambleStartDateTimePicker")->setDate(kToday.addDays(1));
        Child<QTimeEdit>(dialog, "TimeDateTimePicker")->setTime(QTime(15, 0));
        Child<QPlainTextEdit>(dialog, "DescriptionMemo")->setPlainText("  The Derby, \nwin only  \n");
        Type(Child<QLineEdit>(dialog, "GambleNameEdit"), "Derby day");
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    EXPECT_TRUE(call.answer);
    // The budget comes back as the stake, 1,000.50, raw 10005000, not the 2000 passed in.
    EXPECT_EQ(call.budget, Currency::FromRaw(10005000));
    EXPECT_EQ(call.status, 0);
    EXPECT_EQ(call.caps, 0x06);
    EXPECT_EQ(call.name, AnsiString("Derby day"));
    EXPECT_EQ(AskedNames, std::vector<std::string>{"Derby day"});
    // 0.625 of a day is 15:00, the time set on the day after kToday; the description's lines are
    // trimmed and joined with one space, and its empty last line is dropped.
    const cashG::TWager expected(Currency::FromRaw(10005000), TDateTime(45445.625), "The Derby, win only");
    EXPECT_EQ(record.Bytes(), Bytes(expected));
}

TEST_F(CashCreateTest, TheDesignDescriptionRunsTogether) {
    TGambleRecord record;
    const CreateCall call = Create(Currency::FromUnits(10), record, [&](QDialog& dialog) {
        Type(Child<QLineEdit>(dialog, "AmountToStakeEdit"), "1");
        Type(Child<QLineEdit>(dialog, "GambleNameEdit"), "Plain");
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    ASSERT_TRUE(call.answer);
    // Left untouched, the memo's default text is what is stored, its lines run together into one.
    EXPECT_EQ(WagerOf(record).Description,
              AnsiString("Place your gamble's description here. Include all details that the game cannot know, and "
                         "that which uniquely identify the gamble you're staking."));
}

TEST_F(CashCreateTest, ANameInUseKeepsTheDialogOpen) {
    // CheckName refuses any name in TakenNames, so the first OK must leave the dialog open.
    TakenNames = {"Derby"};
    TGambleRecord record;
    bool stayedOpen = false;
    const CreateCall call = Create(Currency::FromUnits(10), record, [&](QDialog& dialog) {
        Type(Child<QLineEdit>(dialog, "AmountToStakeEdit"), "5");
        Type(Child<QLineEdit>(dialog, "GambleNameEdit"), "Derby");
        Child<QPushButton>(dialog, "OkButton")->click();
        stayedOpen = dialog.isVisible();
        Type(Child<QLineEdit>(dialog, "GambleNameEdit"), "Derby 2");
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    EXPECT_TRUE(stayedOpen);
    // The name check is asked once per OK, in order, and the accepted second name is the one
    // returned.
    EXPECT_EQ(AskedNames, (std::vector<std::string>{"Derby", "Derby 2"}));
    EXPECT_TRUE(call.answer);
    EXPECT_EQ(call.name, AnsiString("Derby 2"));
}

TEST_F(CashCreateTest, AFailedConversionCreatesNothing) {
    TGambleRecord record;
    const CreateCall call = Create(Currency::FromUnits(10), record, [&](QDialog& dialog) {
        Type(Child<QLineEdit>(dialog, "AmountToStakeEdit"), "5");
        Type(Child<QLineEdit>(dialog, "GambleNameEdit"), "Derby");
        // The next conversion fails, so the OK press cannot store the wager.
        vorntest::FailConversions(1);
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    // Every out-argument keeps its value and the record stays empty, with no block allocated.
    EXPECT_FALSE(call.answer);
    EXPECT_EQ(call.budget, Currency::FromUnits(10));
    EXPECT_EQ(call.status, kUntouched);
    EXPECT_EQ(call.name, AnsiString("unchanged"));
    EXPECT_EQ(record.Get()->Size, 0);
    EXPECT_EQ(record.Get()->Data, nullptr);
}

TEST_F(CashCreateTest, AmountsFollowTheLocaleDigitsOfEachLoad) {
    // Each Create call must pick up the override set just before it: with 3 digits the budget
    // shows three decimals and "1.2345" is cut to "1.234"; with 0 digits no decimals show and
    // typing stops at "1.".
    for (const int digits : {3, 0}) {
        vlocale::SetOverride(AnsiString("\xA3"), digits);
        TGambleRecord record;
        QString shown, tidied;
        Create(Currency::FromUnits(100), record, [&](QDialog& dialog) {
            shown = Child<QLineEdit>(dialog, "MaxGambleAmountEdit")->text();
            auto* stake = Child<QLineEdit>(dialog, "AmountToStakeEdit");
            Type(stake, "1.2345");
            tidied = stake->text();
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        EXPECT_EQ(shown, digits == 3 ? "\u00A3100.000" : "\u00A3100");
        EXPECT_EQ(tidied, digits == 3 ? "1.234" : "1.");
    }
}

// ---- the display dialog ----

struct DisplayCall {
    // Sentinels as in the create call; the damaged-blob test shows which of them the export writes
    // even when it shows nothing.
    BYTE gambleStatus = kUntouched;
    BYTE gameStatus = kUntouched;
    BYTE gamesUpdated = kUntouched;
    BYTE statusChanged = kUntouched;
    BYTE dataChanged = kUntouched;
    bool dialogShown = false;
};

class CashDisplayTest : public CashPluginTest {
protected:
    // Unlike Create, whether the dialog ran is recorded, not required, so a blob that opens no
    // dialog can be tested.
    DisplayCall Display(TGambleRecord& record, std::function<void(QDialog&)> script) {
        DisplayCall call;
        TModalDriver driver(std::move(script));
        Call<DisplayGambleFn>("DisplayGamble", record.Get(), &call.gambleStatus, &call.gameStatus,
                              &call.gamesUpdated, &call.statusChanged, &call.dataChanged);
        call.dialogShown = driver.Ran();
        EXPECT_FALSE(driver.ForcedClose());
        return call;
    }
};

TEST_F(CashDisplayTest, BeforeThePurchaseTheEventMayMoveLaterButNotEarlier) {
    // The event offset is in days from now, 12:00 today: 1 + 3 * kHour is 15:00 tomorrow.
    TGambleRecord record(Bytes(Wager(0x00, 1 + 3 * kHour)));  // tomorrow at 15:00
    const DisplayCall call = Display(record, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Cash Gamble Details");
        EXPECT_EQ(Child<QLineEdit>(dialog, "GambleAmountEdit")->text(), "\u00A35.00");
        EXPECT_EQ(Child<QLabel>(dialog, "AmountLabel")->text(), "Amount \u00A3");
        // OK stays off until the event time actually changes.
        EXPECT_FALSE(Enabled(dialog, "OkButton"));
        EXPECT_TRUE(Enabled(dialog, "CancelButton"));
        EXPECT_FALSE(Child<QPlainTextEdit>(dialog, "DescriptionMemo")->isReadOnly());
        for (const char* result : {"WinRadioButton", "LoseRadioButton", "AmountEdit", "ConfirmButton",
                                   "ResultCancelButton"})
            EXPECT_FALSE(Enabled(dialog, result)) << result;

        auto* day = Child<QDateEdit>(dialog, "DayDateTimePicker");
        auto* time = Child<QTimeEdit>(dialog, "TimeDateTimePicker");
        EXPECT_EQ(day->date(), kToday.addDays(1));
        EXPECT_EQ(time->time(), QTime(15, 0));
        // Moving the event earlier than it was disables OK, by day (today) or by time (14:59:59
        // tomorrow); a later day enables it again, even with that earlier time.
        day->setDate(kToday);
        EXPECT_FALSE(Enabled(dialog, "OkButton"));
        day->setDate(kToday.addDays(1));
        EXPECT_TRUE(Enabled(dialog, "OkButton"));
        time->setTime(QTime(14, 59, 59));
        EXPECT_FALSE(Enabled(dialog, "OkButton"));
        day->setDate(kToday.addDays(2));
        EXPECT_TRUE(Enabled(dialog, "OkButton"));
        // Lines split by \r\n are trimmed and joined by one space, as in the create dialog.
        Child<QPlainTextEdit>(dialog, "DescriptionMemo")->setPlainText(" Boat race \r\nat Putney ");
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    EXPECT_TRUE(call.dialogShown);
    // Only the data changed: the status flag and the three statuses stay 0.
    EXPECT_EQ(call.dataChanged, 1);
    EXPECT_EQ(call.statusChanged, 0);
    EXPECT_EQ(call.gambleStatus, 0);
    EXPECT_EQ(call.gameStatus, 0);
    EXPECT_EQ(call.gamesUpdated, 0);
    // 2 + 3 * kHour - 1/86400 is 14:59:59 the day after tomorrow, the last moment set.
    cashG::TWager expected = Wager(0x00, 2 + 3 * kHour - 1.0 / 86400.0, "Boat race at Putney");
    EXPECT_EQ(record.Bytes(), Bytes(expected));
}

TEST_F(CashDisplayTest, ALossIsConfirmedAtOnce) {
    // Status 0x11 with the event an hour past, the state a buy after its event leaves, where the
    // result may be entered.
    TGambleRecord record(Bytes(Wager(0x11, -kHour)));
    const DisplayCall call = Display(record, [&](QDialog& dialog) {
        // Here the plain Cancel is off and ResultCancel is the way out; the day can no longer
        // change and the description is read only.
        EXPECT_FALSE(Enabled(dialog, "CancelButton"));
        EXPECT_TRUE(Enabled(dialog, "ResultCancelButton"));
        EXPECT_TRUE(Enabled(dialog, "WinRadioButton"));
        EXPECT_TRUE(Enabled(dialog, "LoseRadioButton"));
        EXPECT_TRUE(Enabled(dialog, "AmountEdit"));
        EXPECT_FALSE(Enabled(dialog, "ConfirmButton"));
        EXPECT_FALSE(Enabled(dialog, "DayDateTimePicker"));
        EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "DescriptionMemo")->isReadOnly());
        // A loss needs no amount, so Confirm is enabled at once.
        Child<QRadioButton>(dialog, "LoseRadioButton")->click();
        EXPECT_FALSE(Enabled(dialog, "AmountEdit"));
        EXPECT_TRUE(Enabled(dialog, "ConfirmButton"));
        Child<QPushButton>(dialog, "ConfirmButton")->click();
    });
    EXPECT_EQ(call.dataChanged, 1);
    EXPECT_EQ(call.statusChanged, 1);
    // The loss is stored at once: status 0x03 in the record and in the out-argument, with both
    // change flags set.
    EXPECT_EQ(call.gambleStatus, 0x03);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x03, -kHour)));
}

TEST_F(CashDisplayTest, AWinNeedsAnAmountAboveNothing) {
    TGambleRecord record(Bytes(Wager(0x11, -kHour)));
    const DisplayCall call = Display(record, [&](QDialog& dialog) {
        auto* amount = Child<QLineEdit>(dialog, "AmountEdit");
        Child<QRadioButton>(dialog, "WinRadioButton")->click();
        EXPECT_FALSE(Enabled(dialog, "ConfirmButton"));
        struct Step {
            const char* typed;
            bool confirm;
        };
        // Zero, negative and non-numeric amounts keep Confirm off; "25.505" is cut to "25.50"
        // while typed and enables it.
        for (const Step& step : {Step{"0", false}, Step{"-3", false}, Step{"x", false}, Step{"25.505", true}}) {
            Type(amount, step.typed);
            EXPECT_EQ(Enabled(dialog, "ConfirmButton"), step.confirm) << step.typed;
        }
        EXPECT_EQ(amount->text(), "25.50");
        Child<QPushButton>(dialog, "ConfirmButton")->click();
    });
    EXPECT_EQ(call.gambleStatus, 0x05);
    EXPECT_EQ(call.statusChanged, 1);
    cashG::TWager won = Wager(0x05, -kHour);
    // 25.50 is stored as raw 255000.
    won.Winnings = Currency::FromRaw(255000);
    EXPECT_EQ(record.Bytes(), Bytes(won));
}

TEST_F(CashDisplayTest, BetweenPurchaseAndEventTheWagerIsOnlyShown) {
    struct Case {
        uint8_t status;
        double eventOffset;
    };
    // Bought and still to come; won; lost.
    for (const Case& c : {Case{0x01, kHour}, Case{0x05, -kHour}, Case{0x03, -kHour}}) {
        // For each case the dialog must allow nothing but Cancel, and the record must come back
        // byte for byte.
        TGambleRecord record(Bytes(Wager(c.status, c.eventOffset)));
        // The block's address, to check that the export did not replace the block.
        const void* block = record.Get()->Data;
        const DisplayCall call = Display(record, [&](QDialog& dialog) {
            for (const char* name : {"OkButton", "DayDateTimePicker", "TimeDateTimePicker", "WinRadioButton",
                                     "LoseRadioButton", "AmountEdit", "ConfirmButton", "ResultCancelButton"})
                EXPECT_FALSE(Enabled(dialog, name)) << name << " " << int(c.status);
            EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "DescriptionMemo")->isReadOnly());
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        EXPECT_EQ(call.dataChanged, 0);
        EXPECT_EQ(call.statusChanged, 0);
        EXPECT_EQ(call.gambleStatus, c.status);
        EXPECT_EQ(record.Get()->Data, block);
        EXPECT_EQ(record.Bytes(), Bytes(Wager(c.status, c.eventOffset)));
    }
}

TEST_F(CashDisplayTest, AConfirmationThatCannotBeStoredChangesNothing) {
    TGambleRecord record(Bytes(Wager(0x11, -kHour)));
    const DisplayCall call = Display(record, [&](QDialog& dialog) {
        Child<QRadioButton>(dialog, "LoseRadioButton")->click();
        // The confirmation cannot be stored, so the record and flags keep their values; the status
        // out-argument is still written, with the unchanged 0x11.
        vorntest::FailConversions(1);
        Child<QPushButton>(dialog, "ConfirmButton")->click();
    });
    EXPECT_EQ(call.dataChanged, 0);
    EXPECT_EQ(call.statusChanged, 0);
    EXPECT_EQ(call.gambleStatus, 0x11);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x11, -kHour)));
}

TEST_F(CashDisplayTest, ADamagedBlobShowsNothing) {
    std::vector<uint8_t> bytes = Bytes(Wager(0x11, -kHour));
    // One wrong byte near the start is enough for the export to reject the blob without a dialog.
    bytes[4] = 'X';
    TGambleRecord record(bytes);
    const DisplayCall call = Display(record, [](QDialog&) { ADD_FAILURE() << "a dialog"; });
    EXPECT_FALSE(call.dialogShown);
    EXPECT_EQ(call.dataChanged, 0);
    EXPECT_EQ(call.statusChanged, 0);
    // Even with no dialog the game status and the flags are written as 0, while the gamble status
    // keeps its sentinel; no message is shown either.
    EXPECT_EQ(call.gameStatus, 0);
    EXPECT_EQ(call.gamesUpdated, 0);
    EXPECT_EQ(call.gambleStatus, kUntouched);
    EXPECT_EQ(record.Bytes(), bytes);
    EXPECT_TRUE(messages_.shown.empty());
}

// ---- the purchase ----

struct PurchaseCall {
    BYTE gambleStatus = kUntouched;
    // A sentinel time that only a successful purchase may overwrite.
    TDateTime purchaseTime = TDateTime(-1.0);
    bool answer = false;
    bool dialogShown = false;
};

class CashPurchaseTest : public CashPluginTest {
protected:
    PurchaseCall Purchase(TGambleRecord& record, std::function<void(QDialog&)> script) {
        PurchaseCall call;
        TModalDriver driver(std::move(script));
        call.answer = Call<PurchaseFn>("Purchase", &call.gambleStatus, record.Get(), &call.purchaseTime);
        call.dialogShown = driver.Ran();
        EXPECT_FALSE(driver.ForcedClose());
        return call;
    }
};

TEST_F(CashPurchaseTest, AMomentBeforeNowAndNotAfterTheEvent) {
    TGambleRecord record(Bytes(Wager(0x00, 1 + 3 * kHour)));  // tomorrow at 15:00
    const void* block = record.Get()->Data;
    const PurchaseCall call = Purchase(record, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Time select");
        auto* date = Child<QDateEdit>(dialog, "DatePicker");
        auto* time = Child<QTimeEdit>(dialog, "TimePicker");
        // The purchase dialog opens on today with OK off.
        EXPECT_EQ(date->date(), kToday);
        EXPECT_FALSE(Enabled(dialog, "OkButton"));
        struct Step {
            QDate date;
            QTime time;
            bool ok;
        };
        // The moment must lie before now, 12:00 today, and not after the event at 15:00 tomorrow;
        // now itself and the future event moment are both refused.
        const Step steps[] = {
            {kToday.addDays(-1), QTime(12, 0), true},    // yesterday
            {kToday.addDays(2), QTime(12, 0), false},    // after the event
            {kToday, QTime(13, 0), false},               // later today: not yet
            {kToday, QTime(12, 0), false},               // now itself
            {kToday.addDays(1), QTime(15, 0), false},    // the event moment, but in the future
            {kToday, QTime(11, 0), true},
        };
        for (const Step& step : steps) {
            date->setDate(step.date);
            time->setTime(step.time);
            EXPECT_EQ(Enabled(dialog, "OkButton"), step.ok) << step.date.toString().toStdString() << " "
                                                           << step.time.toString().toStdString();
        }
        // The last step, 11:00 today, is the moment bought.
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    EXPECT_TRUE(call.answer);
    EXPECT_EQ(call.gambleStatus, 0x01);
    // 11:00 today is kNow less one hour.
    EXPECT_DOUBLE_EQ(call.purchaseTime.Val, kNow - kHour);
    // The status is changed within the same block, not a new one.
    EXPECT_EQ(record.Get()->Data, block);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x01, 1 + 3 * kHour)));
}

TEST_F(CashPurchaseTest, ABuyAfterTheEventLeavesTheResultOutstanding) {
    // -(12 + 4.5) hours from 12:00 today is 19:30 yesterday; the buy at 10:00 two days ago
    // precedes it, but as the event is past the status becomes 0x11, the result still to enter.
    TGambleRecord record(Bytes(Wager(0x00, -(12 + 4.5) * kHour)));  // yesterday at 19:30
    const PurchaseCall call = Purchase(record, [&](QDialog& dialog) {
        Child<QDateEdit>(dialog, "DatePicker")->setDate(kToday.addDays(-2));
        Child<QTimeEdit>(dialog, "TimePicker")->setTime(QTime(10, 0));
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    EXPECT_TRUE(call.answer);
    EXPECT_EQ(call.gambleStatus, 0x11);
    EXPECT_EQ(WagerOf(record).Status, 0x11);
}

TEST_F(CashPurchaseTest, CancelLeavesEverything) {
    TGambleRecord record(Bytes(Wager(0x00, kHour)));
    const PurchaseCall call = Purchase(record, [&](QDialog& dialog) {
        Child<QDateEdit>(dialog, "DatePicker")->setDate(kToday.addDays(-1));
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    EXPECT_TRUE(call.dialogShown);
    EXPECT_FALSE(call.answer);
    EXPECT_EQ(call.gambleStatus, kUntouched);
    EXPECT_EQ(call.purchaseTime.Val, -1.0);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x00, kHour)));
}

TEST_F(CashPurchaseTest, ARepeatedPurchaseIsRefusedWithAPlainBox) {
    // Status 0x01, already bought: the export refuses with one message box and no beep.
    TGambleRecord record(Bytes(Wager(0x01, kHour)));
    const PurchaseCall call = Purchase(record, [](QDialog&) { ADD_FAILURE() << "a dialog"; });
    EXPECT_FALSE(call.dialogShown);
    EXPECT_FALSE(call.answer);
    EXPECT_EQ(call.gambleStatus, kUntouched);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].kind, ScriptedMessages::Shown::Box);
    EXPECT_EQ(messages_.shown[0].text, AnsiString("A purchase attempt was made on a purchased cash gamble. DE:CG1"));
    EXPECT_EQ(messages_.beeps, 0);
}

TEST_F(CashPurchaseTest, FailuresLeaveTheOutArgumentsAlone) {
    // A damaged blob: no dialog, nothing written.
    TGambleRecord damaged({4, 0, 0, 0, '1', '.', '0', 0});
    // The blob above is no wager, so no dialog opens and the out-arguments keep their sentinels.
    PurchaseCall call = Purchase(damaged, [](QDialog&) { ADD_FAILURE() << "a dialog"; });
    EXPECT_FALSE(call.dialogShown);
    EXPECT_FALSE(call.answer);
    EXPECT_EQ(call.gambleStatus, kUntouched);
    EXPECT_EQ(call.purchaseTime.Val, -1.0);

    // A blob of another size whose store fails after the dialog.
    std::vector<uint8_t> bytes = Bytes(Wager(0x00, kHour));
    // One extra byte: the dialog still runs, then the failed conversion stops the store and the
    // blob keeps all its bytes.
    bytes.push_back(0x42);
    TGambleRecord longer(bytes);
    call = Purchase(longer, [&](QDialog& dialog) {
        Child<QDateEdit>(dialog, "DatePicker")->setDate(kToday.addDays(-1));
        vorntest::FailConversions(1);
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    EXPECT_FALSE(call.answer);
    EXPECT_EQ(call.gambleStatus, kUntouched);
    EXPECT_EQ(call.purchaseTime.Val, -1.0);
    EXPECT_EQ(longer.Bytes(), bytes);
}

// ---- every dialog ----

// Every date the picker may show fits in it: the longest day and month
// names, not only the picker's first and last dates.
void ExpectEveryDateFits(QDialog& dialog, const char* pickerName) {
    auto* picker = Child<QDateEdit>(dialog, pickerName);
    auto* text = picker->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const QDate before = picker->date();
    // One week, 22 to 28, in each month of 2026 covers all seven day names and all twelve month
    // names; the edit must be at least as wide as each text.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day) {  // one week: every day name
            picker->setDate(QDate(2026, month, day));
            EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text()))
                << pickerName << ": " << text->text().toStdString();
        }
    }
    // Puts the date back so the script's Cancel finds the dialog as it was.
    picker->setDate(before);
}

TEST_F(CashPluginTest, TheDatePickersShowTheirWholeDates) {
    TGambleRecord fresh;
    Currency budget = Currency::FromUnits(10);
    // Plain out-arguments: this test checks only how the pickers fit.
    BYTE status = 0, caps = 0;
    AnsiString name;
    {
        TModalDriver driver([](QDialog& dialog) {
            ExpectEveryDateFits(dialog, "GambleStartDateTimePicker");
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        Call<CreateGambleFn>("CreateGamble", &budget, '\xA3', fresh.Get(), &status, &caps, &name, &CheckName);
        EXPECT_TRUE(driver.Ran());
    }
    // A wager not yet bought, so both the display dialog, with its editable day, and the purchase
    // dialog open for it.
    TGambleRecord unbought(Bytes(Wager(0x00, kHour)));
    BYTE gameStatus = 0, gamesUpdated = 0, statusChanged = 0, dataChanged = 0;
    {
        // Cancel in the display leaves the wager unbought, so the purchase call below still shows
        // its dialog.
        TModalDriver driver([](QDialog& dialog) {
            ExpectEveryDateFits(dialog, "DayDateTimePicker");
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        Call<DisplayGambleFn>("DisplayGamble", unbought.Get(), &status, &gameStatus, &gamesUpdated, &statusChanged,
                              &dataChanged);
        EXPECT_TRUE(driver.Ran());
    }
    {
        TDateTime purchased;
        TModalDriver driver([](QDialog& dialog) {
            ExpectEveryDateFits(dialog, "DatePicker");
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        Call<PurchaseFn>("Purchase", &status, unbought.Get(), &purchased);
        EXPECT_TRUE(driver.Ran());
    }
}

}  // namespace
}  // namespace cashtest
