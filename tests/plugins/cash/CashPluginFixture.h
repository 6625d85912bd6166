// The fixture of the tests that load the built Cash plug-in: the host side
// every plug-in test shares (a temporary games folder holding a copy of it,
// the host information record, a fixed clock, the check after every test
// that nothing of the plug-in stayed behind) and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <set>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace cashtest {

constexpr double kNow = vorntest::kFixedNow;  // Saturday 1 June 2024, noon
constexpr double kHour = 1.0 / 24.0;

class CashPluginTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override;

    // One call of an export on a fresh load, freed again at once.
    template <typename Fn, typename... Args>
    auto Call(const char* name, Args&&... args) {
        return vorntest::CallExport<Fn>(cash_, name, std::forward<Args>(args)...);
    }

    // A wager on the Boat race at now + eventOffset, staking 5.00.
    static cashG::TWager Wager(uint8_t status, double eventOffset, const char* description = "Boat race");
    static std::vector<uint8_t> Bytes(const cashG::TWager& wager);
    static cashG::TWager WagerOf(const vorntest::TGambleRecord& record);

    AnsiString cash_;
    ScriptedMessages messages_;
};

// The name-check callback the tests hand to CreateGamble.
using vorntest::AskedNames;
using vorntest::CheckName;
using vorntest::TakenNames;

}  // namespace cashtest
