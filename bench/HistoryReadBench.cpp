// Reading a draw game's history as the first export of a plug-in's load
// reads it: the game made from its file (read, checked and its draws built),
// against the bare read of the same file's bytes, the two measured
// alternately in the same run. Thirty years of Lotto draws, twenty-four of
// Extra, twenty of Euro Millions and twenty-five of Thunderball, every draw
// with a result.
//
// The clock stands at Tuesday 19 November 2024, noon.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/DrawHistoryData.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/twopool/Game.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace {

using vornbench::kThirtyYearsOn;

// The games folder of the host record, with every game's history.
struct THost {
    QTemporaryDir folder;
    std::string path = folder.path().toStdString() + "/";
    AnsiString gamesFolder = AnsiString::FromUtf8(path);
    AnsiString registryKey = "Software\\Halvane Soft\\Vorn";
    HOSTINFO host;

    THost() {
        vclock::SetFixedNow(TDateTime(kThirtyYearsOn));
        vregistry::SetStoreFile(AnsiString::FromUtf8(path + "registry"));
        host.GamesFolder = &gamesFolder;
        host.RegistryKey = &registryKey;
        Application()->Tag = reinterpret_cast<intptr_t>(&host);
        vornbench::WriteLottoHistories(path);
        for (const twopooltest::TGameCase& game : twopooltest::AllGames()) WriteTwoPool(game.Def());
    }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        vornbench::WriteBytes(path + name, bytes);
    }

    void WriteTwoPool(const twopool::TGameDef& game) const {
        const int32_t held = game.History.CurrentDrawCount();
        std::map<int32_t, twopooltest::TResult> results;
        for (int32_t n = 1; n <= held; ++n) {
            twopooltest::TResult result;
            for (int k = 0; k < 5; ++k) result.push_back(static_cast<uint8_t>(1 + (n + k * 7) % game.Pools.MainHighest));
            for (int k = 0; k < game.Pools.SecondCount; ++k)
                result.push_back(static_cast<uint8_t>(1 + (n + k) % game.Pools.SecondHighest));
            results[n] = result;
        }
        Write(game.History.Format.FileName, twopooltest::HistoryBytes(game, held, results));
    }
};

THost& Host() {
    static THost host;
    return host;
}

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point start) { return std::chrono::duration<double>(TClock::now() - start).count(); }

// The file's bytes, as plainly as the system gives them: opened, its size
// asked, read in one block into memory, closed.
size_t BareRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    ::fstat(fd, &st);
    std::vector<char> bytes(static_cast<size_t>(st.st_size));
    const ssize_t read = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    return read > 0 ? static_cast<size_t>(read) : 0;
}

// Times the game's read (make() answers its number of stored draws) and the
// bare read of its file alternately; "ratio" is the first over the second.
template <typename Make>
void TimeReadAgainstBareRead(benchmark::State& state, const char* fileName, Make&& make) {
    const std::string path = Host().path + fileName;
    double read = 0, bare = 0;
    int32_t draws = 0;
    for (auto _ : state) {
        const TClock::time_point start = TClock::now();
        draws = make();
        const double seconds = Since(start);
        state.SetIterationTime(seconds);
        read += seconds;
        const TClock::time_point bareStart = TClock::now();
        benchmark::DoNotOptimize(BareRead(path));
        bare += Since(bareStart);
    }
    state.counters["draws"] = draws;
    state.counters["bare_us"] = benchmark::Counter(bare * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bare > 0 ? read / bare : 0;
}

void ReadLottoHistory(benchmark::State& state) {
    TimeReadAgainstBareRead(state, "Lotto.hist", [] { return lotto::TLottoGame().StoredCount(); });
}
BENCHMARK(ReadLottoHistory)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);

void ReadExtraHistory(benchmark::State& state) {
    TimeReadAgainstBareRead(state, "Extra.hist", [] { return lotto::TExtraGame().StoredCount(); });
}
BENCHMARK(ReadExtraHistory)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);

void ReadEuroHistory(benchmark::State& state) {
    TimeReadAgainstBareRead(state, "Euro.hist", [] { return twopool::TGame(euro::EuroGame()).StoredCount(); });
}
BENCHMARK(ReadEuroHistory)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);

void ReadThunderballHistory(benchmark::State& state) {
    TimeReadAgainstBareRead(state, "Kestrel.hist",
                            [] { return twopool::TGame(kestrel::KestrelGame()).StoredCount(); });
}
BENCHMARK(ReadThunderballHistory)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Host();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vclock::SetFixedNow(std::nullopt);
    vregistry::SetStoreFile(AnsiString());
    return 0;
}
