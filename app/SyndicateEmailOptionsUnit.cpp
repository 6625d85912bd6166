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

    for (QCheckBox* box : {EmailActiveCheckBox, EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox})
        connect(box, &QCheckBox::stateChanged, this, [this] { OptionCheckBoxClick(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });
}

TEmailOptionsForm::~TEmailOptionsForm() = default;

void TEmailOptionsForm::SetEmailOptions(bool active, bool suspended, bool leavers) {
    for (QCheckBox* box : {EmailActiveCheckBox, EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox})
        box->setChecked(false);
    EmailActiveCheckBox->setEnabled(active);
    EmailSuspendedCheckBox->setEnabled(suspended);
    EmailLeaversCheckBox->setEnabled(leavers);
    EmailContactsCheckBox->setEnabled(true);
}

ReportDistribution TEmailOptionsForm::GetDistribution() const {
    return static_cast<uint8_t>(vornforms::CheckedBits({{EmailActiveCheckBox, ReportDistribution::EmailActive},
                                                        {EmailSuspendedCheckBox, ReportDistribution::EmailSuspended},
                                                        {EmailLeaversCheckBox, ReportDistribution::EmailLeavers},
                                                        {EmailContactsCheckBox, ReportDistribution::EmailContacts}}));
}

void TEmailOptionsForm::OptionCheckBoxClick() {
    NextButton->setEnabled(vornforms::AnyChecked(
        {EmailActiveCheckBox, EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox}));
}

int TEmailOptionsForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TEmailOptionsForm::reject() { done(2); }
