// The Lotto game window: the game window of the draw games configured for
// Lotto and Lotto Extra, with the plug-in's results frame.
#pragma once

#include "plugins/drawgame/GameDisplayDialog.h"

namespace lotto {

class TUpdateResultsFrame;

class TDisplayLottoGameForm : public vorn::plugin::TGameDisplayForm {
    Q_OBJECT

public:
    explicit TDisplayLottoGameForm(QWidget* owner);
    // Results were stored (or an ignore date changed) in the window.
    bool ResultsChanged() const;

private:
    explicit TDisplayLottoGameForm(QWidget* owner, TUpdateResultsFrame* frame);
    TUpdateResultsFrame* frame_;
};

}  // namespace lotto
