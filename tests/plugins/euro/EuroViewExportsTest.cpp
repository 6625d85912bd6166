// The Euro Millions plug-in's window exports, called on the built library
// as the program calls them (loaded, called once, freed), with their
// dialogs answered inside the library's own modal loops: results stored
// and refused as the history file on disk shows them, the modify-game
// settings, a purchase recorded in the blob, and the entry window leaving
// the blob alone.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <cmath>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace twopool;
namespace gs = GambleStatus;
using twopooltest::HistoryBytes;
using vorntest::TGambleRecord;

const TGameDef& Euro() { return euro::EuroGame(); }
// Friday 6 January 2006 (draw 100) at noon: 99 draws held.
constexpr double kDraw100Noon = 38030 + 7 * 99 + 0.5;
// The history written in SetUp holds 99 draws, so draw 100 is the next one.
constexpr int32_t kHeld = 99;
// Status bytes start at this value so a test can tell the export wrote them.
constexpr uint8_t kUntouched = 0xEE;
// Results are missing, and the clock stands on a draw day.
constexpr uint8_t kGameStatus = GameStatus::ResultsMissing | GameStatus::DrawDay;

// Finds a named child of a dialog; with no type given it is looked up as a line edit.
template <typename T = QLineEdit>
T* Child(QDialog& dialog, const char* name) {
    return vorntest::Child<T>(dialog, name);
}

// Types the draw number, then the five main balls and the two stars in that order, into the result
// dialog's edits.
void TypeResult(QDialog& dialog, int32_t draw, std::array<const char*, 7> numbers) {
    Child(dialog, "DrawNumberEdit")->setText(QString::number(draw));
    const char* names[] = {"Ball1Edit", "Ball2Edit", "Ball3Edit", "Ball4Edit", "Ball5Edit", "Star1Edit", "Star2Edit"};
    for (size_t i = 0; i < 7; ++i) Child(dialog, names[i])->setText(QString::fromLatin1(numbers[i]));
}

class EuroViewExportsTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        // Loads the library, clears its stored settings, points the games folder at a fresh
        // directory, fixes the clock at draw 100's noon and writes a history of 99 draws with only
        // draw 50's result, so every test starts from the same file on disk.
        euro_ = AddPlugin("Euro.dll");
        TRegistry().DeleteKey(Euro().Settings.Store.Key());
        gamesFolder_ = data_.Folder();
        vclock::SetFixedNow(TDateTime(kDraw100Noon));
        vorntest::WriteFileBytes(History(), HistoryBytes(Euro(), kHeld, {{50, {1, 2, 3, 4, 5, 1, 2}}}));
    }
    // Calls an export of the loaded library by name, cast to the given function type.
    template <typename Fn, typename... Args>
    auto Call(const char* name, Args&&... args) {
        return vorntest::CallExport<Fn>(euro_, name, std::forward<Args>(args)...);
    }
    std::string History() const { return data_.File("Euro.hist"); }
    std::vector<uint8_t> HistoryOnDisk() const { return vorntest::ReadFileBytes(History()); }
    // A two-week entry of one line, not yet purchased, valued at raw 30000 and made three days
    // before draw 100's noon.
    static TEntry Entry() {
        TEntry entry(Euro(), {TLine(Euro().Pools, {1, 2, 3, 4, 5}, {1, 2})}, 2, 1, 0, "Club", Currency::FromRaw(30000));
        entry.Created = TDateTime(kDraw100Noon - 3);
        return entry;
    }
    // A script has run when every step it queued was taken and no step recorded a problem.
    void ExpectScriptRan(const vorntest::TDialogScript& script) {
        EXPECT_EQ(script.Remaining(), 0);
        EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join('\n').toStdString();
    }

    AnsiString euro_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;
};

TEST_F(EuroViewExportsTest, UpdateGameStoresAResultOnDiskAndARefusedOneLeavesTheFileAsItWas) {
    const std::vector<uint8_t> before = HistoryOnDisk();
    vorntest::TDialogScript script;
    script.Then<QDialog>([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Update Euro Millions Game");
        // Draw 50 already holds 1 2 3 4 5 / 1 2 in the file, so a different result for it brings
        // up one message; answering No refuses it and the export returns false with the file
        // unchanged byte for byte.
        TypeResult(dialog, 50, {"6", "2", "3", "4", "5", "1", "2"});
        Child<QPushButton>(dialog, "AddNumbersButton")->click();
        Child<QPushButton>(dialog, "Button1")->click();
    });
    messages_.Answer(mrNo);
    BYTE status = kUntouched;
    EXPECT_FALSE(Call<UpdateGameFn>("UpdateGame", &status));
    ExpectScriptRan(script);
    EXPECT_EQ(messages_.shown.size(), 1u);
    // The export writes the game status even when nothing is stored.
    EXPECT_EQ(status, kGameStatus);
    EXPECT_EQ(HistoryOnDisk(), before);

    script.Then<QDialog>([](QDialog& dialog) {
        // Draw 98 has no result yet, so this one is stored and the file equals a fresh history
        // with draws 50 and 98 filled.
        TypeResult(dialog, 98, {"10", "20", "30", "40", "50", "8", "9"});
        Child<QPushButton>(dialog, "AddNumbersButton")->click();
        Child<QPushButton>(dialog, "Button1")->click();
    });
    EXPECT_TRUE(Call<UpdateGameFn>("UpdateGame", &status));
    ExpectScriptRan(script);
    EXPECT_EQ(HistoryOnDisk(),
              HistoryBytes(Euro(), kHeld, {{50, {1, 2, 3, 4, 5, 1, 2}}, {98, {10, 20, 30, 40, 50, 8, 9}}}));
}

TEST_F(EuroViewExportsTest, DisplayGameOpensTheGameWindowAndModifyFromIt) {
    const std::vector<uint8_t> before = HistoryOnDisk();
    vorntest::TDialogScript script;
    script.Then<QDialog>([](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), "Euro Millions Game");
        EXPECT_FALSE(window.findChild<QWidget*>("DescriptionRichEdit") == nullptr);
        // The window shows 99, the last draw held.
        EXPECT_EQ(Child(window, "DrawNumberEdit")->text(), "99");
        // Clicking Modify opens its dialog modally, so the next script step runs before the OK
        // click below is reached.
        Child<QPushButton>(window, "ModifyButton")->click();
        Child<QPushButton>(window, "OKButton")->click();
    });
    script.Then<QDialog>([](QDialog& modify) {
        EXPECT_EQ(modify.windowTitle(), "Modify Euro Millions Game");
        Child<QPushButton>(modify, "CancelButton")->click();
    });
    BYTE status = kUntouched;
    EXPECT_FALSE(Call<DisplayGameFn>("DisplayGame", &status));
    ExpectScriptRan(script);
    EXPECT_EQ(status, kGameStatus);
    // Opening and closing changed nothing.
    EXPECT_EQ(HistoryOnDisk(), before);
}

TEST_F(EuroViewExportsTest, ModifyGameStoresACheckedPriceThatTheNextLoadUses) {
    vorntest::TDialogScript script;
    script.Then<QDialog>([](QDialog& modify) {
        QPushButton* ok = Child<QPushButton>(modify, "OKButton");
        // A price of 0 keeps OK disabled; 2.5 enables it.
        Child(modify, "PriceEdit")->setText("0");
        EXPECT_FALSE(ok->isEnabled());
        Child(modify, "PriceEdit")->setText("2.5");
        Child<QTimeEdit>(modify, "TimePicker")->setTime(QTime(21, 0));
        ok->click();
    });
    // ModifyGame returns nothing; its effect is read back through the next exports.
    Call<ModifyGameFn>("ModifyGame");
    ExpectScriptRan(script);
    Currency minimum;
    EXPECT_TRUE(Call<GetMinimumGambleSumFn>("GetMinimumGambleSum", &minimum));
    // The price 2.5 comes back as raw 25000, so raw counts ten-thousandths, as Entry's raw 30000
    // is 3.00.
    EXPECT_EQ(minimum, Currency::FromRaw(25000));
    // The draw time is stored as a fraction of a day: 21:00 is 21 / 24 = 0.875.
    EXPECT_NEAR(RegGetDrawTime(Euro()), 21.0 / 24, 1e-9);
}

TEST_F(EuroViewExportsTest, APurchaseIsTrueOnlyOnceTheBlobHoldsIt) {
    // The record holds the streamed bytes of an unpurchased entry, as the program's blob would.
    TGambleRecord record(vorntest::BytesOf(Entry()));
    vorntest::TDialogScript script;
    script.Then<QDialog>([](QDialog& purchase) {
        // Wednesday before the Friday draw 100.
        Child<QDateEdit>(purchase, "DatePicker")->setDate(vorn::plugin::DateOfMoment(TDateTime(kDraw100Noon - 2)));
        EXPECT_EQ(Child(purchase, "NextDrawEdit")->text(), "100");
        Child<QPushButton>(purchase, "OkButton")->click();
    });
    BYTE status = kUntouched;
    // 1.0 is a sentinel moment; the export replaces it with the purchase moment it stored.
    TDateTime moment(1.0);
    EXPECT_TRUE(Call<PurchaseFn>("Purchase", &status, record.Get(), &moment));
    ExpectScriptRan(script);
    const std::vector<uint8_t> bytes = record.Bytes();
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    const TEntry stored(Euro(), &stream);
    EXPECT_TRUE(stored.IsPurchased);
    EXPECT_EQ(stored.FirstDraw, 100);
    EXPECT_EQ(stored.NextDrawToCheck, 100);
    EXPECT_EQ(status, gs::Purchased);
    EXPECT_EQ(vorn::plugin::CompareMoments(moment, stored.Purchased), 0);

    // Bought already: no dialog, false, the stored moment reported.
    TDateTime again(1.0);
    // A second purchase of the same blob shows no dialog, returns false and reports the stored
    // moment, leaving the bytes alone.
    EXPECT_FALSE(Call<PurchaseFn>("Purchase", &status, record.Get(), &again));
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(again.Val, stored.Purchased.Val);
    EXPECT_EQ(record.Bytes(), bytes);

    // A blob that cannot hold the purchase: false, and the blob as it was.
    TGambleRecord kept(vorntest::BytesOf(Entry()));
    const std::vector<uint8_t> keptBytes = kept.Bytes();
    script.Then<QDialog>([](QDialog& purchase) { Child<QPushButton>(purchase, "OkButton")->click(); });
    // One conversion is made to fail so the purchase cannot reach the blob, and the count goes
    // back to 0 at once so later calls convert normally; the dialog is still shown and confirmed
    // first.
    vorntest::FailConversions(1);
    EXPECT_FALSE(Call<PurchaseFn>("Purchase", &status, kept.Get(), &again));
    vorntest::FailConversions(0);
    EXPECT_EQ(kept.Bytes(), keptBytes);
}

TEST_F(EuroViewExportsTest, TheEntryWindowNeverRewritesTheBlob) {
    TEntry entry = Entry();
    entry.IsPurchased = true;
    // Two weeks from draw 98 end at 99, so both draws of the entry are already held.
    entry.FirstDraw = entry.NextDrawToCheck = 98;
    TGambleRecord record(vorntest::BytesOf(entry));
    const std::vector<uint8_t> bytes = record.Bytes();
    vorntest::TDialogScript script;
    script.Then<QDialog>([](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), "Details For Entry 'Club'");
        Child<QPushButton>(window, "OKButton")->click();
    });
    // Every out byte starts at the sentinel, so the zeros below show the export wrote them.
    BYTE gambleStatus = kUntouched, gameStatus = kUntouched, updated = kUntouched, statusChanged = kUntouched,
         dataChanged = kUntouched;
    Call<DisplayGambleFn>("DisplayGamble", record.Get(), &gambleStatus, &gameStatus, &updated, &statusChanged,
                          &dataChanged);
    ExpectScriptRan(script);
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(statusChanged, 0);
    EXPECT_EQ(dataChanged, 0);
    // Only the Purchased bit of the gamble status is compared.
    EXPECT_EQ(gambleStatus & gs::Purchased, gs::Purchased);
    EXPECT_EQ(gameStatus, kGameStatus);
    // Closing the window with OK leaves the blob byte for byte as it was.
    EXPECT_EQ(record.Bytes(), bytes);
}

}  // namespace
