#include "app/GambleReportOptionsUnit.h"

#include "app/PrintMailAvailability.h"
#include "app/OptionFormSupport.h"
#include "ui_GambleReportOptionsUnit.h"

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
    if (vornforms::IsChecked(CreationDatesCheckBox)) content |= GambleReportContent::CreationDates;
    if (vornforms::IsChecked(StakeDetailsCheckBox)) content |= GambleReportContent::StakeDetails;
    if (vornforms::IsChecked(MemberNumbersCheckBox)) content |= GambleReportContent::MemberNumbers;
    if (vornforms::IsChecked(MemberNamesCheckBox)) content |= GambleReportContent::MemberNames;
    return content;
}

ReportDistribution TGambleReportOptionsForm::GetDistribution() const {
    ReportDistribution distribution;
    if (vornforms::IsChecked(PrintCheckBox)) distribution |= ReportDistribution::Print;
    if (vornforms::IsChecked(SaveToDiskCheckBox)) distribution |= ReportDistribution::Save;
    if (EmailGroupBox->isEnabledTo(this)) {
        if (vornforms::IsChecked(EmailParticipantsCheckBox)) distribution |= ReportDistribution::EmailParticipants;
        if (vornforms::IsChecked(EmailActiveCheckBox)) distribution |= ReportDistribution::EmailActive;
        if (vornforms::IsChecked(EmailSuspendedCheckBox)) distribution |= ReportDistribution::EmailSuspended;
        if (vornforms::IsChecked(EmailLeaversCheckBox)) distribution |= ReportDistribution::EmailLeavers;
        if (vornforms::IsChecked(EmailContactsCheckBox)) distribution |= ReportDistribution::EmailContacts;
    }
    return distribution;
}

void TGambleReportOptionsForm::DistribOptionCheckBoxClick() {
    NextButton->setEnabled(vornforms::AnyChecked({PrintCheckBox, SaveToDiskCheckBox, EmailParticipantsCheckBox,
                                                  EmailActiveCheckBox, EmailSuspendedCheckBox, EmailLeaversCheckBox,
                                                  EmailContactsCheckBox}));
}

int TGambleReportOptionsForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TGambleReportOptionsForm::reject() { done(2); }
