// The set-up of the tests that drive a two-pool game's windows inside the
// test program, run over each game: the host record with a games folder of
// the test's own, a fixed clock (the day after draw 500, noon), no settings
// left from earlier tests, scripted message boxes, and the load's game
// released (its history written back) at the end of each test.
#pragma once

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugins/twopool/GameHolder.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace twopooltest {

constexpr int32_t kHeld = 500;

class TwoPoolViewTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        TRegistry().DeleteKey(Game().Settings.Store.Key());
        twopool::ForgetCachedDrawTime();
        gamesFolder_ = data_.Folder();
        At(DrawDay(kHeld) + 1.5);
    }
    void TearDown() override {
        ReleaseGame();
        twopool::ForgetCachedDrawTime();
        PluginHostTest::TearDown();
    }

    static const twopool::TGameDef& Game() { return twopool::ThisGame(); }
    // The day (midnight) of draw n.
    static double DrawDay(int32_t n) {
        return std::floor(Game().Calendar.DrawDateOf(n, Game().Settings.DefaultDrawTime).Val);
    }
    static void At(double moment) { vclock::SetFixedNow(TDateTime(moment)); }
    // Ends the game's life as an unload does: its history written back.
    static void ReleaseGame() { twopool::GameHolder().Release(); }
    const char* HistoryName() const { return Game().History.Format.FileName; }
    std::vector<uint8_t> History() const { return vorntest::ReadFileBytes(data_.File(HistoryName())); }
    void WriteHistory(const std::map<int32_t, TResult>& results, int32_t count = kHeld) const {
        vorntest::WriteFileBytes(data_.File(HistoryName()), HistoryBytes(Game(), count, results));
    }
    // A result of the game: the main balls given, the second pool 1, 2.
    static TResult Result(std::initializer_list<uint8_t> main) {
        TResult r(main);
        for (int i = 1; i <= Game().Pools.SecondCount; ++i) r.push_back(static_cast<uint8_t>(i));
        return r;
    }

    // The game's settings hold none of the values.
    static void ExpectNoSettings() {
        TRegistry settings;
        if (!settings.OpenKeyReadOnly(Game().Settings.Store.Key())) return;
        for (const vorn::plugin::TSettingValue& value :
             {Game().Settings.IgnoreDate, Game().Settings.TicketPrice, Game().Settings.DrawTime})
            if (value.Name) {
                EXPECT_FALSE(settings.ValueExists(value.Name)) << value.Name;
            }
    }

    vorntest::TempDir data_;
    ScriptedMessages messages_;
};

template <typename T = QLineEdit>
T* Find(QWidget& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    if (!child) throw std::runtime_error("no control " + name.toStdString());
    return child;
}

}  // namespace twopooltest
