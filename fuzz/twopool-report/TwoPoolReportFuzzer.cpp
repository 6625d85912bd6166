// Arbitrary bytes as a two-pool report store (a collection history); the
// first byte chooses the game. A store either is refused with the
// framework's exception or keeps its four lists in step, survives its own
// rewrite, renders and appends to itself; as the history of an entry of the
// chosen game it survives the entry's rewrite and goes into the entry's
// report.

#include "fuzz/GuiFuzzSupport.h"
#include "fuzz/HistoryFuzzSupport.h"
#include "fuzz/TwoPoolFuzzSupport.h"
#include "platform/RichEdit.h"
#include "plugins/twopool/EntryReport.h"
#include "plugins/twopool/ReportStore.h"

namespace {

// Friday 6 January 2006 at noon.
constexpr double kNow = 38723.5;

// The store as an entry's collection history: the entry reads back to the
// same bytes, and its report with the lines and the history is written.
void CheckAsEntryHistory(const twopool::TGameDef& game, const twopool::TReportStorer& store) {
    twopool::TEntry entry(game, {twopool::TLine(game.Pools, {1, 2, 3, 4, 5}, {1, 2})}, 2, 1, 1, "F",
                          Currency::FromUnits(3));
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = 100;
    entry.History = store;
    twopoolfuzz::CheckRewrite(entry, [&](TStream* stream) { return twopool::TEntry(game, stream); });
    TRichEdit edit;
    bool changed = false;
    const auto page = [](bool historyPresent) { return vorn::plugin::TReportChoice{1, true, historyPresent}; };
    twopoolfuzz::Require(twopool::CreateEntryReport(entry, &edit, changed, 0, page, TDateTime(kNow)) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    guifuzz::StartApplication(argc, argv);
    static historyfuzz::TFolder folder("twopool-report-XXXXXX", kNow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const twopoolfuzz::TInput input = twopoolfuzz::Split(data, size);
    const auto read = [](TStream* stream) { return twopool::TReportStorer(stream); };
    std::vector<twopool::TReportStorer> store;
    if (!twopoolfuzz::TryRead(input.Data, input.Size, read, store)) return 0;
    twopool::TReportStorer& s = store[0];
    twopoolfuzz::Require(s.Texts.Count() == s.Count() && s.Styles.size() == s.Sizes.size());
    twopoolfuzz::CheckRewrite(s, read);
    if (s.Count() > 200) return 0;
    TRichEdit edit;
    s.Render(&edit);
    CheckAsEntryHistory(input.Game, s);
    const int before = s.Count();
    s.Append(s);
    twopoolfuzz::Require(s.Count() == 2 * before);
    return 0;
}
