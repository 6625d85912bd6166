// A 100-line entry checked against the whole draw history of each draw
// game: the game made (its history file read) and the entry's wins counted
// in every held draw, timed alternately with the bare load and free of the
// game's built plug-in in the same run ("ratio": the check over the load).
//
// The clock stands at noon on Tuesday 19 November 2024: thirty years of
// Lotto draws, twenty of weekly Euro Millions draws, twenty-five of
// Thunderball draws. Every draw has a result drawn by a seeded generator,
// so the lines win now and then; "wins" counts the winning line matches,
// the same in every build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "bench/PluginCallBench.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Game.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

constexpr double kThirtyYearsOn = 45615.5;  // Tuesday 19 November 2024, noon
constexpr int kEntryLines = 100;

// count distinct numbers from 1 to highest, ascending.
std::vector<uint8_t> Distinct(std::mt19937& random, int count, int highest) {
    std::vector<uint8_t> numbers(static_cast<size_t>(highest));
    std::iota(numbers.begin(), numbers.end(), uint8_t{1});
    std::shuffle(numbers.begin(), numbers.end(), random);
    numbers.resize(static_cast<size_t>(count));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// count results of a two-pool game: five main balls, then the second pool.
std::map<int32_t, twopooltest::TResult> TwoPoolResults(const twopool::TGameDef& game, int32_t count,
                                                       std::mt19937& random) {
    std::map<int32_t, twopooltest::TResult> results;
    for (int32_t n = 1; n <= count; ++n) {
        twopooltest::TResult result = Distinct(random, twopool::kMainBalls, game.Pools.MainHighest);
        const std::vector<uint8_t> second = Distinct(random, game.Pools.SecondCount, game.Pools.SecondHighest);
        result.insert(result.end(), second.begin(), second.end());
        results[n] = result;
    }
    return results;
}

int32_t HeldDraws(const twopool::TGameDef& game) {
    return game.Calendar.DrawCountAt(Now(), game.Calendar.DrawTime());
}

// The program's side: the three built draw-game plug-ins and their full
// histories in one games folder.
struct TCheckHost : pluginbench::TPluginHost {
    TCheckHost() : TPluginHost(VORN_RUNTIME, "Lotto.dll", kThirtyYearsOn) {
        euroLibrary = AddLibrary(VORN_RUNTIME, "Euro.dll");
        kestrelLibrary = AddLibrary(VORN_RUNTIME, "Kestrel.dll");
        std::mt19937 random(20241119);
        std::map<int32_t, lottotest::TLottoResult> lotto;
        for (int32_t n = 1; n <= lotto::CurrentDrawCount(); ++n) {
            const std::vector<uint8_t> seven = Distinct(random, 7, lotto::kHighestBall);
            lottotest::TLottoResult result{};
            std::copy_n(seven.begin(), 6, result.Balls.begin());
            result.Bonus = seven[6];
            // The bonus is any of the seven, the six balls the others.
            std::swap(result.Bonus, result.Balls[static_cast<size_t>(n % 6)]);
            std::sort(result.Balls.begin(), result.Balls.end());
            lotto[n] = result;
        }
        Write("Lotto.hist", lottotest::LottoHistory(lotto::CurrentDrawCount(), lotto));
        for (const twopool::TGameDef* game : {&euro::EuroGame(), &kestrel::KestrelGame()}) {
            const int32_t held = HeldDraws(*game);
            Write(game->History.Format.FileName, twopooltest::HistoryBytes(*game, held, TwoPoolResults(*game, held, random)));
        }
    }

    AnsiString euroLibrary;
    AnsiString kestrelLibrary;
};

TCheckHost& Host() {
    static TCheckHost host;
    return host;
}

// Times check() (answering the wins it counted) against a bare load and
// free of the library.
template <typename Check>
void CheckAgainstBareLoad(benchmark::State& state, const AnsiString& library, Check&& check) {
    pluginbench::TAgainstBaseline timer;
    uint64_t wins = 0;
    for (auto _ : state) {
        timer.TimeWork(state, [&] { wins = check(); });
        timer.TimeBaseline([&] {
            TLibraryHandle handle(library);
            if (!handle) state.SkipWithError("the library does not load");
        });
    }
    timer.Report(state);
    state.counters["wins"] = static_cast<double>(wins);
}

std::vector<lotto::TLine> LottoLines(std::mt19937& random) {
    std::vector<lotto::TLine> lines;
    for (int i = 0; i < kEntryLines; ++i) {
        const std::vector<uint8_t> six = Distinct(random, lotto::kBallsPerLine, lotto::kHighestBall);
        lotto::TBalls balls;
        std::copy(six.begin(), six.end(), balls.begin());
        lines.emplace_back(balls);
    }
    return lines;
}

void LottoEntryAgainstHistory(benchmark::State& state) {
    std::mt19937 random(100);
    const lotto::TEntry entry(LottoLines(random), {}, 1, true, true, "Hundred");
    int32_t draws = 0;
    CheckAgainstBareLoad(state, Host().library, [&] {
        lotto::TLottoGame game;
        draws = game.DrawCount();
        uint64_t wins = 0;
        for (int32_t n = 1; n <= draws; ++n) {
            const lotto::TLottoWinTypeCount count = entry.WinsAgainstDraw(game.GetDraw(n));
            wins += count.Three + count.Four + count.Five + count.FiveAndBonus + count.Six;
        }
        return wins;
    });
    state.counters["draws"] = draws;
}
BENCHMARK(LottoEntryAgainstHistory)->Unit(benchmark::kMillisecond)->UseManualTime();

twopool::TEntry TwoPoolEntry(const twopool::TGameDef& game, std::mt19937& random) {
    std::vector<twopool::TLine> lines;
    for (int i = 0; i < kEntryLines; ++i) {
        const std::vector<uint8_t> main = Distinct(random, twopool::kMainBalls, game.Pools.MainHighest);
        const std::vector<uint8_t> second = Distinct(random, game.Pools.SecondCount, game.Pools.SecondHighest);
        twopool::TMainBalls mainBalls{};
        twopool::TSecondBalls secondBalls{};
        std::copy(main.begin(), main.end(), mainBalls.begin());
        std::copy(second.begin(), second.end(), secondBalls.begin());
        lines.emplace_back(game.Pools, mainBalls, secondBalls);
    }
    return twopool::TEntry(game, std::move(lines), 1, 1, 1, "Hundred", Currency());
}

void TwoPoolEntryAgainstHistory(benchmark::State& state, const twopool::TGameDef& game, const AnsiString& library) {
    std::mt19937 random(100);
    const twopool::TEntry entry = TwoPoolEntry(game, random);
    int32_t draws = 0;
    CheckAgainstBareLoad(state, library, [&] {
        twopool::TGame history(game);
        draws = history.DrawCount();
        uint64_t wins = 0;
        for (int32_t n = 1; n <= draws; ++n) {
            const twopool::TWinTypeCount count = entry.WinsAgainstDraw(history.GetDraw(n));
            wins += std::accumulate(count.Counts.begin(), count.Counts.end(), uint64_t{0});
        }
        return wins;
    });
    state.counters["draws"] = draws;
}

void EuroEntryAgainstHistory(benchmark::State& state) {
    TwoPoolEntryAgainstHistory(state, euro::EuroGame(), Host().euroLibrary);
}
BENCHMARK(EuroEntryAgainstHistory)->Unit(benchmark::kMillisecond)->UseManualTime();

void KestrelEntryAgainstHistory(benchmark::State& state) {
    TwoPoolEntryAgainstHistory(state, kestrel::KestrelGame(), Host().kestrelLibrary);
}
BENCHMARK(KestrelEntryAgainstHistory)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return pluginbench::RunBenchmarks(argc, argv); }
