// The Lotto exports that show the games and an entry: the game window, the
// results dialog, the single-line check, the entry window and the purchase.
// Every dialog lives for the one call.
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/DisplayLottoEntry.h"
#include "plugins/lotto/DisplayLottoGame.h"
#include "plugins/lotto/LottoCollect.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/SingleLineCheck.h"
#include "plugins/lotto/UpdateLotto.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/shared/PluginDialogs.h"

using namespace vorn::plugin;
using lotto::TEntry;

namespace {

uint8_t StatusOf(const TEntry& entry) {
    lotto::THeldGames games;
    return entry.GetStatus(games);
}

}  // namespace

VBool DisplayGame(BYTE* gameStatus) {
    return GuardExport<VBool>(false, [&] {
        return AfterResultsDialog(gameStatus, [] {
            lotto::TDisplayLottoGameForm form(nullptr);
            ShowModal(form);
            return form.ResultsChanged();
        }, &lotto::HeldGamesStatus);
    });
}

VBool UpdateGame(BYTE* gameStatus) {
    return GuardExport<VBool>(false, [&] { return AfterResultsDialog(gameStatus, [] { return lotto::ShowGamesUpdate(); }, &lotto::HeldGamesStatus); });
}

void CheckSingleTickets() {
    GuardVoidExport([] {
        lotto::TSingleLineCheckForm form(nullptr);
        ShowModal(form);
    });
}

void DisplayGamble(vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gameStatus, BYTE* gamesUpdated,
                   BYTE* statusChanged, BYTE* dataChanged) {
    if (!data || !gambleStatus || !gameStatus || !gamesUpdated || !statusChanged || !dataChanged) return;
    GuardVoidExport([&] {
        *dataChanged = 0;
        const TEntry entry = LoadGambleData<TEntry>(data);
        const uint8_t before = StatusOf(entry);
        bool updated = false, changed = false;
        lotto::ShowEntryDetails(entry, updated, changed);
        // New results may settle the entry.
        const uint8_t after = updated ? StatusOf(entry) : before;
        *gambleStatus = after;
        *gameStatus = lotto::HeldGamesStatus();
        *gamesUpdated = updated;
        *statusChanged = after != before;
    });
}

VBool Purchase(BYTE* gambleStatus, vorn::GAMBLEDATA* data, TDateTime* purchaseTime) {
    return GuardExport<VBool>(false, [&] {
        if (!gambleStatus || !purchaseTime) return false;
        TEntry entry = LoadGambleData<TEntry>(data);
        // An entry is purchased once; a purchased one only reports.
        const bool purchasedNow = !entry.IsPurchased && lotto::PurchaseEntry(entry);
        const uint8_t status = StatusOf(entry);
        // The purchase counts only once the blob holds it.
        if (purchasedNow && !StoreGambleData(data, entry)) return false;
        *gambleStatus = status;
        *purchaseTime = entry.IsPurchased ? entry.Purchased : TDateTime(0.0);
        return purchasedNow;
    });
}
