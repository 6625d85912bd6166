/*
 * Builds a dialog from a TCompareDef with one row of small number edits per group, and keeps one
 * validity flag per group in valid_, indexed like edits_. Each text change tidies the edit,
 * re-reads and re-validates only its own group, and then enables Check when at least one flag is
 * true. GroupResult trusts the cached flag, then reads the numbers again. RunComparisons keeps a
 * single dialog and a single report window alive, so the typed numbers survive each Check and the
 * report is rewritten each time.
 */
#include "plugins/drawgame/CompareResultDialog.h"

#include "platform/Exception.h"
#include "plugins/drawgame/ReportWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/EnterAsTab.h"
#include "platform/Messages.h"
#include "plugins/drawgame/DialogParts.h"

namespace vorn::plugin {

TCompareResultForm::TCompareResultForm(QWidget* owner, TCompareDef def)
    : TPluginDialog(owner), def_(std::move(def)), checkButton_(new QPushButton(def_.CheckCaption, this)) {
    setWindowTitle(def_.Caption);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(def_.Intro, this);
    intro->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(intro);
    for (size_t g = 0; g < def_.Groups.size(); ++g) {
        const TCompareGroupDef& group = def_.Groups[g];
        auto* title = new QLabel(group.Title, this);
        layout->addWidget(title);
        auto* row = new QHBoxLayout;
        std::vector<QLineEdit*> edits;
        for (const QString& name : group.EditNames) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(name);
            // Wide enough for three digits plus a margin.
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
            BindEnterAsTab(edit);
            // Captures the group index and the edit itself, so the handler can find both the
            // group's rule and the edit's position in it.
            connect(edit, &QLineEdit::textChanged, this, [this, g, edit] { GroupEditChange(static_cast<int>(g), edit); });
            row->addWidget(edit);
            edits.push_back(edit);
        }
        row->addStretch();
        layout->addLayout(row);
        edits_.push_back(std::move(edits));
        // Every group starts invalid, so Check starts disabled.
        valid_.push_back(false);
    }
    checkButton_->setObjectName(def_.CheckName);
    checkButton_->setEnabled(false);
    // The edits turn Enter into Tab; without auto-default, Enter cannot press Check or Quit by
    // accident.
    checkButton_->setAutoDefault(false);
    auto* quit = new QPushButton(QStringLiteral("&Quit"), this);
    quit->setObjectName(QStringLiteral("ReturnButton"));
    quit->setAutoDefault(false);
    connect(checkButton_, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(quit, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(checkButton_);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    // The edits in their order, then Check, then Quit.
    std::vector<QWidget*> order;
    for (const std::vector<QLineEdit*>& group : edits_) order.insert(order.end(), group.begin(), group.end());
    order.insert(order.end(), {checkButton_, quit});
    SetTabOrder(order);
    FixDialogFrame(*this);
}

void TCompareResultForm::GroupEditChange(int group, QLineEdit* edit) {
    const TCompareGroupDef& def = def_.Groups[static_cast<size_t>(group)];
    const std::vector<QLineEdit*>& edits = edits_[static_cast<size_t>(group)];
    // Finds the edit's position so it can take its own length limit. With EditMaxLengths {2, 2,
    // 1}, the third edit keeps one character, and an empty list falls back to MaxLength.
    const auto index = static_cast<size_t>(std::find(edits.begin(), edits.end(), edit) - edits.begin());
    TidyNumberEdit(edit, {index < def.EditMaxLengths.size() ? def.EditMaxLengths[index] : def.MaxLength, false});
    // Caches the result, so GroupValid answers without reading the edits again.
    valid_[static_cast<size_t>(group)] = ReadGroup(group).has_value();
    UpdateCheckButton();
}

// Any edit that does not read as a decimal makes the whole group invalid. An exception thrown by
// the group's IsValid also counts as invalid.
std::optional<std::vector<int>> TCompareResultForm::ReadGroup(int group) const {
    std::vector<int> numbers;
    for (const QLineEdit* edit : edits_[static_cast<size_t>(group)]) {
        const std::optional<int> n = ReadDecimalEdit(edit);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    try {
        if (!def_.Groups[static_cast<size_t>(group)].IsValid(numbers)) return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return numbers;
}

// valid_.at throws for a group index out of range; the catch turns that into an empty result.
std::optional<std::vector<int>> TCompareResultForm::GroupResult(int group) const {
    try {
        if (!GroupValid(group)) return std::nullopt;
        return ReadGroup(group);
    } catch (...) {
        return std::nullopt;
    }
}

void TCompareResultForm::UpdateCheckButton() {
    checkButton_->setEnabled(std::any_of(valid_.begin(), valid_.end(), [](bool v) { return v; }));
}

// Both windows are built once before the loop. The loop ends on Quit or a closed dialog, and any
// Exception from the framework ends it without a message.
void RunComparisons(const TCompareDef& def, const std::function<void(const TCompareResultForm&, TRichEdit*)>& write) {
    try {
        TReportStorerForm window(nullptr);
        window.setWindowTitle(QStringLiteral("Details of Matches"));
        TCompareResultForm compare(nullptr, def);
        while (ShowModal(compare) == mrOk) {
            write(compare, window.TextRichEdit());
            window.ShowFromStart();
        }
    } catch (const Exception&) {
    }
}

}  // namespace vorn::plugin
