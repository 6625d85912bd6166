// The exports of a two-pool game that show the game and an entry: the game
// window, the results dialog, the modify-game dialog, the single-line
// check, the entry window and the purchase. Every dialog lives for the one
// call; the game object is the load's (GameHolder.h).
#include "plugin-api/PluginApi.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/AboutBox.h"
#include "plugins/twopool/GameHolder.h"
#include "plugins/twopool/GameWindow.h"
#include "plugins/twopool/ResultsFrame.h"

using namespace vorn::plugin;

namespace {

// Shows a dialog that enters results; then the game's status. Answers
// whether results changed.
template <typename Show>
VBool AfterResultsDialog(BYTE* gameStatus, Show&& show) {
    const bool changed = show();
    if (gameStatus) *gameStatus = twopool::GameHolder().Get()->GetStatus();
    return changed;
}

}  // namespace

VBool DisplayGame(BYTE* gameStatus) {
    return GuardExport<VBool>(false, [&] {
        return AfterResultsDialog(gameStatus, [] {
            twopool::TDisplayGameForm form(nullptr, [] {
                twopool::TAboutBox box(twopool::ThisGame(), nullptr);
                ShowModal(box);
            });
            ShowModal(form);
            return form.ResultsChanged();
        });
    });
}

VBool UpdateGame(BYTE* gameStatus) {
    return GuardExport<VBool>(false, [&] { return AfterResultsDialog(gameStatus, [] { return twopool::ShowGameUpdate(); }); });
}

void ModifyGame() {
    GuardVoidExport([] {
        twopool::TModifyGameForm form(nullptr);
        ShowModal(form);
    });
}
