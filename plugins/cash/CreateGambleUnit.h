// The dialog that composes a new cash wager within the budget and under a
// gamble name the syndicate does not use yet.
#pragma once

#include <memory>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugin-api/PluginApi.h"
#include "plugins/shared/PluginDialogs.h"

namespace Ui {
class TCreateCashGambleForm;
}

class TCreateCashGambleForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    TCreateCashGambleForm(char currencySymbol, Currency maximumAmount, CheckGambleNameFn nameCheck, QWidget* owner);
    ~TCreateCashGambleForm() override;

    AnsiString GetDescription() const;
    Currency GetStake() const;
    TDateTime GetEventTime() const;
    AnsiString GetGambleName() const;

private:
    void AmountToStakeEditChange();
    void GambleStartDateTimePickerChange();
    void GambleNameEditChange();
    void UpdateOkButton();
    void OkButtonClick();
    void CancelButtonClick();

    std::unique_ptr<Ui::TCreateCashGambleForm> ui_;
    CheckGambleNameFn NameCheck = nullptr;
    Currency MaximumAmount;
    bool stakeValid_ = false;
    bool dateValid_ = true;
    bool nameValid_ = false;
};
