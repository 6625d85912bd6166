// An amount withdrawn in equal shares from the chosen groups of members,
// limited to what the smallest credit among them and the cash sum allow,
// with a per-member amount linked to the total both ways.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/AnsiString.h"
#include "platform/Currency.h"

namespace Ui {
class TCreditWithdrawForm;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TCreditWithdrawForm : public QDialog {
    Q_OBJECT
public:
    // The active members are chosen at the start when there are any; a
    // group's box is offered only when the group has members.
    TCreditWithdrawForm(int activeCount, int suspendedCount, Currency lowestActiveCredit,
                        Currency lowestSuspendedCredit, Currency cashSum, QWidget* owner = nullptr);
    ~TCreditWithdrawForm() override;

    // Payers and Maximum for the groups now chosen; the maximum is shown.
    void UpdateMaximum();
    // The total reads as an amount greater than 0 and not above Maximum.
    bool IsAmountValid() const;
    // The total when it is valid, else 0.
    Currency GetAmount() const;

    // Shown modally: 1 OK, 2 Cancel (also for Escape and the close box).
    int exec() override;

    Currency LowestActiveCredit;
    Currency LowestSuspendedCredit;
    Currency CashSum;
    int ActiveCount = 0;
    int SuspendedCount = 0;
    Currency Maximum;
    int Payers = 0;
    AnsiString MemberAmountText;
    QLineEdit* LastEntered = nullptr;
    bool Updating = false;

    QLineEdit* CreditEdit;
    QLabel* CurrencySymbolLabel;
    QLineEdit* MemberCreditEdit;
    QLabel* CurrencySymbolLabel2;
    QCheckBox* ActiveCheckBox;
    QCheckBox* SuspendedCheckBox;
    QLineEdit* MaxAmountEdit;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // Handlers.
    void CreditEditChange();
    void CreditEditExit();
    void MemberCreditEditChange(QObject* sender);
    void MemberCreditEditExit();
    void EitherEditEnter(QLineEdit* sender);
    void AnyCheckBoxClick();
    void OkButtonClick();
    void CancelButtonClick();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The per-member amount worked out from the total, shown in its edit.
    void LinkFromTotal();
    // The total worked out from the per-member amount, written to its edit.
    void LinkFromMember();

    std::unique_ptr<Ui::TCreditWithdrawForm> ui;
    bool tidying_ = false;
};
