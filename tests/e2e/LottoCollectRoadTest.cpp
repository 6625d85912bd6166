// A Lotto gamble's winnings through the real program with the real Lotto
// plug-in in its Games/ folder, the clock just after a Saturday draw: the
// collection with typed prizes and the Extra jackpot shared among the
// players to the unit, the gamble's report with the plug-in's options page,
// the tickets printed to PDF, and the syndicate saved and read back with
// the gamble's blob to the byte. After every step nothing of the plug-in is
// left.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "app/GambleReportOptionsUnit.h"
#include "app/MainForm.h"
#include "app/SaveReport.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "quillet/Quillet.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/e2e/LottoRoadFixture.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using vorntest::Cents;
using vorntest::Child;
using vorntest::Credit;
using vorntest::Settle;
using vorntest::Trigger;

// Saturday 1 June 2024 at 21:00, just after Lotto draw 2968 (Extra 2458).
constexpr double kSaturdayNight = 45444.0 + 21.0 / 24.0;

class LottoCollectRoadTest : public vorntest::TLottoRoadTest {
protected:
    LottoCollectRoadTest() : TLottoRoadTest(kSaturdayNight) {}

    // The draws of 22 May: both lines match three balls of Lotto draw 2965,
    // the play-both line is Extra draw 2455's result.
    void WriteHistories(const std::string& folder) {
        vorntest::WriteFileBytes(folder + "Lotto.hist",
                                 lottotest::LottoHistory(2968, {{2965, {{1, 2, 3, 11, 19, 40}, 41}},
                                                                {2966, {{40, 41, 42, 43, 45, 46}, 47}}}));
        vorntest::WriteFileBytes(folder + "Extra.hist",
                                 lottotest::ExtraHistory(2458, {{2455, {1, 2, 3, 4, 5, 6}}, {2456, {7, 8, 9, 10, 11, 12}}}));
    }

    // Club: members 100 to 103; 100, 101 and 102 play a bought Lotto entry
    // of one week from draw 2965 with a Lotto-only and a play-both line
    // (6.00, 2.00 each).
    std::string WriteClub() {
        auto s = vorntest::NewSyndicate();
        for (int64_t pence : {1800, 2800, 3800, 5000}) vorntest::AddMember(*s, Cents(pence));
        lotto::TEntry entry({lotto::TLine({3, 11, 19, 27, 36, 44})}, {lotto::TLine({1, 2, 3, 4, 5, 6})}, 1, true, true,
                            "Lotto, 18/05/2024");
        entry.IsPurchased = true;
        entry.FirstDraw = entry.NextDrawToCheck = 2965;
        entry.Purchased = entry.Created = TDateTime(45430.5);
        vorn::TGamble gamble("Lotto.dll", "Lotto, 18/05/2024", {100, 101, 102}, Cents(200), Currency(),
                             vorntest::GambleDataOf(vorntest::BytesOf(entry)),
                             GambleStatus::Purchased | GambleStatus::HasWinnings | GambleStatus::BigWin, 0x17);
        s->InsertGamble(gamble);
        return SaveClub(*s);
    }
};

TEST_F(LottoCollectRoadTest, CollectReportPrintSaveAndReopen) {
    auto f = std::make_unique<TvornForm>();
    Settle();
    const auto* host = reinterpret_cast<const HOSTINFO*>(Application()->Tag);
    ASSERT_TRUE(host && host->GamesFolder);
    WriteHistories(host->GamesFolder->ToUtf8());
    const std::string synPath = WriteClub();
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ExpectNothingOfThePlugInLeft("opening");
    ASSERT_EQ(f->Syndicate->GetGambleCount(), 1);
    f->SelectGamble(0);

    // ---- collect: two three-ball lines at 12.50 and the Extra jackpot of 1,000.00 ----
    {
        ThenPlugInDialog("TCollectLottoWinForm", [](QDialog& d) {
            auto* list = Child<QListWidget>(d, "WinningDrawsListBox");
            ASSERT_EQ(list->count(), 2);
            EXPECT_EQ(list->item(0)->text(), "Lotto draw 2965 Wed 22 May 2024");
            auto* collect = Child<QPushButton>(d, "CollectButton");
            ASSERT_TRUE(collect->isEnabled());
            collect->click();
        });
        ThenPlugInDialog("TLottoDrawPrizeValueForm", [](QDialog& d) {
            Child<QLineEdit>(d, "ThreeEdit")->setText("12.50");
            Child<QPushButton>(d, "OkButton")->click();
        });
        ThenPlugInDialog("TExtraDrawJackpotValueForm", [](QDialog& d) {
            Child<QLineEdit>(d, "JackpotEdit")->setText("1,000");
            Child<QPushButton>(d, "OkButton")->click();
        });
        messages.Answer(mrYes);
        const Currency kittyBefore = vorntest::Kitty(*f->Syndicate);
        Trigger(*f, "GambleCollectAction");
        // The confirmation is the one message; the check of the step
        // finds none after it.
        EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{"The collected amount is \xA3" "1,025.00. Do you confirm "
                                                            "this as correct?"});
        messages.shown.clear();
        ExpectNothingOfThePlugInLeft("collect");
        vorn::TSyndicate& s = *f->Syndicate;
        // 1,025.00 among three: 341.66 each, 0.02 into the cash sum.
        EXPECT_EQ(Credit(s, 100), Cents(1800 + 34166));
        EXPECT_EQ(Credit(s, 101), Cents(2800 + 34166));
        EXPECT_EQ(Credit(s, 102), Cents(3800 + 34166));
        EXPECT_EQ(Credit(s, 103), Cents(5000));
        EXPECT_EQ(s.GetIndivisibleCashSum(), Cents(2));
        EXPECT_EQ(vorntest::Kitty(s), kittyBefore + Cents(102500));
        EXPECT_EQ(s.GetGamble(0).GetStatus(), GambleStatus::Purchased | GambleStatus::Finished);
        EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());
    }

    // ---- the report, with the entry's lines and its collection history, saved as text ----
    {
        const std::string text = SavedReportText(*f, program.DataFolder() + "Reports/Lotto.txt");
        for (const char* part : {"Lotto Entry Information", "03 11 19 27 36 44   (Line 1)", "Collected on Sat 1 Jun 2024",
                                 "Lotto draw 2965's Winning Lines", "Extra draw 2455's Winning Lines"})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        EXPECT_EQ(f->Syndicate->GetGamble(0).GetStatus() & GambleStatus::FinalReportProduced,
                  GambleStatus::FinalReportProduced);
        EXPECT_TRUE(messages.shown.empty());
    }

    // ---- the tickets, printed to PDF ----
    EXPECT_EQ(TicketPagesPrinted(*f), 1);

    // ---- saved; a new window reads everything back, the blob to the byte ----
    const std::vector<uint8_t> blob = vorntest::BlobBytes(f->Syndicate->GetGamble(0));
    const uint8_t status = f->Syndicate->GetGamble(0).GetStatus();
    const Currency credit = Credit(*f->Syndicate, 100);
    auto g = SavedAndReopened(std::move(f), synPath);
    ASSERT_NE(g->Syndicate, nullptr);
    ASSERT_EQ(g->Syndicate->GetGambleCount(), 1);
    EXPECT_EQ(vorntest::BlobBytes(g->Syndicate->GetGamble(0)), blob);
    EXPECT_EQ(g->Syndicate->GetGamble(0).GetStatus(), status);
    EXPECT_EQ(Credit(*g->Syndicate, 100), credit);
    EXPECT_EQ(g->Syndicate->GetIndivisibleCashSum(), Cents(2));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
