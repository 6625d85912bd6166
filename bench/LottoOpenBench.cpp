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
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "app/MainForm.h"
#include "bench/OpenBenchSupport.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoGames.h"
#include "quillet/Quillet.h"
#include "tests/plugins/support/LottoHistoryBytes.h"

namespace {

constexpr double kThirtyYearsOn = 45615.5;  // Tuesday 19 November 2024, noon
constexpr int kMembers = 1000;
constexpr int kGambles = 200;
constexpr int kPlayersPerGamble = 5;
// The open loads a gamble's plug-in for its icons, and again for its caps
// and status.
constexpr int kLoadsPerGamble = 2;

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

lotto::TLine LineNumber(int i) {
    lotto::TBalls balls;
    for (int b = 0; b < lotto::kBallsPerLine; ++b) balls[static_cast<size_t>(b)] = static_cast<uint8_t>(1 + (i + b * 7) % 49);
    return lotto::TLine(balls);
}

// An entry of ten lines, bought for eight weeks of both days, starting
// some weeks back so that part of it is still running.
lotto::TEntry BenchEntry(int index, int32_t latestDraw) {
    std::vector<lotto::TLine> lottoOnly, playBoth;
    for (int i = 0; i < 5; ++i) lottoOnly.push_back(LineNumber(index * 10 + i));
    for (int i = 5; i < 10; ++i) playBoth.push_back(LineNumber(index * 10 + i));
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
    vornbench::AddBenchMembers(syndicate, kMembers);
    for (int g = 0; g < kGambles; ++g) {
        std::vector<int32_t> players;
        for (int p = 0; p < kPlayersPerGamble; ++p)
            players.push_back(syndicate.GetMember(static_cast<unsigned>((g * kPlayersPerGamble + p) % kMembers)).GetNumber());
        syndicate.InsertGamble(vorn::TGamble("Lotto.dll", "Lotto " + IntToStr(g), players, Currency::FromUnits(48),
                                             Currency(), EntryData(BenchEntry(g, latestDraw)), 0x01, 0x17));
    }
    syndicate.SaveToFile(path);
}

// Every draw of thirty years with a result, in the games' data folder.
void WriteHistories(const std::string& folder) {
    const int32_t lottoDraws = lotto::CurrentDrawCount();
    const int32_t extraDraws = lotto::CurrentExtraDrawCount();
    // Six distinct balls that move from draw to draw, so that the lines win
    // now and then; the bonus is none of them.
    const auto balls = [](int32_t n) {
        lottotest::TBallBytes six;
        for (int k = 0; k < 6; ++k) six[static_cast<size_t>(k)] = static_cast<uint8_t>(1 + (n * 5 + k * 7) % 49);
        std::sort(six.begin(), six.end());
        return six;
    };
    std::map<int32_t, lottotest::TLottoResult> lottoResults;
    for (int32_t n = 1; n <= lottoDraws; ++n)
        lottoResults[n] = {balls(n), static_cast<uint8_t>(1 + (n * 5 + 48) % 49)};
    std::map<int32_t, lottotest::TBallBytes> extraResults;
    for (int32_t n = 1; n <= extraDraws; ++n) extraResults[n] = balls(n + 3);
    WriteFile(folder + "Lotto.hist", lottotest::LottoHistory(lottoDraws, lottoResults));
    WriteFile(folder + "Extra.hist", lottotest::ExtraHistory(extraDraws, extraResults));
}

struct TBench {
    vornbench::TBenchFolder folder{"Lotto.dll"};
    AnsiString synPath;
    AnsiString pluginPath;
    std::unique_ptr<TvornForm> form;

    TBench() {
        vclock::SetFixedNow(TDateTime(kThirtyYearsOn));
        Application()->SetExeName(AnsiString::FromUtf8(folder.Path("Vorn")));
        vregistry::SetStoreFile(AnsiString::FromUtf8(folder.Path("registry")));
        synPath = AnsiString::FromUtf8(folder.Path("Syndicates/Bench.syn"));
        pluginPath = AnsiString::FromUtf8(folder.Path("Games/Lotto.dll"));
        form = std::make_unique<TvornForm>();
        QCoreApplication::processEvents();
        WriteHistories(GamesFolder.ToUtf8());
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
    for (int i = 0; i < 50; ++i) lottoOnly.push_back(LineNumber(i));
    for (int i = 50; i < 100; ++i) playBoth.push_back(LineNumber(i));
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
