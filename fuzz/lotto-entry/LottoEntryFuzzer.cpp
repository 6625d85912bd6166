// Arbitrary bytes as a Lotto gamble's data blob. A blob either is refused
// with the framework's exception or gives an entry that survives its own
// rewrite and everything the plug-in asks of an entry: cost, line access,
// last draw, status, wins and their texts, and the calendar over its dates.
#include "fuzz/LottoFuzzSupport.h"
#include "platform/Exception.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/DrawCheckTexts.h"
#include "plugins/lotto/LottoEntry.h"

namespace {

class TAnswers : public lotto::TEntryStatusSource {
public:
    explicit TAnswers(uint8_t seed) : seed_(seed) {}
    uint8_t LottoEntryStatus(const lotto::TEntry&) override { return seed_; }
    uint8_t ExtraEntryStatus(const lotto::TEntry&) override { return static_cast<uint8_t>(~seed_); }

private:
    uint8_t seed_;
};

void Exercise(const lotto::TEntry& entry, uint8_t seed) {
    try {
        (void)entry.Cost();
    } catch (const EOverflow&) {
    }
    for (int n = -1; n <= entry.LineCount() + 1 && n < 64; ++n) (void)entry.GetLine(n);
    TAnswers games(seed);
    (void)entry.GetStatus(games);
    const int32_t last = entry.LastDraw();
    (void)lotto::DrawDateOf(last);
    (void)lotto::ExtraDrawDateOf(entry.NextDrawToCheck - lotto::kExtraOffset);
    for (TDateTime moment : {entry.Created, entry.Purchased}) {
        (void)lotto::DrawNumberOfDate(moment);
        (void)lotto::SaturdayDrawNumberOfDate(moment);
        (void)lotto::WednesdayDrawNumberOfDate(moment);
        (void)lotto::ExtraDrawNumberOfDate(moment);
        (void)lotto::IsDrawDay(moment);
        (void)lotto::DrawCountAt(moment);
    }
    // A draw made of the entry's own first line, so that wins happen.
    const auto [first, extra] = entry.GetLine(1);
    lotto::TLottoDraw draw(entry.FirstDraw);
    draw.Balls = first.Balls;
    draw.Bonus = seed;
    lotto::TExtraDraw extraDraw(entry.FirstDraw - lotto::kExtraOffset);
    extraDraw.Balls = first.Balls;
    lotto::TClassifiedLines lines;
    (void)entry.ClassifyLines(draw, lines);
    bool any = false;
    (void)lotto::MatchSummaryText(entry, draw, any);
    (void)lotto::ExtraMatchSummaryText(entry, extraDraw);
    std::vector<int32_t> winners;
    (void)entry.ExtraWinningLines(extraDraw, winners);
    (void)extra;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<lotto::TEntry> entry = lottofuzz::TryReadOf<lotto::TEntry>(data, size);
    if (!entry) return 0;
    lottofuzz::CheckRewrite(*entry);
    Exercise(*entry, size > 0 ? data[0] : 0);
    return 0;
}
