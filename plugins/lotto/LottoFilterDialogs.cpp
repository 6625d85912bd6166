/*
 * Builds the two small dialogs of the line filters. TSelectFiltersForm walks kFilterBoxes and
 * makes one check box per entry. It starts a new group box whenever an entry's group title differs
 * from the previous entry's, and ticks each box from the caller's options word. On OK it rebuilds
 * that word from the ticked boxes; Cancel closes without writing. TFilterOutSelectionForm shows a
 * caption and a line's text in bold, and closes with the result code of whichever of its four
 * buttons is pressed.
 */
#include "plugins/lotto/LottoFilterDialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "plugins/lotto/LineLists.h"
#include "plugins/lotto/LottoControls.h"

namespace lotto {

namespace {

// One check box of the filters dialog: the group box it sits in, the box's own object name and
// caption, and the options-word bit that ticking it sets.
struct TFilterBox {
    const char* groupName;  // the group box's object name
    const char* group;      // its title
    const char* name;
    const char* caption;
    uint16_t bit;
};

// Entries of one group must stay next to each other: the constructor only compares an entry's
// group title with the group made last, so splitting a group would make a second box with the same
// title.
const TFilterBox kFilterBoxes[] = {
    {"ResultFilterGroupBox", "Result Filters", "Filter6MatchCheckBox", "Filter when match a previous draw (6 Ball)",
     FilterBits::SixMatch},
    {"ResultFilterGroupBox", "Result Filters", "Filter5AndBonusCheckBox", "Filter when match 5 balls + Bonus",
     FilterBits::FiveAndBonus},
    {"ResultFilterGroupBox", "Result Filters", "Filter5MatchCheckBox", "Filter when match 5 balls",
     FilterBits::FiveMatch},
    {"NumberRangeGroupBox", "Number Range Filters", "FilterSub32CheckBox", "Filter when all numbers are below 32",
     FilterBits::Below32},
    {"NumberRangeGroupBox", "Number Range Filters", "Filter15RangeCheckBox",
     "Filter when all numbers within a range of 15", FilterBits::Range15},
    {"PatternsGroupBox", "Pattern Filters", "FilterNumberPatternsCheckBox", "Number Patterns", FilterBits::Patterns},
    {"PatternsGroupBox", "Pattern Filters", "FilterStyle1PlayslipCheckBox", "Original play-slip design",
     FilterBits::Style1Slip},
    {"PatternsGroupBox", "Pattern Filters", "FilterStyle2PlayslipCheckBox", "Current play-slip design",
     FilterBits::Style2Slip},
};

}  // namespace

TSelectFiltersForm::TSelectFiltersForm(QWidget* owner, uint16_t* options) : TPluginDialog(owner), Options(options) {
    setWindowTitle(QString::fromLatin1("Line Filters Selection"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = nullptr;
    QVBoxLayout* groupLayout = nullptr;
    for (const TFilterBox& filter : kFilterBoxes) {
        // A new group box is made on the first entry and whenever the title changes from the
        // previous entry's.
        if (!group || group->title() != QLatin1String(filter.group)) {
            group = new QGroupBox(QString::fromLatin1(filter.group), this);
            group->setObjectName(QString::fromLatin1(filter.groupName));
            groupLayout = new QVBoxLayout(group);
            layout->addWidget(group);
        }
        auto* box = new QCheckBox(QString::fromLatin1(filter.caption), group);
        box->setObjectName(QString::fromLatin1(filter.name));
        // A box starts ticked when its bit is set in the caller's word; bits with no box are not
        // shown.
        box->setChecked((*Options & filter.bit) != 0);
        groupLayout->addWidget(box);
        // Any click, ticking or unticking, enables OK; ticking a box back to how it was leaves OK
        // enabled.
        connect(box, &QCheckBox::clicked, this, [this] { OKButton->setEnabled(true); });
        // Each box is kept with its bit so OKButtonClick can rebuild the word without the table.
        boxes_.push_back({box, filter.bit});
    }
    auto* buttons = new QHBoxLayout;
    OKButton = NamedButton(this, "OKButton", "&OK");
    CancelButton = NamedButton(this, "CancelButton", "&Cancel");
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    // Until a box is clicked OK stays disabled, so an untouched dialog can only be cancelled and
    // the word stays as it was.
    OKButton->setEnabled(false);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    vorn::plugin::FixDialogFrame(*this);
}

void TSelectFiltersForm::OKButtonClick() {
    // The word is rebuilt from scratch: FilterBits::On plus the bit of each ticked box. Any other
    // bit of the old word is dropped; with only the Below32 box ticked the result is On | Below32.
    uint16_t word = FilterBits::On;
    for (const TBox& box : boxes_)
        if (box.box->isChecked()) word |= box.bit;
    *Options = word;
    done(mrOk);
}

TFilterOutSelectionForm::TFilterOutSelectionForm(QWidget* owner, const AnsiString& lineCaption,
                                                 const AnsiString& lineText)
    : TPluginDialog(owner) {
    setWindowTitle(QString::fromLatin1("Remove or keep..."));
    auto* layout = new QVBoxLayout(this);
    LineInQuestionLabel = new QLabel(lineCaption.ToQString(), this);
    LineInQuestionLabel->setObjectName(QString::fromLatin1("LineInQuestionLabel"));
    LineAsTextLabel = new QLabel(lineText.ToQString(), this);
    LineAsTextLabel->setObjectName(QString::fromLatin1("LineAsTextLabel"));
    for (QLabel* label : {LineInQuestionLabel, LineAsTextLabel}) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
        int result;
    } kButtons[] = {{"KeepButton", "Keep", kKeepLine},
                    {"KeepAllButton", "Keep All", kKeepAllLines},
                    {"RemoveButton", "Remove", kRemoveLine},
                    {"RemoveAllButton", "Remove All", kRemoveAllLines}};
    // Each button closes the dialog with its own result code; the code is copied into each lambda
    // so every connection keeps its own value after the loop.
    for (const auto& spec : kButtons) {
        QPushButton* button = NamedButton(this, spec.name, spec.caption);
        const int result = spec.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    vorn::plugin::FixDialogFrame(*this);
}

void TFilterOutSelectionForm::keyPressEvent(QKeyEvent* event) {
    // No button answers Escape: it would drop the line unasked.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Keys other than Escape get the base dialog's handling.
    TPluginDialog::keyPressEvent(event);
}

}  // namespace lotto
