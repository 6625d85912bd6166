// The single-line check of a two-pool game: one typed line checked against
// the held draws (all, those of the last 180 days, or a range of draw
// numbers), the winning draws and their tiers shown in a report window.
// Changes no draw, entry or setting.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "plugins/drawgame/LineCheckRange.h"
#include "plugins/drawgame/NumberEdits.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/Game.h"

class QLineEdit;
class QPushButton;

namespace twopool {

class TCheckSingleLineForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    // Checks against the game's draws held now.
    TCheckSingleLineForm(QWidget* owner, TGame& game);

    bool LineValid() const { return lineValid_; }
    bool RangeOk() const { return range_->RangeOk(); }
    int32_t HeldDraws() const { return range_->HeldDraws(); }
    // The draws the chosen mode checks, at the present moment.
    vorn::plugin::TDrawSpan CheckedRange() const { return range_->CheckedRange(); }

private:
    void BallNumberEditChange(QLineEdit* edit, const vorn::plugin::TNumberTidyRule& tidy);
    // The line the edits hold; raises the line's check for anything else.
    TLine TypedLine() const;
    void ReadLine();
    void UpdateCheckButton();
    void CheckLineButtonClick();

    TGame* game_;
    std::vector<QLineEdit*> ballEdits_;  // the main balls, then the second pool
    QPushButton* checkLineButton_;
    vorn::plugin::TLineCheckRange* range_;
    bool lineValid_ = false;
};

// The dialog over the load's game, shown modally and freed; where the game
// says so, a host of product version 1.0 is first told it is too old.
void ShowCheckSingleLine();

}  // namespace twopool
