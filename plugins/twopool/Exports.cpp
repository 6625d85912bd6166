// The exports of a two-pool game's plug-in, written once over ThisGame()
// (the identity and the icons come from plugin_identity_exports over the
// module definition made of it): the minimum gamble sum, the settings' clearing,
// the game's and a gamble's caps and status, the about box, and the
// final-report mark.
// Built as an object library into each plug-in, so that every export is in
// every library whatever references it; the module life (PluginModule.h)
// holds the game, made on first use and released, with its history written
// back, when the load ends.
#include "plugin-api/PluginApi.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/twopool/GameHolder.h"
#include "plugins/twopool/GameWindows.h"
#include "plugins/twopool/Settings.h"

using namespace vorn::plugin;
using twopool::ThisGame;

namespace {

using twopool::EntryStatus;
using twopool::LoadEntry;
using twopool::GameHolder;

// The module's line price, which is its minimum gamble sum: a fixed price
// from the start; a price setting is read on first use, once a load, so
// that a failed read is told by the export that needs the price and never
// by a query of the program's timer.
void InitMinimumGambleSum() {
    const twopool::TSettingsDef& settings = ThisGame().Settings;
    twopool::ForgetCachedTicketPrice();
    SetMinimumGambleSum(settings.TicketPrice.Name ? Currency() : settings.DefaultTicketPrice);
}

void StartUp() {
    GameHolder().Release();
    twopool::ForgetCachedDrawTime();
    InitMinimumGambleSum();
}

// The game writes its history back as it goes.
void Exit() { GameHolder().Release(); }


}  // namespace

const TModuleDef& vorn::plugin::ThisModule() {
    static const TModuleDef module{.StartUp = &StartUp,
                                   .Exit = &Exit,
                                   .VersionWord = ThisGame().Identity.VersionWord,
                                   .GameId = ThisGame().Identity.TypeId,
                                   .DisplayName = ThisGame().Identity.DisplayName,
                                   .Pictures = ThisGame().Identity.Pictures};
    return module;
}

// ---- identity and queries ----

VBool GetMinimumGambleSum(Currency* minimum) {
    return GuardExport<VBool>(false, [&] {
        SetMinimumGambleSum(twopool::CachedTicketPrice(ThisGame()));
        return AnswerWith(minimum, [] { return MinimumGambleSum(); });
    });
}

VBool ClearRegistry() {
    return GuardExport<VBool>(false, [] { return twopool::RegClearAll(ThisGame()); });
}

VBool GetGameCaps(BYTE* caps) {
    return GuardQueryExport<VBool>(false, [&] { return AnswerWith(caps, [] { return ThisGame().Identity.GameCaps; }); });
}

VBool GetGameStatus(BYTE* status) {
    return GuardQueryExport<VBool>(false, [&] { return AnswerWith(status, [] { return GameHolder().Get()->GetStatus(); }); });
}

VBool GetGambleCaps(BYTE* caps, vorn::GAMBLEDATA*) {
    return GuardQueryExport<VBool>(false,
                                   [&] { return AnswerWith(caps, [] { return ThisGame().Identity.GambleCaps; }); });
}

VBool GetGambleStatus(BYTE* status, vorn::GAMBLEDATA* data) {
    return GuardQueryExport<VBool>(false,
                                   [&] { return AnswerWith(status, [&] { return EntryStatus(LoadEntry(data)); }); });
}

// ---- game actions ----

void AboutGame() { GuardVoidExport(&twopool::ShowAboutBox); }

// ---- gamble operations ----

void ResetGambleHasProducedFinalReportFlag(vorn::GAMBLEDATA* data) {
    GuardVoidExport([&] {
        twopool::TEntry entry = LoadEntry(data);
        entry.FinalReportProduced = false;
        static_cast<void>(StoreGambleData(data, entry));
    });
}
