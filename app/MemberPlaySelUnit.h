// Who plays a new gamble: all active members or a selection of them, and the
// most the gamble may cost so that every chosen player can pay an equal
// share.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Currency.h"

namespace Ui {
class TMemberPlaySelForm;
}
namespace vorn {
class TSyndicate;
}
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TMemberPlaySelForm : public QDialog {
    Q_OBJECT
public:
    // Lists the syndicate's active members in its member order and works out
    // the budget. The form keeps no pointer to the syndicate.
    TMemberPlaySelForm(const vorn::TSyndicate* syndicate, Currency minimumSum, Currency cashSum,
                       QWidget* owner = nullptr);
    ~TMemberPlaySelForm() override;

    // Shown modally: 1 after Next, 2 after Cancel or closing the window.
    int exec() override;

    // After Next: the players' membership numbers in list order, the budget
    // (the lowest credit among them times their number plus the cash sum)
    // and whether they are a true part of the active members.
    void GetSelection(std::vector<int32_t>& numbers, Currency& budget, bool& selectedOnly) const;

    // 0 "All Active Members", 1 "Selected Members".
    int SelectionType() const;
    // The figures as they stand (the edits show them).
    Currency MaximumSum() const { return maximum_; }
    Currency LowestCredit() const { return lowest_; }

    QGroupBox* TypeOfSelectionRadioGroup;
    QRadioButton* AllActiveMembersRadioButton;
    QRadioButton* SelectedMembersRadioButton;
    QTreeWidget* ActiveMembersListView;
    QPushButton* SelectAllButton;
    QPushButton* ClearAllButton;
    QLineEdit* MinGambleSumEdit;
    QLineEdit* MaxGambleSumEdit;
    QLineEdit* GambleEachEdit;
    QPushButton* NextButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;

    // Handlers.
    void TypeOfSelectionRadioGroupClick();
    void SelectAllButtonClick();
    void ClearAllButtonClick();
    void ActiveMembersListViewClick();
    void ActiveMembersListViewSelectItem();

public slots:
    void reject() override;

private:
    // Widens the columns (and the dialog) where the desktop's font needs it.
    void FitColumns();
    void FillList(const vorn::TSyndicate* syndicate);
    void Recalculate();
    void ShowListAsActive(bool active);

    std::unique_ptr<Ui::TMemberPlaySelForm> ui;
    QButtonGroup* selectionType_;
    Currency minimum_;
    Currency cashSum_;
    // The member number and credit of each row, in list order: the amounts
    // are worked out from these, never read back from the texts shown.
    std::vector<int32_t> rowNumbers_;
    std::vector<Currency> rowCredits_;
    Currency maximum_;
    Currency lowest_;
};
