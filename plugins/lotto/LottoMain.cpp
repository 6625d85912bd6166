// The Lotto plug-in: the Lotto and Lotto Extra draw games. One gamble is one
// Lotto entry, whose stream is the gamble's data blob; the two games hold
// their draw histories for one load of the library (LottoGames.h).
//
// Here: the identity, status and query exports, ModifyGame, AboutGame and the
// final-report flag. The other dialog exports are
// in LottoComposeExports.cpp (gambles and templates), LottoViewExports.cpp
// (the game window, results, single tickets, purchase, display) and
// LottoCollectExports.cpp (collection, reports, tickets).
#include "platform/Bitmap.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/AboutBoxLotto.h"
#include "plugins/lotto/LottoCaps.h"
#include "plugins/lotto/LottoCollect.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/LottoVersion.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/PluginIcons.h"
#include "plugins/shared/PluginModule.h"

using namespace vorn::plugin;
using lotto::ExtraGameHolder;
using lotto::LottoGameHolder;
using lotto::TEntry;

namespace {

constexpr const char* kDisplayName = "Lotto";

// The plug-in's version block, in a section of its own so that it can be
// read from the file.
[[gnu::used, gnu::section(".vorn_version")]] const char kVersionBlock[] =
    "ProductName=Lotto Plug-in\0"
    "FileVersion=1.2.2.5\0"
    "ProductVersion=1.2.2.5\0"
    "FileDescription=Lotto and Lotto Extra for the Vorn syndicate manager\0"
    "CompanyName=Halvane Software\0";

// The line price: one line in one draw.
void InitMinimumGambleSum() { SetMinimumGambleSum(lotto::kLinePrice); }

void StartUp() {
    LottoGameHolder().Release();
    ExtraGameHolder().Release();
    InitMinimumGambleSum();
}

// Each game writes its history back as it goes, Extra first.
void Exit() {
    ExtraGameHolder().Release();
    LottoGameHolder().Release();
}

constexpr TModuleDef kLottoModule{.StartUp = &StartUp,
                                  .Exit = &Exit,
                                  .VersionWord = lotto::kVersionWord,
                                  .GameId = GameTypeId::Lotto,
                                  .DisplayName = kDisplayName,
                                  .Pictures = lotto::kPictures};

}  // namespace

const TModuleDef& vorn::plugin::ThisModule() { return kLottoModule; }

// ---- identity and queries ----

VBool GetMinimumGambleSum(Currency* minimum) {
    return GuardExport<VBool>(false, [&] {
        // Cut to whole currency units.
        constexpr int64_t kUnit = Currency::FromUnits(1).Val;
        return AnswerWith(minimum, [] { return Currency::FromRaw(MinimumGambleSum().Val / kUnit * kUnit); });
    });
}

VBool ClearRegistry() {
    return GuardExport<VBool>(false, [] { return lotto::RegClearAll(); });
}

// The Lotto and the Extra game answer the same caps, so neither is made (nor
// its history read) for them.
VBool GetGameCaps(BYTE* caps) {
    return GuardQueryExport<VBool>(false, [&] { return AnswerWith(caps, [] { return lotto::kLottoGameCaps; }); });
}

VBool GetGameStatus(BYTE* status) {
    return GuardQueryExport<VBool>(false, [&] {
        return AnswerWith(status, [] { return lotto::HeldGamesStatus(); });
    });
}

VBool GetGambleCaps(BYTE* caps, vorn::GAMBLEDATA*) {
    return GuardQueryExport<VBool>(false, [&] { return AnswerWith(caps, [] { return lotto::kLottoGambleCaps; }); });
}

VBool GetGambleStatus(BYTE* status, vorn::GAMBLEDATA* data) {
    return GuardQueryExport<VBool>(false, [&] {
        return AnswerWith(status, [&] { return lotto::HeldEntryStatus(LoadGambleData<TEntry>(data)); });
    });
}

// ---- game actions without dialogs of the entry ----

void ModifyGame() {
    GuardVoidExport([] { ShowModifyGameError(); });
}

void AboutGame() {
    GuardVoidExport([] {
        TLottoAboutBox box(nullptr);
        ShowModal(box);
    });
}

// ---- gamble operations ----

void ResetGambleHasProducedFinalReportFlag(vorn::GAMBLEDATA* data) {
    GuardVoidExport([&] {
        TEntry entry = LoadGambleData<TEntry>(data);
        entry.FinalReportProduced = false;
        static_cast<void>(StoreGambleData(data, entry));
    });
}
