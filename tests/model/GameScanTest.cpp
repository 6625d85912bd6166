// The scan of the games folder with a plug-in whose capability or status
// query fails: the other plug-ins are still found.
#include <gtest/gtest.h>

#include "model/Game.h"
#include "model/PluginBinding.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "tests/support/ModelTestSupport.h"

namespace {

class GameScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"A.dll", "B.dll", "C.dll"}) folder.Install("Test", name);
        folder.Configure("gameCaps", "0x1F");
        folder.Configure("gameStatus", "0x02");
    }
    void TearDown() override { EXPECT_EQ(vorn::PluginCallDepth(), 0); }

    vorntest::TProgramFolder folder;
    ScriptedMessages messages;
};

TEST_F(GameScanTest, AFailingQueryOfOnePlugInLeavesTheOthersInTheScan) {
    struct Case {
        const char* key;
        uint8_t caps, status;  // what B keeps
        const char* message;
    };
    const Case cases[] = {
        // The status is not asked once the capability query failed.
        {"throw.GetGameCaps@B.dll", 0, 0, "Game construct caps: caps broke"},
        {"throw.GetGameStatus@B.dll", 0x1F, 0, "Game construct status: caps broke"},
        {"throwlocal.GetGameCaps@B.dll", 0, 0, "Game construct caps: caps broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        folder.Configure(c.key, "caps broke");
        messages.shown.clear();
        std::vector<vorn::TGame> games;
        ASSERT_NO_THROW(games = vorn::ScanGamePlugins());
        ASSERT_EQ(games.size(), 3u);
        EXPECT_EQ(ExtractFileName(games[0].GetFileName()), AnsiString("A.dll"));
        EXPECT_EQ(ExtractFileName(games[1].GetFileName()), AnsiString("B.dll"));
        EXPECT_EQ(ExtractFileName(games[2].GetFileName()), AnsiString("C.dll"));
        for (size_t i : {0u, 2u}) {
            EXPECT_EQ(games[i].GetCaps(), 0x1F);
            EXPECT_EQ(games[i].GetStatus(), 0x02);
        }
        EXPECT_EQ(games[1].GetCaps(), c.caps);
        EXPECT_EQ(games[1].GetStatus(), c.status);
        // Its name and icons came before the failure.
        EXPECT_EQ(games[1].GetName(), AnsiString("Test Game"));
        EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString(c.message)});
        EXPECT_FALSE(IsLibraryLoaded(vorn::PluginPath("B.dll")));
        folder.Unconfigure(c.key);
    }
    // Only the copy named by the key was affected: without it all answer.
    const std::vector<vorn::TGame> games = vorn::ScanGamePlugins();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[1].GetCaps(), 0x1F);
}

}  // namespace
