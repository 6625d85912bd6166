// The collection window of a Lotto entry: the draws the entry won (Lotto
// and Extra, in draw order), the draws still without a result with the
// button that enters them, the details of a won draw, and the date and time
// of the collection, which Collect allows only after the first won draw and
// before the first draw without a result.
#pragma once

#include <functional>

#include "platform/DateTime.h"
#include "plugins/lotto/LottoCollect.h"
#include "plugins/shared/PluginDialogs.h"

class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

class TCollectLottoWinForm : public vorn::plugin::TPluginDialog, public lotto::TCollectWindow {
    Q_OBJECT

public:
    // updateGame runs the plug-in's results dialog and answers whether
    // results changed.
    TCollectLottoWinForm(const lotto::TEntry& entry, lotto::TDrawSource& draws, std::function<bool()> updateGame,
                         QWidget* owner = nullptr);

    // The collection window as the collection flow sees it.
    int Show() override;
    const lotto::TCollectListing& Listing() const override { return listing_; }
    TDateTime CollectionTime() const override;
    bool GamesUpdated() const override { return gamesUpdated_; }

    void FillDrawLists();

private:
    void DateOrTimePickerChange();
    void DetailsButtonClick();
    void UpdateGameButtonClick();

    const lotto::TEntry& entry_;
    lotto::TDrawSource& draws_;
    std::function<bool()> updateGame_;
    lotto::TCollectListing listing_;
    bool gamesUpdated_ = false;

    QListWidget* WinningDrawsListBox;
    QPushButton* DetailsButton;
    QPlainTextEdit* EmptyDrawsMemo;
    QPushButton* UpdateGameButton;
    QDateEdit* DatePicker;
    QTimeEdit* TimePicker;
    QPushButton* CollectButton;
    QPushButton* CancelButton;
};
