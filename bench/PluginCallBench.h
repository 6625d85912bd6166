// What the benchmarks of a game plug-in share: the program's side (a games
// folder holding a copy of the built library, a settings store, the host
// record on the application object, a fixed clock), and the loops over the
// plug-in as the program calls it: the bare load and free of its library,
// and one GetGameStatus call (load, look the export up, call it, free the
// library) per iteration; and a timer of work against its baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"

namespace pluginbench {

struct TPluginHost {
    // libraryName: the built plug-in in the runtime folder's Games/; null
    // for a host whose benchmarks load no library.
    TPluginHost(const char* runtimeFolder, const char* libraryName, double now)
        : path(folder.path().toStdString() + "/") {
        vclock::SetFixedNow(TDateTime(now));
        vregistry::SetStoreFile(AnsiString::FromUtf8(path + "registry"));
        if (libraryName) library = AddLibrary(runtimeFolder, libraryName);
        gamesFolder = AnsiString::FromUtf8(path);
        host.GamesFolder = &gamesFolder;
        host.RegistryKey = &registryKey;
        Application()->Tag = reinterpret_cast<intptr_t>(&host);
    }
    TPluginHost(const TPluginHost&) = delete;
    TPluginHost& operator=(const TPluginHost&) = delete;

    // Copies another built plug-in into the games folder; answers its path.
    AnsiString AddLibrary(const char* runtimeFolder, const char* libraryName) const {
        const AnsiString copy = AnsiString::FromUtf8(path + libraryName);
        std::filesystem::copy_file(std::string(runtimeFolder) + "/Games/" + libraryName, copy.ToUtf8());
        return copy;
    }

    // Writes a file of the games folder.
    void Write(const char* name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(path + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    QTemporaryDir folder;
    std::string path;
    AnsiString library;
    AnsiString gamesFolder;
    AnsiString registryKey = "Software\\Halvane Soft\\Vorn";
    HOSTINFO host;
};

inline void BareLoadAndFree(benchmark::State& state, const AnsiString& library) {
    for (auto _ : state) {
        TLibraryHandle handle(library);
        if (!handle) state.SkipWithError("the library does not load");
    }
}

// A piece of work and its baseline timed alternately, so that both see the
// same machine: each iteration's time is the work's; the counters give the
// baseline's mean ("baseline_ms") and the work's time over the baseline's
// ("ratio").
class TAgainstBaseline {
public:
    // Runs the work or the baseline once and answers its seconds.
    template <typename Run>
    static double Seconds(Run&& run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    template <typename Work>
    void TimeWork(benchmark::State& state, Work&& work) {
        const double seconds = Seconds(work);
        state.SetIterationTime(seconds);
        work_ += seconds;
    }
    template <typename Baseline>
    void TimeBaseline(Baseline&& baseline) {
        baseline_ += Seconds(baseline);
    }
    void Report(benchmark::State& state) const {
        state.counters["baseline_ms"] = benchmark::Counter(baseline_ * 1000, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = baseline_ > 0 ? work_ / baseline_ : 0;
    }

private:
    double work_ = 0;
    double baseline_ = 0;
};

// Answers the status of the last call.
inline BYTE GameStatusCalls(benchmark::State& state, const AnsiString& library) {
    BYTE status = 0xFF;
    for (auto _ : state) {
        TLibraryHandle handle(library);
        auto fn = handle.Proc<GetGameStatusFn>(ExportName::GetGameStatus);
        if (!fn || !fn(&status)) state.SkipWithError("the status query failed");
    }
    return status;
}

// The main of a plug-in benchmark: an offscreen application, message
// boxes answered by their script, then the benchmarks given on the command line.
inline int RunBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ScriptedMessages messages;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace pluginbench
