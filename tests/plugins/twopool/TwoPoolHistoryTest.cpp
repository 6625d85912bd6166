// The draw history every two-pool game keeps, run over each game's
// definition: made by the first result when missing, read, extended and
// written back after its backup once a result is stored, refusals left on
// disk as they were with one message, a clock set back never dropping
// stored results, and results stored only for held draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "platform/Streams.h"
#include "plugins/drawgame/DrawHistory.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/LineCheck.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/LineCheckText.h"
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

// ---- the history's masks against a plain count ----

// The match as the rules say it: the draw's balls of each pool among the
// line's, each as often as the draw holds it.
TMatchResult PlainMatch(const TLine& line, const TDraw& draw) {
    const size_t seconds = static_cast<size_t>(line.Rules().SecondCount);
    TMatchResult match;
    for (uint8_t ball : draw.Main)
        if (std::count(line.Main.begin(), line.Main.end(), ball) > 0) ++match.Main;
    for (size_t i = 0; i < seconds; ++i)
        if (std::count(line.Second.begin(), line.Second.begin() + static_cast<long>(seconds), draw.Second[i]) > 0)
            ++match.Second;
    return match;
}

// The first tier of the table that the match wins, or -1.
int PlainTier(const TGameDef& game, const TMatchResult& match) {
    for (size_t i = 0; i < game.Tiers.size(); ++i)
        if (game.Tiers[i].Main == match.Main && game.Tiers[i].Second == match.Second) return static_cast<int>(i);
    return -1;
}

// count distinct numbers from 1 to highest, in random order.
std::vector<uint8_t> Distinct(std::mt19937& random, size_t count, uint8_t highest) {
    std::vector<uint8_t> numbers(highest);
    std::iota(numbers.begin(), numbers.end(), uint8_t{1});
    std::shuffle(numbers.begin(), numbers.end(), random);
    numbers.resize(count);
    return numbers;
}

// A valid line of the game's pools.
TLine RandomLine(const TPoolRules& pools, std::mt19937& random) {
    const std::vector<uint8_t> main = Distinct(random, kMainBalls, pools.MainHighest);
    const std::vector<uint8_t> second = Distinct(random, static_cast<size_t>(pools.SecondCount), pools.SecondHighest);
    TMainBalls mainBalls{};
    TSecondBalls secondBalls{};
    std::copy(main.begin(), main.end(), mainBalls.begin());
    std::copy(second.begin(), second.end(), secondBalls.begin());
    return TLine(pools, mainBalls, secondBalls);
}

// The line with odd bytes such as a damaged record holds: a ball repeated,
// 0, or a number beyond the pool, beyond 63.
TLine OddLine(TLine line, std::mt19937& random) {
    uint8_t& ball = random() % 3 ? line.Main[random() % kMainBalls] : line.Second[0];
    switch (random() % 4) {
        case 0: ball = line.Main[random() % kMainBalls]; break;
        case 1: ball = 0; break;
        case 2: ball = static_cast<uint8_t>(51 + random() % 13); break;
        default: ball = static_cast<uint8_t>(64 + random() % 192); break;
    }
    return line;
}

// A line near the draw: its numbers, some of them (or none) replaced by
// others of their pool, so that every prize tier is met.
TLine LineNear(const TDraw& draw, std::mt19937& random) {
    const TPoolRules& pools = draw.Rules();
    TMainBalls main = draw.Main;
    TSecondBalls second = draw.Second;
    for (int replaced = static_cast<int>(random() % 4); replaced > 0; --replaced) {
        uint8_t other = static_cast<uint8_t>(1 + random() % pools.MainHighest);
        while (std::count(main.begin(), main.end(), other) > 0) other = static_cast<uint8_t>(1 + random() % pools.MainHighest);
        main[random() % kMainBalls] = other;
    }
    if (random() % 2) second = RandomLine(pools, random).Second;
    return TLine(pools, main, second);
}

TEST_P(TwoPoolHistoryTest, MatchingThroughMasksAgreesWithAPlainCountOverRandomLinesAndDraws) {
    std::mt19937 random(33);
    const TPoolRules& pools = Game().Pools;
    std::vector<TDraw> draws;
    // A line as the dialogs make it, one near a valid result, or now and
    // then one of odd bytes.
    const auto anyLine = [&] {
        const unsigned kind = random() % 8;
        const TLine line = RandomLine(pools, random);
        if (kind == 0) return OddLine(line, random);
        if (kind < 4) return line;
        const TDraw& near = draws[random() % draws.size()];
        return near.IsValid() ? LineNear(near, random) : line;
    };
    // A history of random results, some draws without one.
    std::map<int32_t, twopooltest::TResult> results;
    for (int32_t n = 1; n <= held_; ++n) {
        draws.emplace_back(n, random() % 10 == 0 ? TLine(pools) : RandomLine(pools, random));
        if (draws.back().IsEmpty()) continue;
        twopooltest::TResult& result = results[n];
        result.assign(draws.back().Main.begin(), draws.back().Main.end());
        result.insert(result.end(), draws.back().Second.begin(), draws.back().Second.begin() + pools.SecondCount);
    }
    Put(FileName(), HistoryBytes(Game(), held_, results));
    TGame game(Game());
    const auto anyDraw = [&] {
        return random() % 4 == 0 ? TDraw(1, OddLine(RandomLine(pools, random), random)) : draws[random() % draws.size()];
    };

    // One line against one draw, and the tier it counts in.
    for (int i = 0; i < 20000; ++i) {
        const TLine line = anyLine();
        const TDraw draw = anyDraw();
        const TMatchResult match = line.Match(draw), plain = PlainMatch(line, draw);
        ASSERT_EQ(std::make_pair(match.Main, match.Second), std::make_pair(plain.Main, plain.Second))
            << line.ToText().ToUtf8() << " against " << draw.ToText().ToUtf8();
        TWinTypeCount wins(Game());
        wins.Add(match);
        std::array<uint32_t, kMostTiers> counts{};
        if (const int tier = PlainTier(Game(), plain); tier >= 0) ++counts[static_cast<size_t>(tier)];
        ASSERT_EQ(wins.Counts, counts);
    }

    // An entry's lines against a draw: the counts and the winning lines.
    for (int i = 0; i < 300; ++i) {
        std::vector<TLine> lines;
        for (int l = 0; l < 30; ++l) lines.push_back(anyLine());
        const TEntry entry(Game(), lines, 1, 1, 1, "Random", Currency());
        const TDraw draw = anyDraw();
        std::array<uint32_t, kMostTiers> counts{};
        TTierLines plainLines;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (const int tier = PlainTier(Game(), PlainMatch(lines[l], draw)); tier >= 0) {
                ++counts[static_cast<size_t>(tier)];
                plainLines[static_cast<size_t>(tier)].push_back(static_cast<uint32_t>(l));
            }
        }
        ASSERT_EQ(entry.WinsAgainstDraw(draw).Counts, counts);
        TTierLines classified;
        ASSERT_EQ(entry.ClassifyLines(draw, classified).Counts, counts);
        ASSERT_EQ(classified, plainLines);
        ASSERT_EQ(entry.HasWin(draw), (counts != std::array<uint32_t, kMostTiers>{}));
    }

    // The check of a line over a range of the history; again after results
    // were stored, and after the clock moved on a week.
    const auto compareChecks = [&](int lines) {
        for (int i = 0; i < lines; ++i) {
            const TLine line = anyLine();
            const auto [from, to] = vorntest::RandomDrawRange(random, game.DrawCount());
            const vorntest::TLineCheckText plain = vorntest::ExpectedLineCheck(from, to, [&](int32_t n) {
                const TDraw draw = game.GetDraw(n);
                return draw.IsValid() ? int{PlainTier(Game(), PlainMatch(line, draw)) >= 0} : -1;
            });
            TRichEdit edit;
            CheckSingleLine(game, &edit, line, from, to);
            ASSERT_TRUE(vorntest::ReadLineCheckText(edit.Text().ToUtf8()) == plain)
                << line.ToText().ToUtf8() << " over " << from << ".." << to;
        }
    };
    compareChecks(300);
    for (int32_t n = 1; n <= held_; ++n) {
        if (!game.GetDraw(n).IsValid() && random() % 2) {
            ASSERT_TRUE(game.SetDrawResult(n, RandomLine(pools, random)));
            draws[static_cast<size_t>(n - 1)] = game.GetDraw(n);
        }
    }
    compareChecks(300);
    At(Now().Val + 7);
    ASSERT_GT(game.DrawCount(), held_);
    compareChecks(300);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TwoPoolHistoryTest, ::testing::ValuesIn(twopooltest::AllGames()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
