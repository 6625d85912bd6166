// The Euro Millions plug-in with twenty years of draws: one GetGameStatus
// call as the program makes it (load the real library, look the export up,
// call it, free the library) against the bare load and free of the same
// library, in the same run.
//
// The clock stands at noon on Monday 12 February 2024, twenty years after
// the first draw (draws 1 to 1044 held); every draw has a result, so the
// status query writes nothing.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "bench/PluginCallBench.h"
#include "plugin-api/PluginApi.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

constexpr int32_t kDraws = 1044;  // twenty years of weekly draws
constexpr double kMonday = 38030 + 7.0 * (kDraws - 1) + 3.5;  // the Monday after draw 1044, noon

// A program's side of the plug-in, with a full history.
struct TEuroHost : pluginbench::TPluginHost {
    TEuroHost() : TPluginHost(VORN_RUNTIME, "Euro.dll", kMonday) {
        std::map<int32_t, twopooltest::TResult> results;
        for (int32_t n = 1; n <= kDraws; ++n) results[n] = {static_cast<uint8_t>(1 + n % 40), 45, 46, 47, 48, 1, 9};
        Write("Euro.hist", twopooltest::HistoryBytes(euro::EuroGame(), kDraws, results));
    }
};

TEuroHost& Host() {
    static TEuroHost host;
    return host;
}

void BareLoadAndFree(benchmark::State& state) { pluginbench::BareLoadAndFree(state, Host().library); }
BENCHMARK(BareLoadAndFree)->Unit(benchmark::kMicrosecond);

void GetGameStatusCall(benchmark::State& state) {
    TEuroHost& host = Host();
    if (pluginbench::GameStatusCalls(state, host.library) != 0)
        state.SkipWithError("every draw has its result, and today is no draw day");
    state.counters["draws"] = kDraws;
}
BENCHMARK(GetGameStatusCall)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return pluginbench::RunBenchmarks(argc, argv); }
