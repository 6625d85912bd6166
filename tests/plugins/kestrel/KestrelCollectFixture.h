// What the tests of the Thunderball collection, report and slip share
// without the plug-in: the game, its lines, a bought entry of given days,
// and a fixture with the plug-in host, the game's settings key removed, the
// draw time read afresh and the message boxes scripted. Header only.
#pragma once

#include <vector>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/twopool/Collect.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/PluginHostFixture.h"

namespace kestreltest {

inline const twopool::TGameDef& Kestrel() { return kestrel::KestrelGame(); }

inline twopool::TLine Line(twopool::TMainBalls main, uint8_t thunderball) {
    return twopool::TLine(Kestrel().Pools, main, {thunderball, 0});
}

inline TDateTime MomentOf(int32_t n) { return twopool::DrawMomentOf(Kestrel(), n); }

// Bought, playing the days given, from firstDraw (298 is a Saturday, 299
// the Wednesday after it, 300 the Saturday after that).
inline twopool::TEntry Bought(std::vector<twopool::TLine> lines, int32_t firstDraw, uint8_t weeks, bool wednesday,
                              bool saturday) {
    twopool::TEntry entry(Kestrel(), std::move(lines), weeks, wednesday ? 1 : 0, saturday ? 1 : 0, "Club",
                          Currency());
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
    return entry;
}

class TKestrelTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        TRegistry().DeleteKey(Kestrel().Settings.Store.Key());
        twopool::ForgetCachedDrawTime();
    }
    void TearDown() override {
        twopool::ForgetCachedDrawTime();
        PluginHostTest::TearDown();
    }
    ScriptedMessages messages_;
};

}  // namespace kestreltest
