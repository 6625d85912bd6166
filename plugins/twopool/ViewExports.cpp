// The exports of a two-pool game that show the game and an entry: the game
// window, the results dialog, the modify-game dialog, the single-line
// check, the entry window and the purchase. Every dialog lives for the one
// call; the game object is the load's (GameHolder.h).
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/EntryWindows.h"
#include "plugins/twopool/GameHolder.h"
#include "plugins/twopool/GameWindows.h"
#include "plugins/twopool/ResultsFrame.h"
#include "plugins/twopool/SingleLineCheck.h"

using namespace vorn::plugin;

namespace {

uint8_t ThisGameStatus() { return twopool::GameHolder().Get()->GetStatus(); }

}  // namespace

namespace twopool {

bool ShowGameDisplay() {
    const std::unique_ptr<TDisplayGameForm> form = ThisGameWindows().NewDisplayForm(&ShowAboutBox);
    ShowModal(*form);
    return form->ResultsChanged();
}

}  // namespace twopool

VBool DisplayGame(BYTE* gameStatus) {
    return GuardExport<VBool>(false,
                              [&] { return AfterResultsDialog(gameStatus, &twopool::ShowGameDisplay, &ThisGameStatus); });
}

VBool UpdateGame(BYTE* gameStatus) {
    return GuardExport<VBool>(false, [&] { return AfterResultsDialog(gameStatus, [] { return twopool::ShowGameUpdate(); }, &ThisGameStatus); });
}

void ModifyGame() {
    GuardVoidExport([] {
        // The program never offers it to a game whose caps lack it.
        if (!twopool::CanModifyGame()) {
            ShowMessage("In ModifyGame(), this is an error, since the game caps show itcan not be modified.");
            return;
        }
        twopool::TModifyGameForm form(nullptr);
        ShowModal(form);
    });
}

void DisplayGamble(vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gameStatus, BYTE* gamesUpdated,
                   BYTE* statusChanged, BYTE* dataChanged) {
    if (!data || !gambleStatus || !gameStatus || !gamesUpdated || !statusChanged || !dataChanged) return;
    GuardVoidExport([&] {
        const twopool::TEntry entry = twopool::LoadEntry(data);
        const uint8_t before = twopool::EntryStatus(entry);
        bool updated = false, changed = false;
        twopool::ShowEntryDetails(entry, updated, changed);
        *dataChanged = changed;
        // New results may settle the entry.
        const uint8_t after = updated ? twopool::EntryStatus(entry) : before;
        *gamesUpdated = updated;
        *statusChanged = after != before;
        *gambleStatus = after;
        *gameStatus = ThisGameStatus();
    });
}

VBool Purchase(BYTE* gambleStatus, vorn::GAMBLEDATA* data, TDateTime* purchaseTime) {
    return GuardExport<VBool>(false, [&] {
        if (!gambleStatus || !purchaseTime) return false;
        twopool::TEntry entry = twopool::LoadEntry(data);
        // An entry is purchased once; a purchased one only reports.
        const bool purchasedNow = !entry.IsPurchased && twopool::PurchaseEntry(entry);
        const uint8_t status = twopool::EntryStatus(entry);
        // The purchase counts only once the blob holds it.
        if (purchasedNow && !StoreGambleData(data, entry)) return false;
        *gambleStatus = status;
        *purchaseTime = entry.IsPurchased ? entry.Purchased : TDateTime(0.0);
        return purchasedNow;
    });
}

void CheckSingleTickets() {
    GuardVoidExport([] { twopool::ShowCheckSingleLine(); });
}
