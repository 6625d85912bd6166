// The collection flow every draw game runs alike, over its own listing and
// winnings reports: the window until the manager collects at a time he
// confirms (the out-of-date question when the earliest won draw's claim has
// lapsed, No showing the window again), the winnings reports up to that
// time, the amount's question, and on Yes the entry's record. An amount
// that does not fit abandons the collection with its message.
#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Messages.h"
#include "plugins/drawgame/Collection.h"

namespace vorn::plugin {

// What the game gives the flow, over its listing TListing:
//   bool HasWins(const TListing&)             the listing holds a won draw;
//   TDateTime FirstWinMoment(const TListing&) the draw moment of the earliest won draw;
//   bool Report(const TListing&, TDateTime t, Currency& total)
//       the winnings reports of the won draws before t into the game's
//       report of this collection; false when the manager cancelled; may
//       raise EWinningsTooLarge;
//   void Record(const TListing&, TDateTime t, Currency total)
//       the confirmed collection on the entry: the next draw to check and
//       the history.
// beep: the exclamation beep comes before the amount's question.
template <typename TListing, typename TGame>
TCollectOutcome RunCollection(TCollectWindowOf<TListing>& window, TGame& game, bool beep) {
    TCollectOutcome outcome;
    TDateTime t;
    bool chosen = false;
    for (;;) {
        const int result = window.Show();
        const TListing& listing = window.Listing();
        if (result != mrOk || !game.HasWins(listing)) break;
        t = window.CollectionTime();
        if (!listing.AllowsCollectionAt(t)) break;
        if (!ClaimLapsed(game.FirstWinMoment(listing), t) || ConfirmOutOfDate()) {
            chosen = true;
            break;
        }
    }
    outcome.GamesUpdated = window.GamesUpdated();
    if (!chosen) return outcome;

    const TListing& listing = window.Listing();
    Currency total;
    try {
        if (!game.Report(listing, t, total)) return outcome;
    } catch (const EWinningsTooLarge&) {
        TellWinningsTooLarge();
        return outcome;
    }
    if (!ConfirmCollectedAmount(total, beep)) return outcome;
    game.Record(listing, t, total);
    outcome.Collected = true;
    outcome.DataChanged = true;
    outcome.Amount = total;
    return outcome;
}

}  // namespace vorn::plugin
