// The syndicate details dialog: the syndicate's money and member counts, and
// the manager's name and the agreement, which Apply (or OK after a change)
// writes into the syndicate.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TSyndicateDetailsForm;
}
namespace vorn {
class TSyndicate;
}
class QLineEdit;
class QPushButton;
class QTextEdit;

class TSyndicateDetailsForm : public QDialog {
    Q_OBJECT
public:
    TSyndicateDetailsForm(vorn::TSyndicate* syndicate, QWidget* owner = nullptr);
    ~TSyndicateDetailsForm() override;

    // Shown modally: 1 after Apply (or OK with changes), else 2.
    int exec() override;

    QLineEdit* KittyAmountEdit;
    QLineEdit* StakedAmountEdit;
    QLineEdit* IndivisibleAmountEdit;
    QLineEdit* ActiveMembersEdit;
    QLineEdit* SuspendedMembersEdit;
    QLineEdit* LeavingMembersEdit;
    QLineEdit* FirstNameEdit;
    QLineEdit* SurnameEdit;
    QTextEdit* AgreementRichEdit;
    QPushButton* ApplyButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // Handlers.
    void AgreementRichEditChange();
    void NameEditsChange(QLineEdit* sender);
    void NameEditsExit(QLineEdit* sender);
    void ApplyButtonClick();
    void OKButtonClick();
    void CancelButtonClick();

    bool NamesChanged() const { return namesChanged_; }
    bool AgreementChanged() const { return agreementChanged_; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TSyndicateDetailsForm> ui;
    vorn::TSyndicate* syndicate_;
    bool namesChanged_ = false;
    bool agreementChanged_ = false;
    bool filling_ = false;
};
