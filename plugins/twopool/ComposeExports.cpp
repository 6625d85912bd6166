// The exports that compose, written once over ThisGame(): a new gamble
// through the create-entry dialog, and templates through the template
// dialog, empty or from a gamble's lines and weeks.
#include <optional>

#include "plugin-api/PluginApi.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/drawgame/NewGamble.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/shared/VersionTest.h"
#include "plugins/twopool/ComposeDialogs.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/EntryCost.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/GameWindows.h"
#include "plugins/twopool/HostGate.h"
#include "plugins/twopool/Settings.h"
#include "quillet/Quillet.h"

using namespace vorn::plugin;
using twopool::ThisGame;

namespace {

// The entry the dialog composed, or none when it was cancelled.
std::optional<twopool::TEntry> ComposeEntry(const Currency& budget, CheckGambleNameFn checkName) {
    const std::unique_ptr<twopool::TCreateGambleForm> dialog =
        twopool::ThisGameWindows().NewCreateGambleForm(checkName, budget);
    twopool::TCreateGambleForm& form = *dialog;
    if (ShowModal(form) != mrOk) return std::nullopt;
    const Currency value = form.GetSelectionValue();
    const AnsiString name = form.GetGambleName();
    const int weeks = form.GetWeeksToPlay();
    const twopool::TEntryGenFrame& frame = *form.EntryGenFrame;
    return twopool::TEntry(ThisGame(), form.GetChosenLines(), static_cast<uint8_t>(weeks), frame.FirstDayByte(),
                           frame.SecondDayByte(), name, value);
}

bool CreateNewGamble(Currency* budget, vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gambleCaps, AnsiString* name,
                     CheckGambleNameFn checkName) {
    if (!budget || !data || !gambleStatus || !gambleCaps || !name) return false;
    FreeGambleDataMem(data);
    SetMinimumGambleSum(twopool::CachedTicketPrice(ThisGame()));
    if (*budget < MinimumGambleSum()) return false;
    if (ThisGame().Compose.CreateRefusesOldHost && IsOldHost()) {
        twopool::ShowHostVersionTooOld();
        return false;
    }
    return StoreNewGamble<twopool::TEntry>(
        {budget, data, gambleStatus, gambleCaps, name}, ThisGame().Identity.GambleCaps,
        [&]() -> std::optional<twopool::TEntry> {
            std::optional<twopool::TEntry> entry = ComposeEntry(*budget, checkName);
            // An entry of no weeks, lines or cost is no gamble, whatever the dialog let through.
            if (entry && (entry->Weeks < 1 || entry->Lines.empty() || twopool::EntryCost(*entry) <= Currency()))
                return std::nullopt;
            return entry;
        },
        // The cost as the entry keeps it or as its plays make it; the
        // budget is checked against it again after the dialog.
        [](const twopool::TEntry& entry) { return twopool::EntryCost(entry); },
        [](const twopool::TEntry& entry) { return twopool::EntryGambleStatus(entry, nullptr); });
}

}  // namespace

VBool CreateGamble(Currency* budget, char, vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gambleCaps,
                   AnsiString* name, CheckGambleNameFn checkName) {
    return GuardExport<VBool>(false,
                              [&] { return CreateNewGamble(budget, data, gambleStatus, gambleCaps, name, checkName); });
}

void CreateTemplate() {
    GuardVoidExport([] {
        twopool::TCreateTemplateForm form(ThisGame());
        ShowModal(form);
    });
}

void CreateTemplateFromGamble(vorn::GAMBLEDATA* data) {
    GuardVoidExport([&] {
        std::unique_ptr<TMemoryStream> stream = GambleDataStream(data);
        const twopool::TEntry entry(ThisGame(), stream.get());
        twopool::TCreateTemplateForm form(ThisGame());
        form.LoadTemplateEntry(entry);
        ShowModal(form);
    });
}
