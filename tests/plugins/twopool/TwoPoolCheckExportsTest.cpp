// CheckSingleTickets of every built two-pool plug-in, called as the program
// calls it: the check dialog opens and closes leaving the history file as it
// was; on a host of product version 1.0 the Euro Millions plug-in first
// tells the user that the host is too old, the Thunderball one says nothing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <cmath>
#include <map>
#include <string>

#include "platform/Application.h"
#include "plugin-api/PluginApi.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/twopool/TwoPoolExportsTest.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

using twopooltest::TGameCase;

constexpr int32_t kHeldDraws = 500;

const char* LibraryOf(const std::string& game) {
    static const std::map<std::string, const char*> libraries = {{"Euro", "Euro.dll"}, {"Kestrel", "Kestrel.dll"}};
    return libraries.at(game);
}

// Noon of the day after the game's 500th draw.
double AfterDraw500(const twopool::TGameDef& game) {
    return std::floor(game.Calendar.DrawDateOf(kHeldDraws, game.Settings.DefaultDrawTime).Val) + 1.5;
}

class CheckExportTest : public twopooltest::TExportsTest, public ::testing::WithParamInterface<TGameCase> {
protected:
    CheckExportTest()
        : TExportsTest(LibraryOf(GetParam().Name), GetParam().Def(), AfterDraw500(GetParam().Def())) {}
    void SetUp() override {
        TExportsTest::SetUp();
        history_ = File(GetParam().Def().History.Format.FileName);
        vorntest::WriteFileBytes(history_, twopooltest::HistoryBytes(GetParam().Def(), kHeldDraws));
    }
    void TearDown() override {
        Application()->SetExeName(AnsiString());
        TExportsTest::TearDown();
    }

    // Calls the export; answers how many messages stood before the dialog
    // opened, or -1 when it did not open.
    int CheckSingleTickets() {
        int before = -1;
        vorntest::TModalDriver driver([&](QDialog& dialog) {
            before = static_cast<int>(messages_.shown.size());
            EXPECT_EQ(dialog.windowTitle(), "Check Single Line");
            vorntest::Child<QPushButton>(dialog, "OKButton")->click();
        });
        Call<CheckSingleTicketsFn>("CheckSingleTickets");
        EXPECT_FALSE(driver.ForcedClose());
        return before;
    }

    std::string history_;
};

TEST_P(CheckExportTest, OpensTheCheckAtOnceAndLeavesTheHistoryAsItWas) {
    const std::vector<uint8_t> before = vorntest::ReadFileBytes(history_);
    EXPECT_EQ(CheckSingleTickets(), 0);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(vorntest::ReadFileBytes(history_), before);
}

TEST_P(CheckExportTest, TheOldHostIsWarnedOnlyWhereTheGameSaysSoAndTheCheckStillOpens) {
    Application()->SetExeName(AnsiString::FromUtf8(VORN_OLD_HOST));
    const bool warns = GetParam().Def().View.LineCheck.WarnsOldHost;
    EXPECT_EQ(warns, std::string(GetParam().Name) == "Euro");
    EXPECT_EQ(CheckSingleTickets(), warns ? 1 : 0);
    ASSERT_EQ(messages_.shown.size(), warns ? 1u : 0u);
    if (!warns) return;
    EXPECT_EQ(messages_.beeps, 0);
    EXPECT_EQ(messages_.Texts()[0].ToUtf8().rfind("This Plugin requires Vorn v1.1 or later.\r\nUpdates are available at ", 0), 0u)
        << messages_.Texts()[0].ToUtf8();
}

INSTANTIATE_TEST_SUITE_P(EveryGame, CheckExportTest, ::testing::ValuesIn(twopooltest::AllGames()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
