// Opening a syndicate of every game in the main window, against the bare
// loads of the plug-ins that the open makes, measured alternately in the
// same run: 1,000 members and 200 gambles, a quarter each of Lotto, Euro
// Millions, Thunderball and cash wagers, the draw-game entries of 1 to 50
// lines, over thirty years of Lotto draws and every draw of the other games
// so far, each with a result. Every gamble's plug-in is loaded twice: for
// its icons, and for its caps and status (which reads its game's history).
//
// The clock stands at Tuesday 19 November 2024, noon.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "bench/DrawHistoryData.h"
#include "bench/OpenBenchSupport.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/twopool/Entries.h"
#include "quillet/Quillet.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

using vornbench::kGambles;
using vornbench::kThirtyYearsOn;
constexpr int kMostLines = 50;

// The plug-ins in gamble order: gamble g is of kPlugins[g % 4].
constexpr const char* kPlugins[] = {"Lotto.dll", "Euro.dll", "Kestrel.dll", "Cash.dll"};
constexpr int kGames = 4;

vorn::GAMBLEDATA* Blob(TMemoryStream& stream) {
    stream.SetPosition(0);
    auto* data = new vorn::GAMBLEDATA{};
    ConvertWholeStreamToGambleDataMemAlloc(data, &stream);
    return data;
}

template <typename T>
vorn::GAMBLEDATA* BlobOf(const T& value) {
    TMemoryStream stream;
    value.Write(&stream);
    return Blob(stream);
}

// The lines of gamble g: from 1 to 50, every count met.
int LinesOf(int g) { return 1 + (g * 7) % kMostLines; }

twopool::TLine TwoPoolLine(const twopool::TGameDef& game, int i) {
    twopool::TMainBalls main{};
    for (int b = 0; b < twopool::kMainBalls; ++b)
        main[static_cast<size_t>(b)] = static_cast<uint8_t>(1 + (i + b * 7) % game.Pools.MainHighest);
    const twopool::TSecondBalls second = {static_cast<uint8_t>(1 + i % game.Pools.SecondHighest),
                                          static_cast<uint8_t>(1 + (i + 1) % game.Pools.SecondHighest)};
    return twopool::TLine(game.Pools, main, second);
}

// A Lotto entry bought for eight weeks of both days, part of it still to run.
vorn::GAMBLEDATA* LottoGamble(int g) {
    std::vector<lotto::TLine> lottoOnly, playBoth;
    for (int i = 0; i < LinesOf(g); ++i)
        (i % 2 ? playBoth : lottoOnly).push_back(vornbench::MovingLine(g * kMostLines + i));
    lotto::TEntry entry(lottoOnly, playBoth, 8, true, true, "Lotto " + IntToStr(g));
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = lotto::CurrentDrawCount() - 2 * 8 + 1 - g % 10;
    return BlobOf(entry);
}

// A two-pool entry bought for the game's most weeks, part of it still to run.
vorn::GAMBLEDATA* TwoPoolGamble(const twopool::TGameDef& game, int g) {
    std::vector<twopool::TLine> lines;
    for (int i = 0; i < LinesOf(g); ++i) lines.push_back(TwoPoolLine(game, g * kMostLines + i));
    twopool::TEntry entry(game, lines, game.Entry.MostWeeks, 1, 1, "Game " + IntToStr(g),
                          Currency::FromUnits(LinesOf(g)));
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = game.History.CurrentDrawCount() - 4 - g % 5;
    return BlobOf(entry);
}

vorn::GAMBLEDATA* CashGamble(int g) {
    cashG::TWager wager(Currency::FromUnits(10 + g), TDateTime(kThirtyYearsOn + 10 + g), "Wager " + IntToStr(g));
    return BlobOf(wager);
}

vorn::GAMBLEDATA* GambleData(int g) {
    switch (g % kGames) {
        case 0: return LottoGamble(g);
        case 1: return TwoPoolGamble(euro::EuroGame(), g);
        case 2: return TwoPoolGamble(kestrel::KestrelGame(), g);
        default: return CashGamble(g);
    }
}

void WriteLargeSyndicate(const AnsiString& path) {
    vorn::TSyndicate syndicate("Bench", "Jo", "Bloggs", 1, "Share alike.");
    vornbench::AddBenchMembers(syndicate, vornbench::kMembers);
    for (int g = 0; g < kGambles; ++g)
        syndicate.InsertGamble(vorn::TGamble(kPlugins[g % kGames], "Gamble " + IntToStr(g),
                                             vornbench::PlayersOf(syndicate, g), Currency::FromUnits(10), Currency(),
                                             GambleData(g), 0x01, 0x17));
    syndicate.SaveToFile(path);
}

// Every draw of every game so far with a result, in the games' data folder.
void WriteHistories(const std::string& folder) {
    vornbench::WriteLottoHistories(folder);
    for (const twopooltest::TGameCase& game : twopooltest::AllGames()) {
        const twopool::TGameDef& def = game.Def();
        std::map<int32_t, twopooltest::TResult> results;
        for (int32_t n = 1; n <= def.History.CurrentDrawCount(); ++n) {
            const twopool::TLine line = TwoPoolLine(def, n * 3);
            twopooltest::TResult result(line.Main.begin(), line.Main.end());
            for (int k = 0; k < def.Pools.SecondCount; ++k) result.push_back(line.Second[static_cast<size_t>(k)]);
            results[n] = result;
        }
        vornbench::WriteBytes(folder + def.History.Format.FileName,
                  twopooltest::HistoryBytes(def, def.History.CurrentDrawCount(), results));
    }
}

struct TBench {
    vornbench::TBenchFolder folder{{"Lotto.dll", "Euro.dll", "Kestrel.dll", "Cash.dll"}};
    AnsiString synPath;
    // The bare loads grouped by plug-in, and in the open's own order: each
    // gamble's plug-in twice, gamble after gamble.
    std::vector<vornbench::TLoads> groupedLoads, loadsInOrder;
    std::unique_ptr<TvornForm> form;

    TBench() {
        vclock::SetFixedNow(TDateTime(kThirtyYearsOn));
        synPath = folder.Install();
        const auto library = [&](int game) {
            return AnsiString::FromUtf8(folder.Path(std::string("Games/") + kPlugins[game]));
        };
        for (int g = 0; g < kGames; ++g)
            groupedLoads.push_back({library(g), kGambles / kGames * vornbench::kLoadsPerGamble});
        for (int g = 0; g < kGambles; ++g) loadsInOrder.push_back({library(g % kGames), vornbench::kLoadsPerGamble});
        form = std::make_unique<TvornForm>();
        QCoreApplication::processEvents();
        WriteHistories(GamesFolder.ToUtf8());
        WriteLargeSyndicate(synPath);
        form->OpenSyndicateFile(synPath);
    }
    ~TBench() { vclock::SetFixedNow(std::nullopt); }
};

TBench* g_bench = nullptr;

// Argument 0: the bare loads grouped by plug-in; 1: in the open's order.
void OpenMixedSyndicateInMainWindow(benchmark::State& state) {
    vornbench::TimeOpenAgainstBareLoads(
        state, [] { return g_bench->form->OpenSyndicateFile(g_bench->synPath) == prGoOn; },
        state.range(0) ? g_bench->loadsInOrder : g_bench->groupedLoads);
}
BENCHMARK(OpenMixedSyndicateInMainWindow)
    ->ArgName("loads_in_open_order")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) { return vornbench::RunOpenBench(argc, argv, g_bench); }
