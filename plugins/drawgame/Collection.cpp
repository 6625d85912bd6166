// What every draw game's collection of winnings does alike.
#include "plugins/drawgame/Collection.h"

#include <algorithm>

#include "platform/Messages.h"
#include "platform/RichEdit.h"

namespace vorn::plugin {

const char* const kOutOfDateQuestion =
    "Some of your winnings are out of date and have been lost. Do you confirm the collection date is correct?";
const char* const kWinningsTooLargeText =
    "The winnings are too large to be added up. Nothing has been collected; please check the prize values.";

EWinningsTooLarge::EWinningsTooLarge() : Exception(kWinningsTooLargeText) {}
EWinningsTooLarge::~EWinningsTooLarge() = default;

// CurrencyCheckedAdd reports an overflow by returning false; the exception then aborts the whole
// collection before anything is stored.
Currency CheckedSum(Currency a, Currency b) {
    Currency sum;
    if (!CurrencyCheckedAdd(a, b, sum)) throw EWinningsTooLarge();
    return sum;
}

Currency CheckedTimes(Currency prize, int64_t lines) {
    Currency product;
    if (!CurrencyCheckedMul(prize, lines, product)) throw EWinningsTooLarge();
    return product;
}

// static_cast truncates toward zero, so 45000.75 gives day 45000, and a negative moment such as
// -1.5 gives -1.
int32_t DayOf(TDateTime moment) { return static_cast<int32_t>(moment.Val); }

// Counts whole days only. With the draw on day 45000, a collection on day 45180 is still within
// the period, and one on day 45181 has lapsed.
bool ClaimLapsed(TDateTime drawMoment, TDateTime collection) {
    return DayOf(collection) - DayOf(drawMoment) > kClaimPeriodDays;
}

AnsiString TwoDecimals(Currency amount) { return CurrToStrF(amount, ffCurrency, 2); }

// A draw number of 0 means none, so only the first call with a nonzero draw is kept and later
// calls are ignored.
void TCollectionSpan::NoteWin(int32_t draw, TDateTime moment) {
    if (FirstWinningDraw != 0) return;
    FirstWinningDraw = draw;
    FirstWinningTime = moment;
}

void TCollectionSpan::NoteMissing(int32_t draw, TDateTime moment) {
    if (FirstMissingDraw != 0) return;
    FirstMissingDraw = draw;
    CollectionLimit = moment;
}

// Both ends are excluded: a collection dated exactly at the first win's draw moment, or exactly at
// the limit, is refused.
bool TCollectionSpan::AllowsCollectionAt(TDateTime t) const {
    return HasWin() && FirstWinningTime.Val < t.Val && t.Val < CollectionLimit.Val;
}

// A missing result before the first win puts the limit earlier than the win. For example, a win on
// day 45010 with the limit on day 45005 gives false.
bool TCollectionSpan::CollectionDays(int32_t& firstDay, int32_t& lastDay) const {
    if (!HasWin()) return false;
    firstDay = DayOf(FirstWinningTime);
    lastDay = DayOf(CollectionLimit);
    return firstDay <= lastDay;
}

// Clamps today into the allowed days. With days 45000..45010, now on day 45020 presets 45010, and
// now on day 44990 presets 45000.
int32_t TCollectionSpan::PresetDay(TDateTime now) const {
    int32_t first = 0, last = 0;
    if (!CollectionDays(first, last)) return DayOf(now);
    return std::clamp(DayOf(now), first, last);
}

bool ConfirmOutOfDate() {
    MessageBeep();
    return MessageDlg(kOutOfDateQuestion, mtConfirmation, mbYes | mbNo) == mrYes;
}

// The beep is optional here, unlike the out-of-date question and the error box, which always beep.
bool ConfirmCollectedAmount(Currency total, bool beep) {
    if (beep) MessageBeep();
    const AnsiString question = "The collected amount is " + TwoDecimals(total) + ". Do you confirm this as correct?";
    return MessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes;
}

void TellWinningsTooLarge() {
    MessageBeep();
    MessageDlg(kWinningsTooLargeText, mtError, mbOK);
}

// Adds three lines to the history, with only the "Collected on" line bold and underlined.
void AddCollectionHeading(TReportSink& history, TDateTime t, Currency total) {
    history.AddLine(" ", 0, 10);
    history.AddLine("Collected on " + FormatDateTime("ddd d mmm yyyy", t), fsBold | fsUnderline, 16);
    history.AddLine("(Collected " + TwoDecimals(total) + ")", 0, 10);
}

}  // namespace vorn::plugin
