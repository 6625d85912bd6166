// The dialog "Create Lotto Entry": the line editor, the most the entry may
// cost and what the current selection costs, and the entry's name, which
// the syndicate must not use yet.
#pragma once

#include "plugins/lotto/EntryGenFrame.h"
#include "plugins/drawgame/NewEntryDialog.h"

namespace lotto {

class TCreateLottoEntryForm : public vorn::plugin::TNewEntryDialog<TEntryGenFrame> {
    Q_OBJECT

public:
    TCreateLottoEntryForm(CheckGambleNameFn nameCheck, QWidget* owner, Currency maximumAmount);
    ~TCreateLottoEntryForm() override;

    const std::vector<TLine>& GetLottoOnlyLines() const { return EntryGenFrame->LottoOnlyLines(); }
    const std::vector<TLine>& GetPlayBothLines() const { return EntryGenFrame->PlayBothLines(); }
    bool PlaysWednesday() const { return EntryGenFrame->PlaysWednesday(); }
    bool PlaysSaturday() const { return EntryGenFrame->PlaysSaturday(); }
};

}  // namespace lotto
