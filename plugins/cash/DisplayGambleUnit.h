// The dialog that shows a cash wager. Before the purchase it corrects the
// description and the event time (OK, 1); once the event has passed it
// confirms the result (Confirm, 6). It edits the wager it is given.
#pragma once

#include <memory>

#include "platform/Currency.h"
#include "plugins/shared/PluginDialogs.h"

namespace Ui {
class TDisplayCashGambleForm;
}

namespace cashG {
class TWager;
}

class TDisplayCashGambleForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    TDisplayCashGambleForm(cashG::TWager& wager, QWidget* owner);
    ~TDisplayCashGambleForm() override;

    // The modal result of a confirmed result.
    static constexpr int kConfirmed = 6;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void DetailsChange();
    void OkButtonClick();
    void AmountEditChange();
    void WinRadioButtonClick();
    void LoseRadioButtonClick();
    void UpdateConfirmButton();
    void ConfirmButtonClick();

    std::unique_ptr<Ui::TDisplayCashGambleForm> ui_;
    cashG::TWager& wager_;
    bool amountValid_ = false;
    Currency amount_;
};
