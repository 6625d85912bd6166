// The collection window of the draw games: the draws the entry won, the
// draws still without a result with the button that enters them, the
// details of a won draw, and the date and time of the collection, which
// Collect allows only inside the listing's collection span. Each game
// lists its draws and shows a won draw's details. A game with standard
// prizes adds the choice between them and typed prizes, which Collect then
// waits for.
#pragma once

#include <functional>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/DateTime.h"
#include "plugins/drawgame/Collection.h"
#include "plugins/shared/PluginDialogs.h"

class QDateEdit;
class QListWidget;
class QPlainTextEdit;
class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace vorn::plugin {

class TCollectWinningsDialog : public TPluginDialog {
    Q_OBJECT

public:
    // 1 Collect, 2 Cancel or closed.
    int ShowWindow();
    // The picked date's day and the picked time of day.
    TDateTime GetCollectionTime() const;
    // Results were stored through Update Game.
    bool WasGamesUpdated() const { return gamesUpdated_; }
    // The standard prizes are chosen (false without the choice).
    bool StandardPrizesChosen() const;

protected:
    // updateGame runs the plug-in's results dialog and answers whether
    // results changed. The derived constructor calls FillDrawLists.
    TCollectWinningsDialog(const char* picture, std::function<bool()> updateGame, QWidget* owner);

    // Lists the entry's draws at the moment now: the texts of the won and
    // of the missing draws; Span() answers the listing's span afterwards.
    virtual void ListDraws(TDateTime now, std::vector<AnsiString>& won, std::vector<AnsiString>& missing) = 0;
    virtual const TCollectionSpan& Span() const = 0;
    // Shows the details of the won draw at the index of the list.
    virtual void ShowDetails(int index) = 0;

    void FillDrawLists();
    // Adds the two prize buttons, both unchecked after every filling of the
    // lists; call before FillDrawLists.
    void OfferPrizeChoice();

private:
    // Collect, and the prize buttons, only for a collection time inside the
    // span; Collect also waits for a prize button when they are offered.
    void DateOrTimePickerChange();
    void UpdateGameButtonClick();

    std::function<bool()> updateGame_;
    bool gamesUpdated_ = false;

    QListWidget* WinningDrawsListBox;
    QPushButton* DetailsButton;
    QPlainTextEdit* EmptyDrawsMemo;
    QPushButton* UpdateGameButton;
    QDateEdit* DatePicker;
    QTimeEdit* TimePicker;
    QPushButton* CollectButton;
    QPushButton* CancelButton;
    QRadioButton* StandardRadioBtn = nullptr;
    QRadioButton* NonStandardRadioBtn = nullptr;
    QButtonGroup* prizeButtons_ = nullptr;
};

// The shared window as a game's collection window over its listing: what
// the collection flow asks of the window, answered from the dialog and from
// the listing the game's ListDraws fills in. TWindow is the flow's window
// interface over TListing.
template <typename TListing, typename TWindow = TCollectWindowOf<TListing>>
class TCollectWindowForm : public TCollectWinningsDialog, public TWindow {
public:
    int Show() override { return ShowWindow(); }
    const TListing& Listing() const override { return listing_; }
    TDateTime CollectionTime() const override { return GetCollectionTime(); }
    bool GamesUpdated() const override { return WasGamesUpdated(); }

protected:
    using TCollectWinningsDialog::TCollectWinningsDialog;
    const TCollectionSpan& Span() const override { return listing_; }

    TListing listing_;
};

}  // namespace vorn::plugin
