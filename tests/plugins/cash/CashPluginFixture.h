// The fixture of the tests that load the built Cash plug-in: a temporary
// games folder holding a copy of it, the host information record on the
// application object, a fixed clock, scripted message boxes, and a check
// after every test that nothing of the plug-in stayed behind.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <set>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace cashtest {

constexpr double kNow = 45444.5;  // Saturday 1 June 2024, noon
constexpr double kHour = 1.0 / 24.0;

class CashPluginTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One call of an export on a fresh load, freed again at once.
    template <typename Fn, typename... Args>
    auto Call(const char* name, Args&&... args) {
        return vorntest::CallExport<Fn>(cash_, name, std::forward<Args>(args)...);
    }

    // A wager on the Boat race at now + eventOffset, staking 5.00.
    static cashG::TWager Wager(uint8_t status, double eventOffset, const char* description = "Boat race");
    static std::vector<uint8_t> Bytes(const cashG::TWager& wager);
    static cashG::TWager WagerOf(const vorntest::TGambleRecord& record);

    vorntest::TGamesFolder games_;
    AnsiString cash_;
    ScriptedMessages messages_;

private:
    HOSTINFO host_;
    AnsiString gamesFolder_;
    AnsiString registryKey_ = "Software\\Halvane Soft\\Vorn";
    int topLevelWidgets_ = 0;
};

// The name-check callback the tests hand to CreateGamble: names in
// TakenNames are in use; every name asked for is kept in AskedNames.
bool CheckName(AnsiString* name);
extern std::set<std::string> TakenNames;
extern std::vector<std::string> AskedNames;

}  // namespace cashtest
