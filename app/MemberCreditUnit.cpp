/*
 * Runs the per-member credit dialog. Each edit of the amount text is reshaped by the typing rules,
 * and OK and OK To All are enabled only for a positive amount; the to-all buttons also need
 * several members. Every button ends the dialog with 1 or 2, and the to-all ones set ToAll first,
 * so the caller reads ToAll and GetAmount after exec returns.
 */
#include "app/MemberCreditUnit.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogFrame.h"
#include "app/MoneyEditRules.h"
#include "app/OptionFormSupport.h"
#include "model/ProgramCurrency.h"
#include "ui_MemberCreditUnit.h"

TMemberCreditForm::TMemberCreditForm(bool manyMembers, QWidget* owner)
    : QDialog(owner), ManyMembers(manyMembers), ui(std::make_unique<Ui::TMemberCreditForm>()) {
    ui->setupUi(this);
    CreditLabel = ui->CreditLabel;
    CreditEdit = ui->CreditEdit;
    OkButton = ui->OkButton;
    OkToAllButton = ui->OkToAllButton;
    CancelButton = ui->CancelButton;
    CancelToAllButton = ui->CancelToAllButton;
    FixDialogSize(this);
    // The program's currency symbol is appended to the label's designed text.
    CreditLabel->setText(CreditLabel->text() + AnsiString(vorn::ProgramCurrencySymbol()).ToQString());
    // Cancel All is set once here, while OK To All follows the amount in CreditEditChange.
    CancelToAllButton->setEnabled(ManyMembers);
    connect(CreditEdit, &QLineEdit::textChanged, this, &TMemberCreditForm::CreditEditChange);
    connect(OkButton, &QPushButton::clicked, this, &TMemberCreditForm::OkButtonClick);
    connect(OkToAllButton, &QPushButton::clicked, this, &TMemberCreditForm::OkToAllButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TMemberCreditForm::CancelButtonClick);
    connect(CancelToAllButton, &QPushButton::clicked, this, &TMemberCreditForm::CancelToAllButtonClick);
}

TMemberCreditForm::~TMemberCreditForm() = default;

int TMemberCreditForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TMemberCreditForm::reject() { done(2); }

void TMemberCreditForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base show on every showing, so typing goes straight into the amount.
    CreditEdit->setFocus();
}

Currency TMemberCreditForm::GetAmount() const {
    Currency amount;
    // A text that ReadTypedAmount cannot read gives zero, which CreditEditChange treats as not
    // positive.
    return ReadTypedAmount(CreditEdit->text(), true, amount) ? amount : Currency();
}

void TMemberCreditForm::CreditEditChange() {
    // ApplyAmountTypingRules may set the edit's text, which emits textChanged again; the flag
    // stops that nested call from running the rules a second time.
    if (changing_) return;
    changing_ = true;
    ApplyAmountTypingRules(CreditEdit, vorn::ProgramCurrencyDigits());
    changing_ = false;
    // An empty or unreadable text gives zero, so both OK buttons are disabled; a readable positive
    // amount enables them.
    const bool positive = GetAmount() > Currency();
    OkButton->setEnabled(positive);
    OkToAllButton->setEnabled(positive && ManyMembers);
}

void TMemberCreditForm::OkButtonClick() { done(1); }

void TMemberCreditForm::OkToAllButtonClick() {
    // ToAll is set before done so the caller sees it once exec returns; no code here clears it
    // again.
    ToAll = true;
    done(1);
}

void TMemberCreditForm::CancelButtonClick() { done(2); }

void TMemberCreditForm::CancelToAllButtonClick() {
    ToAll = true;
    done(2);
}
