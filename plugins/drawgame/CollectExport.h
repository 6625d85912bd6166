// The CollectWinnings and CreateGambleReport exports written once for the
// draw games. CollectWinnings: the entry read from the gamble's blob, its
// status, the collection window over the load's draws, the store of the
// changed entry, and the out-arguments the program reads; a store that
// fails keeps the blob as it was and tells the manager. CreateGambleReport:
// the entry's report after the options page, the entry stored back when
// the report marked it.
#pragma once

#include <cstdint>

#include "platform/Currency.h"
#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/EntryReport.h"
#include "plugins/drawgame/ReportOptionsPage.h"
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

// load(data) reads the entry of the blob; write(entry, control, changed,
// page) writes its report after the plug-in's options page and answers the
// report's result (1 written). A store that fails answers Cancelled and
// leaves the blob as it was.
template <typename Load, typename Write>
int32_t GambleReportExport(vorn::GAMBLEDATA* data, TRichEdit* report, const TReportOptionsPage& page, Load load,
                           Write write) {
    return GuardExport<int32_t>(GambleReportResult::Cancelled, [&] {
        if (!report) return GambleReportResult::Cancelled;
        auto entry = load(data);
        bool changed = false;
        const int32_t result = write(entry, report, changed, page);
        if (result == GambleReportResult::Written && changed && !StoreGambleData(data, entry))
            return GambleReportResult::Cancelled;
        return result;
    });
}

}  // namespace vorn::plugin
