// The Lotto configurations of the draw games' shared dialogs and the entry
// operations behind the gamble exports: the compare dialog with a Lotto
// and an Extra result, the purchase dialog with the Lotto first-draw rules,
// the entry window of a Lotto entry, and the entry's collection history.
#pragma once

#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoLines.h"
#include "plugins/drawgame/CompareResultDialog.h"
#include "plugins/drawgame/EntryDisplay.h"
#include "plugins/drawgame/PurchaseDialog.h"

namespace lotto {

// ---- compare ----

const vorn::plugin::TCompareDef& LottoCompareDef();
// The typed results as draws numbered 1; the empty draw when a side does
// not hold a valid result. Never throw.
TLottoDraw GetLottoResult(const vorn::plugin::TCompareResultForm& form);
TExtraDraw GetExtraResult(const vorn::plugin::TCompareResultForm& form);

// ---- purchase ----

// The first draw the entry plays at or after the moment: the Saturday rule
// for a Saturday-only entry, the Wednesday rule for a Wednesday-only one,
// the any-day rule otherwise.
int32_t NextDrawOfEntry(const TBasicEntry& entry, TDateTime moment);
vorn::plugin::TPurchaseDef LottoPurchaseDef(const TBasicEntry& entry);

class TPurchaseLottoForm : public vorn::plugin::TPurchaseForm {
    Q_OBJECT

public:
    TPurchaseLottoForm(QWidget* owner, const TEntry& entry);
};

// Shows the purchase dialog over the entry (PurchaseWith).
bool PurchaseEntry(TEntry& entry);

// ---- entry window ----

class TLottoEntryDisplay : public vorn::plugin::TEntryDisplayBase<TEntry> {
public:
    explicit TLottoEntryDisplay(const TEntry& entry);

    std::vector<vorn::plugin::TEntryDisplayLabel> Labels() const override;
    std::vector<vorn::plugin::TEntryLineList> LineLists() const override;
    vorn::plugin::TDrawView ViewOfDraw(int32_t draw) override;
    void ShowDetails(int32_t draw) override;
    bool CanCompare() const override;
    void Compare() override;

protected:
    bool IsResolved() const override;
};

// The Lotto name of the entry window.
class TLottoEntryDisplayForm : public vorn::plugin::TEntryDisplayForm {
    Q_OBJECT

public:
    using TEntryDisplayForm::TEntryDisplayForm;
};

// The entry window over TLottoEntryDisplay (ShowEntryDisplay).
void ShowEntryDetails(const TEntry& entry, bool& gamesUpdated, bool& dataChanged);
// The entry's collection history in a report window.
void ShowCollectionHistory(const TEntry& entry);

}  // namespace lotto
