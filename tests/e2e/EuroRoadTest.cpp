// The Euro Millions game in the real program: the main window built in a
// program folder of its own with the real Euro plug-in in its Games/
// folder. The game is listed with its name, its capabilities and its
// status, drawn as its tile with its icon and status marks; the main
// timer's status query follows the results on disk; the about box opens
// from the game's action. After every step nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "app/MainForm.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "tests/e2e/PluginRoadTest.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Settle;

// Friday 31 May 2024 at 21:00: Euro Millions draw 1060 is the latest.
constexpr double kFriday = 45443.0;
constexpr double kNight = 21.0 / 24.0;
constexpr int32_t kHeld = 1060;

class EuroRoadTest : public vorntest::TPluginRoadTest {
protected:
    EuroRoadTest() : TPluginRoadTest("Euro.dll", ":/euro/1004", kFriday + kNight) {}
};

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

    // A status query keeps no file of empty draws in the games' data folder
    // the program named (which the timer's query reads below).
    const std::string data = DataFolder();
    ASSERT_FALSE(data.empty());
    EXPECT_FALSE(std::filesystem::exists(data + "Euro.hist"));

    // The tile: the game's large icon, our picture, and both status marks.
    vorntest::ExpectTile(*f, 0, VORN_EURO_RESOURCES "/1001.png", true, true);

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
    vorntest::ExpectTile(*f, 0, VORN_EURO_RESOURCES "/1001.png", false, true);

    // What the caps offer is enabled; About opens the box.
    f->GameListBox->setCurrentRow(0);
    Settle();
    EXPECT_TRUE(f->Action("GameModifyAction")->isEnabled());
    script.Then<QDialog>([](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), QString("About Euro Millions Plugin"));
        EXPECT_TRUE(QFile::exists(":/euro/1004"));
        box.findChild<QPushButton*>("OKButton")->click();
    });
    QAction* about = f->Action("GameAboutAction");
    ASSERT_TRUE(about->isEnabled());
    about->trigger();
    ExpectNothingOfThePlugInLeft("the about box");
}

}  // namespace
