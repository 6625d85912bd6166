// The Euro Millions collection and ticket exports on the built library,
// their real dialogs answered as a manager would: what a collection pays
// and stores, and the tickets. What the draw games' collection and report
// exports share is tested over the games in
// tests/plugins/drawgame/CollectExportsTest.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>

#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Collect.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/CollectCall.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace twopool;
namespace gs = GambleStatus;
using twopooltest::HistoryBytes;
using vorntest::Child;
using vorntest::TCollected;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;
using vorntest::WriteFileBytes;

// The game definition shared by every helper and check below.
const TGameDef& Euro() { return euro::EuroGame(); }
// Deleted in SetUp so settings stored by another test do not carry into this one.
const AnsiString kEuroKey = "Software\\Halvane Soft\\Vorn\\Euro";
// Friday 6 January 2006 (draw 100) at noon: 99 draws held.
constexpr double kDraw100Noon = 38030 + 7 * 99 + 0.5;
// The 99 weeks added in kDraw100Noon: at noon of draw 100's day that draw's time has not come, so
// 99 draws are held.
constexpr int32_t kHeld = 99;

// Builds a line against the game's own pools.
TLine Line(TMainBalls main, TSecondBalls stars) { return TLine(Euro().Pools, main, stars); }

// Reads the record's current bytes back into a TEntry, so a test can check what an export wrote.
TEntry Stored(TGambleRecord& record) {
    TMemoryStream stream = vorntest::StreamOf(record.Bytes());
    return TEntry(Euro(), &stream);
}

class EuroCollectExportsTest : public vorntest::PluginHostTest {
protected:
    // The plugin is loaded, the stored settings and cached draw time are dropped, and the clock is
    // fixed before the history is written, so the collection sees a 99-draw history and a known
    // "now".
    void SetUp() override {
        PluginHostTest::SetUp();
        euro_ = AddPlugin("Euro.dll");
        TRegistry().DeleteKey(kEuroKey);
        ForgetCachedDrawTime();
        gamesFolder_ = data_.Folder();
        vclock::SetFixedNow(TDateTime(kDraw100Noon));
        // Draw 97: three main balls for both lines; draw 98: four and one
        // star for the first line, three for the second.
        WriteFileBytes(data_.File("Euro.hist"),
                       HistoryBytes(Euro(), kHeld, {{97, {1, 2, 3, 20, 21, 8, 9}}, {98, {1, 2, 3, 4, 30, 1, 9}}}));
    }
    // The cached draw time is dropped before the base teardown so it cannot reach the next test.
    void TearDown() override {
        ForgetCachedDrawTime();
        PluginHostTest::TearDown();
    }

    // Two weeks from draw 97.
    static TEntry Entry() {
        // Two lines for the two weeks from draw 97 (the stake is 60000 raw).
        TEntry entry(Euro(), {Line({1, 2, 3, 4, 5}, {1, 2}), Line({1, 2, 3, 40, 41}, {3, 4})}, 2, 0, 0, "Club",
                     Currency::FromRaw(60000));
        entry.IsPurchased = true;
        // Both counters start at 97, so the collection checks draws 97 and 98 of the history.
        entry.FirstDraw = entry.NextDrawToCheck = 97;
        return entry;
    }

    // Runs the collection export on the loaded plugin through the support helper.
    TCollected Collect(TGambleRecord& record) { return vorntest::CallCollectWinnings(euro_, record); }
    // Calls the report export with the record and the edit and returns its result.
    int32_t Report(TGambleRecord& record, TRichEdit& edit) {
        return vorntest::CallExport<CreateGambleReportFn>(euro_, ExportName::CreateGambleReport, record.Get(), &edit);
    }
    // The enabled edits of a prize dialog, by name.
    static QStringList EnabledEdits(QDialog& prizes) {
        // Walks the tiers in the game's order, so the names come back in that order.
        QStringList names;
        for (const auto& tier : Euro().Tiers)
            if (Child<QLineEdit>(prizes, tier.PrizeEditName)->isEnabled()) names << tier.PrizeEditName;
        return names;
    }

    AnsiString euro_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;
    // Drivers for the nested prize dialogs, made inside the dialog callbacks just before the click
    // that opens the next modal.
    std::unique_ptr<TModalDriver> first_, second_;
};

TEST_F(EuroCollectExportsTest, ACollectionWithTypedPrizesPaysOnceAndStoresTheEntry) {
    TGambleRecord record(vorntest::BytesOf(Entry()));
    QStringList listed, firstEdits, secondEdits;
    // The driver answers the collection window, records the listed winning draws and opens the
    // prize dialogs in turn.
    TModalDriver window([&](QDialog& dialog) {
        auto* list = Child<QListWidget>(dialog, "WinningDrawsListBox");
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "EmptyDrawsMemo")->toPlainText(), "");
        EXPECT_FALSE(Child<QPushButton>(dialog, "UpdateGameButton")->isEnabled());
        first_ = std::make_unique<TModalDriver>([&](QDialog& prizes) {
            EXPECT_EQ(prizes.windowTitle(), "Prize Values");
            firstEdits = EnabledEdits(prizes);
            auto* ok = Child<QPushButton>(prizes, "OkButton");
            auto* three = Child<QLineEdit>(prizes, "ThreeAnd0Edit");
            // At first OK stays off, as a won tier still holds zero, and a negative value keeps it
            // off.
            EXPECT_FALSE(ok->isEnabled());  // zero in a tier won
            three->setText("-2");
            EXPECT_FALSE(ok->isEnabled());
            three->setText("2.505");
            // The third decimal is cut off as typed: "2.505" becomes "2.50".
            EXPECT_EQ(three->text(), "2.50");
            ASSERT_TRUE(ok->isEnabled());
            second_ = std::make_unique<TModalDriver>([&](QDialog& next) {
                // The second prize dialog, for draw 98, enables two tiers, since the first line
                // won four and one star there.
                secondEdits = EnabledEdits(next);
                Child<QLineEdit>(next, "ThreeAnd0Edit")->setText("2.5");
                // OK stays off because the four-and-one tier is still zero; the comma in
                // "1,000.50" is then accepted.
                EXPECT_FALSE(Child<QPushButton>(next, "OkButton")->isEnabled());
                Child<QLineEdit>(next, "FourAnd1Edit")->setText("1,000.50");
                // Escape is no cancel here.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&next, &escape);
                EXPECT_TRUE(next.isVisible());
                ASSERT_TRUE(Child<QPushButton>(next, "OkButton")->isEnabled());
                Child<QPushButton>(next, "OkButton")->click();
            });
            ok->click();
        });
        auto* collect = Child<QPushButton>(dialog, "CollectButton");
        ASSERT_TRUE(collect->isEnabled());
        collect->click();
    });
    // Answers yes to the confirmation message that the collection shows.
    messages_.Answer(mrYes);
    const TCollected c = Collect(record);

    EXPECT_TRUE(window.Ran() && first_->Ran() && second_->Ran());
    EXPECT_FALSE(window.ForcedClose() || first_->ForcedClose() || second_->ForcedClose());
    EXPECT_EQ(listed, QStringList({"Draw 97 Fri 16 Dec 2005", "Draw 98 Fri 23 Dec 2005"}));
    EXPECT_EQ(firstEdits, QStringList({"ThreeAnd0Edit"}));
    EXPECT_EQ(secondEdits, QStringList({"ThreeAnd0Edit", "FourAnd1Edit"}));
    // Two lines at 2.50, then one at 2.50 and one at 1,000.50.
    ASSERT_TRUE(c.answer);
    // Draw 97 gives 3+0 on both lines, 2 × 2.50 = 5.00; draw 98 gives 4+1 (1,000.50) on the first
    // line and 3+0 (2.50) on the second; 5.00 + 1,003.00 = 1,008.00.
    EXPECT_EQ(c.amount, Currency::FromUnits(1008));
    EXPECT_EQ(messages_.Texts(), std::vector<AnsiString>{"The collected amount is \xA3" "1,008.00. Do you confirm "
                                                         "this as correct?"});
    EXPECT_EQ(c.dataChanged, 1);
    EXPECT_EQ(c.gamesUpdated, 0);
    // Purchased and Finished: both weeks of the entry have been checked.
    EXPECT_EQ(c.gambleStatus, gs::Purchased | gs::Finished);

    const TEntry stored = Stored(record);
    // The next draw to check moves past the 99 held draws to 100.
    EXPECT_EQ(stored.NextDrawToCheck, 100);
    ASSERT_GE(stored.History.Count(), 5);
    EXPECT_EQ(stored.History.Texts[1], AnsiString("Collected on Fri 6 Jan 2006"));
    EXPECT_EQ(stored.History.Texts[2], AnsiString("(Collected \xA3" "1,008.00)"));
    EXPECT_EQ(stored.History.Texts[4], AnsiString("Draw 97's Winning Lines"));

    // Collected: nothing is left to collect, and no dialog opens.
    TModalDriver none([](QDialog&) {});
    // A second collection returns no answer and a zero amount, and opens no dialog.
    const TCollected again = Collect(record);
    EXPECT_FALSE(again.answer);
    EXPECT_EQ(again.amount, Currency());
    EXPECT_FALSE(none.Ran());
}

TEST_F(EuroCollectExportsTest, TicketsPrintFourLinesASlipAndTheCalibrationKeepsItsCorrection) {
    // Five identical lines; the range print and the print of all lines show how they are split
    // into slips.
    TEntry entry(Euro(), std::vector<TLine>(5, Line({1, 2, 3, 4, 5}, {1, 2})), 2, 0, 0, "Tickets", Currency());
    TGambleRecord record(vorntest::BytesOf(entry));
    // Each job writes its own numbered PDF, so the third job gives slip-3.pdf.
    Printer()->SetPdfOutput(AnsiString::FromUtf8(data_.File("slip-%n.pdf")));
    // The calibration is reset, then given a result of 1 and offsets of 100 and -50, which the
    // export stores as the print delta.
    vorntest::Calibration() = {};
    vorntest::Calibration().result = 1;
    vorntest::Calibration().offset[0] = 100;
    vorntest::Calibration().offset[1] = -50;
    TModalDriver dialog([&](QDialog& form) {
        EXPECT_EQ(Child<QLabel>(form, "LineCountLabel")->text(), "5 lines in list.");
        auto* print = Child<QPushButton>(form, "PrintButton");
        Child<QRadioButton>(form, "PrintRange_RB")->setChecked(true);
        Child<QLineEdit>(form, "FromEdit")->setText("4");
        ASSERT_TRUE(print->isEnabled());
        print->click();  // lines 4 and 5: one slip
        EXPECT_EQ(Printer()->JobCount(), 1);
        Child<QRadioButton>(form, "PrintAll_RB")->setChecked(true);
        print->click();  // all five lines: two more slips
        EXPECT_EQ(Printer()->JobCount(), 3);
        Child<QPushButton>(form, "CalibrateButton")->click();
        Child<QPushButton>(form, "CancelButton")->click();
    });
    EXPECT_TRUE(vorntest::CallExport<PrintTicketsFn>(euro_, ExportName::PrintTickets, nullptr, record.Get()));
    Printer()->SetPdfOutput("");
    EXPECT_TRUE(dialog.Ran());
    EXPECT_FALSE(dialog.ForcedClose());
    EXPECT_TRUE(std::filesystem::exists(data_.File("slip-3.pdf")));
    EXPECT_EQ(vorntest::Calibration().calls, 1);
    EXPECT_EQ(vorntest::Calibration().crossX, 6975);
    EXPECT_EQ(vorntest::Calibration().crossY, 3050);
    EXPECT_TRUE(vorntest::Calibration().hadPicture);
    // The stored print delta equals the calibration offsets set above.
    EXPECT_EQ(RegGetPrintDelta(Euro()), (vorn::plugin::TPrintDelta{100, -50}));
    EXPECT_EQ(record.Bytes(), vorntest::BytesOf(entry));  // tickets never rewrite the blob
    EXPECT_TRUE(messages_.shown.empty());

    // A three-byte blob cannot be read as an entry: the export returns false and no dialog opens.
    TGambleRecord damaged({1, 2, 3});
    TModalDriver none([](QDialog&) {});
    EXPECT_FALSE(vorntest::CallExport<PrintTicketsFn>(euro_, ExportName::PrintTickets, nullptr, damaged.Get()));
    EXPECT_FALSE(none.Ran());
}

}  // namespace
