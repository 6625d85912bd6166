// The compare-result dialog of the draw games: the user types one or more
// draw results by hand (each a group of number edits), and the caller
// compares an entry with them. Check (modal result 1) is enabled while any
// group holds a valid result; Quit answers 2. The dialog only collects and
// validates; each game configures its groups, edit names and rules.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "plugins/drawgame/NumberEdits.h"
#include "plugins/shared/PluginDialogs.h"

class QLineEdit;
class TRichEdit;
class QPushButton;

namespace vorn::plugin {

struct TCompareGroupDef {
    QString Title;                    // the label over the group: "Lotto Result"
    std::vector<QString> EditNames;   // one edit each, in tab order
    int MaxLength = 2;                // characters kept in each edit
    // Whether the numbers make a valid result of the group.
    std::function<bool(const std::vector<int>&)> IsValid;
    // Characters kept edit by edit where they differ; empty: MaxLength.
    std::vector<int> EditMaxLengths = {};
};

struct TCompareDef {
    QString Caption;                  // "Compare with a result..."
    QString Intro;                    // the explanation above the edits
    std::vector<TCompareGroupDef> Groups;
    // The action button: "&Check" named CheckButton, or the game's own.
    QString CheckCaption = QStringLiteral("&Check");
    QString CheckName = QStringLiteral("CheckButton");
};

class TCompareResultForm : public TPluginDialog {
    Q_OBJECT

public:
    TCompareResultForm(QWidget* owner, TCompareDef def);

    // The group's numbers when its edits held a valid result at their last
    // change; nothing otherwise. Never throws.
    std::optional<std::vector<int>> GroupResult(int group) const;
    bool GroupValid(int group) const { return valid_.at(static_cast<size_t>(group)); }

private:
    void GroupEditChange(int group, QLineEdit* edit);
    std::optional<std::vector<int>> ReadGroup(int group) const;
    void UpdateCheckButton();

    TCompareDef def_;
    std::vector<std::vector<QLineEdit*>> edits_;
    std::vector<bool> valid_;
    QPushButton* checkButton_;
};

// A run of comparisons: while the dialog closes with Check, write writes the
// entry against the typed results into the "Details of Matches" window,
// which is shown; the dialog then comes back with its numbers in place.
// Errors of the framework end the run silently.
void RunComparisons(const TCompareDef& def, const std::function<void(const TCompareResultForm&, TRichEdit*)>& write);

}  // namespace vorn::plugin
