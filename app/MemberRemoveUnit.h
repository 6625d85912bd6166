// The dialog that confirms that a member leaves, shows what he takes with
// him, and offers the leaving report and the printed leave form before the
// manager decides.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TRemoveMemberForm;
}
namespace vorn {
class TMember;
}
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRichEdit;

class TRemoveMemberForm : public QDialog {
    Q_OBJECT
public:
    // The report's destinations, as the dialog's check boxes give them.
    enum : int {
        rdSave = 1,
        rdPrint = 2,
        rdActiveMembers = 8,
        rdOtherContacts = 64,
        rdMember = 128,
    };
    // What the manager asked for with result 4.
    enum : int { rkReport = 1, rkLeaveForm = 2 };

    // emailMember: the member has an e-mail address; emailActive: another
    // active member has one. Printing is offered only with a printer, the
    // e-mail boxes only with the mail library.
    TRemoveMemberForm(bool emailMember, bool emailActive, vorn::TMember* member, QWidget* owner = nullptr);
    ~TRemoveMemberForm() override;

    // The distribution bits of the checked boxes.
    int GetDistribution() const;

    // Shown modally: 1 OK (the member leaves), 2 Cancel (also for Escape and
    // the window's close box), 4 with RequestKind set: a document is asked
    // for now, after which the caller shows the dialog again.
    int exec() override;

    int RequestKind = 0;

    QLabel* MemberNameLabel;
    QLabel* MemberNumberLabel;
    QLabel* JoinDateLabel;
    QLineEdit* CreditAmountEdit;
    QGroupBox* ReportGroupBox;
    QCheckBox* PrintCheckBox;
    QCheckBox* SaveCheckBox;
    QGroupBox* EmailGroupBox;
    QCheckBox* EmailMemberCheckBox;
    QCheckBox* EmailActiveCheckBox;
    QCheckBox* EmailContactsCheckBox;
    QPushButton* ReportButton;
    QPushButton* LeaveFormButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    // The hidden control in which the caller composes the leaving report and
    // the leave form; it lives as long as the dialog.
    TRichEdit* ReportRichEdit;

    // Handlers.
    void ReportDestItemsClick();
    void ReportButtonClick();
    void LeaveFormButtonClick();
    void OKButtonClick();
    void CancelButtonClick();

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::TRemoveMemberForm> ui;
    std::unique_ptr<TRichEdit> report_;
};
