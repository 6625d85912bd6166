// A two-pool game's configurations of the draw games' shared windows and
// the entry operations behind the gamble exports: the compare dialog with
// one typed result, the purchase dialog with the game's first-draw rule,
// the entry window with its draws, and the entry's collection history.
#pragma once

#include "plugins/shared/CompareResultDialog.h"
#include "plugins/shared/EntryDisplayDialog.h"
#include "plugins/shared/PurchaseDialog.h"
#include "plugins/twopool/Entries.h"

namespace twopool {

// ---- compare ----

const vorn::plugin::TCompareDef& CompareDef();
// The typed result; the empty line when the edits hold no valid one.
// Never throws.
TLine GetResult(const vorn::plugin::TCompareResultForm& form);

// ---- purchase ----

// The purchase dialog's rules for the entry: its first draw is one on its
// play days.
vorn::plugin::TPurchaseDef PurchaseDef(const TBasicEntry& entry);

class TPurchaseTimeSelectionForm : public vorn::plugin::TPurchaseForm {
    Q_OBJECT

public:
    TPurchaseTimeSelectionForm(QWidget* owner, const TEntry& entry);
};

// Shows the purchase dialog; after a confirmed purchase the entry holds the
// chosen moment and its first draw, and the answer is true. Cancelled: the
// entry is unchanged, false.
bool PurchaseEntry(TEntry& entry);

// ---- entry window ----

class TEntryDisplay : public vorn::plugin::TEntryDisplaySource {
public:
    explicit TEntryDisplay(const TEntry& entry);

    QString Caption() const override;
    QString PicturePath() const override;
    const char* PageControlName() const override { return "DrawPageControl"; }
    std::vector<vorn::plugin::TEntryDisplayLabel> Labels() const override;
    std::vector<vorn::plugin::TEntryLineList> LineLists() const override;
    std::vector<int32_t> TabDraws() const override;
    vorn::plugin::TDrawView ViewOfDraw(int32_t draw) override;
    void ShowDetails(int32_t draw) override;
    bool UpdateGames() override;
    std::optional<QString> StatusAfterUpdate() override;
    bool HasHistory() const override { return !entry_.History.IsEmpty(); }
    void ShowHistory() override;
    // Not on the old host where the game withholds it there.
    bool CanCompare() const override;
    void Compare() override;

private:
    bool IsResolved() const;

    const TEntry& entry_;
};

// Shows the entry window; gamesUpdated tells whether results changed in it,
// dataChanged is always false.
void ShowEntryDetails(const TEntry& entry, bool& gamesUpdated, bool& dataChanged);

}  // namespace twopool
