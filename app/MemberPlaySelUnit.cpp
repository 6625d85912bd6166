/*
 * Runs the dialog that picks the members who take part in a play and shows the budget that choice
 * allows. The list is filled once from the syndicate's active members. Two vectors hold each row's
 * number and credit by row index, so the row order must stay as filled. Every change of selection
 * mode or of the selected rows reruns Recalculate: the lowest counted credit, times the count,
 * plus the cash sum, gives the maximum, and Next is enabled only when that reaches the minimum.
 * GetSelection then hands back the chosen member numbers and that maximum as the budget.
 */
#include "app/MemberPlaySelUnit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "app/DialogFrame.h"
#include "app/MemberColumns.h"
#include "app/OptionFormSupport.h"
#include "model/EqualShare.h"
#include "model/OperationTexts.h"
#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "ui_MemberPlaySelUnit.h"

namespace {

// Column 0 holds the full name, in the order FillList writes a row.
constexpr int kNumberColumn = 1;
constexpr int kPlayCountColumn = 2;
constexpr int kCreditColumn = 3;

}  // namespace

TMemberPlaySelForm::TMemberPlaySelForm(const vorn::TSyndicate* syndicate, Currency minimumSum, Currency cashSum,
                                       QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TMemberPlaySelForm>()), minimum_(minimumSum), cashSum_(cashSum) {
    ui->setupUi(this);
    CentreOnScreen(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    TypeOfSelectionRadioGroup = ui->TypeOfSelectionRadioGroup;
    AllActiveMembersRadioButton = ui->AllActiveMembersRadioButton;
    SelectedMembersRadioButton = ui->SelectedMembersRadioButton;
    ActiveMembersListView = ui->ActiveMembersListView;
    SelectAllButton = ui->SelectAllButton;
    ClearAllButton = ui->ClearAllButton;
    MinGambleSumEdit = ui->MinGambleSumEdit;
    MaxGambleSumEdit = ui->MaxGambleSumEdit;
    GambleEachEdit = ui->GambleEachEdit;
    NextButton = ui->NextButton;
    CancelButton = ui->CancelButton;
    HelpButton = ui->HelpButton;

    // The ids 0 and 1 match the values SelectionType returns.
    selectionType_ = new QButtonGroup(this);
    selectionType_->addButton(AllActiveMembersRadioButton, 0);
    selectionType_->addButton(SelectedMembersRadioButton, 1);

    // With header clicks off the user cannot sort the rows, which would move them away from
    // rowNumbers_ and rowCredits_.
    ActiveMembersListView->header()->setSectionsClickable(false);
    AlignColumnsRight(ActiveMembersListView, {kNumberColumn, kPlayCountColumn, kCreditColumn});
    // Widths come from the header and samples, not from the rows, so fitting can run before the
    // list is filled.
    FitColumns();
    // The list starts inactive; only TypeOfSelectionRadioGroupClick makes it active.
    ShowListAsActive(false);

    MinGambleSumEdit->setText(vorn::MoneyText(minimum_).ToQString());
    FillList(syndicate);
    // FillList runs first, because Recalculate indexes rowCredits_ by row.
    Recalculate();

    // The group answers only a change of its index.
    connect(selectionType_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // idToggled fires for the button turned off and for the one turned on, so only the checked
        // one runs the handler, once per switch.
        if (checked) TypeOfSelectionRadioGroupClick();
    });
    connect(SelectAllButton, &QPushButton::clicked, this, &TMemberPlaySelForm::SelectAllButtonClick);
    connect(ClearAllButton, &QPushButton::clicked, this, &TMemberPlaySelForm::ClearAllButtonClick);
    connect(ActiveMembersListView, &QTreeWidget::itemClicked, this, &TMemberPlaySelForm::ActiveMembersListViewClick);
    connect(ActiveMembersListView, &QTreeWidget::itemSelectionChanged, this,
            &TMemberPlaySelForm::ActiveMembersListViewSelectItem);
    connect(NextButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });
}

void TMemberPlaySelForm::FitColumns() {
    // Least widths for the name, number, play count and credit columns, in column order.
    const std::vector<int> widths = FittedMemberColumnWidths(ActiveMembersListView, {119, 60, 63, 75});
    for (size_t i = 0; i < widths.size(); ++i) ActiveMembersListView->setColumnWidth(static_cast<int>(i), widths[i]);
    // The dialog opens wide enough to show every column.
    layout()->activate();
    const int missing = MemberListWidthFor(ActiveMembersListView, widths) - ActiveMembersListView->width();
    if (missing > 0) resize(width() + missing, height());
}

TMemberPlaySelForm::~TMemberPlaySelForm() = default;

int TMemberPlaySelForm::exec() { return vornforms::OkOrCancel(QDialog::exec()); }

void TMemberPlaySelForm::reject() { done(2); }

int TMemberPlaySelForm::SelectionType() const { return SelectedMembersRadioButton->isChecked() ? 1 : 0; }

void TMemberPlaySelForm::FillList(const vorn::TSyndicate* syndicate) {
    ActiveMembersListView->clear();
    rowNumbers_.clear();
    rowCredits_.clear();
    // A null syndicate leaves the list empty, and Recalculate then counts no member.
    if (!syndicate) return;
    QList<QTreeWidgetItem*> rows;
    for (const vorn::TMember& member : syndicate->GetMembers()) {
        if (!member.IsActive()) continue;
        auto* row = new QTreeWidgetItem(QStringList{member.GetFullName().ToQString(),
                                                    vorn::MemberNumberText(member.GetNumber()).ToQString(),
                                                    IntToStr(member.GetPlayCount()).ToQString(),
                                                    vorn::MoneyText(member.GetCredit()).ToQString()});
        // Rows are added in one call, and row i matches entry i of both vectors.
        rows.append(row);
        rowNumbers_.push_back(member.GetNumber());
        rowCredits_.push_back(member.GetCredit());
    }
    ActiveMembersListView->addTopLevelItems(rows);
}

void TMemberPlaySelForm::Recalculate() {
    // In all-active mode every row counts, selected or not.
    const bool selectedOnly = SelectionType() != 0;
    Currency lowest;
    int64_t counted = 0;
    for (int i = 0; i < ActiveMembersListView->topLevelItemCount(); ++i) {
        if (selectedOnly && !ActiveMembersListView->topLevelItem(i)->isSelected()) continue;
        const Currency credit = rowCredits_[static_cast<size_t>(i)];
        // The first counted row sets lowest; with none counted it stays zero.
        if (counted == 0 || credit < lowest) lowest = credit;
        ++counted;
    }
    Currency maximum;
    bool representable = true;
    try {
        // Credits 10.00, 4.00 and 7.50 with a cash sum of 5.00 give 5.00 + 3 × 4.00 = 17.00. With
        // no member counted, the cash sum is left out and the maximum is zero. An overflow
        // reported as Exception lands in the catch.
        maximum = vorn::CheckedAdd(counted > 0 ? cashSum_ : Currency(), vorn::CheckedMul(lowest, counted));
    } catch (const Exception&) {
        // No budget the amount type cannot hold is ever offered.
        representable = false;
        maximum = Currency();
    }
    maximum_ = maximum;
    lowest_ = lowest;
    // When the minimum is zero, Next stays enabled even with no member counted, since 0 ≥ 0.
    NextButton->setEnabled(representable && maximum_ >= minimum_);
    MaxGambleSumEdit->setText(vorn::MoneyText(maximum_).ToQString());
    GambleEachEdit->setText(vorn::MoneyText(lowest_).ToQString());
}

void TMemberPlaySelForm::ShowListAsActive(bool active) {
    ActiveMembersListView->setEnabled(active);
    // A list for all members shows no selection: it plays no part then.
    QPalette palette = ActiveMembersListView->palette();
    if (active) {
        // When active, the selection keeps its active colours when the dialog loses focus, so the
        // chosen rows stay visible.
        palette.setColor(QPalette::Active, QPalette::Text, palette.color(QPalette::Active, QPalette::WindowText));
        palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        // When inactive, the highlight is painted as the background, so any selection is hidden.
        palette.setColor(QPalette::Disabled, QPalette::Highlight, palette.color(QPalette::Disabled, QPalette::Base));
        palette.setColor(QPalette::Disabled, QPalette::HighlightedText,
                         palette.color(QPalette::Disabled, QPalette::Text));
    }
    ActiveMembersListView->setPalette(palette);
    SelectAllButton->setEnabled(active);
    ClearAllButton->setEnabled(active);
}

void TMemberPlaySelForm::TypeOfSelectionRadioGroupClick() {
    ShowListAsActive(SelectionType() == 1);
    Recalculate();
}

void TMemberPlaySelForm::SelectAllButtonClick() {
    {
        // The list's signals are blocked during the change, so Recalculate runs once, explicitly,
        // after the blocker ends.
        const QSignalBlocker block(ActiveMembersListView);
        ActiveMembersListView->selectAll();
    }
    ActiveMembersListView->setFocus();
    Recalculate();
}

void TMemberPlaySelForm::ClearAllButtonClick() {
    {
        const QSignalBlocker block(ActiveMembersListView);
        ActiveMembersListView->clearSelection();
    }
    ActiveMembersListView->setFocus();
    Recalculate();
}

// A click and a selection change both reach Recalculate, which only reads the current state, so
// running it twice gives the same result.
void TMemberPlaySelForm::ActiveMembersListViewClick() { Recalculate(); }

void TMemberPlaySelForm::ActiveMembersListViewSelectItem() { Recalculate(); }

void TMemberPlaySelForm::GetSelection(std::vector<int32_t>& numbers, Currency& budget, bool& selectedOnly) const {
    numbers.clear();
    const int rows = ActiveMembersListView->topLevelItemCount();
    // If every row is selected, selectedOnly is reported false and all members are returned; an
    // empty list also leaves everyRow true.
    bool everyRow = true;
    for (int i = 0; i < rows && everyRow; ++i)
        if (!ActiveMembersListView->topLevelItem(i)->isSelected()) everyRow = false;
    selectedOnly = SelectionType() != 0 && !everyRow;
    for (int i = 0; i < rows; ++i) {
        if (!selectedOnly || ActiveMembersListView->topLevelItem(i)->isSelected())
            numbers.push_back(rowNumbers_[static_cast<size_t>(i)]);
    }
    // The budget is the maximum from the last Recalculate, not computed again here.
    budget = maximum_;
}
