// The Lotto exports that compose, called on the built library as the program
// calls them: a gamble made through the "Create Lotto Entry" dialog with the
// host's random generator and name check, and the template dialog empty and
// from a gamble.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Child;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;

// A marker value, so a test can tell whether the export wrote status or caps.
constexpr uint8_t kUntouched = 0xEE;

struct CreateCall {
    Currency budget;
    BYTE status = kUntouched;
    BYTE caps = kUntouched;
    AnsiString name = "unchanged";
    bool answer = false;
    bool shown = false;
    QString caption;
};

class LottoComposeTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        lotto_ = AddPlugin("Lotto.dll");
        // The key is removed before each test, so values stored by an earlier test cannot reach
        // this one.
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\REZudiv");
        gamesFolder_ = data_.Folder();
    }

    CreateCall Create(Currency budget, TGambleRecord& record, std::function<void(QDialog&)> script) {
        CreateCall call;
        call.budget = budget;
        TModalDriver driver(std::move(script));
        // The export gets pointers to budget, status, caps and name and writes its results through
        // them. It gets the name check to run on each proposed name. The script runs when the
        // modal dialog opens.
        call.answer = vorntest::CallExport<CreateGambleFn>(lotto_, "CreateGamble", &call.budget, '\xA3',
                                                           record.Get(), &call.status, &call.caps, &call.name,
                                                           &vorntest::CheckName);
        // Ran is false when the export returned without showing a dialog.
        call.shown = driver.Ran();
        call.caption = driver.Caption();
        return call;
    }

    // Generates the lines in the dialog, ticks Saturday and presses OK.
    static void ComposeThreeLines(QDialog& dialog) {
        Child<QLineEdit>(dialog, "NumberOfRandLinesEdit")->setText("3");
        Child<QPushButton>(dialog, "GenMultipleAndAddButton")->click();
        Child<QCheckBox>(dialog, "PlaySaturdayCheckBox")->click();
        Child<QPushButton>(dialog, "OkButton")->click();
    }

    AnsiString lotto_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;
};

TEST_F(LottoComposeTest, ABudgetBelowTheLinePriceOpensNoDialog) {
    TGambleRecord record;
    // 9900 raw is 0.99, below a line's price of 1.00, which the three-line, one-week cost of 3.00
    // shows.
    const CreateCall call = Create(Currency::FromRaw(9900), record, [](QDialog& dialog) { dialog.done(2); });
    EXPECT_FALSE(call.answer);
    EXPECT_FALSE(call.shown);
    EXPECT_EQ(record.Get()->Size, 0);
}

TEST_F(LottoComposeTest, TheDialogsEntryBecomesTheGamble) {
    TGambleRecord record;
    const CreateCall call = Create(Currency::FromUnits(5), record, [](QDialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "MaxAmountEdit")->text(), "\u00A35.00");
        ComposeThreeLines(dialog);
    });
    EXPECT_EQ(call.caption, "Create Lotto Entry");
    ASSERT_TRUE(call.answer);
    // The cost, not the budget, comes back.
    EXPECT_EQ(call.budget, Currency::FromUnits(3));
    EXPECT_EQ(call.status, 0);
    EXPECT_EQ(call.caps, 0x17);
    EXPECT_EQ(call.name.ToUtf8(), "Lotto, 01/06/2024");
    // With a free name, the check runs once, on the default name.
    EXPECT_EQ(vorntest::AskedNames, std::vector<std::string>{"Lotto, 01/06/2024"});
    const lotto::TEntry entry = vorntest::ReadOf<lotto::TEntry>(record.Bytes());
    EXPECT_EQ(entry.LottoOnlyLines.size(), 3u);
    EXPECT_TRUE(entry.PlayBothLines.empty());
    EXPECT_EQ(entry.Weeks, 1);
    EXPECT_TRUE(entry.PlaysSaturday);
    EXPECT_FALSE(entry.PlaysWednesday);
    EXPECT_FALSE(entry.IsPurchased);
    EXPECT_EQ(entry.Name.ToUtf8(), "Lotto, 01/06/2024");
    EXPECT_DOUBLE_EQ(entry.Created.Val, vorntest::kFixedNow);
    for (const lotto::TLine& line : entry.LottoOnlyLines) EXPECT_TRUE(line.IsValid());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoComposeTest, ATakenNameKeepsTheDialogOpen) {
    vorntest::TakenNames = {"Lotto, 01/06/2024"};
    TGambleRecord record;
    const CreateCall call = Create(Currency::FromUnits(5), record, [](QDialog& dialog) {
        ComposeThreeLines(dialog);
        EXPECT_TRUE(dialog.isVisible());
        // A taken name leaves the dialog open for another. The trailing space is trimmed before
        // the name is checked and returned.
        Child<QLineEdit>(dialog, "GambleNameEdit")->setText("Saturday syndicate ");
        Child<QPushButton>(dialog, "OkButton")->click();
    });
    ASSERT_TRUE(call.answer);
    EXPECT_EQ(call.name.ToUtf8(), "Saturday syndicate");
    EXPECT_EQ(vorntest::AskedNames, (std::vector<std::string>{"Lotto, 01/06/2024", "Saturday syndicate"}));
}

TEST_F(LottoComposeTest, CancelOrAFailedConversionMakesNoGamble) {
    TGambleRecord cancelled;
    const CreateCall call = Create(Currency::FromUnits(5), cancelled, [](QDialog& dialog) {
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    EXPECT_FALSE(call.answer);
    // A cancel writes nothing: status keeps the marker and the record stays empty.
    EXPECT_EQ(call.status, kUntouched);
    EXPECT_EQ(cancelled.Get()->Size, 0);

    // The next conversion fails. The call then returns false with the budget not overwritten and
    // no data in the record.
    vorntest::FailConversions(1);
    TGambleRecord failed;
    const CreateCall failedCall = Create(Currency::FromUnits(5), failed, &ComposeThreeLines);
    EXPECT_FALSE(failedCall.answer);
    EXPECT_EQ(failedCall.budget, Currency::FromUnits(5));
    EXPECT_EQ(failed.Get()->Size, 0);
    EXPECT_EQ(failed.Get()->Data, nullptr);
}

TEST_F(LottoComposeTest, TheTemplateDialogOpensEmptyOrWithTheGamblesLines) {
    {
        TModalDriver driver([](QDialog& dialog) {
            EXPECT_EQ(Child<QLineEdit>(dialog, "WeeksToPlayEdit")->text(), "1");
            EXPECT_EQ(Child<QListWidget>(dialog, "LottoLinesListBox")->count(), 0);
            // OK stays disabled while the template has no lines.
            EXPECT_FALSE(Child<QPushButton>(dialog, "OKButton")->isEnabled());
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        vorntest::CallExport<CreateTemplateFn>(lotto_, "CreateTemplate");
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(driver.Caption(), "Create Lotto Template");
    }
    const lotto::TEntry entry({lotto::TLine({1, 2, 3, 4, 5, 6})}, {lotto::TLine({7, 8, 9, 10, 11, 12})}, 3, true,
                              false, "Old");
    TGambleRecord record(vorntest::BytesOf(entry));
    TModalDriver driver([](QDialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "WeeksToPlayEdit")->text(), "3");
        EXPECT_EQ(Child<QListWidget>(dialog, "LottoLinesListBox")->item(0)->text(), "01 02 03 04 05 06");
        EXPECT_EQ(Child<QListWidget>(dialog, "ExtraLinesListBox")->item(0)->text(), "07 08 09 10 11 12");
        // The two lines cost 3.00 a week, 9.00 over the entry's three weeks.
        EXPECT_EQ(Child<QLineEdit>(dialog, "TemplateCostEdit")->text(), "\u00A39.00");
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    vorntest::CallExport<CreateTemplateFromGambleFn>(lotto_, "CreateTemplateFromGamble", record.Get());
    EXPECT_TRUE(driver.Ran());
    // Nothing is written back.
    EXPECT_EQ(record.Bytes(), vorntest::BytesOf(entry));

    // A damaged blob ends quietly, without a dialog.
    TGambleRecord damaged(std::vector<uint8_t>{1, 2, 3});
    vorntest::CallExport<CreateTemplateFromGambleFn>(lotto_, "CreateTemplateFromGamble", damaged.Get());
    EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
