// The Lotto game in the real program: the main window built in a program
// folder of its own with the real Lotto plug-in in its Games/ folder. The
// game is listed with its name, its capabilities and its status, drawn as
// its tile with its icon and status marks; the main timer's status query
// follows the results on disk; the about box opens from the game's action.
// After every step nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "app/MainForm.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "tests/e2e/PluginRoadTest.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Settle;

// Saturday 1 June 2024 at 21:00: Lotto draw 2968 is the latest, Extra 2458.
constexpr double kSaturday = 45444.0;
constexpr double kNight = 21.0 / 24.0;
constexpr int32_t kHeld = 2968;
constexpr int32_t kExtraHeld = 2458;

class LottoRoadTest : public vorntest::TPluginRoadTest {
protected:
    LottoRoadTest() : TPluginRoadTest("Lotto.dll", ":/lotto/1004", kSaturday + kNight) {}
};

TEST_F(LottoRoadTest, TheGameIsListedWithItsTileAndItsStatus) {
    auto f = std::make_unique<TvornForm>();
    Settle();
    ExpectNothingOfThePlugInLeft("the scan");
    ASSERT_EQ(f->GameListBox->count(), 1);
    const vorn::TGame& game = f->Games[0];
    EXPECT_EQ(game.GetName(), AnsiString("Lotto"));
    EXPECT_EQ(game.GetVersion(), 0x01022501u);
    EXPECT_EQ(game.GetCaps(), 0x1b);
    // Saturday evening: a draw day, and no result of any draw yet.
    EXPECT_EQ(game.GetStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);

    // A status query keeps no files of empty draws in the games' data
    // folder the program named (which the timer's query reads below).
    const std::string data = vorntest::GamesDataFolder();
    ASSERT_FALSE(data.empty());
    EXPECT_FALSE(std::filesystem::exists(data + "Lotto.hist"));
    EXPECT_FALSE(std::filesystem::exists(data + "Extra.hist"));

    // The tile: the game's large icon, our picture, and both status marks.
    vorntest::ExpectTile(*f, 0, VORN_LOTTO_RESOURCES "/1001.png", true, true);

    // Every result from the ignore date on entered: the timer's query sees
    // it and the results-missing mark goes.
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Halvane Soft\\Vorn\\REZudiv", true));
        const double today = kSaturday;
        reg.WriteBinaryData("Lotto Ignore Date", &today, 8);
    }
    vorntest::WriteFileBytes(data + "Lotto.hist", lottotest::LottoHistory(kHeld, {{kHeld, {{1, 2, 3, 4, 5, 6}, 7}}}));
    vorntest::WriteFileBytes(data + "Extra.hist", lottotest::ExtraHistory(kExtraHeld, {{kExtraHeld, {1, 2, 3, 4, 5, 6}}}));
    f->MainTimerTimer();
    ExpectNothingOfThePlugInLeft("the timer's query");
    EXPECT_EQ(f->Games[0].GetStatus(), GameStatus::DrawDay);
    vorntest::ExpectTile(*f, 0, VORN_LOTTO_RESOURCES "/1001.png", false, true);

    // What the caps offer is enabled, Modify is not; About opens the box.
    f->GameListBox->setCurrentRow(0);
    Settle();
    EXPECT_FALSE(f->Action("GameModifyAction")->isEnabled());
    script.Then<QDialog>([](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), QString("About DA Dudez Ivezod"));
        EXPECT_TRUE(QFile::exists(":/lotto/1004"));
        box.findChild<QPushButton*>("OKButton")->click();
    });
    QAction* about = f->Action("GameAboutAction");
    ASSERT_TRUE(about->isEnabled());
    about->trigger();
    ExpectNothingOfThePlugInLeft("the about box");
}

}  // namespace
