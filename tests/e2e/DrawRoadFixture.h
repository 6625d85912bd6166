// The fixture of the whole roads of the draw games through the real
// program: the steps every such road takes after the collection, the
// gamble's report saved as text through both options pages, its tickets
// printed to PDF, and the syndicate saved and reopened in a new main
// window. Header only.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GambleReportOptionsUnit.h"
#include "app/MainForm.h"
#include "app/SaveReport.h"
#include "platform/Printer.h"
#include "tests/e2e/PluginRoadTest.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/PdfSupport.h"

namespace vorntest {

class TDrawRoadTest : public TPluginRoadTest {
protected:
    // ticketsDialog: the class of the plug-in's ticket-printing dialog.
    TDrawRoadTest(const char* libraryName, const char* picture, const char* ticketsDialog, double now)
        : TPluginRoadTest(libraryName, picture, now), ticketsDialog_(ticketsDialog) {}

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
        ThenPlugInDialog("vorn::plugin::TReportOptionsForm", [](QDialog& d) {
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

private:
    const char* ticketsDialog_;
};

}  // namespace vorntest
