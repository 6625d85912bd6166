// The new-syndicate dialog: the syndicate's name (which is also its file's
// name), the manager's first name and surname, the first membership number
// and the syndicate agreement.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/AnsiString.h"

namespace Ui {
class TSyndicateCreateForm;
}
class QLineEdit;
class QPushButton;
class QTextEdit;

class TSyndicateCreateForm : public QDialog {
    Q_OBJECT
public:
    explicit TSyndicateCreateForm(QWidget* owner = nullptr);
    ~TSyndicateCreateForm() override;

    // The rule that enables Next.
    bool IsComplete() const;
    // The membership start number as typed; -1 when it is no whole number.
    int GetMembershipNumber() const;

    // The entered texts as the program keeps them.
    AnsiString SyndicateName() const;
    AnsiString FirstName() const;
    AnsiString Surname() const;

    // Shown modally: 1 for Next, 2 for Cancel (also for Escape and the
    // window's close box).
    int exec() override;

    QLineEdit* SyndicateNameEdit;
    QLineEdit* FirstNameEdit;
    QLineEdit* SurnameEdit;
    QLineEdit* MembershipNumberEdit;
    QTextEdit* AgreementRichEdit;
    QPushButton* NextButton;
    QPushButton* CancelButton;

    // Handlers.
    void AnyEditChange(QLineEdit* sender);
    void AnyEditExit(QLineEdit* sender);
    void EnterAsTabKeyPress(QObject* sender, char& key);
    void MembershipNumberEditKeyPress(QObject* sender, char& key);
    void AgreementRichEditExit();
    void NextButtonClick();
    void CancelButtonClick();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TSyndicateCreateForm> ui;
    bool changing_ = false;
};
