/*
 * A dialog that asks which parts a gamble's report includes and where the report goes, and hands
 * the answers back as two bit sets. The constructor takes the widgets from the designed form and
 * wires the seven distribution boxes so that every change runs DistribOptionCheckBoxClick, which
 * keeps Next enabled only while some destination is chosen. Callers set up the e-mail group with
 * SetEmailOptions before showing the dialog, run it with exec, and then read GetContentOptions and
 * GetDistribution. Each getter folds the checked boxes into flags through CheckedBits.
 */
#include "app/GambleReportOptionsUnit.h"

#include "app/DialogFrame.h"
#include "app/PrintMailAvailability.h"
#include "app/OptionFormSupport.h"
#include "ui_GambleReportOptionsUnit.h"

TGambleReportOptionsForm::TGambleReportOptionsForm(QWidget* owner)
    : TGambleReportOptionsForm(owner, vornavail::PrintersAvailableNow()) {}

TGambleReportOptionsForm::TGambleReportOptionsForm(QWidget* owner, bool printersAvailable)
    : QDialog(owner), ui(std::make_unique<Ui::TGambleReportOptionsForm>()) {
    ui->setupUi(this);
    // The public fields point at widgets the dialog owns through its widget tree, so they stay
    // valid only as long as the dialog does.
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
    SetDialogFrame(this);

    // The handler runs on every change to a distribution box, so Next always follows the current
    // choices.
    vornforms::WireOptionDialog(this,
                                {PrintCheckBox, SaveToDiskCheckBox, EmailParticipantsCheckBox, EmailActiveCheckBox,
                                 EmailSuspendedCheckBox, EmailLeaversCheckBox, EmailContactsCheckBox},
                                [this] { DistribOptionCheckBoxClick(); }, NextButton, CancelButton);

    // With no printer the Print box is disabled but keeps the state it was designed with.
    PrintCheckBox->setEnabled(printersAvailable);
}

TGambleReportOptionsForm::~TGambleReportOptionsForm() = default;

void TGambleReportOptionsForm::SetEmailOptions(bool mailAvailable, bool participants, bool active, bool suspended,
                                               bool leavers) {
    // Other Contacts is always offered, whatever the member flags say, whenever mail is available.
    vornforms::OfferEmailGroup(EmailGroupBox, mailAvailable,
                               {{EmailParticipantsCheckBox, participants},
                                {EmailActiveCheckBox, active},
                                {EmailSuspendedCheckBox, suspended},
                                {EmailLeaversCheckBox, leavers},
                                {EmailContactsCheckBox, true}});
}

GambleReportContent TGambleReportOptionsForm::GetContentOptions() const {
    // Each checked box adds its flag: with only Creation Dates and Member Names checked, the
    // result is CreationDates | MemberNames.
    return vornforms::CheckedBits({{CreationDatesCheckBox, GambleReportContent::CreationDates},
                                   {StakeDetailsCheckBox, GambleReportContent::StakeDetails},
                                   {MemberNumbersCheckBox, GambleReportContent::MemberNumbers},
                                   {MemberNamesCheckBox, GambleReportContent::MemberNames}});
}

ReportDistribution TGambleReportOptionsForm::GetDistribution() const {
    int bits = vornforms::CheckedBits(
        {{PrintCheckBox, ReportDistribution::Print}, {SaveToDiskCheckBox, ReportDistribution::Save}});
    // isEnabledTo(this) asks only whether the group is enabled within the dialog, not whether the
    // dialog itself is enabled or shown. A disabled group therefore contributes no e-mail bits,
    // even when some of its boxes are still checked.
    if (EmailGroupBox->isEnabledTo(this))
        bits |= vornforms::CheckedBits({{EmailParticipantsCheckBox, ReportDistribution::EmailParticipants},
                                        {EmailActiveCheckBox, ReportDistribution::EmailActive},
                                        {EmailSuspendedCheckBox, ReportDistribution::EmailSuspended},
                                        {EmailLeaversCheckBox, ReportDistribution::EmailLeavers},
                                        {EmailContactsCheckBox, ReportDistribution::EmailContacts}});
    // The combined bits are narrowed to eight bits before they become a ReportDistribution.
    return static_cast<uint8_t>(bits);
}

void TGambleReportOptionsForm::DistribOptionCheckBoxClick() {
    // With nothing checked Next is disabled, so an empty distribution can never be passed on.
    NextButton->setEnabled(vornforms::AnyChecked({PrintCheckBox, SaveToDiskCheckBox, EmailParticipantsCheckBox,
                                                  EmailActiveCheckBox, EmailSuspendedCheckBox, EmailLeaversCheckBox,
                                                  EmailContactsCheckBox}));
}

int TGambleReportOptionsForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

// Escape and the close box both come here, so they give the same result as Cancel.
void TGambleReportOptionsForm::reject() { done(2); }
