// The syndicate report dialog: where the report goes and how much of the
// membership it details. The caller composes the report in the dialog's
// ReportRichEdit and reads the three content boxes directly after OK.
#pragma once

#include <QDialog>
#include <memory>

#include "model/ReportDistribution.h"
#include "platform/AnsiString.h"

namespace Ui {
class TSyndicateReportForm;
}
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TRichEdit;

class TSyndicateReportForm : public QDialog {
    Q_OBJECT
public:
    TSyndicateReportForm(bool printersAvailable, bool mailAvailable, bool membersHaveEmail,
                         const AnsiString& syndicateName, QWidget* owner = nullptr);
    ~TSyndicateReportForm() override;

    // Print 2, Save 1, Members 56 (active, suspended and leaving members),
    // Contacts 64.
    ReportDistribution GetDistribution() const;

    // Shown modally: 1 for OK, 2 for Cancel (also Escape and the close box).
    int exec() override;

    QLabel* SyndicateNameLabel;
    QCheckBox* PrintCheckBox;
    QCheckBox* SaveCheckBox;
    QGroupBox* EmailGroupBox;
    QCheckBox* EmailMembersCheckBox;
    QCheckBox* EmailContactsCheckBox;
    QCheckBox* IncMembersCheckBox;
    QCheckBox* IncMemNumbersCheckBox;
    QCheckBox* IncCreditValsCheckBox;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    // Not shown: the caller composes the report here.
    TRichEdit* ReportRichEdit;

    // Handlers.
    void IncMembersCheckBoxClick();
    void DistribOptionsCheckBoxClick();

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::TSyndicateReportForm> ui;
    std::unique_ptr<TRichEdit> report_;
};
