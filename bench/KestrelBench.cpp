// The Thunderball plug-in with two thousand draws (1999 to 2019, weekly and
// then twice a week): one GetGameStatus call as the program makes it (load
// the real library, look the export up, call it, free the library) against
// the bare load and free of the same library, in the same run. The clock
// stands at noon on the Monday after draw 2000; every draw has a result,
// so the status query writes nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

#include "bench/PluginCallBench.h"
#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/drawgame/DrawTime.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

constexpr int32_t kDraws = 2000;

double MondayNoonAfterTheLastDraw() { return std::trunc(kestrel::DrawDateOf(kDraws, 0.0).Val) + 2.5; }

struct TKestrelHost : pluginbench::TPluginHost {
    TKestrelHost() : TPluginHost(VORN_RUNTIME, "Kestrel.dll", MondayNoonAfterTheLastDraw()) {
        std::map<int32_t, twopooltest::TResult> results;
        for (int32_t n = 1; n <= kDraws; ++n) results[n] = {static_cast<uint8_t>(1 + n % 29), 30, 31, 32, 33, 14};
        Write("Kestrel.hist", twopooltest::HistoryBytes(kestrel::KestrelGame(), kDraws, results));
    }
};

TKestrelHost& Host() {
    static TKestrelHost host;
    return host;
}

void KestrelBareLoadAndFree(benchmark::State& state) { pluginbench::BareLoadAndFree(state, Host().library); }
BENCHMARK(KestrelBareLoadAndFree)->Unit(benchmark::kMicrosecond);

void KestrelGetGameStatusCall(benchmark::State& state) {
    if (pluginbench::GameStatusCalls(state, Host().library) != 0)
        state.SkipWithError("every draw has its result, and Monday is no draw day");
    state.counters["draws"] = kDraws;
}
BENCHMARK(KestrelGetGameStatusCall)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return pluginbench::RunBenchmarks(argc, argv); }
