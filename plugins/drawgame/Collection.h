// What every draw game's collection of winnings does alike: the claim
// period, money added up with checked arithmetic, the span of moments a
// collection may be dated in, the manager's questions, and the heading
// block that a confirmed collection adds to the entry's history.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "plugins/drawgame/WinningLines.h"

namespace vorn::plugin {

// Days after a draw in which its prizes can be claimed.
constexpr int32_t kClaimPeriodDays = 180;

extern const char* const kOutOfDateQuestion;   // "Some of your winnings are out of date ..."
extern const char* const kWinningsTooLargeText;

// Raised when an amount of a collection does not fit; the collection turns
// it into its message and changes nothing.
class EWinningsTooLarge : public Exception {
public:
    EWinningsTooLarge();
    ~EWinningsTooLarge() override;
};

// a + b, and a prize times a number of winning lines; raise EWinningsTooLarge
// when the result does not fit.
Currency CheckedSum(Currency a, Currency b);
Currency CheckedTimes(Currency prize, int64_t lines);

// The day of a moment: its whole part.
int32_t DayOf(TDateTime moment);
// The day and the collection lie more than the claim period apart.
bool ClaimLapsed(TDateTime drawMoment, TDateTime collection);

// An amount with exactly two decimals in the currency format.
AnsiString TwoDecimals(Currency amount);

// The moments a collection may be dated in, as a listing of an entry's
// draws finds them: after the first won draw and before the first draw
// without a result (or the moment of listing).
struct TCollectionSpan {
    int32_t FirstWinningDraw = 0;  // 0 when none
    int32_t FirstMissingDraw = 0;  // 0 when none
    TDateTime FirstWinningTime;    // the draw moment of FirstWinningDraw
    TDateTime CollectionLimit;     // the draw moment of FirstMissingDraw, or the moment of listing

    bool HasWin() const { return FirstWinningDraw != 0; }
    bool HasMissing() const { return FirstMissingDraw != 0; }
    // The first won or missing draw sets its number and moment; later ones
    // change nothing.
    void NoteWin(int32_t draw, TDateTime moment);
    void NoteMissing(int32_t draw, TDateTime moment);
    bool AllowsCollectionAt(TDateTime t) const;
    // The days a collection may be dated on; false when there are none (no
    // win, or a result missing before the first win).
    bool CollectionDays(int32_t& firstDay, int32_t& lastDay) const;
    // The day the date picker starts on: today, or the last allowed day
    // when that is earlier, never before the first allowed day.
    int32_t PresetDay(TDateTime now) const;
};

// The collection window as a collection flow sees it, over the game's
// listing. It may be shown again after a question; it keeps its state
// between showings.
template <typename TListing>
class TCollectWindowOf {
public:
    virtual ~TCollectWindowOf() = default;
    // 1 Collect, anything else a cancel.
    virtual int Show() = 0;
    virtual const TListing& Listing() const = 0;
    virtual TDateTime CollectionTime() const = 0;
    // Results were stored from the window.
    virtual bool GamesUpdated() const = 0;
};

// What a collection ends with; the entry changed only when Collected.
struct TCollectOutcome {
    bool Collected = false;
    bool GamesUpdated = false;
    bool DataChanged = false;
    Currency Amount;
};

// The out-of-date question after the exclamation beep; true on Yes.
bool ConfirmOutOfDate();
// "The collected amount is ... Do you confirm this as correct?"; true on
// Yes. beep: the exclamation beep comes first.
bool ConfirmCollectedAmount(Currency total, bool beep);
// The error box of an amount that does not fit, after the beep.
void TellWinningsTooLarge();

// The heading block of a collection dated t: a blank line, "Collected on"
// and the day, "(Collected" and the amount.
void AddCollectionHeading(TReportSink& history, TDateTime t, Currency total);

}  // namespace vorn::plugin
