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
#include "tests/plugins/lotto/LottoHistoryBytes.h"
#include "tests/e2e/RoadTestSupport.h"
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

std::vector<uint8_t> BlobBytes(const vorn::TGamble& gamble) {
    const vorn::GAMBLEDATA* data = gamble.GetData();
    const auto* bytes = static_cast<const uint8_t*>(data->Data);
    return std::vector<uint8_t>(bytes, bytes + data->Size);
}

class LottoCollectRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        fs::copy_file(vorntest::RuntimeDir() + "/Games/Lotto.dll", program.GamesFolder() + "Lotto.dll");
        lotto = program.GamePath("Lotto.dll");
        fs::create_directories(program.DataFolder() + "Syndicates");
        fs::create_directories(program.DataFolder() + "Reports");
        vclock::SetFixedNow(TDateTime(kSaturdayNight));
    }

    void TearDown() override {
        vornsave::SetSaveDialogSeam(nullptr);
        Printer()->SetPdfOutput("");
        vregistry::SetStoreFile(AnsiString());
        vclock::SetFixedNow(std::nullopt);
    }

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
        TMemoryStream stream;
        entry.Write(&stream);
        stream.SetPosition(0);
        auto* data = new vorn::GAMBLEDATA{};
        EXPECT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(data, &stream));
        vorn::TGamble gamble("Lotto.dll", "Lotto, 18/05/2024", {100, 101, 102}, Cents(200), Currency(), data,
                             GambleStatus::Purchased | GambleStatus::HasWinnings | GambleStatus::BigWin, 0x17);
        s->InsertGamble(gamble);
        const std::string path = program.DataFolder() + "Syndicates/Club.syn";
        s->SaveToFile(AnsiString::FromUtf8(path));
        return path;
    }

    void ExpectNothingOfThePlugInLeft(const char* step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(IsLibraryLoaded(lotto));
        EXPECT_EQ(vorn::PluginCallDepth(), 0);
        Settle();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(QFile::exists(":/lotto/1004"));
        EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
        EXPECT_EQ(script.Remaining(), 0);
    }


    // The next dialog is the plug-in's, of that class.
    void ThenPlugInDialog(const char* className, std::function<void(QDialog&)> step) {
        vorntest::ThenPlugInDialog(script, className, ":/lotto/1004", std::move(step));
    }

    vorntest::TProgramFolder program;
    AnsiString lotto;
    ScriptedMessages messages;
    vorntest::TDialogScript script;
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
        ExpectNothingOfThePlugInLeft("collect");
        EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{"The collected amount is \xA3" "1,025.00. Do you confirm "
                                                            "this as correct?"});
        messages.shown.clear();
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
        const std::string reportPath = program.DataFolder() + "Reports/Lotto.txt";
        vornsave::SetSaveDialogSeam([&](const vornsave::TSaveDialogRequest&, vornsave::TSaveDialogChoice& choice) {
            choice.FileName = AnsiString::FromUtf8(reportPath);
            choice.FilterIndex = 1;
            return true;
        });
        script.Then<TGambleReportOptionsForm>([](TGambleReportOptionsForm& d) {
            d.SaveToDiskCheckBox->click();
            d.NextButton->click();
        });
        ThenPlugInDialog("vorn::plugin::TReportOptionsForm", [](QDialog& d) {
            auto* history = Child<QCheckBox>(d, "CollectHistoryCheckBox");
            ASSERT_TRUE(history->isEnabled());
            history->setChecked(true);
            Child<QCheckBox>(d, "ShowLinesCheckBox")->setChecked(true);
            Child<QPushButton>(d, "NextButton")->click();
        });
        Trigger(*f, "GambleCreateReportAction");
        ExpectNothingOfThePlugInLeft("report");
        ASSERT_TRUE(fs::exists(reportPath));
        const std::vector<uint8_t> bytes = vorntest::ReadFileBytes(reportPath);
        const std::string text(bytes.begin(), bytes.end());
        for (const char* part : {"Lotto Entry Information", "03 11 19 27 36 44   (Line 1)", "Collected on Sat 1 Jun 2024",
                                 "Lotto draw 2965's Winning Lines", "Extra draw 2455's Winning Lines"})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        EXPECT_EQ(f->Syndicate->GetGamble(0).GetStatus() & GambleStatus::FinalReportProduced,
                  GambleStatus::FinalReportProduced);
        EXPECT_TRUE(messages.shown.empty());
    }

    // ---- the tickets, printed to PDF ----
    {
        const std::string pdf = program.DataFolder() + "slip.pdf";
        Printer()->SetPdfOutput(AnsiString::FromUtf8(pdf));
        PrintersAvailable = true;
        f->UpdateActionStates();
        ThenPlugInDialog("TPrintLottoTicketsForm", [](QDialog& d) {
            Child<QPushButton>(d, "PrintButton")->click();
            Child<QPushButton>(d, "CancelButton")->click();
        });
        Trigger(*f, "GamblePrintTicketsAction");
        ExpectNothingOfThePlugInLeft("tickets");
        ASSERT_TRUE(fs::exists(pdf));
        EXPECT_EQ(vorntest::PdfPageCount(pdf), 1);
        EXPECT_TRUE(messages.shown.empty());
    }

    // ---- saved; a new window reads everything back, the blob to the byte ----
    const std::vector<uint8_t> blob = BlobBytes(f->Syndicate->GetGamble(0));
    const uint8_t status = f->Syndicate->GetGamble(0).GetStatus();
    const Currency credit = Credit(*f->Syndicate, 100);
    Trigger(*f, "FileSaveSynAction");
    f.reset();
    Settle();
    auto g = std::make_unique<TvornForm>();
    Settle();
    ASSERT_EQ(g->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ExpectNothingOfThePlugInLeft("reopening");
    ASSERT_EQ(g->Syndicate->GetGambleCount(), 1);
    EXPECT_EQ(BlobBytes(g->Syndicate->GetGamble(0)), blob);
    EXPECT_EQ(g->Syndicate->GetGamble(0).GetStatus(), status);
    EXPECT_EQ(Credit(*g->Syndicate, 100), credit);
    EXPECT_EQ(g->Syndicate->GetIndivisibleCashSum(), Cents(2));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
