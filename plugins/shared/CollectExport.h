// The CollectWinnings export written once for the draw games: the entry read
// from the gamble's blob, its status, the collection window over the load's
// draws, the store of the changed entry, and the out-arguments the program
// reads. A store that fails keeps the blob as it was and tells the manager.
#pragma once

#include <cstdint>

#include "platform/Currency.h"
#include "plugin-api/PluginApi.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/shared/PluginDialogs.h"

namespace vorn::plugin {

inline const char* const kCollectionNotStoredText =
    "The collection could not be recorded in the gamble. Nothing was collected.";

// What a game gives the export: the entry of a blob, an entry's status and
// the games' status over the load's histories, and the collection itself
// (the window and its dialogs), which answers an outcome with GamesUpdated,
// Collected, DataChanged and Amount.
template <typename Game>
VBool CollectWinningsExport(Game& game, vorn::GAMBLEDATA* data, BYTE* gamesUpdated, BYTE* dataChanged,
                            Currency* amount, BYTE* gameStatus, BYTE* gambleStatus) {
    return GuardExport<VBool>(false, [&] {
        bool collected = false, updated = false, changed = false, haveStatus = false;
        Currency sum;
        uint8_t status = 0;
        try {
            auto entry = game.Load(data);
            status = game.EntryStatus(entry);
            haveStatus = true;
            if (status & (GambleStatus::HasWinnings | GambleStatus::ResultOutstanding)) {
                const auto outcome = game.Collect(entry);
                updated = outcome.GamesUpdated;
                if (outcome.Collected && outcome.DataChanged) {
                    if (StoreGambleData(data, entry)) {
                        collected = changed = true;
                        sum = outcome.Amount;
                        status = game.EntryStatus(entry);
                    } else {
                        // The manager has just confirmed the amount.
                        ShowErrorBox(kCollectionNotStoredText);
                    }
                }
            }
        } catch (...) {
            collected = changed = false;
            sum = Currency();
        }
        if (gamesUpdated) *gamesUpdated = updated;
        if (dataChanged) *dataChanged = changed;
        if (amount) *amount = sum;
        if (gambleStatus && haveStatus) *gambleStatus = status;
        if (gameStatus) {
            try {
                *gameStatus = game.GamesStatus();
            } catch (...) {
            }
        }
        return collected;
    });
}

}  // namespace vorn::plugin
