// The Lotto exports that compose: a new gamble through the "Create Lotto
// Entry" dialog, and templates through the "Create Lotto Template" dialog,
// empty or from a gamble's lines and schedule.
#include <QWidget>
#include <optional>

#include "plugin-api/PluginApi.h"
#include "plugins/lotto/CreateLottoEntryUnit.h"
#include "plugins/lotto/CreateLottoTemplateUnit.h"
#include "plugins/lotto/LottoCaps.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/drawgame/NewGamble.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/PluginModule.h"
#include "quillet/Quillet.h"

using namespace vorn::plugin;

namespace {

// The entry the dialog composed, or none when it was cancelled.
std::optional<lotto::TEntry> ComposeEntry(const Currency& budget, CheckGambleNameFn checkName) {
    lotto::TCreateLottoEntryForm form(checkName, nullptr, budget);
    if (ShowModal(form) != mrOk) return std::nullopt;
    return lotto::TEntry(form.GetLottoOnlyLines(), form.GetPlayBothLines(),
                         static_cast<uint8_t>(form.GetWeeksToPlay()), form.PlaysWednesday(), form.PlaysSaturday(),
                         form.GetGambleName());
}

bool CreateLottoGamble(Currency* budget, vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gambleCaps,
                       AnsiString* name, CheckGambleNameFn checkName) {
    if (!budget || !data || !gambleStatus || !gambleCaps || !name) return false;
    FreeGambleDataMem(data);
    if (*budget < MinimumGambleSum()) return false;
    return StoreNewGamble<lotto::TEntry>(
        {budget, data, gambleStatus, gambleCaps, name}, lotto::kLottoGambleCaps,
        [&]() -> std::optional<lotto::TEntry> {
            std::optional<lotto::TEntry> entry = ComposeEntry(*budget, checkName);
            // An entry of no weeks or lines is no gamble, whatever the dialog let through.
            if (entry && (entry->Weeks < 1 || entry->LineCount() == 0)) return std::nullopt;
            return entry;
        },
        [](const lotto::TEntry& entry) { return entry.Cost(); },
        [](const lotto::TEntry& entry) {
            lotto::TNoGames games;
            return entry.GetStatus(games);
        });
}

}  // namespace

VBool CreateGamble(Currency* budget, char, vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gambleCaps,
                   AnsiString* name, CheckGambleNameFn checkName) {
    return GuardExport<VBool>(false,
                              [&] { return CreateLottoGamble(budget, data, gambleStatus, gambleCaps, name, checkName); });
}

void CreateTemplate() {
    GuardVoidExport([] {
        lotto::TLottoTemplateForm form(nullptr);
        ShowModal(form);
    });
}

void CreateTemplateFromGamble(vorn::GAMBLEDATA* data) {
    GuardVoidExport([&] {
        const lotto::TEntry entry = LoadGambleData<lotto::TEntry>(data);
        lotto::TLottoTemplateForm form(nullptr);
        form.LoadTemplateEntry(entry);
        ShowModal(form);
    });
}
