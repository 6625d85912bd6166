// The subscription amount credited to every active member.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/Currency.h"

namespace Ui {
class TSubsPaymentForm;
}
class QLineEdit;
class QPushButton;

class TSubsPaymentForm : public QDialog {
    Q_OBJECT
public:
    explicit TSubsPaymentForm(QWidget* owner = nullptr);
    ~TSubsPaymentForm() override;

    // Shown modally: 1 OK, 2 Cancel (also for Escape and the close box).
    int exec() override;

    // The accepted amount; 0 while the text is not acceptable.
    Currency Amount;

    QLineEdit* CreditEdit;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // Handlers.
    void CreditEditChange();
    void OkButtonClick();
    void CancelButtonClick();

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::TSubsPaymentForm> ui;
    bool changing_ = false;
};
