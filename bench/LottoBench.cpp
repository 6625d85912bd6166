// The Lotto plug-in with thirty years of draws: one GetGameStatus call as
// the program makes it (load the real library, look the export up, call it,
// free the library) against the bare load and free of the same library, in
// the same run; and reading and writing the two histories.
//
// The clock stands at Tuesday 19 November 2024, thirty years after the first
// Lotto draw; every draw has a result, so the status query writes nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/PluginCallBench.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoGames.h"
#include "tests/plugins/support/LottoHistoryBytes.h"

namespace {

constexpr double kThirtyYearsOn = 45615.5;  // Tuesday 19 November 2024, noon

// A program's side of the plug-in, with full histories.
struct TLottoHost : pluginbench::TPluginHost {
    TLottoHost() : TPluginHost(VORN_RUNTIME, "Lotto.dll", kThirtyYearsOn) {
        lottoDraws = lotto::CurrentDrawCount();
        extraDraws = lotto::CurrentExtraDrawCount();
        std::map<int32_t, lottotest::TLottoResult> lottoResults;
        for (int32_t n = 1; n <= lottoDraws; ++n)
            lottoResults[n] = {{static_cast<uint8_t>(1 + n % 40), 42, 43, 44, 45, 46}, 47};
        std::map<int32_t, lottotest::TBallBytes> extraResults;
        for (int32_t n = 1; n <= extraDraws; ++n) extraResults[n] = {static_cast<uint8_t>(1 + n % 40), 42, 43, 44, 45, 46};
        Write("Lotto.hist", lottotest::LottoHistory(lottoDraws, lottoResults));
        Write("Extra.hist", lottotest::ExtraHistory(extraDraws, extraResults));
    }

    int32_t lottoDraws = 0;
    int32_t extraDraws = 0;
};

TLottoHost& Host() {
    static TLottoHost host;
    return host;
}

void BareLoadAndFree(benchmark::State& state) { pluginbench::BareLoadAndFree(state, Host().library); }
BENCHMARK(BareLoadAndFree)->Unit(benchmark::kMicrosecond);

void GetGameStatusCall(benchmark::State& state) {
    TLottoHost& host = Host();
    if (pluginbench::GameStatusCalls(state, host.library) != 0)
        state.SkipWithError("every draw has its result, and today is no draw day");
    state.counters["lotto_draws"] = host.lottoDraws;
    state.counters["extra_draws"] = host.extraDraws;
}
BENCHMARK(GetGameStatusCall)->Unit(benchmark::kMicrosecond);

// Reading both histories into their games, as a call that needs them does.
void HistoryLoad(benchmark::State& state) {
    Host();
    for (auto _ : state) {
        lotto::TLottoGame lotto;
        lotto::TExtraGame extra;
        benchmark::DoNotOptimize(lotto.DrawCount() + extra.DrawCount());
    }
}
BENCHMARK(HistoryLoad)->Unit(benchmark::kMicrosecond);

// Storing one result and writing both histories back: the backup copy and
// the replacement of each file.
void HistorySave(benchmark::State& state) {
    TLottoHost& host = Host();
    lotto::TLottoGame lotto;
    lotto::TExtraGame extra;
    const int32_t n = host.lottoDraws;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const uint8_t ball = flip ? 1 : 2;
        state.PauseTiming();
        // The results change in turn, so each save has something to write.
        (void)lotto.SetDrawResult(lotto::TLottoDraw(n, {ball, 42, 43, 44, 45, 46}, 47));
        (void)extra.SetDrawResult(lotto::TExtraDraw(host.extraDraws, {ball, 42, 43, 44, 45, 46}));
        state.ResumeTiming();
        lotto.Save();
        extra.Save();
    }
}
BENCHMARK(HistorySave)->Unit(benchmark::kMicrosecond);

}  // namespace

// Replacing a result asks: the benchmark answers Yes.
int main(int argc, char** argv) { return pluginbench::RunBenchmarks(argc, argv); }
