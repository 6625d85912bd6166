// The collection window of a two-pool entry (the shared window) and the
// ticket-printing dialog with the game's slip.
#pragma once

#include <functional>

#include "plugins/drawgame/CollectDialog.h"
#include "plugins/drawgame/PrintTicketsDialog.h"
#include "plugins/twopool/Collect.h"

namespace twopool {

class TCollectWinningsForm : public vorn::plugin::TCollectWindowForm<TCollectListing, TCollectWindow> {
    Q_OBJECT

public:
    // updateGame runs the plug-in's results dialog and answers whether
    // results changed. A game with standard prizes offers the choice of
    // prizes.
    TCollectWinningsForm(const TEntry& entry, TDrawSource& draws, std::function<bool()> updateGame,
                         QWidget* owner = nullptr);

    TPrizeChoice PrizeChoice() const override {
        return StandardPrizesChosen() ? TPrizeChoice::Standard : TPrizeChoice::Typed;
    }

protected:
    void ListDraws(TDateTime now, std::vector<AnsiString>& won, std::vector<AnsiString>& missing) override;
    void ShowDetails(int index) override;

private:
    const TEntry& entry_;
    TDrawSource& draws_;
};

// The entry's lines on the game's slips, up to LinesPerSlip a slip, each
// slip with the draw-day and number-of-weeks boxes the slip has.
std::vector<std::vector<vorn::plugin::TSlipPoint>> EntrySlipMarks(const TBasicEntry& entry, int first, int last);

// What the ticket-printing dialog needs of the entry and its game.
vorn::plugin::TTicketSource EntryTickets(const TBasicEntry& entry);

}  // namespace twopool
