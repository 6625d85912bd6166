// What the benchmarks of opening a syndicate in the main window share: a
// program folder of their own with one built plug-in in Games/, the bare
// loads and frees of that plug-in timed beside the open, and a console
// report that keeps the median ratio of the two.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "app/MainForm.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Registry.h"

namespace vornbench {

// A program folder with the built plug-ins of those names ("Cash.dll") in
// Games/, and the settings and user folders below it.
struct TBenchFolder {
    std::filesystem::path root;
    explicit TBenchFolder(const char* plugin) : TBenchFolder({plugin}) {}
    explicit TBenchFolder(std::initializer_list<const char*> plugins) {
        char pattern[] = "/tmp/vorn-open-bench-XXXXXX";
        root = ::mkdtemp(pattern);
        std::filesystem::create_directories(root / "Games");
        std::filesystem::create_directories(root / "Syndicates");
        for (const char* plugin : plugins)
            std::filesystem::copy_file(std::filesystem::path(VORN_RUNTIME_DIR) / "Games" / plugin,
                                       root / "Games" / plugin);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            ::setenv(name, root.c_str(), 1);
    }
    ~TBenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string Path(const std::string& name) const { return (root / name).string(); }
    // Makes the folder the program's (its executable and settings store);
    // answers the path of the benchmark's syndicate file in it.
    AnsiString Install() const {
        Application()->SetExeName(AnsiString::FromUtf8(Path("Vorn")));
        vregistry::SetStoreFile(AnsiString::FromUtf8(Path("registry")));
        return AnsiString::FromUtf8(Path("Syndicates/Bench.syn"));
    }
};

using TClock = std::chrono::steady_clock;

inline double Seconds(TClock::time_point from) { return std::chrono::duration<double>(TClock::now() - from).count(); }

// count loads and frees of the library, with its attach and detach and
// nothing else.
inline bool BareLoads(const AnsiString& library, int count) {
    for (int i = 0; i < count; ++i) {
        HMODULE module = LoadLibrary(library);
        if (!module) return false;
        FreeLibrary(module);
    }
    return true;
}

// A library and how many times the open loads it.
struct TLoads {
    AnsiString Library;
    int Count;
};

// Times open() and the bare loads alternately, so that both see the same
// machine; "ratio" is the open's time over the bare loads' time.
template <typename Open>
void TimeOpenAgainstBareLoads(benchmark::State& state, Open&& open, const std::vector<TLoads>& loads) {
    double opened = 0, bare = 0;
    for (auto _ : state) {
        const TClock::time_point start = TClock::now();
        if (!open()) state.SkipWithError("open failed");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        opened += seconds;
        const TClock::time_point loadsStart = TClock::now();
        for (const TLoads& library : loads)
            if (!BareLoads(library.Library, library.Count)) state.SkipWithError("load failed");
        bare += Seconds(loadsStart);
    }
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bare > 0 ? opened / bare : 0;
}

template <typename Open>
void TimeOpenAgainstBareLoads(benchmark::State& state, Open&& open, const AnsiString& library, int loads) {
    TimeOpenAgainstBareLoads(state, std::forward<Open>(open), {TLoads{library, loads}});
}

// The console report, and the median ratio kept.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) median = ratio->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double median = 0;
};

// The large syndicate of the open benchmarks: 1,000 members, 200 gambles of
// five players each. The open loads a gamble's plug-in twice: for its icons,
// and for its caps and status.
constexpr int kMembers = 1000;
constexpr int kGambles = 200;
constexpr int kPlayersPerGamble = 5;
constexpr int kLoadsPerGamble = 2;

// The players of gamble g: five members in turn, wrapping round.
inline std::vector<int32_t> PlayersOf(vorn::TSyndicate& syndicate, int g) {
    std::vector<int32_t> players;
    for (int p = 0; p < kPlayersPerGamble; ++p)
        players.push_back(syndicate.GetMember(static_cast<unsigned>((g * kPlayersPerGamble + p) % kMembers)).GetNumber());
    return players;
}

// Adds count members of the benchmarks' pattern to the syndicate.
inline void AddBenchMembers(vorn::TSyndicate& syndicate, int count) {
    for (int i = 0; i < count; ++i) {
        vorn::TMember member(syndicate.GetNextMemberNumber(), TDateTime(45000.0 + i), "Name" + IntToStr(i),
                             "Surname" + IntToStr(i % 97), Currency::FromUnits(100 + i), "01234 567890", "",
                             "member" + IntToStr(i) + "@example.org", "1 High Street", "Town", "County", "AB1 2CD", "");
        syndicate.AddMember(member);
        syndicate.RaiseNextMemberNumber();
    }
}

// The program of an open benchmark: the application, the bench (a type
// with a `form` member, made once, hung on global while the benchmarks
// run), the report with the median ratio, and everything put back.
template <typename Bench>
int RunOpenBench(int argc, char** argv, Bench*& global) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    {
        Bench bench;
        global = &bench;
        TRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        if (reporter.median > 0) std::printf("open / bare loads (median): %.2f\n", reporter.median);
        bench.form.reset();
        global = nullptr;
    }
    vregistry::SetStoreFile(AnsiString());
    Application()->SetExeName(AnsiString());
    benchmark::Shutdown();
    return 0;
}

}  // namespace vornbench
