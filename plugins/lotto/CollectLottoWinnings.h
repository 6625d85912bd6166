// The collection window of a Lotto entry: the shared window listing the
// Lotto and Extra draws the entry won, in draw order, and the draws still
// without a result.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/DateTime.h"
#include "plugins/lotto/LottoCollect.h"
#include "plugins/drawgame/CollectDialog.h"

class TCollectLottoWinForm : public vorn::plugin::TCollectWindowForm<lotto::TCollectListing> {
    Q_OBJECT

public:
    // updateGame runs the plug-in's results dialog and answers whether
    // results changed.
    TCollectLottoWinForm(const lotto::TEntry& entry, lotto::TDrawSource& draws, std::function<bool()> updateGame,
                         QWidget* owner = nullptr);

    // The won draws of the last listing, both lists in Lotto numbering and
    // ascending: the Lotto wins, and the draws whose Extra draw is won.
    void GetWinningDraws(std::vector<int32_t>& lottoWins, std::vector<int32_t>& extraWins) const {
        lottoWins = listing_.LottoWins;
        extraWins = listing_.ExtraWins;
    }

protected:
    void ListDraws(TDateTime now, std::vector<AnsiString>& won, std::vector<AnsiString>& missing) override;
    void ShowDetails(int index) override;

private:
    const lotto::TEntry& entry_;
    lotto::TDrawSource& draws_;
};
