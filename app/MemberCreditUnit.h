// The amount to credit to one member. One dialog serves a whole selection of
// members: it is shown once per member, and OK To All / Cancel All apply the
// answer to every member still to come.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/Currency.h"

namespace Ui {
class TMemberCreditForm;
}
class QLabel;
class QLineEdit;
class QPushButton;

class TMemberCreditForm : public QDialog {
    Q_OBJECT
public:
    // manyMembers: several members are to be credited (the to-all buttons
    // are offered).
    explicit TMemberCreditForm(bool manyMembers, QWidget* owner = nullptr);
    ~TMemberCreditForm() override;

    // The typed amount; 0 when the text is no amount.
    Currency GetAmount() const;

    // Shown modally: 1 OK or OK To All, 2 Cancel or Cancel All (also for
    // Escape and the window's close box).
    int exec() override;

    bool ManyMembers = false;
    bool ToAll = false;

    QLabel* CreditLabel;
    QLineEdit* CreditEdit;
    QPushButton* OkButton;
    QPushButton* OkToAllButton;
    QPushButton* CancelButton;
    QPushButton* CancelToAllButton;

    // Handlers.
    void CreditEditChange();
    void OkButtonClick();
    void OkToAllButtonClick();
    void CancelButtonClick();
    void CancelToAllButtonClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TMemberCreditForm> ui;
    bool changing_ = false;
};
