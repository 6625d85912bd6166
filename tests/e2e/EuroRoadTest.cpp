// The Euro Millions game in the real program: the main window built in a
// program folder of its own with the real Euro plug-in in its Games/
// folder. The game is listed with its name, its capabilities and its
// status, drawn as its tile with its icon and status marks; the main
// timer's status query follows the results on disk. After every step
// nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <filesystem>
#include <string>

#include "app/MainForm.h"
#include "model/PluginBinding.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/plugins/twopool/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using vorntest::Settle;

// Friday 31 May 2024 at 21:00: Euro Millions draw 1060 is the latest.
constexpr double kFriday = 45443.0;
constexpr double kNight = 21.0 / 24.0;
constexpr int32_t kHeld = 1060;

class EuroRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        fs::copy_file(vorntest::RuntimeDir() + "/Games/Euro.dll", program.GamesFolder() + "Euro.dll");
        euro = program.GamePath("Euro.dll");
        vclock::SetFixedNow(TDateTime(kFriday + kNight));
    }

    void TearDown() override {
        vregistry::SetStoreFile(AnsiString());
        vclock::SetFixedNow(std::nullopt);
    }

    // The games' data folder, as the program hands it to the plug-ins.
    static std::string DataFolder() {
        const auto* host = reinterpret_cast<const HOSTINFO*>(Application()->Tag);
        return host && host->GamesFolder ? host->GamesFolder->ToUtf8() : std::string();
    }

    void ExpectNothingOfThePlugInLeft(const char* step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(IsLibraryLoaded(euro));
        EXPECT_EQ(vorn::PluginCallDepth(), 0);
        Settle();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(QFile::exists(":/euro/1004"));
        EXPECT_TRUE(messages.shown.empty()) << messages.Texts().front().ToUtf8();
        EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
        EXPECT_EQ(script.Remaining(), 0);
    }

    vorntest::TProgramFolder program;
    AnsiString euro;
    ScriptedMessages messages;
    vorntest::TDialogScript script;
};

// The opaque pixels of the mark are on the screen at its place in the item
// (the first place 21 pixels from the right, the second 39).
bool ShowsMarkAt(const QImage& shot, const QRect& item, int fromRight, const TBitmap& mark) {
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

TEST_F(EuroRoadTest, TheGameIsListedWithItsTileAndItsStatus) {
    auto f = std::make_unique<TvornForm>();
    Settle();
    ExpectNothingOfThePlugInLeft("the scan");
    ASSERT_EQ(f->GameListBox->count(), 1);
    const vorn::TGame& game = f->Games[0];
    EXPECT_EQ(game.GetName(), AnsiString("Euro Millions"));
    EXPECT_EQ(game.GetVersion(), 0x01002501u);
    EXPECT_EQ(game.GetCaps(), 0x1f);
    // Friday evening: a draw day, and no result of any draw yet.
    EXPECT_EQ(game.GetStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);

    // The history the status query brought up to date is in the games'
    // data folder the program named.
    const std::string data = DataFolder();
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(vorntest::ReadFileBytes(data + "Euro.hist"), twopooltest::HistoryBytes(euro::EuroGame(), kHeld));

    // The tile: the game's large icon, our picture, and both status marks.
    f->GameListBox->clearSelection();
    Settle();
    const QImage shot = f->GameListBox->viewport()->grab().toImage();
    const QRect item = f->GameListBox->visualItemRect(f->GameListBox->item(0));
    const QImage icon = QImage(QString::fromUtf8(VORN_EURO_RESOURCES "/1001.png")).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(game.GetLargeIcon()->Image(), icon);
    EXPECT_EQ(shot.copy(QRect(item.topLeft() + QPoint(7, 6), icon.size())).convertToFormat(QImage::Format_ARGB32), icon);
    EXPECT_TRUE(ShowsMarkAt(shot, item, 21, *f->ResultsMissingMark));
    EXPECT_TRUE(ShowsMarkAt(shot, item, 39, *f->DrawDayMark));

    // Every result from the ignore date on entered: the timer's query sees
    // it and the results-missing mark goes.
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Halvane Soft\\Vorn\\Euro", true));
        const double today = kFriday;
        reg.WriteBinaryData("Ignore Date", &today, 8);
    }
    vorntest::WriteFileBytes(data + "Euro.hist",
                             twopooltest::HistoryBytes(euro::EuroGame(), kHeld, {{kHeld, {1, 2, 3, 4, 5, 6, 7}}}));
    f->MainTimerTimer();
    ExpectNothingOfThePlugInLeft("the timer's query");
    EXPECT_EQ(f->Games[0].GetStatus(), GameStatus::DrawDay);
    Settle();
    const QImage after = f->GameListBox->viewport()->grab().toImage();
    EXPECT_FALSE(ShowsMarkAt(after, item, 21, *f->ResultsMissingMark));
    EXPECT_TRUE(ShowsMarkAt(after, item, 39, *f->DrawDayMark));

    // What the caps offer is enabled.
    f->GameListBox->setCurrentRow(0);
    Settle();
    EXPECT_TRUE(f->Action("GameModifyAction")->isEnabled());
}

}  // namespace
