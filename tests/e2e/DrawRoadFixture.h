// The fixture of the whole roads of the draw games through the real
// program: the steps every such road shares, the club opened, the gamble's
// report saved as text through both options pages, its tickets printed to
// PDF, and the syndicate saved and reopened in a new main window. Header
// only.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/GambleReportOptionsUnit.h"
#include "app/MainForm.h"
#include "app/SaveReport.h"
#include "model/Gamble.h"
#include "model/Member.h"
#include "model/Syndicate.h"
#include "platform/Printer.h"
#include "tests/e2e/PluginRoadTest.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/PdfSupport.h"

namespace vorntest {

// The members' credits (in member order), the cash sum, the kitty, and
// every gamble's name, stake, status and blob: what a reopened syndicate
// must hold again.
struct TClubState {
    std::vector<Currency> Credits;
    Currency CashSum, Kitty;
    std::vector<AnsiString> Names;
    std::vector<Currency> Stakes;
    std::vector<uint8_t> Statuses;
    std::vector<std::vector<uint8_t>> Blobs;
};

inline TClubState StateOf(vorn::TSyndicate& s) {
    TClubState state{{}, s.GetIndivisibleCashSum(), Kitty(s), {}, {}, {}, {}};
    for (const vorn::TMember& member : s.GetMembers()) state.Credits.push_back(member.GetCredit());
    for (int i = 0; i < s.GetGambleCount(); ++i) {
        const vorn::TGamble& g = s.GetGamble(i);
        state.Names.push_back(g.GetName());
        state.Stakes.push_back(g.GetStake());
        state.Statuses.push_back(g.GetStatus());
        state.Blobs.push_back(BlobBytes(g));
    }
    return state;
}

inline void ExpectSameState(const TClubState& got, const TClubState& want) {
    EXPECT_EQ(got.Credits, want.Credits);
    EXPECT_EQ(got.CashSum, want.CashSum);
    EXPECT_EQ(got.Kitty, want.Kitty);
    EXPECT_EQ(got.Names, want.Names);
    EXPECT_EQ(got.Stakes, want.Stakes);
    EXPECT_EQ(got.Statuses, want.Statuses);
    EXPECT_EQ(got.Blobs, want.Blobs);
}

// The credits of the members numbered from 100 on, the cash sum and the
// kitty, to the unit.
inline void ExpectMoney(const vorn::TSyndicate& s, const std::vector<Currency>& credits, Currency cashSum,
                        Currency kitty) {
    for (size_t i = 0; i < credits.size(); ++i)
        EXPECT_EQ(Credit(s, 100 + static_cast<int32_t>(i)), credits[i]) << "member " << 100 + i;
    EXPECT_EQ(s.GetIndivisibleCashSum(), cashSum);
    EXPECT_EQ(Kitty(s), kitty);
}

class TDrawRoadTest : public TPluginRoadTest {
protected:
    // ticketsDialog, reportPage: the classes of the plug-in's ticket-printing
    // dialog and report options page.
    TDrawRoadTest(const char* libraryName, const char* picture, const char* ticketsDialog, const char* reportPage,
                  double now)
        : TPluginRoadTest(libraryName, picture, now), ticketsDialog_(ticketsDialog), reportPage_(reportPage) {}

    // The selected gamble's report, with its lines and collection history,
    // saved as text at path through both options pages; answers the text.
    std::string SavedReportText(TvornForm& f, const std::string& path) {
        vornsave::SetSaveDialogSeam([path](const vornsave::TSaveDialogRequest&, vornsave::TSaveDialogChoice& choice) {
            choice.FileName = AnsiString::FromUtf8(path);
            choice.FilterIndex = 1;
            return true;
        });
        script.Then<TGambleReportOptionsForm>([](TGambleReportOptionsForm& d) {
            d.SaveToDiskCheckBox->click();
            d.NextButton->click();
        });
        ThenPlugInDialog(reportPage_, [](QDialog& d) {
            auto* history = Child<QCheckBox>(d, "CollectHistoryCheckBox");
            ASSERT_TRUE(history->isEnabled());
            history->setChecked(true);
            Child<QCheckBox>(d, "ShowLinesCheckBox")->setChecked(true);
            Child<QPushButton>(d, "NextButton")->click();
        });
        Trigger(f, "GambleCreateReportAction");
        ExpectNothingOfThePlugInLeft("report");
        EXPECT_TRUE(std::filesystem::exists(path));
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }

    // The selected gamble's tickets printed to PDF; answers its pages.
    int TicketPagesPrinted(TvornForm& f) {
        const std::string pdf = program.DataFolder() + "slip.pdf";
        std::filesystem::remove(pdf);
        Printer()->SetPdfOutput(AnsiString::FromUtf8(pdf));
        PrintersAvailable = true;
        f.UpdateActionStates();
        ThenPlugInDialog(ticketsDialog_, [](QDialog& d) {
            Child<QPushButton>(d, "PrintButton")->click();
            Child<QPushButton>(d, "CancelButton")->click();
        });
        Trigger(f, "GamblePrintTicketsAction");
        ExpectNothingOfThePlugInLeft("tickets");
        EXPECT_TRUE(messages.shown.empty());
        return std::filesystem::exists(pdf) ? PdfPageCount(pdf) : 0;
    }

    // A new main window, the game listed in it, the syndicate file at path
    // opened.
    static std::unique_ptr<TvornForm> OpenedWindow(const std::string& path) {
        auto f = std::make_unique<TvornForm>();
        Settle();
        EXPECT_EQ(f->GameListBox->count(), 1);
        EXPECT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(path)), prGoOn);
        return f;
    }

    // The club: a member for each credit (numbered from 100), saved where
    // the program keeps its syndicates (its path in clubPath) and opened in
    // a new main window; from here on every check also counts the windows.
    std::unique_ptr<TvornForm> OpenedClub(std::initializer_list<int64_t> credits) {
        auto club = NewSyndicate();
        for (int64_t hundredths : credits) AddMember(*club, Cents(hundredths));
        clubPath = SaveClub(*club);
        auto f = OpenedWindow(clubPath);
        EXPECT_NE(f->Syndicate, nullptr);
        Baseline();
        ExpectNothingOfThePlugInLeft("the scan and the opening");
        return f;
    }

    // The syndicate saved, the window closed, the file at path opened in a
    // new one, and the reopened syndicate compared with the saved one: the
    // money to the unit, the gambles' blobs to the byte.
    std::unique_ptr<TvornForm> ReopenedAsSaved(std::unique_ptr<TvornForm> f, const std::string& path) {
        const TClubState saved = StateOf(*f->Syndicate);
        auto g = SavedAndReopened(std::move(f), path);
        if (!g->Syndicate) {
            ADD_FAILURE() << "not reopened";
            return g;
        }
        ExpectSameState(StateOf(*g->Syndicate), saved);
        return g;
    }

    // The syndicate saved, the window closed, and the file at path opened
    // in a new one.
    std::unique_ptr<TvornForm> SavedAndReopened(std::unique_ptr<TvornForm> f, const std::string& path) {
        Trigger(*f, "FileSaveSynAction");
        f.reset();
        Settle();
        auto g = OpenedWindow(path);
        ExpectNothingOfThePlugInLeft("reopening");
        return g;
    }

    std::string clubPath;

private:
    const char* ticketsDialog_;
    const char* reportPage_;
};

}  // namespace vorntest
