/*
 * Runs the dialog for entering a new member. The embedded member-strings frame holds the fields
 * and reports every change and key press back here, and each change sets OK and Apply from the
 * frame's validity. OK and Apply both trim the fields and check validity again before ending with
 * 1 or 4, so a caller reads the details with FillMember after exec returns one of those. Reset
 * prepares the dialog before each showing.
 */
#include "app/MemberAddUnit.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/EnterAsTab.h"
#include "app/DialogFrame.h"
#include "app/MemberStringsFrame.h"
#include "app/OptionFormSupport.h"
#include "ui_MemberAddUnit.h"

TMemberAddForm::TMemberAddForm(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TMemberAddForm>()) {
    ui->setupUi(this);
    MemberStrFrame = ui->MemberStrFrame;
    OKButton = ui->OKButton;
    ApplyButton = ui->ApplyButton;
    CancelButton = ui->CancelButton;
    FixDialogSize(this);
    // The frame calls back into this dialog on each item change and key press, so the button
    // states follow every edit.
    MemberStrFrame->SetHooks([this](QObject* s) { AnyItemChange(s); },
                             [this](QObject* s, char& k) { KeyPressEvent(s, k); });
    connect(OKButton, &QPushButton::clicked, this, &TMemberAddForm::OKButtonClick);
    connect(ApplyButton, &QPushButton::clicked, this, &TMemberAddForm::ApplyButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TMemberAddForm::CancelButtonClick);
}

TMemberAddForm::~TMemberAddForm() = default;

int TMemberAddForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TMemberAddForm::reject() { done(2); }

void TMemberAddForm::Reset(int32_t number) {
    setWindowTitle(QStringLiteral("New Member: ") + QString::number(number));
    MemberStrFrame->Clear();
    // Both stay disabled until AnyItemChange finds the fields valid.
    OKButton->setEnabled(false);
    ApplyButton->setEnabled(false);
    MemberStrFrame->NameEdit->setFocus();
}

bool TMemberAddForm::FillMember(vorn::TMember* member) {
    if (!MemberStrFrame->IsValid()) return false;
    MemberStrFrame->FillMember(member);
    return true;
}

void TMemberAddForm::AnyItemChange(QObject*) {
    OKButton->setEnabled(MemberStrFrame->IsValid());
    // Apply always mirrors OK: both need exactly the same valid details.
    ApplyButton->setEnabled(OKButton->isEnabled());
}

void TMemberAddForm::KeyPressEvent(QObject* sender, char& key) { ::EnterAsTabKeyPress(sender, key); }

void TMemberAddForm::Accept(int result) {
    // Trimming can change what IsValid sees, so validity is checked again afterwards; on failure
    // the buttons are refreshed and the dialog stays open.
    MemberStrFrame->TrimAll();
    if (!MemberStrFrame->IsValid()) {
        AnyItemChange(nullptr);
        return;
    }
    done(result);
}

void TMemberAddForm::OKButtonClick() { Accept(1); }
void TMemberAddForm::ApplyButtonClick() { Accept(4); }
void TMemberAddForm::CancelButtonClick() { done(2); }
