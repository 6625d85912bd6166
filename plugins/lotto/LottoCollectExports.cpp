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
#include "plugins/drawgame/EntryReport.h"
#include "plugins/drawgame/CollectExport.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/drawgame/OwnUpdateGame.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/drawgame/ReportOptionsPage.h"
#include "plugins/lotto/LottoRepOptionsUnit.h"

using namespace vorn::plugin;
using lotto::TEntry;

namespace {

// The Lotto side of the collection export.
struct TLottoCollection {
    static TEntry Load(const vorn::GAMBLEDATA* data) { return LoadGambleData<TEntry>(data); }
    static uint8_t EntryStatus(const TEntry& entry) { return lotto::HeldEntryStatus(entry); }
    static uint8_t GamesStatus() { return lotto::HeldGamesStatus(); }
    static lotto::TCollectOutcome Collect(TEntry& entry) {
        lotto::THeldDraws draws;
        TPrizeDialogs prizes;
        TCollectLottoWinForm window(entry, draws, &RunOwnUpdateGame);
        return lotto::CollectEntryWinnings(entry, window, prizes, draws);
    }
};

}  // namespace

VBool CollectWinnings(vorn::GAMBLEDATA* data, char /*currencySymbol*/, BYTE* gamesUpdated, BYTE* dataChanged,
                      Currency* amount, BYTE* gameStatus, BYTE* gambleStatus) {
    TLottoCollection game;
    return CollectWinningsExport(game, data, gamesUpdated, dataChanged, amount, gameStatus, gambleStatus);
}

int32_t CreateGambleReport(vorn::GAMBLEDATA* data, TRichEdit* report) {
    return GambleReportExport(
        data, report,
        [](bool historyPresent) {
            TLottoReportOptionsForm page(historyPresent);
            return AskReportOptions(page);
        }, [](const vorn::GAMBLEDATA* blob) { return LoadGambleData<TEntry>(blob); },
        [](TEntry& entry, TRichEdit* edit, bool& changed, const TReportOptionsPage& page) {
            lotto::THeldGames games;
            return lotto::CreateEntryReport(entry, edit, changed, games, page, Now());
        });
}

VBool PrintTickets(AnsiString* /*gambleName*/, vorn::GAMBLEDATA* data) {
    return GuardExport<VBool>(false, [&] {
        const TEntry entry = LoadGambleData<TEntry>(data);
        return ShowPrintTickets<TPrintLottoTicketsForm>(entry);
    });
}
