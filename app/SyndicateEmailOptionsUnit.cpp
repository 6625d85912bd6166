#include "app/SyndicateEmailOptionsUnit.h"

#include "ui_SyndicateEmailOptionsUnit.h"

namespace {
bool IsChecked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }
}  // namespace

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
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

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
    ReportDistribution distribution;
    if (IsChecked(EmailActiveCheckBox)) distribution |= ReportDistribution::EmailActive;
    if (IsChecked(EmailSuspendedCheckBox)) distribution |= ReportDistribution::EmailSuspended;
    if (IsChecked(EmailLeaversCheckBox)) distribution |= ReportDistribution::EmailLeavers;
    if (IsChecked(EmailContactsCheckBox)) distribution |= ReportDistribution::EmailContacts;
    return distribution;
}

void TEmailOptionsForm::OptionCheckBoxClick() {
    bool any = false;
    for (const QCheckBox* box :
         {EmailActiveCheckBox, EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox})
        any = any || IsChecked(box);
    NextButton->setEnabled(any);
}

int TEmailOptionsForm::exec() {
    const int result = QDialog::exec();
    return result == 0 ? 2 : result;
}

void TEmailOptionsForm::reject() { done(2); }
