// The draw history every two-pool game keeps, run over each game's
// definition: made by the first result when missing, read, extended and
// written back after its backup once a result is stored, refusals left on
// disk as they were with one message, a clock set back never dropping
// stored results, and results stored only for held draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugins/drawgame/DrawHistory.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace twopool;
using twopooltest::HistoryBytes;
using twopooltest::TGameCase;
using vorntest::ReadFileBytes;
using vorntest::WriteFileBytes;

class TwoPoolHistoryTest : public vorntest::PluginHostTest, public ::testing::WithParamInterface<TGameCase> {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        // Settings of an earlier test in the same process do not count.
        TRegistry().DeleteKey(Game().Settings.Store.Key());
        ForgetCachedDrawTime();
        // A day after the 500th draw: draws 1 to 500 are held.
        At(Game().Calendar.DrawDateOf(500, Game().Settings.DefaultDrawTime).Val + 1);
        held_ = Game().History.CurrentDrawCount();
    }
    void TearDown() override {
        ForgetCachedDrawTime();
        PluginHostTest::TearDown();
    }

    const TGameDef& Game() const { return GetParam().Def(); }
    const char* FileName() const { return Game().History.Format.FileName; }
    const char* BackupName() const { return Game().History.Format.BackupName; }
    static void At(double moment) { vclock::SetFixedNow(TDateTime(moment)); }
    std::string File(const char* name) const { return games_.Folder().ToUtf8() + name; }
    std::vector<uint8_t> Bytes(const char* name) const { return ReadFileBytes(File(name)); }
    void Put(const char* name, const std::vector<uint8_t>& bytes) const { WriteFileBytes(File(name), bytes); }
    // A valid result of the game: 1..5 and the second pool from 1.
    twopooltest::TResult Result() const {
        twopooltest::TResult r = {1, 2, 3, 4, 5};
        for (int i = 1; i <= Game().Pools.SecondCount; ++i) r.push_back(static_cast<uint8_t>(i));
        return r;
    }
    // A history whose count says far more records than it holds.
    std::vector<uint8_t> HugeCount() const {
        std::vector<uint8_t> bytes = HistoryBytes(Game(), 0);
        for (size_t i = bytes.size() - 4; i < bytes.size(); ++i) bytes[i] = 0xFF;
        bytes.back() = 0x7F;
        bytes.resize(bytes.size() + 20, 0);
        return bytes;
    }
    TLine ResultLine() const { return TLine(Game().Pools, {1, 2, 3, 4, 5}, {1, 2}); }

    int32_t held_ = 0;
    ScriptedMessages messages_;
};

TEST_P(TwoPoolHistoryTest, TheClockHoldsTheDrawsOfItsDay) { EXPECT_EQ(held_, 500); }

TEST_P(TwoPoolHistoryTest, AMissingHistoryHoldsEveryDrawEmptyAndIsCreatedByTheFirstResult) {
    {
        TGame game(Game());
        EXPECT_EQ(game.DrawCount(), held_);
        EXPECT_FALSE(game.GetDraw(held_).IsValid());
    }
    EXPECT_FALSE(fs::exists(File(FileName())));
    {
        TGame game(Game());
        EXPECT_TRUE(game.SetDrawResult(held_, ResultLine()));
    }
    EXPECT_EQ(Bytes(FileName()), HistoryBytes(Game(), held_, {{held_, Result()}}));
    EXPECT_FALSE(fs::exists(File(BackupName())));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_P(TwoPoolHistoryTest, AHistoryIsReadExtendedAndWrittenBackAfterItsBackup) {
    const std::vector<uint8_t> before = HistoryBytes(Game(), 490, {{1, Result()}, {490, Result()}});
    Put(FileName(), before);
    {
        TGame game(Game());
        EXPECT_EQ(game.GetDraw(490), TDraw(490, ResultLine()));
        EXPECT_EQ(game.GetDraw(491), TDraw(Game().Pools, 491));
        EXPECT_TRUE(game.SetDrawResult(495, ResultLine()));
    }
    EXPECT_EQ(Bytes(BackupName()), before);
    EXPECT_EQ(Bytes(FileName()), HistoryBytes(Game(), held_, {{1, Result()}, {490, Result()}, {495, Result()}}));
    EXPECT_EQ(std::distance(fs::directory_iterator(games_.Folder().ToUtf8()), {}), 2);
}

TEST_P(TwoPoolHistoryTest, AFileOfAnotherKindOrDamagedIsToldOnceAndNeverReplaced) {
    const std::vector<uint8_t> good = HistoryBytes(Game(), 400, {{3, Result()}});
    const size_t head = 4 + 33 + 4 + 4;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool foreign;
    } cases[] = {
        {"another game's file", HistoryBytes(Game(), 10, {}, "E0518B4027C511D7A184DA1FA0FA322C"), true},
        {"an empty file", {}, false},
        {"cut inside the third record", std::vector<uint8_t>(good.begin(), good.begin() + head + 5 + 5 + 4), false},
        {"a count beyond the bytes", HugeCount(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t>& bytes = c.bytes;
        Put(FileName(), bytes);
        messages_.shown.clear();
        messages_.beeps = 0;
        {
            TGame game(Game());
            EXPECT_FALSE(game.CanSave());
            EXPECT_EQ(game.DrawCount(), held_);
            EXPECT_FALSE(game.SetDrawResult(5, ResultLine()));
        }
        ASSERT_EQ(messages_.shown.size(), 1u);
        if (c.foreign) {
            EXPECT_EQ(messages_.shown[0].text.ToUtf8().rfind(Game().History.Texts.WrongType, 0), 0u);
        }
        EXPECT_EQ(messages_.beeps, 1);
        EXPECT_EQ(Bytes(FileName()), bytes);
        EXPECT_FALSE(fs::exists(File(BackupName())));
    }
}

TEST_P(TwoPoolHistoryTest, EveryCutOfAValidHistoryIsRefused) {
    const std::vector<uint8_t> good = HistoryBytes(Game(), 30, {{2, Result()}, {29, Result()}});
    for (size_t cut = 0; cut < good.size(); ++cut) {
        Put(FileName(), std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)));
        TGame game(Game());
        EXPECT_FALSE(game.CanSave()) << "cut at " << cut;
    }
}

TEST_P(TwoPoolHistoryTest, AFileHeldElsewhereMakesTheGameUnavailableAndStaysAsItIs) {
    const std::vector<uint8_t> before = HistoryBytes(Game(), 100);
    Put(FileName(), before);
    {
        TFileStream held(AnsiString::FromUtf8(File(FileName())), fmOpenRead | fmShareExclusive);
        EXPECT_THROW(TGame game(Game()), vorn::plugin::EHistoryUnavailable);
    }
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, AnsiString(Game().History.Texts.CannotOpen));
    EXPECT_EQ(Bytes(FileName()), before);
}

TEST_P(TwoPoolHistoryTest, AClockSetBackKeepsAndWritesBackEveryStoredResult) {
    const std::vector<uint8_t> before = HistoryBytes(Game(), held_, {{480, Result()}, {held_, Result()}});
    Put(FileName(), before);
    At(Game().Calendar.DrawDateOf(450, Game().Settings.DefaultDrawTime).Val + 1);
    {
        TGame game(Game());
        EXPECT_EQ(game.DrawCount(), 450);
        EXPECT_THROW(game.GetDraw(480), Exception);
        EXPECT_TRUE(game.SetDrawResult(450, ResultLine()));
    }
    EXPECT_EQ(Bytes(FileName()), HistoryBytes(Game(), held_, {{450, Result()}, {480, Result()}, {held_, Result()}}));

    // Before the calendar's first day nothing is held, and nothing is lost.
    At(30000.5);
    const std::vector<uint8_t> kept = Bytes(FileName());
    {
        TGame game(Game());
        EXPECT_EQ(game.DrawCount(), 0);
    }
    EXPECT_EQ(Bytes(FileName()), kept);
}

TEST_P(TwoPoolHistoryTest, AResultIsStoredOnlyForAHeldDrawAndReplacedOnlyWhenConfirmed) {
    TGame game(Game());
    EXPECT_FALSE(game.SetDrawResult(0, ResultLine()));
    EXPECT_FALSE(game.SetDrawResult(-3, ResultLine()));
    EXPECT_FALSE(game.SetDrawResult(held_ + 1, ResultLine()));
    EXPECT_FALSE(game.SetDrawResult(4, TLine(Game().Pools)));
    EXPECT_TRUE(game.SetDrawResult(4, ResultLine()));
    EXPECT_TRUE(game.SetDrawResult(4, ResultLine()));
    EXPECT_TRUE(messages_.shown.empty());

    const TLine other(Game().Pools, {6, 2, 3, 4, 5}, {1, 2});
    messages_.Answer(mrNo);
    EXPECT_FALSE(game.SetDrawResult(4, other));
    EXPECT_EQ(game.GetDraw(4), TDraw(4, ResultLine()));
    messages_.Answer(mrYes);
    EXPECT_TRUE(game.SetDrawResult(4, other));
    EXPECT_EQ(game.GetDraw(4), TDraw(4, other));
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[0].text, AnsiString("The draw you have selected already has a set of valid numbers. "
                                                  "\r\n Do you want to set these new numbers?"));
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TwoPoolHistoryTest, ::testing::ValuesIn(twopooltest::AllGames()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
