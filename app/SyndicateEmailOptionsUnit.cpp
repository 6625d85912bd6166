/*
 * Four check boxes choose who a message goes to, with Next and Cancel. WireOptionDialog connects
 * the boxes to OptionCheckBoxClick and wires the two buttons. A caller sets the offered groups
 * through SetEmailOptions before exec, and after a result of 1 reads the ticked groups through
 * GetDistribution. Next is enabled only while at least one box is ticked.
 */
#include "app/SyndicateEmailOptionsUnit.h"

#include "app/DialogFrame.h"
#include "app/OptionFormSupport.h"
#include "ui_SyndicateEmailOptionsUnit.h"

TEmailOptionsForm::TEmailOptionsForm(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TEmailOptionsForm>()) {
    ui->setupUi(this);
    EmailGroupBox = ui->EmailGroupBox;
    EmailActiveCheckBox = ui->EmailActiveCheckBox;
    EmailSuspendedCheckBox = ui->EmailSuspendedCheckBox;
    EmailLeaversCheckBox = ui->EmailLeaversCheckBox;
    EmailContactsCheckBox = ui->EmailContactsCheckBox;
    NextButton = ui->NextButton;
    CancelButton = ui->CancelButton;
    SetDialogFrame(this);

    vornforms::WireOptionDialog(
        this, {EmailActiveCheckBox, EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox},
        [this] { OptionCheckBoxClick(); }, NextButton, CancelButton);
}

TEmailOptionsForm::~TEmailOptionsForm() = default;

// The group box is passed true and the contacts box true regardless of the arguments, so Other
// Contacts is offered in every case.
void TEmailOptionsForm::SetEmailOptions(bool active, bool suspended, bool leavers) {
    // Only offered where mail can go out.
    vornforms::OfferEmailGroup(EmailGroupBox, true,
                               {{EmailActiveCheckBox, active},
                                {EmailSuspendedCheckBox, suspended},
                                {EmailLeaversCheckBox, leavers},
                                {EmailContactsCheckBox, true}});
}

ReportDistribution TEmailOptionsForm::GetDistribution() const {
    // The flags of the ticked boxes are combined and narrowed to a byte. For example, Active and
    // Contacts ticked give 8 + 64 = 72.
    return static_cast<uint8_t>(vornforms::CheckedBits({{EmailActiveCheckBox, ReportDistribution::EmailActive},
                                                        {EmailSuspendedCheckBox, ReportDistribution::EmailSuspended},
                                                        {EmailLeaversCheckBox, ReportDistribution::EmailLeavers},
                                                        {EmailContactsCheckBox, ReportDistribution::EmailContacts}}));
}

// Re-evaluated after every click, so unticking the last ticked box disables Next.
void TEmailOptionsForm::OptionCheckBoxClick() {
    NextButton->setEnabled(vornforms::AnyChecked(
        {EmailActiveCheckBox, EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox}));
}

int TEmailOptionsForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TEmailOptionsForm::reject() { done(2); }
