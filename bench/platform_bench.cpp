// Money formatting and parsing run for every amount shown in the lists; the
// stream readers for every record of a syndicate file.
#include <benchmark/benchmark.h>

#include "common/StreamString.h"
#include "platform/Currency.h"
#include "platform/Streams.h"
#include "platform/StringList.h"

static void BM_FormatCurrency(benchmark::State& state) {
    const AnsiString symbol("\xA3");
    int64_t raw = 123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatCurrency(Currency::FromRaw(raw), 2, symbol));
        raw += 7;
    }
}
BENCHMARK(BM_FormatCurrency);

static void BM_ParseAmount(benchmark::State& state) {
    const AnsiString text("1,234,567.89");
    for (auto _ : state) benchmark::DoNotOptimize(StrToCurrNoCommas(text));
}
BENCHMARK(BM_ParseAmount);

static void BM_ReadStreamStrings(benchmark::State& state) {
    TMemoryStream m;
    for (int i = 0; i < state.range(0); ++i) m.WriteString("Member detail line of moderate length");
    for (auto _ : state) {
        m.SetPosition(0);
        for (int i = 0; i < state.range(0); ++i) benchmark::DoNotOptimize(ReadStreamString(&m));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadStreamStrings)->Arg(1000)->Arg(100000);

// A long history: thousands of lines joined and split on every save and open.
static void BM_StringListText(benchmark::State& state) {
    TStringList list;
    for (int i = 0; i < state.range(0); ++i) list.Add("09/03/2024 17:05:03 - Member 'Ann Lee'(12), credited with \xA3" "5.00");
    for (auto _ : state) {
        TStringList back;
        back.SetText(list.Text());
        benchmark::DoNotOptimize(back.Count());
    }
}
BENCHMARK(BM_StringListText)->Arg(250)->Arg(10000);

BENCHMARK_MAIN();
