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
#include "plugins/shared/GambleNameEdit.h"
#include "plugins/shared/PluginModule.h"

using namespace vorn::plugin;

namespace lotto {

TCreateLottoEntryForm::TCreateLottoEntryForm(CheckGambleNameFn nameCheck, QWidget* owner, Currency maximumAmount)
    : TPluginDialog(owner), NameCheck(nameCheck), MaximumAmount(maximumAmount) {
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
    panel->addWidget(GambleNameEdit, 1, 1, 1, 3);
    panel->addWidget(OkButton, 0, 4);
    panel->addWidget(CancelButton, 1, 4);
    layout->addLayout(panel);

    SelectionValue = Currency();
    EntryGenFrame->SetCallbacks(&EnterAsTabKeyPress, [this] { UpdateSelectionValue(); });
    EntryGenFrame->CheckHostVersion();
    BindEnterAsTab(GambleNameEdit);
    BindGambleNameEdit(GambleNameEdit, [this] { UpdateSelectionValue(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    GambleNameEdit->setText(("Lotto, " + DateToStr(Now())).ToQString());
    UpdateSelectionValue();
    MaxAmountEdit->setText(CurrToStrF(MaximumAmount, ffCurrency, CurrencyDigits()).ToQString());
    FixDialogFrame(*this);
}

TCreateLottoEntryForm::~TCreateLottoEntryForm() { EntryGenFrame->SaveFilterOptions(); }

AnsiString TCreateLottoEntryForm::GetGambleName() const { return GambleNameOf(GambleNameEdit); }

bool TCreateLottoEntryForm::IsSelectionAcceptable() const {
    const AnsiString name = GetGambleName();
    return SelectionValue > Currency() && SelectionValue <= MaximumAmount && IsGambleNameUsable(name);
}

void TCreateLottoEntryForm::UpdateSelectionValue() {
    const bool valid = EntryGenFrame->IsSelectionValid();
    SelectionValue = valid ? EntryGenFrame->SelectionCost() : Currency();
    ShowSelectionCost(ValueOfSelectionEdit, *EntryGenFrame);
    OkButton->setEnabled(valid && IsSelectionAcceptable());
}

void TCreateLottoEntryForm::done(int result) {
    if (result != mrCancel) {
        if (!IsSelectionAcceptable()) return;
        AnsiString name = GetGambleName();
        if (NameCheck && !NameCheck(&name)) return;
    }
    TPluginDialog::done(result);
}

}  // namespace lotto
