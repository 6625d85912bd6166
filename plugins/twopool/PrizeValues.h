// The dialog in which the manager types what a winning draw paid during a
// collection: one edit for each prize tier, highest first, enabled for the
// tiers the entry won. It has no Cancel button: closing the window is the
// cancel, and Escape does nothing.
#pragma once

#include <vector>

#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/Collect.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace twopool {

class TPrizeValueForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    // The edit of each tier is enabled when the entry won it in the draw.
    TPrizeValueForm(const TGameDef& game, const TWinTypeCount& wins, QWidget* owner = nullptr);

    // The label names the draw; every edit holds "0" and OK waits.
    void SetDraw(const TDraw& draw);
    // True and the prizes by tier index when they read; false otherwise
    // (prizes untouched).
    bool GetPrizeValues(TTierPrizes& prizes) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Raises when a value is no amount, is negative, or is zero in an
    // enabled edit; disabled tiers give 0.
    TTierPrizes ReadPrizeValues() const;
    void PrizeEditChange(QLineEdit* sender);

    const TGameDef& game_;
    QLabel* DrawDescripLabel;
    std::vector<QLineEdit*> edits_;  // by tier index
    QPushButton* OkButton;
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
