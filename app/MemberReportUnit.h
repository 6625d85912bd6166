// The member report dialog: where a member's report goes and what it shows.
// The caller composes the report in the dialog's hidden ReportRichEdit and
// reads the three content boxes directly after OK.
#pragma once

#include <QDialog>
#include <memory>

#include "model/ReportDistribution.h"
#include "platform/AnsiString.h"

namespace Ui {
class TMemberReportForm;
}
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TRichEdit;

namespace vorn {
class TMember;
}

class TMemberReportForm : public QDialog {
    Q_OBJECT
public:
    // Shows the member's full name and membership number and offers the
    // content boxes by what the member has.
    TMemberReportForm(bool mailAvailable, bool memberHasEmail, bool othersHaveEmail, bool printersAvailable,
                      const vorn::TMember* member, QWidget* owner = nullptr);
    ~TMemberReportForm() override;

    // Print 2, Save 1, Member 128, Active Members 8, Other Contacts 64.
    ReportDistribution GetDistribution() const;

    // Shown modally: 1 for OK, 2 for Cancel (also Escape and the close box).
    int exec() override;

    QLabel* MemberNameLabel;
    QLabel* MemberNumberLabel;
    QCheckBox* PrintCheckBox;
    QCheckBox* SaveCheckBox;
    QGroupBox* EmailGroupBox;
    QCheckBox* EmailMemberCheckBox;
    QCheckBox* EmailActiveCheckBox;
    QCheckBox* EmailContactsCheckBox;
    QCheckBox* StakeDetailsCheckBox;
    QCheckBox* EmailAddressCheckBox;
    QCheckBox* PhoneNumbersCheckBox;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    // Hidden: the caller composes the report here.
    TRichEdit* ReportRichEdit;

    // Handlers.
    void ReportDestCheckBoxClick();

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::TMemberReportForm> ui;
    std::unique_ptr<TRichEdit> report_;
};
