// The create-entry dialog of a draw game, over the game's line editor: the
// most the entry may cost, what the current selection costs, and the
// entry's name, which the syndicate must not use yet. OK is enabled for a
// valid selection within the budget under a usable name, and closes only
// when the host accepts the name. Each game makes its editor and lays the
// dialog out, and says what the selection costs. Header only.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "common/EnterAsTab.h"
#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/GambleNameEdit.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/PluginModule.h"

namespace vorn::plugin {

template <typename Frame>
class TNewEntryDialog : public TPluginDialog {
public:
    // The name without blanks at either end.
    AnsiString GetGambleName() const { return GambleNameOf(GambleNameEdit); }
    int GetWeeksToPlay() const { return EntryGenFrame->WeeksToPlay(); }
    bool IsSelectionAcceptable() const {
        return SelectionValue > Currency() && SelectionValue <= MaximumAmount && IsGambleNameUsable(GetGambleName());
    }
    void UpdateSelectionValue() {
        const bool valid = EntryGenFrame->IsSelectionValid();
        SelectionValue = valid && cost_ ? cost_() : Currency();
        if (showCost_) showCost_();
        OkButton->setEnabled(valid && IsSelectionAcceptable());
    }

    // OK (any result but Cancel) closes only when the host accepts the name.
    void done(int result) override {
        if (result != mrCancel) {
            if (!IsSelectionAcceptable()) return;
            AnsiString name = GetGambleName();
            if (NameCheck && !NameCheck(&name)) return;
        }
        TPluginDialog::done(result);
    }

    Frame* EntryGenFrame = nullptr;
    QLineEdit* MaxAmountEdit = nullptr;
    QLineEdit* ValueOfSelectionEdit = nullptr;
    QLineEdit* GambleNameEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    TNewEntryDialog(QWidget* owner, CheckGambleNameFn nameCheck, Currency maximumAmount)
        : TPluginDialog(owner), NameCheck(nameCheck), MaximumAmount(maximumAmount) {}

    // The game's dialog, once it made its controls: what the selection
    // costs and how that is shown in ValueOfSelectionEdit, the handlers of
    // the editor, the name and the buttons, the default name (the game's
    // name, a comma and today's date) and the budget shown.
    void ConnectEntryControls(const AnsiString& gameName, std::function<Currency()> cost,
                              std::function<void()> showCost) {
        cost_ = std::move(cost);
        showCost_ = std::move(showCost);
        EntryGenFrame->SetCallbacks(&EnterAsTabKeyPress, [this] { UpdateSelectionValue(); });
        BindEnterAsTab(GambleNameEdit);
        BindGambleNameEdit(GambleNameEdit, [this] { UpdateSelectionValue(); });
        connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
        connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
        GambleNameEdit->setText((gameName + ", " + DateToStr(Now())).ToQString());
        UpdateSelectionValue();
        MaxAmountEdit->setText(CurrToStrF(MaximumAmount, ffCurrency, CurrencyDigits()).ToQString());
    }

    Currency SelectionValue;

private:
    CheckGambleNameFn NameCheck;
    Currency MaximumAmount;
    std::function<Currency()> cost_;
    std::function<void()> showCost_;
};

}  // namespace vorn::plugin
