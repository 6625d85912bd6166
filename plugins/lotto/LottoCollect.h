// Collecting a Lotto entry's winnings, without any window: which draws the
// entry won and which still lack a result, when a collection may be dated,
// the winnings report of each won draw with the prizes the manager types,
// and the collection itself, which adds to the entry's collection history
// and moves the next draw to check on.
//
// Money is added up with checked arithmetic: an amount that does not fit
// abandons the collection and changes nothing. A prize or jackpot dialog
// closed without OK cancels the whole collection.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoLines.h"
#include "plugins/lotto/ReportStorer.h"
#include "plugins/drawgame/Collection.h"

namespace lotto {

using vorn::plugin::EWinningsTooLarge;
using vorn::plugin::kClaimPeriodDays;
using vorn::plugin::kOutOfDateQuestion;
using vorn::plugin::kWinningsTooLargeText;

// The prizes of one Lotto draw, by tier (TLottoTier order: six, five and
// bonus, five, four, three).
struct TLottoPrizes {
    std::array<Currency, 5> Values{};
    Currency& Of(TLottoTier tier) { return Values[static_cast<size_t>(tier)]; }
    Currency Of(TLottoTier tier) const { return Values[static_cast<size_t>(tier)]; }
};
// What the prize dialog starts from: three balls 10.00, the others 0.
TLottoPrizes StartingPrizes();

// The prize and jackpot dialogs as the winnings reports use them: each
// answers false when the manager closed it without OK.
class TPrizeAsker {
public:
    virtual ~TPrizeAsker();
    // wins tells the tiers the entry won in the draw.
    virtual bool AskLottoPrizes(const TLottoWinTypeCount& wins, const TLottoDraw& draw, TLottoPrizes& prizes) = 0;
    virtual bool AskExtraJackpot(const TExtraDraw& draw, Currency& jackpot) = 0;
};

// The draws of the two games as the collection reads them; a number beyond
// a game's history raises Exception.
class TDrawSource {
public:
    virtual ~TDrawSource();
    virtual TLottoDraw LottoDraw(int32_t number) = 0;
    virtual TExtraDraw ExtraDraw(int32_t extraNumber) = 0;
};

// The module's two games as a draw source.
class THeldDraws : public TDrawSource {
public:
    TLottoDraw LottoDraw(int32_t number) override;
    TExtraDraw ExtraDraw(int32_t extraNumber) override;
};

// The entry's status from the module's games; when a history is held
// elsewhere, what the entry alone says, so that the gamble stays usable.
uint8_t HeldEntryStatus(const TEntry& entry);
// The Lotto game's status or-ed with the Extra game's.
uint8_t HeldGamesStatus();

// The winnings report of one Lotto draw: when the entry won in it, asks the
// prizes of the tiers won, adds the draw's winnings to total and its account
// to report. False when the prize dialog was closed without OK (nothing
// added). Raises EWinningsTooLarge when an amount does not fit.
bool DrawWinningsReport(const TEntry& entry, const TLottoDraw& draw, Currency& total, TReportStorer& report,
                        TPrizeAsker& asker);
// The same for an Extra draw that the entry's play-both lines won.
bool ExtraDrawWinningsReport(const TEntry& entry, const TExtraDraw& draw, Currency& total, TReportStorer& report,
                             TPrizeAsker& asker);

// What the collection window lists for an entry: from its next draw to
// check to its last draw (every draw, or every second one for an entry of
// one draw day), the draws it won and the draws without a result.
struct TCollectListing : vorn::plugin::TCollectionSpan {
    struct TWonDraw {
        AnsiString Text;      // "Lotto draw 2967 Sat 1 Jun 2024", "Extra draw 2457 ..."
        bool Extra = false;
        int32_t Number = 0;   // in its own game
    };
    std::vector<TWonDraw> WonDraws;
    std::vector<AnsiString> MissingDraws;  // "Lotto draw ..." / "Extra draw ..."
    // Both in Lotto numbering, ascending.
    std::vector<int32_t> LottoWins;
    std::vector<int32_t> ExtraWins;
};

// Lists the entry's draws. A draw beyond a game's history ends the listing
// quietly; an entry's draws held before the first Extra draw have no Extra
// draw to list.
TCollectListing ListCollectableDraws(const TEntry& entry, TDrawSource& draws, TDateTime now);

using TCollectWindow = vorn::plugin::TCollectWindowOf<TCollectListing>;
using vorn::plugin::TCollectOutcome;

// The first draw at or after the moment that the entry plays.
int32_t FirstPlayedDrawFrom(const TEntry& entry, TDateTime moment);
// Where the next collection starts after one dated t: the first played draw
// at or after t, but never past the first played draw without a result,
// and never back before where this one started.
int32_t NextDrawAfterCollection(const TEntry& entry, const TCollectListing& listing, TDateTime t);

// The whole collection: shows the window, asks the out-of-date question
// when the earliest won draw is more than the claim period before the
// collection, runs the winnings reports of the won draws dated before the
// collection, asks to confirm the amount, and on Yes moves NextDrawToCheck
// and adds the block to the collection history. The entry changes only
// when the outcome says Collected.
TCollectOutcome CollectEntryWinnings(TEntry& entry, TCollectWindow& window, TPrizeAsker& asker, TDrawSource& draws);

}  // namespace lotto
