// The collection window of a Lotto entry: the shared window listing the
// Lotto and Extra draws the entry won, in draw order, and the draws still
// without a result.
#pragma once

#include <functional>

#include "platform/DateTime.h"
#include "plugins/lotto/LottoCollect.h"
#include "plugins/shared/CollectDialog.h"

class TCollectLottoWinForm : public vorn::plugin::TCollectWinningsDialog, public lotto::TCollectWindow {
    Q_OBJECT

public:
    // updateGame runs the plug-in's results dialog and answers whether
    // results changed.
    TCollectLottoWinForm(const lotto::TEntry& entry, lotto::TDrawSource& draws, std::function<bool()> updateGame,
                         QWidget* owner = nullptr);

    // The collection window as the collection flow sees it.
    int Show() override { return ShowWindow(); }
    const lotto::TCollectListing& Listing() const override { return listing_; }
    TDateTime CollectionTime() const override { return PickedCollectionTime(); }
    bool GamesUpdated() const override { return WasGamesUpdated(); }

protected:
    void ListDraws(TDateTime now, std::vector<AnsiString>& won, std::vector<AnsiString>& missing) override;
    const vorn::plugin::TCollectionSpan& Span() const override { return listing_; }
    void ShowDetails(int index) override;

private:
    const lotto::TEntry& entry_;
    lotto::TDrawSource& draws_;
    lotto::TCollectListing listing_;
};
