// The dialog "Create Lotto Entry": the line editor, the most the entry may
// cost and what the current selection costs, and the entry's name, which
// the syndicate must not use yet.
#pragma once

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/EntryGenFrame.h"
#include "plugins/shared/PluginDialogs.h"

class QLineEdit;
class QPushButton;

namespace lotto {

class TCreateLottoEntryForm : public vorn::plugin::TPluginDialog {
public:
    TCreateLottoEntryForm(CheckGambleNameFn nameCheck, QWidget* owner, Currency maximumAmount);
    ~TCreateLottoEntryForm() override;

    const std::vector<TLine>& GetLottoOnlyLines() const { return EntryGenFrame->LottoOnlyLines(); }
    const std::vector<TLine>& GetPlayBothLines() const { return EntryGenFrame->PlayBothLines(); }
    int GetWeeksToPlay() const { return EntryGenFrame->WeeksToPlay(); }
    bool PlaysWednesday() const { return EntryGenFrame->PlaysWednesday(); }
    bool PlaysSaturday() const { return EntryGenFrame->PlaysSaturday(); }
    // The name without blanks at either end.
    AnsiString GetGambleName() const;
    bool IsSelectionAcceptable() const;
    void UpdateSelectionValue();

    // OK (any result but Cancel) closes only when the host accepts the name.
    void done(int result) override;

    TEntryGenFrame* EntryGenFrame = nullptr;
    QLineEdit* MaxAmountEdit = nullptr;
    QLineEdit* ValueOfSelectionEdit = nullptr;
    QLineEdit* GambleNameEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    CheckGambleNameFn NameCheck;
    Currency MaximumAmount;
    Currency SelectionValue;
};

}  // namespace lotto
