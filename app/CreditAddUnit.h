// An amount shared as credit between the chosen groups of members.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/Currency.h"

namespace Ui {
class TCreditAddForm;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TCreditAddForm : public QDialog {
    Q_OBJECT
public:
    // Each group's box is offered when the group has members; the active
    // members are chosen at the start when there are any.
    TCreditAddForm(bool hasActive, bool hasSuspended, bool hasLeaving, QWidget* owner = nullptr);
    ~TCreditAddForm() override;

    // The text reads as an amount greater than 0.
    bool IsAmountValid() const;
    // The amount when it is valid, else 0.
    Currency GetAmount() const;

    // Shown modally: 1 OK, 2 Cancel (also for Escape and the close box).
    int exec() override;

    QLineEdit* CreditEdit;
    QLabel* CurrencySymbolLabel;
    QCheckBox* ActiveCheckBox;
    QCheckBox* SuspendedCheckBox;
    QCheckBox* LeavingCheckBox;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // Handlers.
    void CreditEditChange();
    void CreditEditExit();
    void RecipientClick();
    void OkButtonClick();
    void CancelButtonClick();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateOk();

    std::unique_ptr<Ui::TCreditAddForm> ui;
    bool changing_ = false;
};
