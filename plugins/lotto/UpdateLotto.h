// The dialog that enters Lotto and Extra results: the results frame and OK.
// It has no cancel: whatever the frame stored stays stored.
#pragma once

#include "plugins/shared/PluginDialogs.h"

namespace lotto {

class TUpdateResultsFrame;

class TGamesUpdateForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    explicit TGamesUpdateForm(QWidget* owner);
    TUpdateResultsFrame* UpdateResultsFrame() const { return frame_; }
    bool ResultsChanged() const;

private:
    TUpdateResultsFrame* frame_;
};

// Shows the dialog; true when results were stored or an ignore date changed.
bool ShowGamesUpdate();

}  // namespace lotto
