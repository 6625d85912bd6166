// The line editor's largest bulk generation, 5000 lines into empty lists and
// into lists of 45,000, checked against the sets beside the lists; as
// baselines in the same run a linear search of the lists and the bare picks;
// Generate And Add in the real line editor; and Generate And Add with the
// filters the entry dialogs read from the settings, over thirty years of
// Lotto draws, against the same with the filters off in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <random>

#include "bench/PluginCallBench.h"
#include "platform/Application.h"
#include "plugin-api/PluginApi.h"
#include "plugin-api/RandGen.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/EntryGenFrame.h"
#include "plugins/lotto/LineLists.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/shared/PluginModule.h"
#include "tests/plugins/support/LottoHistoryBytes.h"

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

constexpr double kThirtyYearsOn = 45615.5;  // Tuesday 19 November 2024, noon

// The program's side of the line editor: a games folder holding thirty
// years of Lotto draws, each with a result from a seeded generator; the
// settings store; the random generator on the host record.
struct TEditorHost : pluginbench::TPluginHost {
    TEditorHost() : TPluginHost("", nullptr, kThirtyYearsOn) {
        host.RandGen = &generator;
        std::mt19937 random(19941119);
        std::map<int32_t, lottotest::TLottoResult> results;
        std::array<uint8_t, kHighestBall> numbers;
        std::iota(numbers.begin(), numbers.end(), uint8_t{1});
        for (int32_t n = 1; n <= CurrentDrawCount(); ++n) {
            std::shuffle(numbers.begin(), numbers.end(), random);
            lottotest::TLottoResult result{};
            std::copy_n(numbers.begin(), kBallsPerLine, result.Balls.begin());
            std::sort(result.Balls.begin(), result.Balls.end());
            result.Bonus = numbers[kBallsPerLine];
            results[n] = result;
        }
        Write("Lotto.hist", lottotest::LottoHistory(CurrentDrawCount(), results));
    }
    // Every run draws the same candidates.
    void Reseed() {
        generator.State = 20241119;
        generator.PoolIndex = 0;
        generator.Pool = {0x5a, 0xc3};
    }

    vorn::TRandGen generator{kHighestBall};
};

TEditorHost& Host() {
    static TEditorHost host;
    return host;
}

// Generate And Add in the real line editor with 5000 lines: the lines, the
// list box items in one update bracket, the counts and the host's handler.
void BM_LineEditorGenerateAndAdd(benchmark::State& state) {
    Host();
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
}
BENCHMARK(BM_LineEditorGenerateAndAdd)->Unit(benchmark::kMillisecond)->Iterations(20);

// A line editor as an entry dialog sets it up: the filter options read from
// "Lotto Filter Options" (written here first), 5000 lines to generate, the
// generator reseeded, and the Lotto game not yet made (its history is read
// by the first line that a result filter tests, as in a dialog's call).
std::unique_ptr<TEntryGenFrame> EditorWithFilters(uint16_t options) {
    TEditorHost& host = Host();
    RegSetLottoFilterOptions(options);
    auto frame = std::make_unique<TEntryGenFrame>();
    frame->CheckHostVersion();
    frame->NumberOfRandLinesEdit->setText("5,000");
    LottoGameHolder().Release();
    host.Reseed();
    return frame;
}

bool GeneratedAll(const TEntryGenFrame& frame) {
    return frame.PlayBothLines().size() + frame.LottoOnlyLines().size() == static_cast<size_t>(kLines);
}

// A checksum of the generated lines in their order: the same in every build
// that filters the same candidates the same way.
double LinesChecksum(const TEntryGenFrame& frame) {
    uint32_t sum = 2166136261u;
    for (const auto* lines : {&frame.LottoOnlyLines(), &frame.PlayBothLines()})
        for (const TLine& line : *lines)
            for (uint8_t ball : line.Balls) sum = (sum ^ ball) * 16777619u;
    return sum;
}

// Generate And Add with the filter options of the argument, timed
// alternately with the same generation with the filters off (the result
// filters chosen, the switch off: the settings' default).
void BM_LineEditorGenerateFiltered(benchmark::State& state) {
    constexpr uint16_t kFiltersOff = FilterBits::Results;
    const auto options = static_cast<uint16_t>(state.range(0));
    pluginbench::TAgainstBaseline timer;
    double checksum = 0;
    for (auto _ : state) {
        std::unique_ptr<TEntryGenFrame> frame = EditorWithFilters(options);
        timer.TimeWork(state, [&] { frame->GenMultipleAndAddButton->click(); });
        if (!GeneratedAll(*frame)) state.SkipWithError("not every line was generated");
        checksum = LinesChecksum(*frame);
        frame = EditorWithFilters(kFiltersOff);
        timer.TimeBaseline([&] { frame->GenMultipleAndAddButton->click(); });
        if (!GeneratedAll(*frame)) state.SkipWithError("not every line was generated");
    }
    timer.Report(state);
    state.counters["lines"] = checksum;
}
BENCHMARK(BM_LineEditorGenerateFiltered)
    ->ArgName("options")
    ->Arg(0x01FF)  // every filter on
    ->Arg(0x01F1)  // the line-shape filters only
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

// Message boxes are answered by their script; the games folder, settings
// and clock are the bench host's.
int main(int argc, char** argv) { return pluginbench::RunBenchmarks(argc, argv); }
