// The Euro Millions plug-in with twenty years of draws: one GetGameStatus
// call as the program makes it (load the real library, look the export up,
// call it, free the library) against the bare load and free of the same
// library, in the same run.
//
// The clock stands at noon on Monday 12 February 2024, twenty years after
// the first draw (draws 1 to 1044 held); every draw has a result, so the
// status query writes nothing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "tests/plugins/twopool/TwoPoolGames.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kDraws = 1044;                        // twenty years of weekly draws
constexpr double kMonday = 38030 + 7.0 * (kDraws - 1) + 3.5;  // the Monday after draw 1044, noon

struct TEuroHost {
    TEuroHost() {
        vclock::SetFixedNow(TDateTime(kMonday));
        const std::string path = folder.path().toStdString() + "/";
        vregistry::SetStoreFile(AnsiString::FromUtf8(path + "registry"));
        library = AnsiString::FromUtf8(path + "Euro.dll");
        fs::copy_file(std::string(VORN_RUNTIME) + "/Games/Euro.dll", library.ToUtf8());
        std::map<int32_t, twopooltest::TResult> results;
        for (int32_t n = 1; n <= kDraws; ++n) results[n] = {static_cast<uint8_t>(1 + n % 40), 45, 46, 47, 48, 1, 9};
        const std::vector<uint8_t> bytes = twopooltest::HistoryBytes(euro::EuroGame(), kDraws, results);
        std::ofstream(path + "Euro.hist", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        gamesFolder = AnsiString::FromUtf8(path);
        host.GamesFolder = &gamesFolder;
        host.RegistryKey = &registryKey;
        Application()->Tag = reinterpret_cast<intptr_t>(&host);
    }

    QTemporaryDir folder;
    AnsiString library;
    AnsiString gamesFolder;
    AnsiString registryKey = "Software\\Halvane Soft\\Vorn";
    HOSTINFO host;
};

TEuroHost& Host() {
    static TEuroHost host;
    return host;
}

void BareLoadAndFree(benchmark::State& state) {
    TEuroHost& host = Host();
    for (auto _ : state) {
        TLibraryHandle library(host.library);
        if (!library) state.SkipWithError("the library does not load");
    }
}
BENCHMARK(BareLoadAndFree)->Unit(benchmark::kMicrosecond);

void GetGameStatusCall(benchmark::State& state) {
    TEuroHost& host = Host();
    BYTE status = 0xFF;
    for (auto _ : state) {
        TLibraryHandle library(host.library);
        auto fn = library.Proc<GetGameStatusFn>(ExportName::GetGameStatus);
        if (!fn || !fn(&status)) state.SkipWithError("the status query failed");
    }
    if (status != 0) state.SkipWithError("every draw has its result, and today is no draw day");
    state.counters["draws"] = kDraws;
}
BENCHMARK(GetGameStatusCall)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ScriptedMessages messages;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
