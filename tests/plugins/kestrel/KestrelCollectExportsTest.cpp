// The Thunderball collection, report and ticket exports on the built
// library, their real dialogs answered as a manager would: a collection at
// the standard prizes without a prize dialog, typed prizes whose dialog is
// closed counting at the standard prizes, the report's days sentence, and
// the five-line slips with their calibration.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>

#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"
#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/kestrel/KestrelCollectFixture.h"
#include "tests/plugins/support/CollectCall.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/twopool/TwoPoolExportsTest.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace twopool;
namespace gs = GambleStatus;
using vorntest::Child;
using vorntest::TCollected;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;

using kestreltest::Kestrel;
using kestreltest::Line;

// The last draw held, and the day after it, Tuesday 30 December 2003, at noon.
constexpr int32_t kHeld = 300;
// Day numbers count whole days and the fraction is the time of day, so + 0.5 is noon;
// kFirstTwiceDay is a Wednesday, and 433 days is 61 weeks and 6 days, which lands on a Tuesday.
constexpr double kTuesdayNoon = kestrel::kFirstTwiceDay + 433 + 0.5;

class KestrelCollectExportsTest : public twopooltest::TExportsTest {
protected:
    // The shared exports fixture gets the library file, the game and kTuesdayNoon as the test's
    // moment; the next draw of 302 expected after a collection depends on that moment.
    KestrelCollectExportsTest() : TExportsTest("Kestrel.dll", Kestrel(), kTuesdayNoon) {}
    void SetUp() override {
        TExportsTest::SetUp();
        // The draw time is dropped from the cache before and after each test, so no earlier test's
        // value is used.
        ForgetCachedDrawTime();
        // Draw 298 (Saturday 27 December): five and the Thunderball for
        // line 1, three balls for line 2; every other draw wins nothing.
        std::map<int32_t, twopooltest::TResult> results;
        for (int32_t n = 1; n <= kHeld; ++n) results[n] = {30, 31, 32, 33, 34, 14};
        results[298] = {1, 2, 3, 4, 5, 7};
        // The history holds draws 1 to 300 and is written into the fixture's own directory before
        // the library reads it.
        vorntest::WriteFileBytes(File("Kestrel.hist"), twopooltest::HistoryBytes(Kestrel(), kHeld, results));
    }
    void TearDown() override {
        ForgetCachedDrawTime();
        TExportsTest::TearDown();
    }
    // Saturdays only, two weeks from draw 298.
    static TEntry Entry() {
        // Two weeks of Saturdays from 298 play draws 298 and 300, which is why the report counts 2
        // played draws.
        return kestreltest::Bought({Line({1, 2, 3, 4, 5}, 7), Line({1, 2, 3, 20, 21}, 8)}, 298, 2, false, true);
    }
    // Reads the entry back from the record's bytes, so the assertions see what the export wrote
    // rather than the entry built here.
    static TEntry Stored(TGambleRecord& record) {
        TMemoryStream stream = vorntest::StreamOf(record.Bytes());
        return TEntry(Kestrel(), &stream);
    }
    TCollected Collect(TGambleRecord& record) { return vorntest::CallCollectWinnings(library_, record); }

    // Made inside the collection window's handler and kept in the fixture so it outlives that
    // lambda and Ran() can be checked after Collect returns.
    std::unique_ptr<TModalDriver> prizes_;
};

TEST_F(KestrelCollectExportsTest, StandardPrizesNeedNoDialogAndAClosedPrizeDialogKeepsThem) {
    const struct {
        const char* what;
        const char* radio;
        bool prizeDialog;
    } cases[] = {
        {"standard prizes", "StandardRadioBtn", false},
        {"typed prizes, the dialog closed with its close box", "NonStandardRadioBtn", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGambleRecord record(vorntest::BytesOf(Entry()));
        bool collectWaited = false, prizeOkEnabled = false;
        QString topPrize;
        TModalDriver window([&](QDialog& dialog) {
            auto* collect = Child<QPushButton>(dialog, "CollectButton");
            collectWaited = !collect->isEnabled();
            // The prize driver is armed before Collect is clicked, since the prize dialog opens
            // from that click; it closes the dialog without pressing OK.
            prizes_ = std::make_unique<TModalDriver>([&](QDialog& prizes) {
                topPrize = Child<QLineEdit>(prizes, "FiveAndTBEdit")->text();
                prizeOkEnabled = Child<QPushButton>(prizes, "OkButton")->isEnabled();
                prizes.close();
            });
            Child<QRadioButton>(dialog, c.radio)->click();
            ASSERT_TRUE(collect->isEnabled());
            collect->click();
        });
        // Old messages are cleared and Yes is scripted for the amount question, so Texts() below
        // holds only this collection's question.
        messages_.shown.clear();
        messages_.Answer(mrYes);
        const TCollected result = Collect(record);
        EXPECT_TRUE(window.Ran());
        EXPECT_FALSE(window.ForcedClose());
        EXPECT_TRUE(collectWaited);
        ASSERT_TRUE(prizes_);
        EXPECT_EQ(prizes_->Ran(), c.prizeDialog);
        if (c.prizeDialog) {
            EXPECT_EQ(topPrize, "250,000");
            EXPECT_TRUE(prizeOkEnabled);
        }
        // A closed prize dialog keeps the standard prizes, so both cases collect 250,000 + 10.
        EXPECT_EQ(messages_.Texts(), std::vector<AnsiString>{"The collected amount is \xA3" "250,010.00. Do you "
                                                             "confirm this as correct?"});
        ASSERT_TRUE(result.answer);
        EXPECT_EQ(result.amount, Currency::FromUnits(250010));
        EXPECT_EQ(result.dataChanged, 1);
        // The entry comes back marked finished with no winnings left on it.
        EXPECT_EQ(result.gambleStatus & (gs::HasWinnings | gs::Finished), gs::Finished);
        // Collected on Tuesday 30 December: the next Saturday is draw 302.
        const TEntry stored = Stored(record);
        EXPECT_EQ(stored.NextDrawToCheck, 302);
        ASSERT_GE(stored.History.Count(), 5);
        EXPECT_EQ(stored.History.Texts[4], AnsiString("Draw 298's Winning Lines"));
        // Reset so the next case's Ran() reflects only its own prize dialog.
        prizes_.reset();
    }
}

TEST_F(KestrelCollectExportsTest, TheReportSaysWhichDaysTheEntryPlays) {
    TGambleRecord record(vorntest::BytesOf(Entry()));
    TRichEdit edit;
    TModalDriver page([](QDialog& dialog) { Child<QPushButton>(dialog, "NextButton")->click(); });
    // The page driver clicks Next on the report's dialog; the export then returns 1 with the
    // report in the rich edit.
    EXPECT_EQ(Call<CreateGambleReportFn>(ExportName::CreateGambleReport, record.Get(), &edit), 1);
    EXPECT_TRUE(page.Ran());
    const AnsiString text = edit.Text();
    EXPECT_EQ(text.Pos("Thunderball Entry Information"), 1) << text.ToUtf8();
    EXPECT_NE(text.Pos("2 weeks. The lines are entered for Saturday draws only. The first played draw was Draw 298"),
              0)
        << text.ToUtf8();
    EXPECT_NE(text.Pos("played by this entry is 2."), 0) << text.ToUtf8();
    EXPECT_TRUE(Stored(record).ReportProduced);
}

TEST_F(KestrelCollectExportsTest, TicketsPrintFiveLinesASlipAndTheCalibrationUsesTheThunderballSlip) {
    const TEntry entry(Kestrel(), std::vector<TLine>(6, Line({1, 2, 3, 4, 34}, 14)), 3, 1, 0, "Tickets", Currency());
    TGambleRecord record(vorntest::BytesOf(entry));
    // %n numbers the PDF files per slip, so slip-2.pdf shows that a second slip was printed; the
    // output is set back to empty after the call.
    Printer()->SetPdfOutput(AnsiString::FromUtf8(File("slip-%n.pdf")));
    // The calibration fake answers 1 with offsets -30 and 40, which the export must store as the
    // game's print delta.
    vorntest::Calibration() = {};
    vorntest::Calibration().result = 1;
    vorntest::Calibration().offset[0] = -30;
    vorntest::Calibration().offset[1] = 40;
    TModalDriver dialog([&](QDialog& form) {
        Child<QPushButton>(form, "PrintButton")->click();  // all six lines: two slips
        EXPECT_EQ(Printer()->JobCount(), 2);
        Child<QPushButton>(form, "CalibrateButton")->click();
        Child<QPushButton>(form, "CancelButton")->click();
    });
    EXPECT_TRUE(Call<PrintTicketsFn>(ExportName::PrintTickets, nullptr, record.Get()));
    Printer()->SetPdfOutput("");
    EXPECT_TRUE(dialog.Ran());
    EXPECT_FALSE(dialog.ForcedClose());
    EXPECT_TRUE(std::filesystem::exists(File("slip-2.pdf")));
    EXPECT_EQ(vorntest::Calibration().calls, 1);
    // The cross position 6350, 3400 and the picture flag are what the export handed to the
    // calibration fake for the Thunderball slip.
    EXPECT_EQ(vorntest::Calibration().crossX, 6350);
    EXPECT_EQ(vorntest::Calibration().crossY, 3400);
    EXPECT_TRUE(vorntest::Calibration().hadPicture);
    EXPECT_EQ(RegGetPrintDelta(Kestrel()), (vorn::plugin::TPrintDelta{-30, 40}));
    // Printing and calibrating leave the record's bytes unchanged and show no message.
    EXPECT_EQ(record.Bytes(), vorntest::BytesOf(entry));
    EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
