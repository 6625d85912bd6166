// The Lotto exports of a gamble's collection, report and tickets:
// CollectWinnings, CreateGambleReport and PrintTickets. Each reads the
// entry from the gamble's blob and stores it back only when it changed; a
// store that fails answers failure and leaves the blob as it was.
#include "platform/DateTime.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/CollectLottoWinnings.h"
#include "plugins/lotto/LottoCollect.h"
#include "plugins/lotto/LottoEntryReport.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/LottoPrizeValues.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/PrintLottoTickets.h"
#include "plugins/shared/EntryReport.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/shared/OwnUpdateGame.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/ReportOptionsPage.h"

using namespace vorn::plugin;
using lotto::TEntry;

namespace {

const char* const kCollectionNotStoredText = "The collection could not be recorded in the gamble. Nothing was collected.";

struct TCollectAnswer {
    bool collected = false;
    bool gamesUpdated = false;
    bool dataChanged = false;
    Currency amount;
    bool haveStatus = false;
    uint8_t gambleStatus = 0;
};

TCollectAnswer Collect(vorn::GAMBLEDATA* data) {
    TCollectAnswer answer;
    TEntry entry = LoadGambleData<TEntry>(data);
    answer.gambleStatus = lotto::HeldEntryStatus(entry);
    answer.haveStatus = true;
    if (!(answer.gambleStatus & (GambleStatus::HasWinnings | GambleStatus::ResultOutstanding))) return answer;

    lotto::THeldDraws draws;
    TPrizeDialogs prizes;
    TCollectLottoWinForm window(entry, draws, &RunOwnUpdateGame);
    const lotto::TCollectOutcome outcome = lotto::CollectEntryWinnings(entry, window, prizes, draws);
    answer.gamesUpdated = outcome.GamesUpdated;
    if (!outcome.Collected || !outcome.DataChanged) return answer;
    if (!StoreGambleData(data, entry)) {
        // The blob and the winnings stay as they were; the manager, who has
        // just confirmed the amount, is told.
        ShowErrorBox(kCollectionNotStoredText);
        return answer;
    }
    answer.collected = answer.dataChanged = true;
    answer.amount = outcome.Amount;
    answer.gambleStatus = lotto::HeldEntryStatus(entry);
    return answer;
}

}  // namespace

VBool CollectWinnings(vorn::GAMBLEDATA* data, char /*currencySymbol*/, BYTE* gamesUpdated, BYTE* dataChanged,
                      Currency* amount, BYTE* gameStatus, BYTE* gambleStatus) {
    return GuardExport<VBool>(false, [&] {
        TCollectAnswer answer;
        try {
            answer = Collect(data);
        } catch (...) {
            answer.collected = answer.dataChanged = false;
            answer.amount = Currency();
        }
        if (gamesUpdated) *gamesUpdated = answer.gamesUpdated;
        if (dataChanged) *dataChanged = answer.dataChanged;
        if (amount) *amount = answer.amount;
        if (gambleStatus && answer.haveStatus) *gambleStatus = answer.gambleStatus;
        if (gameStatus) {
            try {
                *gameStatus = lotto::HeldGamesStatus();
            } catch (...) {
            }
        }
        return answer.collected;
    });
}

int32_t CreateGambleReport(vorn::GAMBLEDATA* data, TRichEdit* report) {
    return GuardExport<int32_t>(GambleReportResult::Cancelled, [&] {
        if (!report) return GambleReportResult::Cancelled;
        TEntry entry = LoadGambleData<TEntry>(data);
        lotto::THeldGames games;
        const lotto::TReportOptionsPage page = [](bool historyPresent) {
            return AskReportOptions(historyPresent, lotto::kLottoPicture);
        };
        bool changed = false;
        const int32_t result = lotto::CreateEntryReport(entry, report, changed, games, page, Now());
        if (result == GambleReportResult::Written && changed && !StoreGambleData(data, entry))
            return GambleReportResult::Cancelled;
        return result;
    });
}

VBool PrintTickets(AnsiString* /*gambleName*/, vorn::GAMBLEDATA* data) {
    return GuardExport<VBool>(false, [&] {
        const TEntry entry = LoadGambleData<TEntry>(data);
        TPrintLottoTicketsForm form(entry);
        return ShowModal(form) != 0;
    });
}
