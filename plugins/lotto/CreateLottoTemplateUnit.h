// The dialog "Create Lotto Template": the line editor and what the template
// would cost to play. OK saves unsaved lines as a template first and closes
// only when nothing is left unsaved.
#pragma once

#include "plugins/lotto/EntryGenFrame.h"
#include "plugins/shared/PluginDialogs.h"

class QLineEdit;
class QPushButton;

namespace lotto {

class TLottoTemplateForm : public vorn::plugin::TPluginDialog {
public:
    explicit TLottoTemplateForm(QWidget* owner);
    ~TLottoTemplateForm() override;

    // Installs the entry's lines and schedule; the first showing shows its weeks.
    void LoadTemplateEntry(const TBasicEntry& entry);
    void UpdateTemplateCost();
    void OKButtonClick();

    TEntryGenFrame* EntryGenFrame = nullptr;
    QLineEdit* TemplateCostEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int TemplateWeeks = 0;
    bool firstShow_ = true;
};

}  // namespace lotto
