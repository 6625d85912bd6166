// The dialog "Create Lotto Template": the line editor and what the template
// would cost to play. OK saves unsaved lines as a template first and closes
// only when nothing is left unsaved.
#pragma once

#include "plugins/lotto/EntryGenFrame.h"
#include "plugins/drawgame/TemplateDialog.h"

namespace lotto {

class TLottoTemplateForm : public vorn::plugin::TTemplateDialog<TEntryGenFrame, TBasicEntry> {
    Q_OBJECT

public:
    explicit TLottoTemplateForm(QWidget* owner);
    ~TLottoTemplateForm() override;
};

}  // namespace lotto
