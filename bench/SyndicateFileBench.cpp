// Storing and reading a large syndicate: a thousand members and a full
// history (no gambles, so no plug-in is loaded).
#include <benchmark/benchmark.h>


#include "model/Syndicate.h"
#include "platform/Streams.h"

namespace {

// The clock is fixed while building so every run makes the same syndicate, and released at the
// end. Member i joins on day 45000 + i and gets surname i % 97, so members 0 and 97 share
// "Surname0".
std::unique_ptr<vorn::TSyndicate> LargeSyndicate() {
    vclock::SetFixedNow(TDateTime(45296.5));
    auto syndicate = std::make_unique<vorn::TSyndicate>("Club", "Jo", "Bloggs", 1, "Share alike.");
    for (int i = 0; i < 1000; ++i) {
        vorn::TMember member(syndicate->GetNextMemberNumber(), TDateTime(45000.0 + i), "Name" + IntToStr(i),
                             "Surname" + IntToStr(i % 97), Currency::FromUnits(i), "01234 567890", "", "a@b.c",
                             "1 High Street", "Town", "County", "AB1 2CD", "");
        syndicate->AddMember(member);
        // Raising the number after each add gives the next member a new number.
        syndicate->RaiseNextMemberNumber();
    }
    vclock::SetFixedNow(std::nullopt);
    return syndicate;
}

void StoreSyndicate(benchmark::State& state) {
    auto syndicate = LargeSyndicate();
    for (auto _ : state) {
        TMemoryStream stream;
        syndicate->Store(&stream);
        benchmark::DoNotOptimize(stream.Size());
    }
}
BENCHMARK(StoreSyndicate);

void ReadSyndicate(benchmark::State& state) {
    auto syndicate = LargeSyndicate();
    TMemoryStream stream;
    syndicate->Store(&stream);
    for (auto _ : state) {
        // Rewinding makes each iteration read the same stored bytes from the start instead of the
        // stream's end.
        stream.SetPosition(0);
        vorn::TSyndicate read(&stream);
        benchmark::DoNotOptimize(read.GetMemberCount());
    }
}
BENCHMARK(ReadSyndicate);

void SortMembers(benchmark::State& state) {
    auto syndicate = LargeSyndicate();
    bool ascending = true;
    for (auto _ : state) {
        // Flipping before each sort makes the first sort descending, so every sort reverses the
        // previous order.
        ascending = !ascending;
        syndicate->SortMembers(1, ascending);
    }
}
BENCHMARK(SortMembers);

}  // namespace

BENCHMARK_MAIN();
