/*
 * Builds the dialog that confirms a member's leaving from the member's name, number, join date and
 * credit, and enables the print and e-mail choices by what is available when the dialog is built.
 * The buttons end the dialog with result codes. OK gives 1, and Cancel, Escape or the close box
 * give 2. Report and Leave Form store a RequestKind and give 4, so the caller can produce that
 * document and then show the dialog again. The five destination boxes feed GetDistribution, and
 * its bits decide whether Report is enabled.
 */
#include "app/MemberRemoveUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogFrame.h"
#include "app/OptionFormSupport.h"
#include "app/PrintMailAvailability.h"
#include "app/MoneyEditRules.h"
#include "model/Member.h"
#include "platform/RichEdit.h"
#include "ui_MemberRemoveUnit.h"

// The member is read only to fill the labels and the credit edit below; the dialog keeps no
// pointer to it.
TRemoveMemberForm::TRemoveMemberForm(bool emailMember, bool emailActive, vorn::TMember* member, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TRemoveMemberForm>()), report_(std::make_unique<TRichEdit>()) {
    ui->setupUi(this);
    MemberNameLabel = ui->MemberNameLabel;
    MemberNumberLabel = ui->MemberNumberLabel;
    JoinDateLabel = ui->JoinDateLabel;
    CreditAmountEdit = ui->CreditAmountEdit;
    ReportGroupBox = ui->ReportGroupBox;
    PrintCheckBox = ui->PrintCheckBox;
    SaveCheckBox = ui->SaveCheckBox;
    EmailGroupBox = ui->EmailGroupBox;
    EmailMemberCheckBox = ui->EmailMemberCheckBox;
    EmailActiveCheckBox = ui->EmailActiveCheckBox;
    EmailContactsCheckBox = ui->EmailContactsCheckBox;
    ReportButton = ui->ReportButton;
    LeaveFormButton = ui->LeaveFormButton;
    OKButton = ui->OKButton;
    CancelButton = ui->CancelButton;
    ReportRichEdit = report_.get();
    FixDialogSize(this);

    MemberNameLabel->setText(member->GetFullName().ToQString());
    MemberNumberLabel->setText(QString::number(member->GetNumber()));
    JoinDateLabel->setText(DateToStr(member->GetJoined()).ToQString());
    CreditAmountEdit->setText(MoneyText(member->GetCredit()));

    // Availability is tested once, here; the boxes keep these states even if a printer or the mail
    // library becomes available later.
    const bool printers = vornavail::PrintersAvailableNow();
    const bool mail = vornavail::MapiAvailableNow();
    PrintCheckBox->setEnabled(printers);
    // The leave-form button follows the same printer test as the print box.
    LeaveFormButton->setEnabled(printers);
    EmailMemberCheckBox->setEnabled(mail && emailMember);
    EmailActiveCheckBox->setEnabled(mail && emailActive);
    EmailContactsCheckBox->setEnabled(mail);

    // Toggling any destination box re-evaluates the Report button through GetDistribution.
    for (QCheckBox* box :
         {PrintCheckBox, SaveCheckBox, EmailMemberCheckBox, EmailActiveCheckBox, EmailContactsCheckBox})
        connect(box, &QCheckBox::toggled, this, &TRemoveMemberForm::ReportDestItemsClick);
    connect(ReportButton, &QPushButton::clicked, this, &TRemoveMemberForm::ReportButtonClick);
    connect(LeaveFormButton, &QPushButton::clicked, this, &TRemoveMemberForm::LeaveFormButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &TRemoveMemberForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TRemoveMemberForm::CancelButtonClick);
}

TRemoveMemberForm::~TRemoveMemberForm() = default;

int TRemoveMemberForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

// Escape and the close box end with 2, the same as Cancel, instead of QDialog's usual rejected
// code.
void TRemoveMemberForm::reject() { done(2); }

// Each checked box adds its own bit; for example, Save and Active Members checked gives 1 | 8 = 9,
// and no box checked gives 0.
int TRemoveMemberForm::GetDistribution() const {
    int bits = 0;
    if (SaveCheckBox->isChecked()) bits |= rdSave;
    if (PrintCheckBox->isChecked()) bits |= rdPrint;
    if (EmailActiveCheckBox->isChecked()) bits |= rdActiveMembers;
    if (EmailContactsCheckBox->isChecked()) bits |= rdOtherContacts;
    if (EmailMemberCheckBox->isChecked()) bits |= rdMember;
    return bits;
}

void TRemoveMemberForm::ReportDestItemsClick() { ReportButton->setEnabled(GetDistribution() != 0); }

// The dialog closes with 4, and the caller reads RequestKind to tell a report request from a
// leave-form request.
void TRemoveMemberForm::ReportButtonClick() {
    RequestKind = rkReport;
    done(4);
}

void TRemoveMemberForm::LeaveFormButtonClick() {
    RequestKind = rkLeaveForm;
    done(4);
}

void TRemoveMemberForm::OKButtonClick() { done(1); }
void TRemoveMemberForm::CancelButtonClick() { done(2); }
