// Collecting a two-pool entry's winnings, without any window: which draws
// the entry won and which still lack a result, the winnings report of each
// won draw with the prizes the manager types or the game's standard ones,
// and the collection itself, which gives up the draws whose claim period
// has passed, adds to the entry's collection history and moves the next
// draw to check on to the first draw the entry plays after it.
//
// Money is added up with checked arithmetic: an amount that does not fit
// abandons the collection and changes nothing. A prize dialog closed
// without OK cancels the whole collection, or, where the game says so,
// values that draw at the standard prizes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugins/drawgame/Collection.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/Lines.h"
#include "plugins/twopool/ReportStore.h"

namespace twopool {

// A prize per winning line for each tier, by tier index.
using TTierPrizes = std::array<Currency, kMostTiers>;

// The game's standard prizes by tier index.
TTierPrizes StandardPrizes(const TGameDef& game);

// The prize dialog as the winnings report uses it: false when the manager
// closed it without OK or its values do not read. wins tells the tiers the
// entry won in the draw.
class TPrizeAsker {
public:
    virtual ~TPrizeAsker();
    virtual bool AskPrizes(const TWinTypeCount& wins, const TDraw& draw, TTierPrizes& prizes) = 0;
};

// The draws as the collection reads them; a number beyond the history
// raises Exception.
class TDrawSource {
public:
    virtual ~TDrawSource();
    virtual TDraw Draw(int32_t number) = 0;
};

// A game object as a draw source.
class TGameDraws : public TDrawSource {
public:
    explicit TGameDraws(TGame& game) : game_(&game) {}
    TDraw Draw(int32_t number) override { return game_->GetDraw(number); }

private:
    TGame* game_;
};

// The draw moment of draw n and the first draw at or after a moment, in
// the entry's game at its draw time.
TDateTime DrawMomentOf(const TGameDef& game, int32_t n);
int32_t DrawNumberAt(const TGameDef& game, TDateTime moment);

// How a collection values its draws: the standard prizes without asking,
// or the prizes the manager types for each draw.
enum class TPrizeChoice { Typed, Standard };

// The winnings report of one draw: when the entry won in it, takes the
// standard prizes or asks the prizes of the draw, adds the draw's winnings
// to total and its block to report. False, with nothing added, when the
// entry did not win, or the prize dialog was not closed with OK in a game
// where that cancels (elsewhere the standard prizes count). Raises
// EWinningsTooLarge when an amount does not fit (nothing added).
bool DrawWinningsReport(const TEntry& entry, const TDraw& draw, Currency& total, TReportStorer& report,
                        TPrizeAsker& asker, TPrizeChoice choice = TPrizeChoice::Typed);

// What the collection window lists for an entry: from its next draw to
// check to its last draw, the draws it won and the draws without a result.
struct TCollectListing : vorn::plugin::TCollectionSpan {
    std::vector<int32_t> WinningDraws;  // ascending
    std::vector<AnsiString> WonTexts;   // "Draw 52 Fri 5 Feb 2005", one per won draw
    std::vector<AnsiString> MissingTexts;
};

// Lists the entry's draws; a draw beyond the history ends the listing
// quietly. now is the moment of listing.
TCollectListing ListCollectableDraws(const TEntry& entry, TDrawSource& draws, TDateTime now);

// The collection window as the flow sees it; in a game with standard
// prizes it also holds the manager's choice of prizes.
class TCollectWindow : public vorn::plugin::TCollectWindowOf<TCollectListing> {
public:
    virtual TPrizeChoice PrizeChoice() const { return TPrizeChoice::Typed; }
};
using vorn::plugin::TCollectOutcome;

// Where the next collection starts after one dated t: the first draw the
// entry plays at or after t, but never past the first draw without a
// result, and never back before where this one started.
int32_t NextDrawAfterCollection(const TEntry& entry, const TCollectListing& listing, TDateTime t);

// The whole collection: shows the window, asks the out-of-date question
// when the first won draw's claim has lapsed, gives up the lapsed draws,
// runs the winnings reports of the other won draws dated before the
// collection at the prizes the window's choice says, asks to confirm the
// amount, and on Yes moves NextDrawToCheck and adds the block to the
// collection history. The entry changes only
// when the outcome says Collected.
TCollectOutcome CollectEntryWinnings(TEntry& entry, TCollectWindow& window, TPrizeAsker& asker, TDrawSource& draws);

}  // namespace twopool
