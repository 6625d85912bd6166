// Who a message to the syndicate goes to: the groups of members and other
// contacts.
#pragma once

#include <QDialog>
#include <memory>

#include "model/ReportDistribution.h"

namespace Ui {
class TEmailOptionsForm;
}
class QCheckBox;
class QGroupBox;
class QPushButton;

class TEmailOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TEmailOptionsForm(QWidget* owner = nullptr);
    ~TEmailOptionsForm() override;

    // Unticks the four boxes, offers the three groups by their flags (each
    // group has a member with an e-mail address) and Other Contacts always.
    void SetEmailOptions(bool active, bool suspended, bool leavers);
    // 8, 16, 32, 64 from the four boxes.
    ReportDistribution GetDistribution() const;

    // Shown modally: 1 for Next, 2 for Cancel (also Escape and the close box).
    int exec() override;

    QGroupBox* EmailGroupBox;
    QCheckBox* EmailActiveCheckBox;
    QCheckBox* EmailSuspendedCheckBox;
    QCheckBox* EmailLeaversCheckBox;
    QCheckBox* EmailContactsCheckBox;
    QPushButton* NextButton;
    QPushButton* CancelButton;

    // Handlers.
    void OptionCheckBoxClick();

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::TEmailOptionsForm> ui;
};
