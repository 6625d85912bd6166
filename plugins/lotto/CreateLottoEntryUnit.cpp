/*
 * Builds the create-entry dialog in code. The entry generator frame takes the stretch on top.
 * Below it, a grid holds the maximum amount, the current selection value, the entry name and the
 * OK and Cancel buttons. The shared entry controls are tied to the frame's selection cost, and the
 * destructor saves the frame's filter options.
 */
#include "plugins/lotto/CreateLottoEntryUnit.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"
#include "plugins/lotto/LottoControls.h"
#include "platform/DateTime.h"
#include "platform/Messages.h"
#include "plugins/drawgame/GambleNameEdit.h"
#include "plugins/shared/PluginModule.h"

using namespace vorn::plugin;

namespace lotto {

TCreateLottoEntryForm::TCreateLottoEntryForm(CheckGambleNameFn nameCheck, QWidget* owner, Currency maximumAmount)
    : TNewEntryDialog(owner, nameCheck, maximumAmount) {
    setWindowTitle(QString::fromLatin1("Create Lotto Entry"));
    auto* layout = new QVBoxLayout(this);
    EntryGenFrame = new TEntryGenFrame(this);
    layout->addWidget(EntryGenFrame, 1);
    auto* panel = new QGridLayout;
    MaxAmountEdit = NamedEdit(this, "MaxAmountEdit", true);
    ValueOfSelectionEdit = NamedEdit(this, "ValueOfSelectionEdit", true);
    GambleNameEdit = NamedEdit(this, "GambleNameEdit", false);
    OkButton = NamedButton(this, "OkButton", "&OK");
    CancelButton = NamedButton(this, "CancelButton", "&Cancel");
    panel->addWidget(new QLabel(QString::fromLatin1("Maximum gamble amount"), this), 0, 0);
    panel->addWidget(MaxAmountEdit, 0, 1);
    panel->addWidget(new QLabel(QString::fromLatin1("Current selection"), this), 0, 2);
    panel->addWidget(ValueOfSelectionEdit, 0, 3);
    panel->addWidget(new QLabel(QString::fromLatin1("Entry name"), this), 1, 0);
    // The name edit spans columns 1 to 3, under both amount edits. Column 4 holds OK in row 0 and
    // Cancel in row 1.
    panel->addWidget(GambleNameEdit, 1, 1, 1, 3);
    panel->addWidget(OkButton, 0, 4);
    panel->addWidget(CancelButton, 1, 4);
    layout->addLayout(panel);

    // The first lambda gives the frame's selection cost. The second writes that cost into
    // ValueOfSelectionEdit.
    ConnectEntryControls("Lotto", [this] { return EntryGenFrame->SelectionCost(); },
                         [this] { ShowSelectionCost(ValueOfSelectionEdit, *EntryGenFrame); });
    EntryGenFrame->CheckHostVersion();
    UpdateSelectionValue();
    FixDialogFrame(*this);
}

// The frame is a child of this dialog, so it still exists in the destructor body. Its filter
// options are saved however the dialog closed.
TCreateLottoEntryForm::~TCreateLottoEntryForm() { EntryGenFrame->SaveFilterOptions(); }

}  // namespace lotto
