// The results entry of a two-pool game: the frame (one results half with
// the game's main-ball and second-pool edits, draw picking and ignore date)
// and the update dialog around it, which has no cancel: whatever the frame
// stored stays stored.
#pragma once

#include <vector>

#include <QWidget>

#include "plugins/shared/PluginDialogs.h"
#include "plugins/drawgame/ResultsHalf.h"
#include "plugins/twopool/GameDef.h"

class QLineEdit;

namespace twopool {

// The results half of ThisGame(), over the load's game object.
const vorn::plugin::TResultsHalfDef& ResultsHalfDef();

class TUpdateResultFrame : public QWidget {
    Q_OBJECT

public:
    explicit TUpdateResultFrame(QWidget* owner);

    // Re-bounds the draw number and the pickers to the draws held now and
    // shows the latest.
    void ResetDrawRange() { half_->ResetDrawRange(); }
    // A result was stored or the ignore date changed.
    bool ResultsChanged() const { return half_->ResultsChanged(); }
    bool DrawValid() const { return half_->DrawValid(); }
    // The draw-number edit and the ball edits.
    std::vector<QLineEdit*> Edits() const { return half_->Edits(); }

private:
    vorn::plugin::TResultsHalf* half_;
};

class TGameUpdateForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    explicit TGameUpdateForm(QWidget* owner);
    TUpdateResultFrame* UpdateResultFrame() const { return frame_; }
    bool ResultsChanged() const { return frame_->ResultsChanged(); }

private:
    TUpdateResultFrame* frame_;
};

// Shows the update dialog; true when results were stored or the ignore
// date changed.
bool ShowGameUpdate();

}  // namespace twopool
