// The Lotto plug-in's collection and ticket exports on the built library,
// their real dialogs answered as a manager would: what a collection pays
// and stores, the prize dialog, a missing result and the results dialog
// opened from the window, and the tickets. What the draw games' collection
// and report exports share is tested over the games in
// tests/plugins/drawgame/CollectExportsTest.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QTextEdit>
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
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/Lottoreg.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/CollectCall.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using lottotest::ExtraHistory;
using lottotest::LottoHistory;
using vorntest::Child;
using vorntest::TCollected;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;
using vorntest::WriteFileBytes;

constexpr double kSaturdayNoon = 45444.5;  // Saturday 1 June 2024; the latest draws 2967 and Extra 2457
// The latest Lotto draw held in the history file. The Extra history below is numbered from an
// offset of it.
constexpr int32_t kHeld = 2967;
// The Lotto-only line each test's entry carries.
const lotto::TLine kLottoOnly({3, 11, 19, 27, 36, 44});
// The play-both line each test's entry carries.
const lotto::TLine kBoth({1, 2, 3, 4, 5, 6});

class LottoCollectExportsTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        lotto_ = AddPlugin("Lotto.dll");
        // Deletes the plug-in's registry key, so each test starts without stored settings.
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\REZudiv");
        gamesFolder_ = data_.Folder();
        // The clock is pinned, so dates in the lists and messages stay fixed.
        vclock::SetFixedNow(TDateTime(kSaturdayNoon));
        // Draw 2965 (Wed 22 May): three balls for the Lotto-only line and the
        // play-both line; its Extra draw 2455 is the play-both line. 2966
        // wins nothing.
        WriteFileBytes(data_.File("Lotto.hist"), LottoHistory(kHeld, {{2965, {{1, 2, 3, 11, 19, 40}, 41}},
                                                                      {2966, {{40, 41, 42, 43, 45, 46}, 47}}}));
        WriteFileBytes(data_.File("Extra.hist"),
                       ExtraHistory(kHeld - 510, {{2455, {1, 2, 3, 4, 5, 6}}, {2456, {7, 8, 9, 10, 11, 12}}}));
    }

    // One week on both days from draw 2965.
    static lotto::TEntry Entry() {
        // Holds one Lotto-only line and one play-both line, for one week on both days.
        lotto::TEntry entry({kLottoOnly}, {kBoth}, 1, true, true, "Syndicate");
        entry.IsPurchased = true;
        // Checking starts at 2965, the winning draw, so no earlier result is needed.
        entry.FirstDraw = entry.NextDrawToCheck = 2965;
        return entry;
    }

    TCollected Collect(TGambleRecord& record) { return vorntest::CallCollectWinnings(lotto_, record); }
    int32_t Report(TGambleRecord& record, TRichEdit& edit) {
        return vorntest::CallExport<CreateGambleReportFn>(lotto_, ExportName::CreateGambleReport, record.Get(), &edit);
    }

    AnsiString lotto_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;
    // These drivers are built inside dialog callbacks but stored in the fixture. They outlive
    // those callbacks and can be checked after Collect returns.
    std::unique_ptr<TModalDriver> prize_, jackpot_;
};

TEST_F(LottoCollectExportsTest, ACollectionWithTypedPrizesPaysOnceAndStoresTheEntry) {
    TGambleRecord record(vorntest::BytesOf(Entry()));
    QStringList listed, missing, prizeState;
    TModalDriver window([&](QDialog& dialog) {
        auto* list = Child<QListWidget>(dialog, "WinningDrawsListBox");
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        missing << Child<QPlainTextEdit>(dialog, "EmptyDrawsMemo")->toPlainText();
        // Every draw the entry needs has a result, so Update Game stays disabled.
        EXPECT_FALSE(Child<QPushButton>(dialog, "UpdateGameButton")->isEnabled());
        // The prize driver is armed before Collect is clicked, so it is ready when the prize
        // dialog opens.
        prize_ = std::make_unique<TModalDriver>([&](QDialog& prizes) {
            for (const char* name : {"SixEdit", "FiveAndBonusEdit", "FiveEdit", "FourEdit", "ThreeEdit"}) {
                auto* edit = Child<QLineEdit>(prizes, name);
                // Records each tier edit as its state plus its text. Only the three-ball edit is
                // expected on, prefilled with 10.
                prizeState << (edit->isEnabled() ? "on:" : "off:") + edit->text();
            }
            EXPECT_TRUE(Child<QPushButton>(prizes, "OkButton")->isEnabled());
            Child<QLineEdit>(prizes, "ThreeEdit")->setText("12.505");
            // The edit keeps two decimals, so 12.505 is cut to 12.50.
            EXPECT_EQ(Child<QLineEdit>(prizes, "ThreeEdit")->text(), "12.50");
            // The jackpot dialog opens from the prize dialog's OK button, so its driver is armed
            // first.
            jackpot_ = std::make_unique<TModalDriver>([&](QDialog& jackpot) {
                auto* ok = Child<QPushButton>(jackpot, "OkButton");
                auto* edit = Child<QLineEdit>(jackpot, "JackpotEdit");
                edit->setText("0");
                EXPECT_FALSE(ok->isEnabled());
                // A zero jackpot disables OK, and a value with thousands commas enables it.
                edit->setText("1,000,000");
                ASSERT_TRUE(ok->isEnabled());
                ok->click();
            });
            Child<QPushButton>(prizes, "OkButton")->click();
        });
        auto* collect = Child<QPushButton>(dialog, "CollectButton");
        ASSERT_TRUE(collect->isEnabled());
        collect->click();
    });
    // Confirms the amount question that follows the dialogs.
    messages_.Answer(mrYes);
    const TCollected c = Collect(record);

    EXPECT_TRUE(window.Ran() && prize_->Ran() && jackpot_->Ran());
    EXPECT_FALSE(window.ForcedClose() || prize_->ForcedClose() || jackpot_->ForcedClose());
    EXPECT_EQ(listed, QStringList({"Lotto draw 2965 Wed 22 May 2024", "Extra draw 2455 Wed 22 May 2024"}));
    EXPECT_EQ(missing, QStringList({""}));
    EXPECT_EQ(prizeState, QStringList({"off:N/A", "off:N/A", "off:N/A", "off:N/A", "on:10"}));
    // Two three-ball lines at 12.50 and one Extra jackpot line.
    ASSERT_TRUE(c.answer);
    // Both lines match three balls of draw 2965 at 12.50 each, making 25, plus the 1,000,000 Extra
    // jackpot: 1,000,025.
    EXPECT_EQ(c.amount, Currency::FromUnits(1000025));
    EXPECT_EQ(messages_.Texts(), std::vector<AnsiString>{"The collected amount is \xA3" "1,000,025.00. Do you confirm "
                                                         "this as correct?"});
    EXPECT_EQ(c.dataChanged, 1);
    EXPECT_EQ(c.gamesUpdated, 0);
    // The one week is fully checked, so the entry is marked finished as well as purchased.
    EXPECT_EQ(c.gambleStatus, GambleStatus::Purchased | GambleStatus::Finished);

    const lotto::TEntry stored = vorntest::ReadOf<lotto::TEntry>(record.Bytes());
    // Checking moves past kHeld, the latest draw held.
    EXPECT_EQ(stored.NextDrawToCheck, 2968);
    ASSERT_GE(stored.History.Count(), 3);
    EXPECT_EQ(stored.History.Texts[1], AnsiString("Collected on Sat 1 Jun 2024"));
    EXPECT_EQ(stored.History.Texts[2], AnsiString("(Collected \xA3" "1,000,025.00)"));

    // Collected: nothing is left to collect, and no dialog opens.
    TModalDriver none([](QDialog&) {});
    // Collecting again finds nothing, so no window opens and no amount is paid.
    const TCollected again = Collect(record);
    EXPECT_FALSE(again.answer);
    EXPECT_EQ(again.amount, Currency());
    EXPECT_FALSE(none.Ran());
}

TEST_F(LottoCollectExportsTest, APrizeDialogAsksOnlyTheTiersWonAndReadsWhatIsTyped) {
    // Draw 2965: four balls for the Lotto-only line; no Extra win.
    WriteFileBytes(data_.File("Lotto.hist"), LottoHistory(kHeld, {{2965, {{3, 11, 19, 27, 40, 41}, 42}},
                                                                  {2966, {{40, 41, 42, 43, 45, 46}, 47}}}));
    WriteFileBytes(data_.File("Extra.hist"),
                   ExtraHistory(kHeld - 510, {{2455, {7, 8, 9, 10, 11, 13}}, {2456, {7, 8, 9, 10, 11, 12}}}));
    TGambleRecord record(vorntest::BytesOf(Entry()));
    QString details;
    TModalDriver window([&](QDialog& dialog) {
        auto* list = Child<QListWidget>(dialog, "WinningDrawsListBox");
        // Only the four-ball Lotto draw wins. The play-both line matches one ball, and Extra draw
        // 2455 shares no ball with it.
        ASSERT_EQ(list->count(), 1);
        auto* detailsButton = Child<QPushButton>(dialog, "DetailsButton");
        // Details needs a selected row before it is enabled.
        EXPECT_FALSE(detailsButton->isEnabled());
        list->setCurrentRow(0);
        ASSERT_TRUE(detailsButton->isEnabled());
        // This driver is local because the report dialog opens and closes within the Details
        // click.
        TModalDriver report([&](QDialog& shown) {
            EXPECT_STREQ(shown.metaObject()->className(), "vorn::plugin::TReportStorerForm");
            details = shown.windowTitle() + "|" + Child<QTextEdit>(shown, "TextRichEdit")->toPlainText();
            Child<QPushButton>(shown, "OKButton")->click();
        });
        detailsButton->click();
        prize_ = std::make_unique<TModalDriver>([&](QDialog& prizes) {
            auto* ok = Child<QPushButton>(prizes, "OkButton");
            auto* four = Child<QLineEdit>(prizes, "FourEdit");
            auto* three = Child<QLineEdit>(prizes, "ThreeEdit");
            EXPECT_TRUE(four->isEnabled());
            // The four-ball edit starts empty, and OK waits for a value.
            EXPECT_EQ(four->text(), "");
            EXPECT_FALSE(ok->isEnabled());
            four->setText("1,000");
            EXPECT_TRUE(ok->isEnabled());
            three->setText("1,0");  // the three-ball edit takes no comma
            EXPECT_FALSE(ok->isEnabled());
            // Zero is refused as a three-ball prize, just as the comma was.
            three->setText("0");
            EXPECT_FALSE(ok->isEnabled());
            three->setText("10");
            ASSERT_TRUE(ok->isEnabled());
            // Escape is no cancel here.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The dialog must still be showing, so Escape did not close it.
            QApplication::sendEvent(&prizes, &escape);
            EXPECT_TRUE(prizes.isVisible());
            ok->click();
        });
        Child<QPushButton>(dialog, "CollectButton")->click();
    });
    // Refuses the amount, so Collect reports no answer.
    messages_.Answer(mrNo);
    const TCollected c = Collect(record);
    EXPECT_TRUE(prize_->Ran());
    EXPECT_FALSE(prize_->ForcedClose());
    EXPECT_TRUE(details.startsWith("(Draw 2965) Details of Matches|")) << details.toStdString();
    // Only the one four-ball line is paid, 1,000; the three-ball value adds nothing because no
    // line matched three.
    EXPECT_EQ(messages_.Texts(), std::vector<AnsiString>{"The collected amount is \xA3" "1,000.00. Do you confirm "
                                                         "this as correct?"});
    EXPECT_FALSE(c.answer);
}

TEST_F(LottoCollectExportsTest, AResultMissingBeforeTheFirstWinLeavesOnlyUpdateGame) {
    // Two weeks from draw 2964, whose result is missing; 2965 wins.
    WriteFileBytes(data_.File("Lotto.hist"), LottoHistory(kHeld, {{2965, {{1, 2, 3, 11, 19, 40}, 41}},
                                                                  {2966, {{40, 41, 42, 43, 45, 46}, 47}}}));
    lotto::TEntry entry({kLottoOnly}, {}, 2, true, true, "Syndicate");
    entry.IsPurchased = true;
    // Checking starts at 2964, which has no result in the history file.
    entry.FirstDraw = entry.NextDrawToCheck = 2964;
    TGambleRecord record(vorntest::BytesOf(entry));
    TModalDriver window([&](QDialog& dialog) {
        EXPECT_EQ(Child<QListWidget>(dialog, "WinningDrawsListBox")->count(), 1);
        EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "EmptyDrawsMemo")->toPlainText().startsWith("Lotto draw 2964 Sat 18 May 2024"));
        // The missing result comes before the first win. Update Game is the only way forward, and
        // the date and Collect stay disabled.
        EXPECT_TRUE(Child<QPushButton>(dialog, "UpdateGameButton")->isEnabled());
        EXPECT_FALSE(Child<QDateEdit>(dialog, "DatePicker")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "CollectButton")->isEnabled());
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    const TCollected c = Collect(record);
    EXPECT_TRUE(window.Ran());
    EXPECT_FALSE(c.answer);
    EXPECT_EQ(c.dataChanged, 0);
    EXPECT_EQ(c.gambleStatus & GambleStatus::ResultOutstanding, GambleStatus::ResultOutstanding);
    // Cancelling leaves the record's bytes as they were and flags the result as outstanding.
    EXPECT_EQ(record.Bytes(), vorntest::BytesOf(entry));
}

TEST_F(LottoCollectExportsTest, UpdateGameFromTheWindowEntersAResultAndRefillsItsLists) {
    // Two weeks from draw 2964, whose result is missing, as is 2967's; 2965 wins.
    lotto::TEntry entry({kLottoOnly}, {}, 2, true, true, "Syndicate");
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = 2964;
    TGambleRecord record(vorntest::BytesOf(entry));
    TModalDriver window([&](QDialog& dialog) {
        auto* list = Child<QListWidget>(dialog, "WinningDrawsListBox");
        auto* memo = Child<QPlainTextEdit>(dialog, "EmptyDrawsMemo");
        auto* update = Child<QPushButton>(dialog, "UpdateGameButton");
        ASSERT_EQ(list->count(), 1);
        ASSERT_TRUE(update->isEnabled());
        // The plug-in's own results dialog: draw 2964 matches three balls.
        TModalDriver results([](QDialog& form) {
            EXPECT_STREQ(form.metaObject()->className(), "lotto::TGamesUpdateForm");
            Child<QLineEdit>(form, "LottoDrawNumberEdit")->setText("2964");
            // The balls match the Lotto-only line in 3, 11 and 19, so 2964 becomes a three-ball
            // win.
            const int balls[] = {1, 2, 3, 4, 11, 19, 5};
            const char* names[] = {"LottoBall1Edit", "LottoBall2Edit", "LottoBall3Edit", "LottoBall4Edit",
                                   "LottoBall5Edit", "LottoBall6Edit", "LottoBonusBallEdit"};
            for (int i = 0; i < 7; ++i) Child<QLineEdit>(form, names[i])->setText(QString::number(balls[i]));
            Child<QPushButton>(form, "LottoAddNumbersButton")->click();
            // Closing the form by a button keeps ForcedClose false below.
            Child<QPushButton>(form, "Button1")->click();
        });
        update->click();
        EXPECT_TRUE(results.Ran());
        EXPECT_FALSE(results.ForcedClose());
        // Both wins listed, 2964 gone from the missing draws, 2967 still there.
        ASSERT_EQ(list->count(), 2);
        EXPECT_TRUE(list->item(0)->text().startsWith("Lotto draw 2964 Sat 18 May 2024")) << list->item(0)->text().toStdString();
        EXPECT_TRUE(list->item(1)->text().startsWith("Lotto draw 2965")) << list->item(1)->text().toStdString();
        EXPECT_FALSE(memo->toPlainText().contains("2964"));
        // 2967 has no result in the file either, so it stays in the missing draws.
        EXPECT_TRUE(memo->toPlainText().startsWith("Lotto draw 2967")) << memo->toPlainText().toStdString();
        EXPECT_TRUE(update->isEnabled());
        // Once the missing result before the first win is entered, the date and Collect are
        // enabled.
        EXPECT_TRUE(Child<QDateEdit>(dialog, "DatePicker")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(dialog, "CollectButton")->isEnabled());
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    const TCollected c = Collect(record);
    EXPECT_TRUE(window.Ran());
    EXPECT_FALSE(c.answer);
    EXPECT_EQ(c.gamesUpdated, 1);
    EXPECT_EQ(c.dataChanged, 0);
    // The window was cancelled, so the entry is unchanged even though a game was updated.
    EXPECT_EQ(record.Bytes(), vorntest::BytesOf(entry));
    // The result is in the history file.
    EXPECT_EQ(vorntest::ReadFileBytes(data_.File("Lotto.hist")),
              LottoHistory(kHeld, {{2964, {{1, 2, 3, 4, 11, 19}, 5}}, {2965, {{1, 2, 3, 11, 19, 40}, 41}}, {2966, {{40, 41, 42, 43, 45, 46}, 47}}}));
}

// ---- tickets ----

TEST_F(LottoCollectExportsTest, TicketsPrintAllOrARangeAndTheCalibrationKeepsItsCorrection) {
    // Holds nine copies of one line, enough to need more than one slip.
    lotto::TEntry entry(std::vector<lotto::TLine>(9, kLottoOnly), {}, 2, true, true, "Tickets");
    TGambleRecord record(vorntest::BytesOf(entry));
    // Each print job is written to its own PDF, with %n numbering the jobs.
    Printer()->SetPdfOutput(AnsiString::FromUtf8(data_.File("slip-%n.pdf")));
    vorntest::Calibration() = {};
    // The calibration stub is set to succeed with a correction of 100, -50, which must be stored.
    vorntest::Calibration().result = 1;
    vorntest::Calibration().offset[0] = 100;
    vorntest::Calibration().offset[1] = -50;
    TModalDriver dialog([&](QDialog& form) {
        EXPECT_EQ(Child<QLabel>(form, "LineCountLabel")->text(), "9 lines in lists.");
        auto* from = Child<QLineEdit>(form, "FromEdit");
        auto* to = Child<QLineEdit>(form, "ToEdit");
        auto* print = Child<QPushButton>(form, "PrintButton");
        EXPECT_EQ(to->text(), "9");
        // From stays disabled until the range option is chosen.
        EXPECT_FALSE(from->isEnabled());
        Child<QRadioButton>(form, "PrintRange_RB")->setChecked(true);
        EXPECT_TRUE(from->isEnabled());
        from->setText("1 2");
        // The edit drops the space, so "1 2" becomes 12, which lies beyond the nine lines.
        EXPECT_EQ(from->text(), "12");
        EXPECT_FALSE(print->isEnabled());  // beyond the lines
        from->setText("0");
        EXPECT_FALSE(print->isEnabled());
        from->setText("8");
        EXPECT_TRUE(print->isEnabled());
        // A range of 8 to 9 covers two lines and fits on one slip.
        print->click();  // lines 8 and 9: one slip
        EXPECT_EQ(Printer()->JobCount(), 1);
        // From holds an invalid value, yet Print All stays enabled, because that option ignores
        // From.
        from->setText("x");
        Child<QRadioButton>(form, "PrintAll_RB")->setChecked(true);
        ASSERT_TRUE(print->isEnabled());
        print->click();  // all nine lines: two more slips
        // All nine lines take two more slips, so the jobs total three.
        EXPECT_EQ(Printer()->JobCount(), 3);
        Child<QPushButton>(form, "CalibrateButton")->click();
        Child<QPushButton>(form, "CancelButton")->click();
    });
    EXPECT_TRUE(vorntest::CallExport<PrintTicketsFn>(lotto_, ExportName::PrintTickets, nullptr, record.Get()));
    Printer()->SetPdfOutput("");
    EXPECT_TRUE(dialog.Ran());
    EXPECT_FALSE(dialog.ForcedClose());
    // The third job's file exists, which shows %n numbered the jobs.
    EXPECT_TRUE(std::filesystem::exists(data_.File("slip-3.pdf")));
    EXPECT_EQ(vorntest::Calibration().calls, 1);
    EXPECT_EQ(vorntest::Calibration().crossX, 7000);
    EXPECT_EQ(vorntest::Calibration().crossY, 2675);
    EXPECT_TRUE(vorntest::Calibration().hadPicture);
    // The correction returned by calibration is stored in the registry.
    EXPECT_EQ(lotto::RegGetPrintDelta(), (vorn::plugin::TPrintDelta{100, -50}));
    EXPECT_TRUE(messages_.shown.empty());

    TGambleRecord damaged({1, 2, 3});
    TModalDriver none([](QDialog&) {});
    // A three-byte record cannot be read, so the export fails before any dialog opens.
    EXPECT_FALSE(vorntest::CallExport<PrintTicketsFn>(lotto_, ExportName::PrintTickets, nullptr, damaged.Get()));
    EXPECT_FALSE(none.Ran());
}

}  // namespace
