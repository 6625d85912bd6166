// The Thunderball game in the real program: the main window built in a
// program folder of its own with the real Kestrel plug-in in its Games/
// folder. The game is listed with its name, its capabilities (no Modify)
// and its status, drawn as its tile with its icon and status marks; the
// main timer's status query follows the results on disk; the about box
// opens from the game's action. After every step nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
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

// Saturday 1 June 2024 at 21:00, after that day's draw.
constexpr double kSaturday = 45444.0;
constexpr double kNight = 21.0 / 24.0;

// The draws up to that Saturday, counted on the real calendar: 176 weekly
// Saturday draws, then every Wednesday and Saturday from 23 October 2002.
int32_t HeldDraws() {
    int32_t held = 176;
    for (QDate d(2002, 10, 23); d <= QDate(2024, 6, 1); d = d.addDays(1))
        if (d.dayOfWeek() == Qt::Wednesday || d.dayOfWeek() == Qt::Saturday) ++held;
    return held;
}

class KestrelRoadTest : public vorntest::TPluginRoadTest {
protected:
    KestrelRoadTest() : TPluginRoadTest("Kestrel.dll", ":/kestrel/1004", kSaturday + kNight) {}
};

TEST_F(KestrelRoadTest, TheGameIsListedWithItsTileAndItsStatus) {
    auto f = std::make_unique<TvornForm>();
    Settle();
    ExpectNothingOfThePlugInLeft("the scan");
    ASSERT_EQ(f->GameListBox->count(), 1);
    const vorn::TGame& game = f->Games[0];
    EXPECT_EQ(game.GetName(), AnsiString("Thunderball"));
    EXPECT_EQ(game.GetVersion(), 0x01012501u);
    EXPECT_EQ(game.GetCaps(), 0x1b);
    EXPECT_EQ(game.GetStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);

    const std::string data = DataFolder();
    ASSERT_FALSE(data.empty());
    const int32_t held = HeldDraws();
    // A status query keeps no file of empty draws.
    EXPECT_FALSE(std::filesystem::exists(data + "Kestrel.hist"));
    vorntest::ExpectTile(*f, 0, VORN_KESTREL_RESOURCES "/1001.png", true, true);

    // Every result from the ignore date on entered: the mark goes.
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Halvane Soft\\Vorn\\UKKestrel", true));
        const double today = kSaturday;
        reg.WriteBinaryData("Ignore Date", &today, 8);
    }
    vorntest::WriteFileBytes(data + "Kestrel.hist",
                             twopooltest::HistoryBytes(kestrel::KestrelGame(), held, {{held, {1, 2, 3, 4, 5, 5}}}));
    f->MainTimerTimer();
    ExpectNothingOfThePlugInLeft("the timer's query");
    EXPECT_EQ(f->Games[0].GetStatus(), GameStatus::DrawDay);
    vorntest::ExpectTile(*f, 0, VORN_KESTREL_RESOURCES "/1001.png", false, true);

    // The caps offer no Modify; About opens the box.
    f->GameListBox->setCurrentRow(0);
    Settle();
    EXPECT_FALSE(f->Action("GameModifyAction")->isEnabled());
    script.Then<QDialog>([](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), QString("About UK Thunderball Plugin"));
        EXPECT_TRUE(QFile::exists(":/kestrel/1004"));
        box.findChild<QPushButton*>("OKButton")->click();
    });
    QAction* about = f->Action("GameAboutAction");
    ASSERT_TRUE(about->isEnabled());
    about->trigger();
    ExpectNothingOfThePlugInLeft("the about box");
}

}  // namespace
