#include "app/GambleReportOptionsUnit.h"

#include "app/PrintMailAvailability.h"
#include "ui_GambleReportOptionsUnit.h"

namespace {
// Only the checked state counts; the greyed third state does not.
bool IsChecked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }
}  // namespace

TGambleReportOptionsForm::TGambleReportOptionsForm(QWidget* owner)
    : TGambleReportOptionsForm(owner, vornavail::PrintersAvailableNow()) {}

TGambleReportOptionsForm::TGambleReportOptionsForm(QWidget* owner, bool printersAvailable)
    : QDialog(owner), ui(std::make_unique<Ui::TGambleReportOptionsForm>()) {
    ui->setupUi(this);
    CreationDatesCheckBox = ui->CreationDatesCheckBox;
    StakeDetailsCheckBox = ui->StakeDetailsCheckBox;
    MemberNumbersCheckBox = ui->MemberNumbersCheckBox;
    MemberNamesCheckBox = ui->MemberNamesCheckBox;
    PrintCheckBox = ui->PrintCheckBox;
    SaveToDiskCheckBox = ui->SaveToDiskCheckBox;
    EmailGroupBox = ui->EmailGroupBox;
    EmailParticipantsCheckBox = ui->EmailParticipantsCheckBox;
    EmailActiveCheckBox = ui->EmailActiveCheckBox;
    EmailSuspendedCheckBox = ui->EmailSuspendedCheckBox;
    EmailLeaversCheckBox = ui->EmailLeaversCheckBox;
    EmailContactsCheckBox = ui->EmailContactsCheckBox;
    NextButton = ui->NextButton;
    CancelButton = ui->CancelButton;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    for (QCheckBox* box : {PrintCheckBox, SaveToDiskCheckBox, EmailParticipantsCheckBox, EmailActiveCheckBox,
                           EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox})
        connect(box, &QCheckBox::stateChanged, this, [this] { DistribOptionCheckBoxClick(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });

    PrintCheckBox->setEnabled(printersAvailable);
}

TGambleReportOptionsForm::~TGambleReportOptionsForm() = default;

void TGambleReportOptionsForm::SetEmailOptions(bool mailAvailable, bool participants, bool active, bool suspended,
                                               bool leavers) {
    QCheckBox* const boxes[] = {EmailParticipantsCheckBox, EmailActiveCheckBox, EmailSuspendedCheckBox,
                                EmailLeaversCheckBox, EmailContactsCheckBox};
    for (QCheckBox* box : boxes) box->setCheckState(Qt::Unchecked);
    EmailGroupBox->setEnabled(mailAvailable);
    if (!mailAvailable) {
        for (QCheckBox* box : boxes) box->setEnabled(false);
        return;
    }
    EmailParticipantsCheckBox->setEnabled(participants);
    EmailActiveCheckBox->setEnabled(active);
    EmailSuspendedCheckBox->setEnabled(suspended);
    EmailLeaversCheckBox->setEnabled(leavers);
    EmailContactsCheckBox->setEnabled(true);
}

GambleReportContent TGambleReportOptionsForm::GetContentOptions() const {
    GambleReportContent content;
    if (IsChecked(CreationDatesCheckBox)) content |= GambleReportContent::CreationDates;
    if (IsChecked(StakeDetailsCheckBox)) content |= GambleReportContent::StakeDetails;
    if (IsChecked(MemberNumbersCheckBox)) content |= GambleReportContent::MemberNumbers;
    if (IsChecked(MemberNamesCheckBox)) content |= GambleReportContent::MemberNames;
    return content;
}

ReportDistribution TGambleReportOptionsForm::GetDistribution() const {
    ReportDistribution distribution;
    if (IsChecked(PrintCheckBox)) distribution |= ReportDistribution::Print;
    if (IsChecked(SaveToDiskCheckBox)) distribution |= ReportDistribution::Save;
    if (EmailGroupBox->isEnabledTo(this)) {
        if (IsChecked(EmailParticipantsCheckBox)) distribution |= ReportDistribution::EmailParticipants;
        if (IsChecked(EmailActiveCheckBox)) distribution |= ReportDistribution::EmailActive;
        if (IsChecked(EmailSuspendedCheckBox)) distribution |= ReportDistribution::EmailSuspended;
        if (IsChecked(EmailLeaversCheckBox)) distribution |= ReportDistribution::EmailLeavers;
        if (IsChecked(EmailContactsCheckBox)) distribution |= ReportDistribution::EmailContacts;
    }
    return distribution;
}

void TGambleReportOptionsForm::DistribOptionCheckBoxClick() {
    bool any = false;
    for (const QCheckBox* box : {PrintCheckBox, SaveToDiskCheckBox, EmailParticipantsCheckBox, EmailActiveCheckBox,
                                 EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox})
        any = any || IsChecked(box);
    NextButton->setEnabled(any);
}

int TGambleReportOptionsForm::exec() {
    const int result = QDialog::exec();
    return result == 0 ? 2 : result;
}

void TGambleReportOptionsForm::reject() { done(2); }
