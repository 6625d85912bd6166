// The dialog that enters new members one after another: OK adds the member
// and ends, Apply adds it and asks for the next.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class TMemberAddForm;
}
namespace vorn {
class TMember;
}
class QPushButton;
class TMemberStrFrame;

class TMemberAddForm : public QDialog {
    Q_OBJECT
public:
    explicit TMemberAddForm(QWidget* owner = nullptr);
    ~TMemberAddForm() override;

    // Before every showing: the caption names the number the new member will
    // get, every field but the credit is emptied, OK and Apply are disabled.
    void Reset(int32_t number);
    // False, and the member untouched, when the details are not valid.
    bool FillMember(vorn::TMember* member);

    // Shown modally: 1 for OK, 4 for Apply, 2 for Cancel (also for Escape
    // and the window's close box).
    int exec() override;

    TMemberStrFrame* MemberStrFrame;
    QPushButton* OKButton;
    QPushButton* ApplyButton;
    QPushButton* CancelButton;

    // Handlers.
    void AnyItemChange(QObject* sender);
    void KeyPressEvent(QObject* sender, char& key);
    void OKButtonClick();
    void ApplyButtonClick();
    void CancelButtonClick();

public slots:
    void reject() override;

private:
    // Trims every field as leaving it would and ends with the result when
    // the details are still valid.
    void Accept(int result);

    std::unique_ptr<Ui::TMemberAddForm> ui;
};
