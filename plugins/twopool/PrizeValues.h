// The dialog in which the manager types what a winning draw paid during a
// collection: one edit for each prize tier, highest first. Without
// standard prizes the edits of the tiers the entry won are enabled, start
// at zero and need a positive prize; with them every edit is enabled,
// starts at its standard prize (which Default Values restores), and no
// prize may exceed the one of the tier above it. It has no Cancel button:
// closing the window is the cancel, and Escape does nothing.
#pragma once

#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"

#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/Collect.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace twopool {

class TPrizeValueForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    // Without standard prizes the edit of each tier is enabled when the
    // entry won it in the draw.
    TPrizeValueForm(const TGameDef& game, const TWinTypeCount& wins, QWidget* owner = nullptr);

    // The label names the draw; the edits start over (at "0" with OK
    // waiting, or at the standard prizes with OK enabled).
    void SetDraw(const TDraw& draw);
    // True and the prizes by tier index when they read; false otherwise
    // (prizes untouched).
    bool GetPrizeValues(TTierPrizes& prizes) const;

    // The text of a standard prize (zero or more) as the edits show it:
    // whole units with thousands commas ("250,000"), and the pence when
    // there are any ("2.50").
    static AnsiString PrizeText(Currency prize);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Raises when a value is no amount; without standard prizes when one is
    // negative or zero in an enabled edit (disabled tiers give 0), with
    // them when one is below the tier under it ("Non-Descending Prize
    // values.") or the lowest is not positive ("Nonsense values").
    TTierPrizes ReadPrizeValues() const;
    void PrizeEditChange(QLineEdit* sender);
    void SetDefaultsButtonClick();

    const TGameDef& game_;
    const bool standard_;
    QLabel* DrawDescripLabel;
    std::vector<QLineEdit*> edits_;  // by tier index
    QPushButton* OkButton;
    QPushButton* SetDefaultsButton = nullptr;
};

// The collection's prize questions through the dialog.
class TPrizeDialogs : public TPrizeAsker {
public:
    explicit TPrizeDialogs(const TGameDef& game) : game_(game) {}
    bool AskPrizes(const TWinTypeCount& wins, const TDraw& draw, TTierPrizes& prizes) override;

private:
    const TGameDef& game_;
};

}  // namespace twopool
