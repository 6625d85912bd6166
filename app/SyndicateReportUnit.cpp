/*
 * Builds the syndicate report dialog from its designer form, exposes its widgets as public
 * pointers for the caller, and turns the ticked destination boxes into one ReportDistribution
 * value. The constructor hands the four destination boxes to the shared option-dialog wiring with
 * DistribOptionsCheckBoxClick, which sets OK's state from those boxes. It connects the members box
 * to IncMembersCheckBoxClick. Whether printing and mail are offered is fixed once, from the
 * constructor's arguments.
 */
#include "app/SyndicateReportUnit.h"

#include "platform/RichEdit.h"
#include "app/DialogFrame.h"
#include "app/OptionFormSupport.h"
#include "ui_SyndicateReportUnit.h"

TSyndicateReportForm::TSyndicateReportForm(bool printersAvailable, bool mailAvailable, bool membersHaveEmail,
                                           const AnsiString& syndicateName, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TSyndicateReportForm>()), report_(std::make_unique<TRichEdit>()) {
    ui->setupUi(this);
    SyndicateNameLabel = ui->SyndicateNameLabel;
    PrintCheckBox = ui->PrintCheckBox;
    SaveCheckBox = ui->SaveCheckBox;
    EmailGroupBox = ui->EmailGroupBox;
    EmailMembersCheckBox = ui->EmailMembersCheckBox;
    EmailContactsCheckBox = ui->EmailContactsCheckBox;
    IncMembersCheckBox = ui->IncMembersCheckBox;
    IncMemNumbersCheckBox = ui->IncMemNumbersCheckBox;
    IncCreditValsCheckBox = ui->IncCreditValsCheckBox;
    OKButton = ui->OKButton;
    CancelButton = ui->CancelButton;
    // The caller's pointer to the report editor owned by report_; it stays valid only as long as
    // the form does.
    ReportRichEdit = report_.get();
    SetDialogFrame(this);

    vornforms::WireOptionDialog(this, {PrintCheckBox, SaveCheckBox, EmailMembersCheckBox, EmailContactsCheckBox},
                                [this] { DistribOptionsCheckBoxClick(); }, OKButton, CancelButton);
    connect(IncMembersCheckBox, &QCheckBox::toggled, this, [this] { IncMembersCheckBoxClick(); });

    SyndicateNameLabel->setText(syndicateName.ToQString());
    PrintCheckBox->setEnabled(printersAvailable);
    // Within the group, the contacts box is always offered and the members box only when members
    // have email addresses.
    vornforms::OfferEmailGroup(EmailGroupBox, mailAvailable,
                               {{EmailMembersCheckBox, membersHaveEmail}, {EmailContactsCheckBox, true}});
}

TSyndicateReportForm::~TSyndicateReportForm() = default;

ReportDistribution TSyndicateReportForm::GetDistribution() const {
    // With every box ticked, the flags total 1 + 2 + 56 + 64 = 123, which fits the uint8_t that
    // the cast keeps.
    return static_cast<uint8_t>(vornforms::CheckedBits(
        {{PrintCheckBox, ReportDistribution::Print},
         {SaveCheckBox, ReportDistribution::Save},
         {EmailMembersCheckBox,
          ReportDistribution::EmailActive | ReportDistribution::EmailSuspended | ReportDistribution::EmailLeavers},
         {EmailContactsCheckBox, ReportDistribution::EmailContacts}}));
}

// The two detail boxes only mean something with the members detailed; they
// keep their ticks while greyed out.
void TSyndicateReportForm::IncMembersCheckBoxClick() {
    const bool detail = IncMembersCheckBox->isChecked();
    IncMemNumbersCheckBox->setEnabled(detail);
    IncCreditValsCheckBox->setEnabled(detail);
}

void TSyndicateReportForm::DistribOptionsCheckBoxClick() {
    OKButton->setEnabled(
        vornforms::AnyChecked({PrintCheckBox, SaveCheckBox, EmailMembersCheckBox, EmailContactsCheckBox}));
}

int TSyndicateReportForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

// QDialog's own reject would end with 0; finishing with 2 makes Escape and the close box report
// the same result as Cancel.
void TSyndicateReportForm::reject() { done(2); }
