// Opening a large syndicate in the main window against the bare cost of the
// plug-in loads the open makes: 1,000 members, 200 cash gambles and 20,000
// history lines, each gamble's plug-in loaded twice. Prints the ratio of the
// two, measured alternately in the same run, at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/MainForm.h"
#include "bench/OpenBenchSupport.h"
#include "model/History.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "quillet/Quillet.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 1000;
constexpr int kGambles = 200;
constexpr int kHistoryLines = 20000;
constexpr int kPlayersPerGamble = 5;
constexpr int kLoadsPerGamble = 2;

vorn::GAMBLEDATA* WagerData(int index) {
    cashG::TWager wager(Currency::FromUnits(10 + index), TDateTime(46000.5 + index),
                        "Wager on event " + IntToStr(index));
    TMemoryStream stream;
    wager.Write(&stream);
    auto* data = new vorn::GAMBLEDATA{};
    ConvertWholeStreamToGambleDataMemAlloc(data, &stream);
    return data;
}

// Writes the syndicate file, its history kept whole.
void WriteLargeSyndicate(const AnsiString& path) {
    vorn::SetHistoryPruningSettings([] { return vorn::THistoryPruningSettings{false, 0, kHistoryLines * 2}; });
    vorn::TSyndicate syndicate("Bench", "Jo", "Bloggs", 1, "Share alike.");
    vornbench::AddBenchMembers(syndicate, kMembers);
    for (int g = 0; g < kGambles; ++g) {
        std::vector<int32_t> players;
        for (int p = 0; p < kPlayersPerGamble; ++p) {
            vorn::TMember& member = syndicate.GetMember(static_cast<unsigned>((g * kPlayersPerGamble + p) % kMembers));
            member.PlayNewGamble(Currency::FromUnits(2));
            players.push_back(member.GetNumber());
        }
        syndicate.InsertGamble(vorn::TGamble("Cash.dll", "Wager " + IntToStr(g), players, Currency::FromUnits(2),
                                             Currency(), WagerData(g), 0x01, 0x17));
    }
    while (syndicate.GetHistoryCount() < kHistoryLines)
        syndicate.AddHistory("Member : (" + IntToStr(syndicate.GetHistoryCount()) + ") Somebody, was suspended");
    syndicate.SaveToFile(path);
    vorn::SetHistoryPruningSettings(nullptr);
}

struct TBench {
    vornbench::TBenchFolder folder{"Cash.dll"};
    AnsiString synPath;
    AnsiString pluginPath;
    std::unique_ptr<TvornForm> form;

    TBench() {
        synPath = folder.Install();
        pluginPath = AnsiString::FromUtf8(folder.Path("Games/Cash.dll"));
        WriteLargeSyndicate(synPath);
        form = std::make_unique<TvornForm>();
        QCoreApplication::processEvents();
    }
};

TBench* g_bench = nullptr;

// The open as the manager makes it (read the file, fill the window), timed
// against as many bare loads of the plug-in as the open makes.
void OpenSyndicateInMainWindow(benchmark::State& state) {
    vornbench::TimeOpenAgainstBareLoads(
        state, [] { return g_bench->form->OpenSyndicateFile(g_bench->synPath) == prGoOn; }, g_bench->pluginPath,
        kGambles * kLoadsPerGamble);
}
BENCHMARK(OpenSyndicateInMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) { return vornbench::RunOpenBench(argc, argv, g_bench); }
