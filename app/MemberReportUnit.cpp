/*
 * Builds the member report dialog. It shows the member's name and number, and offers the three
 * content boxes by what the member holds. It offers the e-mail destinations by mail availability
 * and addresses, and printing by the printers flag. The destination boxes keep OK enabled only
 * while one of them is checked. GetDistribution packs the checked destinations into a
 * ReportDistribution, and exec returns 1 for OK or 2 for Cancel.
 */
#include "app/MemberReportUnit.h"

#include "model/Member.h"
#include "platform/RichEdit.h"
#include "app/DialogFrame.h"
#include "app/OptionFormSupport.h"
#include "ui_MemberReportUnit.h"

TMemberReportForm::TMemberReportForm(bool mailAvailable, bool memberHasEmail, bool othersHaveEmail,
                                     bool printersAvailable, const vorn::TMember* member, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMemberReportForm>()), report_(std::make_unique<TRichEdit>()) {
    ui->setupUi(this);
    MemberNameLabel = ui->MemberNameLabel;
    MemberNumberLabel = ui->MemberNumberLabel;
    PrintCheckBox = ui->PrintCheckBox;
    SaveCheckBox = ui->SaveCheckBox;
    EmailGroupBox = ui->EmailGroupBox;
    EmailMemberCheckBox = ui->EmailMemberCheckBox;
    EmailActiveCheckBox = ui->EmailActiveCheckBox;
    EmailContactsCheckBox = ui->EmailContactsCheckBox;
    StakeDetailsCheckBox = ui->StakeDetailsCheckBox;
    EmailAddressCheckBox = ui->EmailAddressCheckBox;
    PhoneNumbersCheckBox = ui->PhoneNumbersCheckBox;
    OKButton = ui->OKButton;
    CancelButton = ui->CancelButton;
    ReportRichEdit = report_.get();
    SetDialogFrame(this);

    // The lambda is given as the handler for the five destination boxes, so
    // ReportDestCheckBoxClick is what keeps OK in step with them.
    vornforms::WireOptionDialog(
        this, {PrintCheckBox, SaveCheckBox, EmailMemberCheckBox, EmailActiveCheckBox, EmailContactsCheckBox},
        [this] { ReportDestCheckBoxClick(); }, OKButton, CancelButton);

    MemberNameLabel->setText(member->GetFullName().ToQString());
    // The membership number is formatted as an unsigned 32-bit value.
    MemberNumberLabel->setText(AnsiString::FromUInt(static_cast<uint32_t>(member->GetNumber())).ToQString());

    // A content box is offered, and ticked, only when the member has what it
    // would show.
    StakeDetailsCheckBox->setEnabled(member->GetPlayCount() != 0);
    EmailAddressCheckBox->setEnabled(memberHasEmail);
    PhoneNumbersCheckBox->setEnabled(member->HasPhone() || member->HasMobile());
    // isEnabledTo(this) ignores whether the dialog itself is enabled or shown yet, so each content
    // box is ticked exactly when the setEnabled call above enabled it.
    for (QCheckBox* box : {StakeDetailsCheckBox, EmailAddressCheckBox, PhoneNumbersCheckBox})
        box->setChecked(box->isEnabledTo(this));

    vornforms::OfferEmailGroup(EmailGroupBox, mailAvailable,
                               {{EmailMemberCheckBox, memberHasEmail},
                                {EmailActiveCheckBox, othersHaveEmail},
                                {EmailContactsCheckBox, true}});
    // Printing depends only on the caller's flag, not on a printer test made here.
    PrintCheckBox->setEnabled(printersAvailable);
}

TMemberReportForm::~TMemberReportForm() = default;

// The five destination bits are 1, 2, 8, 64 and 128, and all together they make 203, so the
// narrowing to uint8_t loses none of them.
ReportDistribution TMemberReportForm::GetDistribution() const {
    return static_cast<uint8_t>(vornforms::CheckedBits({{PrintCheckBox, ReportDistribution::Print},
                                                        {SaveCheckBox, ReportDistribution::Save},
                                                        {EmailMemberCheckBox, ReportDistribution::EmailMember},
                                                        {EmailActiveCheckBox, ReportDistribution::EmailActive},
                                                        {EmailContactsCheckBox, ReportDistribution::EmailContacts}}));
}

// OK goes disabled as soon as the last destination box is unchecked, so OK can never be pressed
// with no destination.
void TMemberReportForm::ReportDestCheckBoxClick() {
    OKButton->setEnabled(vornforms::AnyChecked(
        {PrintCheckBox, SaveCheckBox, EmailMemberCheckBox, EmailActiveCheckBox, EmailContactsCheckBox}));
}

int TMemberReportForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

// Escape and the close box end with 2, the same as Cancel.
void TMemberReportForm::reject() { done(2); }
