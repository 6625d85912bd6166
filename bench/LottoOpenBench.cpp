// The Lotto plug-in in the running program with thirty years of draws:
// opening a syndicate of 1,000 members and 200 Lotto gambles in the main
// window against the bare loads of the plug-in that the open makes,
// measured alternately in the same run; one tick of the 30-second status
// timer; and a 100-line entry checked against every draw of the history.
//
// The clock stands at Tuesday 19 November 2024, thirty years after the first
// Lotto draw; every draw has a result, and the lines win now and then.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "app/MainForm.h"
#include "bench/DrawHistoryData.h"
#include "bench/OpenBenchSupport.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoGames.h"
#include "quillet/Quillet.h"

namespace {

using vornbench::kGambles;
using vornbench::kLoadsPerGamble;
using vornbench::kThirtyYearsOn;

// An entry of ten lines, bought for eight weeks of both days, starting
// some weeks back so that part of it is still running.
lotto::TEntry BenchEntry(int index, int32_t latestDraw) {
    std::vector<lotto::TLine> lottoOnly, playBoth;
    for (int i = 0; i < 5; ++i) lottoOnly.push_back(vornbench::MovingLine(index * 10 + i));
    for (int i = 5; i < 10; ++i) playBoth.push_back(vornbench::MovingLine(index * 10 + i));
    lotto::TEntry entry(lottoOnly, playBoth, 8, true, true, "Lotto " + IntToStr(index));
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = latestDraw - 2 * 8 + 1 - index % 10;
    return entry;
}

vorn::GAMBLEDATA* EntryData(const lotto::TEntry& entry) {
    TMemoryStream stream;
    entry.Write(&stream);
    stream.SetPosition(0);
    auto* data = new vorn::GAMBLEDATA{};
    ConvertWholeStreamToGambleDataMemAlloc(data, &stream);
    return data;
}

void WriteLargeSyndicate(const AnsiString& path, int32_t latestDraw) {
    vorn::TSyndicate syndicate("Bench", "Jo", "Bloggs", 1, "Share alike.");
    vornbench::AddBenchMembers(syndicate, vornbench::kMembers);
    for (int g = 0; g < kGambles; ++g)
        syndicate.InsertGamble(vorn::TGamble("Lotto.dll", "Lotto " + IntToStr(g), vornbench::PlayersOf(syndicate, g),
                                             Currency::FromUnits(48), Currency(), EntryData(BenchEntry(g, latestDraw)),
                                             0x01, 0x17));
    syndicate.SaveToFile(path);
}

struct TBench {
    vornbench::TBenchFolder folder{"Lotto.dll"};
    AnsiString synPath;
    AnsiString pluginPath;
    std::unique_ptr<TvornForm> form;

    TBench() {
        vclock::SetFixedNow(TDateTime(kThirtyYearsOn));
        synPath = folder.Install();
        pluginPath = AnsiString::FromUtf8(folder.Path("Games/Lotto.dll"));
        form = std::make_unique<TvornForm>();
        QCoreApplication::processEvents();
        vornbench::WriteLottoHistories(GamesFolder.ToUtf8());
        WriteLargeSyndicate(synPath, lotto::CurrentDrawCount());
        form->OpenSyndicateFile(synPath);
    }
    ~TBench() { vclock::SetFixedNow(std::nullopt); }
};

TBench* g_bench = nullptr;

void OpenLottoSyndicateInMainWindow(benchmark::State& state) {
    vornbench::TimeOpenAgainstBareLoads(
        state, [] { return g_bench->form->OpenSyndicateFile(g_bench->synPath) == prGoOn; }, g_bench->pluginPath,
        kGambles * kLoadsPerGamble);
}
BENCHMARK(OpenLottoSyndicateInMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0)->Repetitions(5);

// One tick of the main window's status timer with the syndicate open.
void StatusTick(benchmark::State& state) {
    for (auto _ : state) g_bench->form->MainTimerTimer();
}
BENCHMARK(StatusTick)->Unit(benchmark::kMillisecond);

// A 100-line entry (50 Lotto-only, 50 play-both) against every Lotto draw
// held, the history already read.
void HundredLinesAgainstTheHistory(benchmark::State& state) {
    lotto::TLottoGame game;
    std::vector<lotto::TLine> lottoOnly, playBoth;
    for (int i = 0; i < 50; ++i) lottoOnly.push_back(vornbench::MovingLine(i));
    for (int i = 50; i < 100; ++i) playBoth.push_back(vornbench::MovingLine(i));
    const lotto::TEntry entry(lottoOnly, playBoth, 1, true, true, "Hundred");
    const int32_t draws = game.DrawCount();
    uint32_t wins = 0;
    for (auto _ : state) {
        lotto::TLottoWinTypeCount count;
        for (int32_t n = 1; n <= draws; ++n) count += entry.WinsAgainstDraw(game.GetDraw(n));
        wins = count.Three + count.Four + count.Five + count.FiveAndBonus + count.Six;
        benchmark::DoNotOptimize(wins);
    }
    state.counters["draws"] = draws;
    state.counters["wins"] = wins;
}
BENCHMARK(HundredLinesAgainstTheHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vornbench::RunOpenBench(argc, argv, g_bench); }
