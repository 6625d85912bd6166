// The windows every built two-pool plug-in shows from its exports, called as
// the program calls them: each window the game names for itself is its own
// class (the game window, its about box, the create-entry dialog), the entry
// window opens the results dialog from "&Update Game...", and the results
// frame's draw number never goes below the game's first draw number.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <string>

#include "platform/UpDown.h"
#include "plugin-api/PluginApi.h"
#include "plugins/twopool/Entries.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/twopool/TwoPoolExportsTest.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/DialogScript.h"

namespace {

using vorntest::Child;

// What each game calls its windows, and the least draw number of its
// results frame.
struct TWindowsCase {
    // Used for the test names and by PrintTo.
    const char* Name;
    const twopool::TGameDef& (*Def)();
    // The plug-in library that the fixture loads.
    const char* Library;
    // Compared with the class name that the shown dialog's meta object reports.
    const char* GameWindow;
    const char* AboutBox;
    const char* CreateDialog;
    // The least value of the results frame's DrawNumberUpDown.
    int FirstDraw;
};

// Makes googletest print a case by its name instead of its raw bytes.
void PrintTo(const TWindowsCase& game, std::ostream* out) { *out << game.Name; }

const TWindowsCase kGames[] = {
    {"Euro", &euro::EuroGame, "Euro.dll", "euro::TEuroDisplayForm", "euro::TEuroAboutBox",
     "euro::TCreateEuroGambleForm", 1},
    {"Kestrel", &kestrel::KestrelGame, "Kestrel.dll", "kestrel::TThunderballDisplayForm", "kestrel::TKestrelAboutBox",
     "kestrel::TCreateTBGambleForm", 0},
};

// The count of draws in the history that each test writes; the up-down's maximum must equal it.
constexpr int32_t kHeldDraws = 300;

// Noon of the day after the game's 300th draw.
double AfterDraw300(const twopool::TGameDef& game) {
    // The floor gives midnight of draw 300's day, and adding 1.5 gives noon of the next day. For
    // example, a date of 45000.8 gives 45001.5.
    return std::floor(game.Calendar.DrawDateOf(kHeldDraws, game.Settings.DefaultDrawTime).Val) + 1.5;
}

QString ClassOf(const QDialog& dialog) { return QString::fromLatin1(dialog.metaObject()->className()); }

class WindowsExportTest : public twopooltest::TExportsTest, public ::testing::WithParamInterface<TWindowsCase> {
protected:
    // GetParam is already usable in the constructor, so the base can load the game's library and
    // fix the clock.
    WindowsExportTest() : TExportsTest(GetParam().Library, GetParam().Def(), AfterDraw300(GetParam().Def())) {}
    void SetUp() override {
        TExportsTest::SetUp();
        // Runs after the base set-up, so the history of 300 draws is in the folder before any
        // export is called.
        vorntest::WriteFileBytes(File(Game().History.Format.FileName), twopooltest::HistoryBytes(Game(), kHeldDraws));
    }
    // Checks that every step ran and that no dialog was unexpected, of the wrong class or left
    // open.
    void ExpectScriptRan() {
        EXPECT_EQ(script_.Remaining(), 0);
        EXPECT_TRUE(script_.Problems().isEmpty()) << script_.Problems().join('\n').toStdString();
    }
    static const twopool::TGameDef& Game() { return GetParam().Def(); }

    vorntest::TDialogScript script_;
};

TEST_P(WindowsExportTest, TheGameWindowAndItsAboutBoxAreTheGamesOwnClasses) {
    // The about box that the About click shows is answered by the second step before OK closes the
    // game window.
    script_.Then<QDialog>([](QDialog& window) {
        EXPECT_EQ(ClassOf(window), GetParam().GameWindow);
        Child<QPushButton>(window, "AboutButton")->click();
        Child<QPushButton>(window, "OKButton")->click();
    });
    script_.Then<QDialog>([](QDialog& about) {
        EXPECT_EQ(ClassOf(about), GetParam().AboutBox);
        Child<QPushButton>(about, "OKButton")->click();
    });
    BYTE status = twopooltest::kUntouched;
    // Closing the game window with OK still makes DisplayGame return false.
    EXPECT_FALSE(Call<DisplayGameFn>("DisplayGame", &status));
    ExpectScriptRan();

    script_.Then<QDialog>([](QDialog& about) {
        EXPECT_EQ(ClassOf(about), GetParam().AboutBox);
        EXPECT_EQ(about.windowTitle(), QString::fromLatin1(Game().Identity.AboutCaption));
        Child<QPushButton>(about, "OKButton")->click();
    });
    // Called directly, AboutGame shows the about box with the game's caption.
    Call<AboutGameFn>("AboutGame");
    ExpectScriptRan();
}

TEST_P(WindowsExportTest, CreateGambleOpensTheGamesOwnCreateDialog) {
    script_.Then<QDialog>([](QDialog& create) {
        EXPECT_EQ(ClassOf(create), GetParam().CreateDialog);
        Child<QPushButton>(create, "CancelButton")->click();
    });
    Currency budget = Currency::FromUnits(100);
    vorntest::TGambleRecord record;
    BYTE status = twopooltest::kUntouched, caps = twopooltest::kUntouched;
    AnsiString name;
    EXPECT_FALSE(Call<CreateGambleFn>("CreateGamble", &budget, '\xA3', record.Get(), &status, &caps, &name,
                                      &vorntest::CheckName));
    ExpectScriptRan();
    EXPECT_EQ(record.Get()->Size, 0);
}

TEST_P(WindowsExportTest, TheEntryWindowOpensTheResultsDialogFromUpdateGame) {
    const twopool::TLine line(Game().Pools, {1, 2, 3, 4, 5}, {1, 2});
    const twopool::TEntry entry(Game(), {line}, 1, 1, 1, "Club", Currency::FromUnits(2));
    // The record holds the serialised entry, as the program passes it to DisplayGamble.
    vorntest::TGambleRecord record(vorntest::BytesOf(entry));
    script_.Then<QDialog>([](QDialog& window) {
        EXPECT_EQ(ClassOf(window), "vorn::plugin::TEntryDisplayForm");
        // Only the single-game button exists, not the plural one.
        EXPECT_EQ(window.findChild<QPushButton*>("UpdateGamesButton"), nullptr);
        QPushButton* update = Child<QPushButton>(window, "UpdateGameButton");
        EXPECT_EQ(update->text(), "&Update Game...");
        update->click();
        Child<QPushButton>(window, "OKButton")->click();
    });
    script_.Then<QDialog>([](QDialog& results) {
        EXPECT_EQ(ClassOf(results), "twopool::TGameUpdateForm");
        Child<QPushButton>(results, "Button1")->click();
    });
    // The out flags start at nonzero values, so a 0 afterwards shows that the call wrote it.
    BYTE gambleStatus = 0, gameStatus = 0, gamesUpdated = 1, statusChanged = 1, dataChanged = 1;
    Call<DisplayGambleFn>("DisplayGamble", record.Get(), &gambleStatus, &gameStatus, &gamesUpdated, &statusChanged,
                          &dataChanged);
    ExpectScriptRan();
    EXPECT_EQ(gamesUpdated, 0);
}

TEST_P(WindowsExportTest, TheDrawNumberNeverGoesBelowTheGamesFirstDraw) {
    script_.Then<QDialog>([](QDialog& results) {
        const int first = GetParam().FirstDraw;
        TUpDown* upDown = results.findChild<TUpDown*>("DrawNumberUpDown");
        ASSERT_NE(upDown, nullptr);
        EXPECT_EQ(upDown->Min(), first);
        EXPECT_EQ(upDown->Max(), kHeldDraws);
        QLineEdit* number = Child<QLineEdit>(results, "DrawNumberEdit");
        // From 2, two Down clicks reach 0 when the first draw is 0. When it is 1, the second click
        // stays at 1.
        number->setText("2");
        upDown->DownButton()->click();
        upDown->DownButton()->click();
        EXPECT_EQ(number->text(), QString::number(first));
        Child<QPushButton>(results, "Button1")->click();
    });
    BYTE status = twopooltest::kUntouched;
    // Leaving with Button1 makes UpdateGame return false.
    EXPECT_FALSE(Call<UpdateGameFn>("UpdateGame", &status));
    ExpectScriptRan();
}

INSTANTIATE_TEST_SUITE_P(EveryGame, WindowsExportTest, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
