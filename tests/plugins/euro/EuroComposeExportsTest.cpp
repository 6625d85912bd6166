// The Euro Millions exports that compose, called on the built library as the
// program calls them: a gamble made through "Create Euro Millions Entry"
// within the budget at the ticket price, the old host's refusal, a failed
// conversion, and the template dialog from a gamble.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Entries.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Child;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;

// Written into the status and caps bytes beforehand, so a test can tell whether the export set
// them.
constexpr uint8_t kUntouched = 0xEE;
// The default ticket price, 1.50.
const Currency kPrice = Currency::FromRaw(15000);

// What one CreateGamble call takes and gives back: the budget in and out, the status, caps and
// name outputs, the export's answer, and whether a dialog was shown and under what caption.
struct CreateCall {
    Currency budget;
    BYTE status = kUntouched;
    BYTE caps = kUntouched;
    // Starts as a marker so that a call leaving the name alone is visible.
    AnsiString name = "unchanged";
    bool answer = false;
    bool shown = false;
    QString caption;
};

class EuroComposeExportsTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        // Loads the built plugin; euro_ is what CallExport is given to find its exports.
        euro_ = AddPlugin("Euro.dll");
        // The stored ticket price is removed, so the default applies unless a test writes one.
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\Euro");
        gamesFolder_ = data_.Folder();
    }
    void TearDown() override {
        // One test gives the host an old executable name; this restores it for the next test.
        Application()->SetExeName(AnsiString());
        PluginHostTest::TearDown();
    }

    // Runs script on the modal dialog the export opens, if any, then reports whether it ran and
    // the dialog's caption.
    CreateCall Create(Currency budget, TGambleRecord& record, std::function<void(QDialog&)> script) {
        CreateCall call;
        call.budget = budget;
        // The driver must exist before the export runs so that it can catch the dialog.
        TModalDriver driver(std::move(script));
        // On success the budget comes back holding the gamble's cost.
        call.answer = vorntest::CallExport<CreateGambleFn>(euro_, "CreateGamble", &call.budget, '\xA3', record.Get(),
                                                           &call.status, &call.caps, &call.name, &vorntest::CheckName);
        call.shown = driver.Ran();
        call.caption = driver.Caption();
        return call;
    }

    // Three random lines for two weeks, named, and OK.
    static void ComposeThreeLines(QDialog& dialog) {
        Child<QLineEdit>(dialog, "NumberOfRandLinesEdit")->setText("3");
        Child<QPushButton>(dialog, "GenMultipleAndAddButton")->click();
        Child<QLineEdit>(dialog, "WeeksToPlayEdit")->setText("2");
        Child<QLineEdit>(dialog, "GambleNameEdit")->setText("Stars");
        // OK on a valid selection and a name ends the dialog with the gamble accepted.
        Child<QPushButton>(dialog, "OkButton")->click();
    }

    AnsiString euro_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;
};

TEST_F(EuroComposeExportsTest, TheBudgetMustReachTheTicketPriceBeforeTheDialogOpens) {
    TGambleRecord below;
    // One raw unit below the ticket price: refused before any dialog opens.
    const CreateCall refused = Create(kPrice - Currency::FromRaw(1), below, [](QDialog& d) { d.done(2); });
    EXPECT_FALSE(refused.answer);
    EXPECT_FALSE(refused.shown);
    TGambleRecord equal;
    // Exactly the price is enough to open the dialog; cancelling it leaves the record, the name
    // and the messages as they were.
    const CreateCall cancelled = Create(kPrice, equal, [](QDialog& d) { d.done(2); });
    EXPECT_FALSE(cancelled.answer);
    EXPECT_TRUE(cancelled.shown);
    EXPECT_EQ(cancelled.caption, "Create Euro Millions Entry");
    EXPECT_EQ(equal.Get()->Size, 0);
    EXPECT_EQ(cancelled.name, AnsiString("unchanged"));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(EuroComposeExportsTest, AComposedEntryIsTheGambleAndItsValueTheCost) {
    TGambleRecord record;
    const CreateCall call = Create(Currency::FromRaw(100000), record, &ComposeThreeLines);
    ASSERT_TRUE(call.answer);
    // 3 lines x 2 weeks x 1.50, below the budget of 10.00.
    EXPECT_EQ(call.budget, Currency::FromRaw(90000));
    EXPECT_EQ(call.name, AnsiString("Stars"));
    // Both the status and the caps bytes are written over kUntouched.
    EXPECT_EQ(call.caps, 0x17);
    EXPECT_EQ(call.status, 0x00);
    // The record's bytes are read back as an entry to check what was stored.
    TMemoryStream stream = vorntest::StreamOf(record.Bytes());
    const twopool::TEntry entry(euro::EuroGame(), &stream);
    EXPECT_EQ(entry.Lines.size(), 3u);
    EXPECT_EQ(entry.Weeks, 2);
    EXPECT_EQ(entry.PlaysWednesday, 1);
    EXPECT_EQ(entry.GetValue(), Currency::FromRaw(90000));
    EXPECT_EQ(entry.Name, AnsiString("Stars"));
    EXPECT_FALSE(entry.IsPurchased);
}

TEST_F(EuroComposeExportsTest, ABadStoredPriceIsToldOnceALoadAndTheDefaultPriceServes) {
    // Four bytes stored under Ticket Price, which the plugin's load refuses.
    const int32_t fourBytes = 20000;
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Halvane Soft\\Vorn\\Euro", true));
        reg.WriteBinaryData("Ticket Price", &fourBytes, 4);
    }
    // Only the start of the message is checked.
    const std::string told = "Euro Millions 'Ticket Price' Retrieval Registry Failure: ";
    TGambleRecord record;
    const CreateCall call = Create(Currency::FromRaw(100000), record, &ComposeThreeLines);
    ASSERT_TRUE(call.answer);
    // 3 lines x 2 weeks at the default 1.50.
    EXPECT_EQ(call.budget, Currency::FromRaw(90000));
    ASSERT_EQ(messages_.shown.size(), 1u);
    // rfind(told, 0) == 0 holds only when the text starts with told.
    EXPECT_EQ(messages_.Texts()[0].ToUtf8().rfind(told, 0), 0u) << messages_.Texts()[0].ToUtf8();

    // The next load reads the price again, and tells again.
    Currency minimum;
    // GetMinimumGambleSum loads the settings again, so it gives the default price and a second
    // message.
    EXPECT_TRUE(vorntest::CallExport<GetMinimumGambleSumFn>(euro_, "GetMinimumGambleSum", &minimum));
    EXPECT_EQ(minimum, kPrice);
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.Texts()[1].ToUtf8().rfind(told, 0), 0u);
}

TEST_F(EuroComposeExportsTest, TheOldHostIsRefusedWithTheUpdateMessage) {
    // The host's executable name is set to the old host's, which the plugin checks before it opens
    // anything.
    Application()->SetExeName(AnsiString::FromUtf8(VORN_OLD_HOST));
    TGambleRecord record;
    const CreateCall call = Create(Currency::FromRaw(100000), record, [](QDialog& d) { d.done(2); });
    EXPECT_FALSE(call.answer);
    EXPECT_FALSE(call.shown);
    ASSERT_EQ(messages_.shown.size(), 1u);
    // The update message comes without a beep.
    EXPECT_EQ(messages_.beeps, 0);
    EXPECT_TRUE(messages_.Texts()[0].ToUtf8().rfind("This Plugin requires Vorn v1.1 or later.\r\nUpdates are available at ", 0) == 0)
        << messages_.Texts()[0].ToUtf8();
    EXPECT_EQ(record.Get()->Size, 0);
}

TEST_F(EuroComposeExportsTest, AFailedConversionIsNoGamble) {
    TGambleRecord record;
    // The next conversion fails; the count is reset right after so later tests convert normally.
    vorntest::FailConversions(1);
    const CreateCall call = Create(Currency::FromRaw(100000), record, &ComposeThreeLines);
    vorntest::FailConversions(0);
    EXPECT_FALSE(call.answer);
    // The record stays empty, with no data block.
    EXPECT_EQ(record.Get()->Size, 0);
    EXPECT_EQ(record.Get()->Data, nullptr);
    EXPECT_EQ(call.name, AnsiString("unchanged"));
}

TEST_F(EuroComposeExportsTest, ATemplateFromAGambleShowsItsLinesAndWeeksAndLeavesTheBlob) {
    // One line for four weeks; the record is built from its bytes.
    const twopool::TEntry entry(euro::EuroGame(),
                                {twopool::TLine(euro::EuroGame().Pools, {3, 12, 25, 38, 49}, {2, 7})}, 4, 1, 0, "Club",
                                Currency::FromRaw(60000));
    const std::vector<uint8_t> bytes = vorntest::BytesOf(entry);
    TGambleRecord record(bytes);
    QString weeks;
    QStringList lines;
    // Reads the dialog's weeks and lines, then cancels.
    TModalDriver driver([&](QDialog& d) {
        weeks = Child<QLineEdit>(d, "WeeksToPlayEdit")->text();
        const QListWidget* list = Child<QListWidget>(d, "ChosenLinesListBox");
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        Child<QPushButton>(d, "CancelButton")->click();
    });
    vorntest::CallExport<CreateTemplateFromGambleFn>(euro_, "CreateTemplateFromGamble", record.Get());
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(driver.Caption(), "Create Euro Millions Template");
    EXPECT_EQ(weeks, "4");
    // Main balls take two digits with a leading zero; each second-pool number takes two
    // characters, so a single digit gets a space before it.
    EXPECT_EQ(lines, QStringList{"03 12 25 38 49 - 2  7"});
    // The template dialog reads the record without writing to it.
    EXPECT_EQ(record.Bytes(), bytes);
    // A blob that is no entry: nothing shown.
    TGambleRecord damaged({1, 2, 3});
    TModalDriver none([](QDialog& d) { d.done(2); });
    // Three bytes cannot be read as an entry, so no dialog opens.
    vorntest::CallExport<CreateTemplateFromGambleFn>(euro_, "CreateTemplateFromGamble", damaged.Get());
    EXPECT_FALSE(none.Ran());
}

}  // namespace
