// The options of a gamble's report: which items it includes and where it
// goes. The syndicate keeps one across the Back loop of the plug-in's own
// report options, so the choices stay as the manager left them.
#pragma once

#include <QDialog>
#include <memory>

#include "model/ReportDistribution.h"

namespace Ui {
class TGambleReportOptionsForm;
}
class QCheckBox;
class QGroupBox;
class QPushButton;

class TGambleReportOptionsForm : public QDialog {
    Q_OBJECT
public:
    // Print Report is offered when a printer is available (the main window's
    // PrintersAvailable unless told otherwise).
    explicit TGambleReportOptionsForm(QWidget* owner = nullptr);
    TGambleReportOptionsForm(QWidget* owner, bool printersAvailable);
    ~TGambleReportOptionsForm() override;

    // Without mail every e-mail choice is disabled and unchecked. With mail
    // the group is enabled, its boxes unchecked, the four groups of members
    // offered by their flags and Other Contacts always.
    void SetEmailOptions(bool mailAvailable, bool participants, bool active, bool suspended, bool leavers);
    GambleReportContent GetContentOptions() const;
    // The e-mail bits only while the e-mail group is enabled.
    ReportDistribution GetDistribution() const;

    // Shown modally: 1 for Next, 2 for Cancel (also Escape and the close box).
    int exec() override;

    QCheckBox* CreationDatesCheckBox;
    QCheckBox* StakeDetailsCheckBox;
    QCheckBox* MemberNumbersCheckBox;
    QCheckBox* MemberNamesCheckBox;
    QCheckBox* PrintCheckBox;
    QCheckBox* SaveToDiskCheckBox;
    QGroupBox* EmailGroupBox;
    QCheckBox* EmailParticipantsCheckBox;
    QCheckBox* EmailActiveCheckBox;
    QCheckBox* EmailSuspendedCheckBox;
    QCheckBox* EmailLeaversCheckBox;
    QCheckBox* EmailContactsCheckBox;
    QPushButton* NextButton;
    QPushButton* CancelButton;

    // Handlers.
    void DistribOptionCheckBoxClick();

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::TGambleReportOptionsForm> ui;
};
