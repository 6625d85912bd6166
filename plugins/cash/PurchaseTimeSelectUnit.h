// The dialog that asks when the cash wager was really bought: a moment
// before now and not after the event.
#pragma once

#include <memory>

#include "platform/DateTime.h"
#include "plugins/shared/PluginDialogs.h"

namespace Ui {
class TSelectRealWorldPurchaseForm;
}

class TSelectRealWorldPurchaseForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    TSelectRealWorldPurchaseForm(QWidget* owner, TDateTime latestMoment);
    ~TSelectRealWorldPurchaseForm() override;

    TDateTime GetPurchaseTime() const;

private:
    void DateTimePickersChange();

    std::unique_ptr<Ui::TSelectRealWorldPurchaseForm> ui_;
    TDateTime latestMoment_;
};
