// The dialog that changes an existing member's details and credit, showing
// how much the change refunds to the member or collects from him.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/Currency.h"

namespace Ui {
class TMemberEditForm;
}
namespace vorn {
class TMember;
}
class QPushButton;
class TMemberStrFrame;

class TMemberEditForm : public QDialog {
    Q_OBJECT
public:
    // Shows the member; its credit now is the old credit that the typed one
    // is compared with.
    TMemberEditForm(vorn::TMember* member, QWidget* owner = nullptr);
    ~TMemberEditForm() override;

    void SetMember(vorn::TMember* member);
    // False, and the member untouched, when the details are not valid.
    bool FillMember(vorn::TMember* member);

    // Shown modally: 1 for Apply, 2 for Cancel (also for Escape and the
    // window's close box).
    int exec() override;

    TMemberStrFrame* MemberStrFrame;
    QPushButton* ApplyButton;
    QPushButton* CancelButton;

    // Handlers.
    void AnyItemChange(QObject* sender);
    void KeyPressEvent(QObject* sender, char& key);
    void ApplyButtonClick();
    void CancelButtonClick();

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::TMemberEditForm> ui;
    Currency OldCredit;
};
