// A two-pool game's configurations of the draw games' shared windows and
// the entry operations behind the gamble exports: the compare dialog with
// one typed result, the purchase dialog with the game's first-draw rule,
// the entry window with its draws, and the entry's collection history.
#pragma once

#include "plugins/drawgame/CompareResultDialog.h"
#include "plugins/drawgame/EntryDisplay.h"
#include "plugins/drawgame/PurchaseDialog.h"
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

// The purchase dialog over the entry (PurchaseWith).
bool PurchaseEntry(TEntry& entry);

// ---- entry window ----

class TEntryDisplay : public vorn::plugin::TEntryDisplayBase<TEntry> {
public:
    explicit TEntryDisplay(const TEntry& entry);

    std::vector<vorn::plugin::TEntryDisplayLabel> Labels() const override;
    // Not on the old host where the game withholds it there.
    bool CanCompare() const override;
    std::vector<vorn::plugin::TEntryLineList> LineLists() const override;
    vorn::plugin::TDrawView ViewOfDraw(int32_t draw) override;
    void ShowDetails(int32_t draw) override;
    void Compare() override;

protected:
    bool IsResolved() const override;
};

// The entry window over TEntryDisplay (ShowEntryDisplay).
void ShowEntryDetails(const TEntry& entry, bool& gamesUpdated, bool& dataChanged);

}  // namespace twopool
