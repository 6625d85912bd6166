// A two-pool game's window (description, results frame, operator link,
// About, and for a game whose caps offer it, Modify Game) and the modify-game dialog, which checks the ticket price and the
// draw time before it stores them.
#pragma once

#include <functional>
#include <optional>

#include "platform/Currency.h"
#include "plugins/drawgame/GameDisplayDialog.h"
#include "plugins/shared/PluginDialogs.h"

class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace twopool {

class TUpdateResultFrame;

// The game's caps offer Modify Game (its price and draw time are settings).
bool CanModifyGame();

class TModifyGameForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    explicit TModifyGameForm(QWidget* owner);

    // The typed price when it converts to a price above nothing.
    std::optional<Currency> TypedPrice() const;

private:
    void PriceEditChange();
    void UpdateOkButton();
    void OKButtonClick();

    QLineEdit* priceEdit_;
    QTimeEdit* timePicker_;
    QPushButton* okButton_;
};

class TDisplayGameForm : public vorn::plugin::TGameDisplayForm {
    Q_OBJECT

public:
    // showAbout: what About opens (the plug-in's about box).
    TDisplayGameForm(QWidget* owner, std::function<void()> showAbout);

    bool ResultsChanged() const;
    TUpdateResultFrame* UpdateResultFrame() const { return frame_; }

private:
    TDisplayGameForm(QWidget* owner, std::function<void()> showAbout, TUpdateResultFrame* frame);
    void ModifyButtonClick();

    TUpdateResultFrame* frame_;
};

}  // namespace twopool
