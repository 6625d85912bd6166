// The draws a single-line check covers: mode, range edits and date labels.
#include "plugins/drawgame/LineCheckRange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "common/EnterAsTab.h"
#include "plugins/drawgame/DialogParts.h"
#include "platform/AnsiString.h"
#include "plugins/drawgame/DrawGameStatus.h"
#include "plugins/drawgame/NumberEdits.h"

namespace vorn::plugin {

namespace {

constexpr TNumberTidyRule kRangeTidy{.MaxLength = 0};

QRadioButton* NamedRadio(QWidget* parent, const char* caption, const char* name) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLabel* NamedLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

QLineEdit* CheckDialogEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    BindEnterAsTab(edit);
    return edit;
}

void SetCheckTabOrder(const std::vector<QWidget*>& numbers, QWidget* check, QWidget* ok, const TLineCheckRange& range,
                      const std::vector<QWidget*>& after) {
    std::vector<QWidget*> order = numbers;
    order.insert(order.end(), {check, ok, range.CheckAll, range.Last180, range.Range, range.FromEdit, range.ToEdit});
    order.insert(order.end(), after.begin(), after.end());
    SetTabOrder(order);
}

TLineCheckRange::TLineCheckRange(QWidget* dialog, const QString& prefix, TLineCheckCalendar calendar,
                                 std::function<void()> changed)
    : QObject(dialog),
      CheckAll(NamedRadio(dialog, "Check Against &All", "CheckAllRadioButton")),
      Last180(NamedRadio(dialog, "Check Against Last 180 &Days", "Last180RadioButton")),
      Range(NamedRadio(dialog, "Check Against &Range", "RangeRadioButton")),
      FromEdit(CheckDialogEdit(dialog, prefix + QStringLiteral("FromEdit"))),
      ToEdit(CheckDialogEdit(dialog, prefix + QStringLiteral("ToEdit"))),
      FromLabel(NamedLabel(dialog, prefix + QStringLiteral("FromLabel"))),
      ToLabel(NamedLabel(dialog, prefix + QStringLiteral("ToLabel"))),
      calendar_(std::move(calendar)),
      changed_(std::move(changed)) {
    // Last 180 Days starts checked, so the edits start disabled and rangeOk_ starts true;
    // rangeValid_ stays false until an edit changes or Range is clicked.
    Last180->setChecked(true);
    FromEdit->setEnabled(false);
    ToEdit->setEnabled(false);
    // Each edit's textChanged, including the one Fill's setText raises, goes through EditChange,
    // which revalidates and overwrites rangeOk_ whatever mode is chosen.
    connect(FromEdit, &QLineEdit::textChanged, this, [this] { EditChange(FromEdit); });
    connect(ToEdit, &QLineEdit::textChanged, this, [this] { EditChange(ToEdit); });
    // clicked comes from the user and not from setChecked, so the constructor's default choice
    // runs no ModeChange.
    connect(CheckAll, &QRadioButton::clicked, this, [this] { ModeChange(false); });
    connect(Last180, &QRadioButton::clicked, this, [this] { ModeChange(false); });
    connect(Range, &QRadioButton::clicked, this, [this] { ModeChange(true); });
}

int TLineCheckRange::AddTo(QGridLayout* grid, int row) {
    QWidget* parent = FromEdit->parentWidget();
    // Each radio button spans three columns on its own row: from row 0 the buttons take rows 0 to
    // 2, From takes row 3, To takes row 4, and 5 is answered.
    for (QRadioButton* button : {CheckAll, Last180, Range}) grid->addWidget(button, row++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From"), parent), row, 0);
    grid->addWidget(FromEdit, row, 1);
    grid->addWidget(FromLabel, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("To"), parent), row, 0);
    grid->addWidget(ToEdit, row, 1);
    grid->addWidget(ToLabel, row++, 2);
    return row;
}

void TLineCheckRange::Fill() {
    FromEdit->setText(QStringLiteral("1"));
    ToEdit->setText(QString::number(calendar_.HeldDraws));
}

bool TLineCheckRange::InRangeMode() const { return Range->isChecked(); }

// Both edits must hold numbers. With 50 held, 1 to 10 is valid, while 5 to 3 and 1 to 51 are not;
// with no held draw nothing is valid.
void TLineCheckRange::ValidateRange() {
    const std::optional<int> from = ReadDecimalEdit(FromEdit);
    const std::optional<int> to = ReadDecimalEdit(ToEdit);
    rangeValid_ = from && to && *from >= 1 && *from <= *to && *to <= calendar_.HeldDraws;
}

void TLineCheckRange::EditChange(QLineEdit* edit) {
    TidyNumberEdit(edit, kRangeTidy);
    ValidateRange();
    // The edits set rangeOk_ even outside Range mode; a later click on All or Last 180 Days resets
    // it to true.
    rangeOk_ = rangeValid_;
    changed_();
    // Only the edit that changed gets its date label and the named_ call; the other edit's label
    // is left as it was.
    const bool from = edit == FromEdit;
    QLabel* label = from ? FromLabel : ToLabel;
    std::optional<int32_t> n = ReadDecimalEdit(edit);
    // With 50 held, 0 or 51 empties the label and hands named_ no draw, while 12 shows draw 12's
    // date in the day, date, month and year form.
    if (n && *n >= 1 && *n <= calendar_.HeldDraws)
        label->setText(FormatDateTime("ddd d mmm yyyy", calendar_.DrawDateOf(*n)).ToQString());
    else {
        label->clear();
        n.reset();
    }
    if (named_) named_(from, n);
}

void TLineCheckRange::ModeChange(bool range) {
    FromEdit->setEnabled(range);
    ToEdit->setEnabled(range);
    // Range checks the edits' present text; the other modes need no range, so for them rangeOk_
    // becomes true.
    if (range) ValidateRange();
    rangeOk_ = !range || rangeValid_;
    changed_();
}

TDrawSpan TLineCheckRange::CheckedRange() const {
    if (CheckAll->isChecked()) return {1, calendar_.HeldDraws};
    // Counts back kClaimDays days from today with the time of day dropped, and starts at the first
    // draw on or after that day as DrawNumberOfDate finds it.
    if (Last180->isChecked())
        return {calendar_.DrawNumberOfDate(TDateTime(std::trunc(Now().Val) - kClaimDays)), calendar_.HeldDraws};
    // The edits are read as they stand, so an empty or non-numeric edit gives 0 for its end.
    return {ReadDecimalEdit(FromEdit).value_or(0), ReadDecimalEdit(ToEdit).value_or(0)};
}

}  // namespace vorn::plugin
