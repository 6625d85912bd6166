// The exports of a two-pool gamble's collection, report and tickets:
// CollectWinnings, CreateGambleReport and PrintTickets, written once over
// ThisGame(). Each reads the entry from the gamble's blob and stores it back
// only when it changed; a store that fails answers failure and leaves the
// blob as it was.
#include "platform/DateTime.h"
#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/CollectExport.h"
#include "plugins/drawgame/EntryReport.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/drawgame/OwnUpdateGame.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/Collect.h"
#include "plugins/twopool/CollectWindow.h"
#include "plugins/twopool/EntryReport.h"
#include "plugins/twopool/GameHolder.h"
#include "plugins/twopool/PrizeValues.h"

using namespace vorn::plugin;
using twopool::TEntry;
using twopool::ThisGame;

namespace {

// The two-pool side of the collection export.
struct TTwoPoolCollection {
    static TEntry Load(const vorn::GAMBLEDATA* data) { return twopool::LoadEntry(data); }
    static uint8_t EntryStatus(const TEntry& entry) { return twopool::EntryStatus(entry); }
    static uint8_t GamesStatus() { return twopool::GameHolder().Get()->GetStatus(); }
    static twopool::TCollectOutcome Collect(TEntry& entry) {
        twopool::TGameDraws draws(*twopool::GameHolder().Get());
        twopool::TPrizeDialogs prizes(ThisGame());
        twopool::TCollectWinningsForm window(entry, draws, &RunOwnUpdateGame);
        return twopool::CollectEntryWinnings(entry, window, prizes, draws);
    }
};

}  // namespace

VBool CollectWinnings(vorn::GAMBLEDATA* data, char /*currencySymbol*/, BYTE* gamesUpdated, BYTE* dataChanged,
                      Currency* amount, BYTE* gameStatus, BYTE* gambleStatus) {
    TTwoPoolCollection game;
    return CollectWinningsExport(game, data, gamesUpdated, dataChanged, amount, gameStatus, gambleStatus);
}

int32_t CreateGambleReport(vorn::GAMBLEDATA* data, TRichEdit* report) {
    return GambleReportExport(
        data, report,
        [](bool historyPresent) { return AskReportOptions(historyPresent, ThisGame().Identity.ProgramPicture); },
        [](const vorn::GAMBLEDATA* blob) { return twopool::LoadEntry(blob); },
        [](TEntry& entry, TRichEdit* edit, bool& changed, const TReportOptionsPage& page) {
            return twopool::CreateEntryReport(entry, edit, changed, twopool::EntryStatus(entry), page, Now());
        });
}

VBool PrintTickets(AnsiString* /*gambleName*/, vorn::GAMBLEDATA* data) {
    return GuardExport<VBool>(false, [&] {
        // A game without a play slip prints no tickets.
        if (!ThisGame().Collect.Slip) return false;
        const TEntry entry = twopool::LoadEntry(data);
        return ShowPrintTickets<TPrintTicketsForm>(twopool::EntryTickets(entry));
    });
}
