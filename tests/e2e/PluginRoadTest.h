// The fixture of a road test of one game plug-in through the real program:
// a program folder of its own with the built plug-in copied into its
// Games/ folder and the user's Syndicates/ and Reports/ folders, a settings
// store in it, a fixed clock; the check that after a step nothing of the
// plug-in is left; and what the main window shows of a game. Header only.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QInputDevice>
#include <QRect>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/MainForm.h"
#include "app/SaveReport.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

namespace vorntest {

class TPluginRoadTest : public ::testing::Test {
protected:
    // libraryName: the built plug-in ("Euro.dll"); picture: a resource of
    // the plug-in that only a loaded library provides; now: the clock.
    TPluginRoadTest(const char* libraryName, const char* picture, double now)
        : libraryName_(libraryName), picture_(picture), now_(now) {}

    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        std::filesystem::copy_file(RuntimeDir() + "/Games/" + libraryName_, program.GamesFolder() + libraryName_);
        plugin = program.GamePath(libraryName_);
        std::filesystem::create_directories(program.DataFolder() + "Syndicates");
        std::filesystem::create_directories(program.DataFolder() + "Reports");
        At(now_);
    }

    void TearDown() override {
        vornsave::SetSaveDialogSeam(nullptr);
        Printer()->SetPdfOutput("");
        vregistry::SetStoreFile(AnsiString());
        vclock::SetFixedNow(std::nullopt);
    }

    // The clock fixed at that moment.
    static void At(double moment) { vclock::SetFixedNow(TDateTime(moment)); }

    // The games' data folder, as the program hands it to the plug-ins.
    static std::string DataFolder() { return GamesDataFolder(); }

    // The syndicate saved as "Club" where the program keeps its syndicates;
    // answers its path.
    std::string SaveClub(vorn::TSyndicate& syndicate) const {
        const std::string path = program.DataFolder() + "Syndicates/Club.syn";
        syndicate.SaveToFile(AnsiString::FromUtf8(path));
        return path;
    }

    // From here on, every check also finds as many top-level windows as
    // now. Qt makes its keyboard device when the first key is typed: it is
    // made first.
    void Baseline() {
        QInputDevice::primaryKeyboard();
        Settle();
        topLevels_ = static_cast<int>(QApplication::topLevelWidgets().size());
    }

    // Nothing of the plug-in outlived the step (ExpectPlugInGone), no
    // syndicate is lent to a plug-in, and no window was left behind.
    void ExpectNothingOfThePlugInLeft(const char* step) {
        SCOPED_TRACE(step);
        ExpectPlugInGone(plugin, picture_, messages, script);
        EXPECT_EQ(vorn::ActiveSyndicate, nullptr);
        if (topLevels_ >= 0) {
            EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), topLevels_);
        }
    }

    // The next dialog is one of the plug-in's, of that class.
    void ThenPlugInDialog(const char* className, std::function<void(QDialog&)> step) {
        vorntest::ThenPlugInDialog(script, className, picture_, std::move(step));
    }

    TProgramFolder program;
    AnsiString plugin;
    ScriptedMessages messages;
    TDialogScript script;

private:
    const char* libraryName_;
    const char* picture_;
    double now_;
    int topLevels_ = -1;
};

// The opaque pixels of the mark are on the screen at its place in the item
// (the first place 21 pixels from the right, the second 39).
inline bool ShowsMarkAt(const QImage& shot, const QRect& item, int fromRight, const TBitmap& mark) {
    const QPoint at(item.right() + 1 - fromRight, item.top() + (item.height() - mark.Height()) / 2);
    int compared = 0;
    for (int y = 0; y < mark.Height(); ++y)
        for (int x = 0; x < mark.Width(); ++x) {
            const QRgb m = mark.Image().pixel(x, y);
            if (qAlpha(m) != 255) continue;
            ++compared;
            if ((shot.pixel(at + QPoint(x, y)) | 0xFF000000u) != m) return false;
        }
    return compared > 0;
}

// The game's tile in the main window's list, unselected: the game's large
// icon, the picture of that file, at its place, and each status mark shown
// or not as asked.
inline void ExpectTile(TvornForm& f, int row, const QString& iconFile, bool resultsMissing, bool drawDay) {
    f.GameListBox->clearSelection();
    Settle();
    const QImage shot = f.GameListBox->viewport()->grab().toImage();
    const QRect item = f.GameListBox->visualItemRect(f.GameListBox->item(row));
    const QImage icon = QImage(iconFile).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(f.Games[static_cast<size_t>(row)].GetLargeIcon()->Image(), icon);
    EXPECT_EQ(shot.copy(QRect(item.topLeft() + QPoint(7, 6), icon.size())).convertToFormat(QImage::Format_ARGB32), icon);
    EXPECT_EQ(ShowsMarkAt(shot, item, 21, *f.ResultsMissingMark), resultsMissing);
    EXPECT_EQ(ShowsMarkAt(shot, item, 39, *f.DrawDayMark), drawDay);
}

}  // namespace vorntest
