/*
 * Builds the template dialog around the shared line editor and keeps its cost box in step with the
 * editor's selection. When the dialog is destroyed, it stores the editor's filter options.
 */
#include "plugins/lotto/CreateLottoTemplateUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"
#include "plugins/lotto/LottoControls.h"
#include "platform/Messages.h"
#include "plugins/drawgame/NewGamble.h"
#include "plugins/shared/PluginModule.h"

using namespace vorn::plugin;

namespace lotto {

TLottoTemplateForm::TLottoTemplateForm(QWidget* owner) : TTemplateDialog(owner) {
    setWindowTitle(QString::fromLatin1("Create Lotto Template"));
    auto* layout = new QVBoxLayout(this);
    EntryGenFrame = new TEntryGenFrame(this);
    layout->addWidget(EntryGenFrame, 1);
    auto* panel = new QHBoxLayout;
    TemplateCostEdit = NamedEdit(this, "TemplateCostEdit", true);
    OKButton = NamedButton(this, "OKButton", "&OK");
    CancelButton = NamedButton(this, "CancelButton", "&Cancel");
    panel->addWidget(new QLabel(QString::fromLatin1("Cost to play template"), this));
    panel->addWidget(TemplateCostEdit);
    panel->addStretch(1);
    panel->addWidget(OKButton);
    panel->addWidget(CancelButton);
    layout->addLayout(panel);
    // Each change that the template controls report recomputes the cost box from the editor's
    // current selection.
    ConnectTemplateControls([this] { ShowSelectionCost(TemplateCostEdit, *EntryGenFrame); });
    // The editor runs its host version check before the dialog is first shown.
    EntryGenFrame->CheckHostVersion();
    // Fills the cost box once, before any change arrives.
    UpdateTemplateCost();
    FixDialogFrame(*this);
}

TLottoTemplateForm::~TLottoTemplateForm() { EntryGenFrame->SaveFilterOptions(); }

}  // namespace lotto
