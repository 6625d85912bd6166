/*
 * Asks for one positive amount. Every text change first reshapes the edit by the money typing
 * rules, then reads the result. OK is enabled only while a positive amount can be read, and the
 * public `Amount` holds it for the caller after exec returns 1.
 */
#include "app/SynSubsAmountUnit.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogFrame.h"
#include "app/MoneyEditRules.h"
#include "app/OptionFormSupport.h"
#include "model/ProgramCurrency.h"
#include "ui_SynSubsAmountUnit.h"

TSubsPaymentForm::TSubsPaymentForm(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TSubsPaymentForm>()) {
    ui->setupUi(this);
    CreditEdit = ui->CreditEdit;
    OkButton = ui->OkButton;
    CancelButton = ui->CancelButton;
    FixDialogSize(this);
    connect(CreditEdit, &QLineEdit::textChanged, this, &TSubsPaymentForm::CreditEditChange);
    connect(OkButton, &QPushButton::clicked, this, &TSubsPaymentForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TSubsPaymentForm::CancelButtonClick);
}

TSubsPaymentForm::~TSubsPaymentForm() = default;

int TSubsPaymentForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TSubsPaymentForm::reject() { done(2); }

void TSubsPaymentForm::CreditEditChange() {
    // The typing rules may set the text again, which fires this handler once more. `changing_`
    // makes that nested call return at once, so the reading below runs on the final text only.
    if (changing_) return;
    changing_ = true;
    ApplyAmountTypingRules(CreditEdit, vorn::ProgramCurrencyDigits());
    changing_ = false;
    // This edit keeps its commas: "1,000" is not an amount here.
    Currency amount;
    // Zero, negative or unreadable text disables OK and resets `Amount` to zero.
    if (ReadTypedAmount(CreditEdit->text(), false, amount) && amount > Currency()) {
        Amount = amount;
        OkButton->setEnabled(true);
    } else {
        Amount = Currency();
        OkButton->setEnabled(false);
    }
}

void TSubsPaymentForm::OkButtonClick() { done(1); }
void TSubsPaymentForm::CancelButtonClick() { done(2); }
