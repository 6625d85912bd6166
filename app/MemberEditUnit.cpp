/*
 * Runs the dialog that edits an existing member. The constructor records the member's current
 * credit, then fills the frame from the member. On each change reported by the frame, Apply
 * follows validity and a label shows the gap between the old and the typed credit as a refund or a
 * collection. Apply trims and checks again before ending with 1, after which the caller copies the
 * details back with FillMember.
 */
#include "app/MemberEditUnit.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "common/EnterAsTab.h"
#include "app/DialogFrame.h"
#include "app/MemberStringsFrame.h"
#include "app/MoneyEditRules.h"
#include "app/OptionFormSupport.h"
#include "model/Member.h"
#include "ui_MemberEditUnit.h"

TMemberEditForm::TMemberEditForm(vorn::TMember* member, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMemberEditForm>()) {
    ui->setupUi(this);
    CentreOnScreen(this);
    MemberStrFrame = ui->MemberStrFrame;
    ApplyButton = ui->ApplyButton;
    CancelButton = ui->CancelButton;
    FixDialogSize(this);
    // Taken before SetMember; SetMember never updates it, so the comparison is always against the
    // credit the member had when the dialog was made.
    OldCredit = member->GetCredit();
    MemberStrFrame->SetHooks([this](QObject* s) { AnyItemChange(s); },
                             [this](QObject* s, char& k) { KeyPressEvent(s, k); });
    connect(ApplyButton, &QPushButton::clicked, this, &TMemberEditForm::ApplyButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TMemberEditForm::CancelButtonClick);
    // Filled after the hooks are set, and Apply is disabled last, so an unchanged member cannot be
    // applied.
    SetMember(member);
}

TMemberEditForm::~TMemberEditForm() = default;

int TMemberEditForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TMemberEditForm::reject() { done(2); }

void TMemberEditForm::SetMember(vorn::TMember* member) {
    setWindowTitle(QStringLiteral("Edit Member: ") + QString::number(member->GetNumber()));
    MemberStrFrame->FillFromMember(member);
    ApplyButton->setEnabled(false);
}

bool TMemberEditForm::FillMember(vorn::TMember* member) {
    if (!MemberStrFrame->IsValid()) return false;
    MemberStrFrame->FillMember(member);
    return true;
}

void TMemberEditForm::AnyItemChange(QObject*) {
    const bool valid = MemberStrFrame->IsValid();
    ApplyButton->setEnabled(valid);
    Currency typed;
    // The label is cleared when the details are invalid or the typed credit cannot be read.
    if (!valid || !MemberStrFrame->TypedCredit(typed)) {
        MemberStrFrame->CreditDirectionLabel->clear();
        return;
    }
    Currency difference;
    // The difference is old minus typed, with overflow checked: old 20.00 and typed 15.00 give
    // 5.00, a refund; typed 30.00 gives -10.00, so 10.00 is collected.
    if (!CurrencyCheckedAdd(OldCredit, -typed, difference)) {
        MemberStrFrame->CreditDirectionLabel->clear();
        return;
    }
    if (difference == Currency()) {
        MemberStrFrame->CreditDirectionLabel->clear();
    } else if (difference > Currency()) {
        MemberStrFrame->CreditDirectionLabel->setText(QStringLiteral("Refund to member: ") + MoneyText(difference));
    } else {
        MemberStrFrame->CreditDirectionLabel->setText(QStringLiteral("Collect from member: ") + MoneyText(-difference));
    }
}

void TMemberEditForm::KeyPressEvent(QObject* sender, char& key) { ::EnterAsTabKeyPress(sender, key); }

void TMemberEditForm::ApplyButtonClick() {
    // Trimming can change validity, so it is checked again, and Apply is disabled if the details
    // fail.
    MemberStrFrame->TrimAll();
    if (!MemberStrFrame->IsValid()) {
        ApplyButton->setEnabled(false);
        return;
    }
    done(1);
}

void TMemberEditForm::CancelButtonClick() { done(2); }
