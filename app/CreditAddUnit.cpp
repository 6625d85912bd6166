/*
 * Asks for an amount of credit and the member groups that receive it. Typing in CreditEdit is
 * tidied by the shared amount typing rules, then the OK button is re-checked; ticking or clearing
 * a group re-checks it too, and leaving the edit trims the text. OK is enabled only while at least
 * one group is ticked and the text reads as an amount above 0. The dialog ends with 1 for OK and 2
 * for Cancel, Escape or the close box.
 */
#include "app/CreditAddUnit.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogFrame.h"
#include "app/MoneyEditRules.h"
#include "app/OptionFormSupport.h"
#include "model/ProgramCurrency.h"
#include "ui_CreditAddUnit.h"

TCreditAddForm::TCreditAddForm(bool hasActive, bool hasSuspended, bool hasLeaving, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TCreditAddForm>()) {
    ui->setupUi(this);
    CreditEdit = ui->CreditEdit;
    CurrencySymbolLabel = ui->CurrencySymbolLabel;
    ActiveCheckBox = ui->ActiveCheckBox;
    SuspendedCheckBox = ui->SuspendedCheckBox;
    LeavingCheckBox = ui->LeavingCheckBox;
    OkButton = ui->OkButton;
    CancelButton = ui->CancelButton;
    FixDialogSize(this);

    CurrencySymbolLabel->setText(AnsiString(vorn::ProgramCurrencySymbol()).ToQString());
    ActiveCheckBox->setEnabled(hasActive);
    // Only the active group can start ticked; the suspended and leaving groups start clear even
    // when they are offered.
    ActiveCheckBox->setChecked(hasActive);
    SuspendedCheckBox->setEnabled(hasSuspended);
    LeavingCheckBox->setEnabled(hasLeaving);

    // The handlers are connected after the initial ticks are set, so setChecked above runs no
    // handler.
    connect(CreditEdit, &QLineEdit::textChanged, this, &TCreditAddForm::CreditEditChange);
    // The event filter catches this edit's focus loss and runs CreditEditExit.
    CreditEdit->installEventFilter(this);
    for (QCheckBox* box : {ActiveCheckBox, SuspendedCheckBox, LeavingCheckBox})
        connect(box, &QCheckBox::toggled, this, &TCreditAddForm::RecipientClick);
    connect(OkButton, &QPushButton::clicked, this, &TCreditAddForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TCreditAddForm::CancelButtonClick);
}

TCreditAddForm::~TCreditAddForm() = default;

int TCreditAddForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TCreditAddForm::reject() { done(2); }

bool TCreditAddForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CreditEdit && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost because another window became active or a popup opened does not trim the
        // text; only a move within the dialog does.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) CreditEditExit();
    }
    // The filter never consumes the event; the dialog still handles it.
    return QDialog::eventFilter(watched, event);
}

bool TCreditAddForm::IsAmountValid() const {
    Currency amount;
    // The text must both parse and exceed 0: "0" parses but is not valid.
    return ReadTypedAmount(CreditEdit->text(), true, amount) && amount > Currency();
}

Currency TCreditAddForm::GetAmount() const {
    Currency amount;
    // The text is parsed again on each call, so the result always matches what the edit shows now.
    return ReadTypedAmount(CreditEdit->text(), true, amount) && amount > Currency() ? amount : Currency();
}

void TCreditAddForm::UpdateOk() {
    const bool recipient =
        ActiveCheckBox->isChecked() || SuspendedCheckBox->isChecked() || LeavingCheckBox->isChecked();
    OkButton->setEnabled(recipient && IsAmountValid());
}

void TCreditAddForm::CreditEditChange() {
    // If ApplyAmountTypingRules rewrites the text, textChanged fires again and re-enters here; the
    // flag makes that nested call return at once.
    if (changing_) return;
    changing_ = true;
    ApplyAmountTypingRules(CreditEdit, vorn::ProgramCurrencyDigits());
    changing_ = false;
    // UpdateOk runs once, after the flag is cleared, for each change the manager made.
    UpdateOk();
}

void TCreditAddForm::CreditEditExit() { TrimTrailing(CreditEdit); }

void TCreditAddForm::RecipientClick() { UpdateOk(); }

void TCreditAddForm::OkButtonClick() { done(1); }
void TCreditAddForm::CancelButtonClick() { done(2); }
