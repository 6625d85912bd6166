// The Lotto configurations of the draw games' shared dialogs and the entry
// operations behind the gamble exports: the compare dialog with a Lotto
// and an Extra result, the purchase dialog with the Lotto first-draw rules,
// the entry window of a Lotto entry, and the entry's collection history.
#pragma once

#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoLines.h"
#include "plugins/shared/CompareResultDialog.h"
#include "plugins/shared/EntryDisplayDialog.h"
#include "plugins/shared/PurchaseDialog.h"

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

// Shows the purchase dialog; after a confirmed purchase the entry holds the
// chosen moment and its first draw, and the answer is true. Cancelled: the
// entry is unchanged, false.
bool PurchaseEntry(TEntry& entry);

// ---- entry window ----

class TLottoEntryDisplay : public vorn::plugin::TEntryDisplaySource {
public:
    explicit TLottoEntryDisplay(const TEntry& entry);

    QString Caption() const override;
    QString PicturePath() const override;
    const char* PageControlName() const override { return "LottoDrawPageControl"; }
    std::vector<vorn::plugin::TEntryDisplayLabel> Labels() const override;
    std::vector<vorn::plugin::TEntryLineList> LineLists() const override;
    std::vector<int32_t> TabDraws() const override;
    vorn::plugin::TDrawView ViewOfDraw(int32_t draw) override;
    void ShowDetails(int32_t draw) override;
    bool UpdateGames() override;
    std::optional<QString> StatusAfterUpdate() override;
    bool HasHistory() const override { return !entry_.History.IsEmpty(); }
    void ShowHistory() override;
    bool CanCompare() const override;
    void Compare() override;

private:
    bool IsResolved() const;

    const TEntry& entry_;
};

// Shows the entry window; gamesUpdated tells whether results changed in it,
// dataChanged is always false: the window never changes the entry.
void ShowEntryDetails(const TEntry& entry, bool& gamesUpdated, bool& dataChanged);
// The entry's collection history in a report window.
void ShowCollectionHistory(const TEntry& entry);

}  // namespace lotto
