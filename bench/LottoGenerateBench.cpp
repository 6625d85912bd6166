// The line editor's largest bulk generation, 5000 lines into empty lists and
// into lists of 45,000, checked against the sets beside the lists; as
// baselines in the same run a linear search of the lists and the bare picks;
// and Generate And Add in the real line editor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "platform/Application.h"
#include "plugin-api/PluginApi.h"
#include "plugin-api/RandGen.h"
#include "plugins/lotto/EntryGenFrame.h"
#include "plugins/lotto/LineLists.h"
#include "plugins/shared/PluginModule.h"

const vorn::plugin::TModuleDef& vorn::plugin::ThisModule() {
    static const TModuleDef module{};
    return module;
}

namespace {

using namespace lotto;

constexpr int kLines = kMostLinesPerGeneration;

// Lists holding `held` distinct lines, half in each.
TLineSelection HeldSelection(int held, vorn::TRandGen& generator) {
    TLineSelection selection;
    selection.GenerateInto(selection.LottoOnly, held / 2, generator, TLineFilter());
    selection.GenerateInto(selection.PlayBoth, held - held / 2, generator, TLineFilter());
    return selection;
}

void BM_GenerateWithSets(benchmark::State& state) {
    vorn::TRandGen generator(49);
    const TLineSelection held = HeldSelection(static_cast<int>(state.range(0)), generator);
    for (auto _ : state) {
        state.PauseTiming();
        TLineSelection selection = held;
        state.ResumeTiming();
        const int added = selection.GenerateInto(selection.PlayBoth, kLines, generator, TLineFilter());
        if (added != kLines) state.SkipWithError("the generator gave up");
        benchmark::DoNotOptimize(selection.PlayBoth.Size());
    }
}
BENCHMARK(BM_GenerateWithSets)->Arg(0)->Arg(45000)->Unit(benchmark::kMillisecond);

// The same candidates, each compared with both lists by a linear search.
void BM_GenerateWithLinearSearch(benchmark::State& state) {
    vorn::TRandGen generator(49);
    const TLineSelection held = HeldSelection(static_cast<int>(state.range(0)), generator);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TLine> lottoOnly = held.LottoOnly.Lines();
        std::vector<TLine> playBoth = held.PlayBoth.Lines();
        state.ResumeTiming();
        TLineSelection none;
        for (int i = 0; i < kLines; ++i) {
            std::optional<TLine> found;
            for (int candidate = 0; candidate < kCandidatesPerLine && !found; ++candidate) {
                const std::optional<TLine> line = none.RandomLine(generator, TLineFilter());
                if (line && std::find(lottoOnly.begin(), lottoOnly.end(), *line) == lottoOnly.end() &&
                    std::find(playBoth.begin(), playBoth.end(), *line) == playBoth.end())
                    found = line;
            }
            if (!found) {
                state.SkipWithError("the generator gave up");
                break;
            }
            playBoth.push_back(*found);
        }
        benchmark::DoNotOptimize(playBoth.size());
    }
}
BENCHMARK(BM_GenerateWithLinearSearch)->Arg(0)->Arg(45000)->Unit(benchmark::kMillisecond);

// The generator's own cost: six picks for each of 5000 lines.
void BM_BarePicks(benchmark::State& state) {
    vorn::TRandGen generator(49);
    for (auto _ : state) {
        int32_t sum = 0;
        for (int i = 0; i < kLines * kBallsPerLine; ++i) {
            generator.Range = kHighestBall;
            sum += generator.Pick();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BarePicks)->Unit(benchmark::kMillisecond);

// Generate And Add in the real line editor with 5000 lines: the lines, the
// list box items in one update bracket, the counts and the host's handler.
void BM_LineEditorGenerateAndAdd(benchmark::State& state) {
    int argc = 1;
    char name[] = "lotto_generate_bench";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorn::TRandGen generator(49);
    AnsiString folder = "/tmp/";
    AnsiString key = "Software\\Halvane Soft\\Vorn";
    HOSTINFO host{};
    host.GamesFolder = &folder;
    host.RandGen = &generator;
    host.RegistryKey = &key;
    Application()->Tag = reinterpret_cast<intptr_t>(&host);
    for (auto _ : state) {
        state.PauseTiming();
        auto frame = std::make_unique<TEntryGenFrame>();
        frame->NumberOfRandLinesEdit->setText("5,000");
        state.ResumeTiming();
        frame->GenMultipleAndAddButton->click();
        state.PauseTiming();
        if (frame->PlayBothLines().size() + frame->LottoOnlyLines().size() != static_cast<size_t>(kLines))
            state.SkipWithError("not every line was generated");
        frame.reset();
        state.ResumeTiming();
    }
    Application()->Tag = 0;
}
BENCHMARK(BM_LineEditorGenerateAndAdd)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
