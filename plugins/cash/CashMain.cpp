// The Cash plug-in: the syndicate's own cash wagers on any event. It has no
// draws, no history, no settings, no templates and no tickets; a gamble's
// data blob holds one wager.
#include "platform/Bitmap.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "plugins/cash/AboutBoxCash.h"
#include "plugins/cash/CashReportEdit.h"
#include "plugins/cash/CashResources.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "plugins/cash/CreateGambleUnit.h"
#include "plugins/cash/DisplayGambleUnit.h"
#include "plugins/cash/PurchaseTimeSelectUnit.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/GambleDataIO.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/PluginIcons.h"
#include "plugins/shared/PluginModule.h"
#include "quillet/Quillet.h"

using namespace vorn::plugin;
using cashG::TWager;

namespace {

// Packs 1, 0, 1, 5, 1 as 0x01 << 24 | 0x0 << 16 | 0x1 << 12 | 0x5 << 8 | 0x01 = 0x01001501.
constexpr uint32_t kCashVersionWord = MakeVersionWord(1, 0, 1, 5, 1);
static_assert(kCashVersionWord == 0x01001501u);
constexpr const char* kDisplayName = "Cash Gamble";
// The same caps byte is answered at creation and by GetGambleCaps, whatever the gamble's data
// holds.
constexpr BYTE kCashGambleCaps = GambleCaps::CanReport | GambleCaps::CanFinalReport;
const char* const kBoxCaption = "Cash Gamble";
const char* const kReportFailureText = "There was a failure in the cash gamble plugin report creation : ";

// The plug-in's version block, in a section of its own so that it can be
// read from the file.
[[gnu::used, gnu::section(".vorn_version")]] const char kVersionBlock[] =
    "ProductName=Cash Game Plug-in\0"
    "FileVersion=1.0.1.5\0"
    "ProductVersion=1.0.1.5\0"
    "FileDescription=Cash wagers on any event for the Vorn syndicate manager\0"
    "CompanyName=Halvane Software\0";

// One penny (or cent): the least a wager may stake.
void InitMinimumGambleSum() { SetMinimumGambleSum(Currency::FromRaw(100)); }

// Ties the start-up hook that sets the minimum stake to the version word, game id, display name
// and pictures.
constexpr TModuleDef kCashModule{.StartUp = &InitMinimumGambleSum,
                                 .VersionWord = kCashVersionWord,
                                 .GameId = GameTypeId::Cash,
                                 .DisplayName = kDisplayName,
                                 .Pictures = cashG::kPictures};

}  // namespace

// kCashModule has static storage, so the reference handed out stays valid while the module is
// loaded.
const TModuleDef& vorn::plugin::ThisModule() { return kCashModule; }

// ---- identity and queries ----

VBool GetMinimumGambleSum(Currency* minimum) {
    return GuardExport<VBool>(false, [&] {
        // A null pointer answers false and nothing is written.
        if (!minimum) return false;
        *minimum = MinimumGambleSum();
        return true;
    });
}

VBool ClearRegistry() {
    // The plug-in keeps no settings.
    return GuardExport<VBool>(false, [] { return true; });
}

VBool GetGameCaps(BYTE* caps) {
    return GuardExport<VBool>(false, [&] {
        // Zero sets none of the GameCaps bits, so a cash game has no game-wide abilities.
        if (!caps) return false;
        *caps = 0;
        return true;
    });
}

VBool GetGameStatus(BYTE* status) {
    return GuardExport<VBool>(false, [&] {
        // Zero: neither ResultsMissing nor DrawDay is set for a cash game.
        if (!status) return false;
        *status = 0;
        return true;
    });
}

VBool GetGambleCaps(BYTE* caps, vorn::GAMBLEDATA*) {
    return GuardExport<VBool>(false, [&] {
        // The data is not looked at, because every cash gamble has the same caps.
        if (!caps) return false;
        *caps = kCashGambleCaps;
        return true;
    });
}

VBool GetGambleStatus(BYTE* status, vorn::GAMBLEDATA* data) {
    return GuardExport<VBool>(false, [&] {
        if (!status) return false;
        TWager wager = LoadGambleData<TWager>(data);
        // The outstanding mark is worked out afresh at every query, so a
        // write-back that fails loses nothing.
        if (wager.NoteOutstandingResult()) static_cast<void>(StoreGambleDataInPlace(data, wager));
        *status = wager.Status;
        return true;
    });
}

// ---- gamble creation ----

VBool CreateGamble(Currency* budget, char currencySymbol, vorn::GAMBLEDATA* data, BYTE* gambleStatus,
                   BYTE* gambleCaps, AnsiString* name, CheckGambleNameFn checkName) {
    return GuardExport<VBool>(
        false,
        [&] {
            if (!budget || !data || !gambleStatus || !gambleCaps || !name) return false;
            // Any blob the record still holds is freed first, so a failure at any later step
            // leaves it empty; the failure handler frees it again after a throw.
            FreeGambleDataMem(data);
            // A budget below the minimum stake ends the call before any dialog is shown.
            if (*budget < MinimumGambleSum()) return false;
            TCreateCashGambleForm form(currencySymbol, *budget, checkName, nullptr);
            if (ShowModal(form) == mrCancel) return false;
            const TWager wager(form.GetStake(), form.GetEventTime(), form.GetDescription());
            // The stake the form gives is checked again against both bounds before anything is
            // stored.
            if (wager.Stake < MinimumGambleSum() || wager.Stake > *budget) return false;
            // The out-arguments are written only once the blob holds the wager; budget then
            // carries back the stake actually used.
            if (!CreateGambleData(data, wager)) return false;
            *budget = wager.Stake;
            *gambleStatus = wager.Status;
            *name = form.GetGambleName();
            *gambleCaps = kCashGambleCaps;
            return true;
        },
        [&](const AnsiString&) { FreeGambleDataMem(data); });
}

// ---- what a cash game does not have ----

void CreateTemplate() {
    // Templates, tickets, game display, updates, modification and single-ticket checks do not
    // exist for a cash game; each of these exports only shows an error box.
    GuardVoidExport([] { ShowErrorBox("You should not be here, Cash Gamble does not create templates"); });
}

void CreateTemplateFromGamble(vorn::GAMBLEDATA*) {
    GuardVoidExport([] { ShowErrorBox("You should not be here, Cash Gamble does not create templates"); });
}

VBool PrintTickets(AnsiString*, vorn::GAMBLEDATA*) {
    return GuardExport<VBool>(false, [] {
        ShowErrorBox("You should not be here, Cash Game does not print tickets. DE:CG3");
        return false;
    });
}

VBool DisplayGame(BYTE*) {
    return GuardExport<VBool>(false, [] {
        // Answers true after the message, where PrintTickets and UpdateGame answer false.
        ShowErrorBox("The Cash Game Should not be displayed, DE:CG2");
        return true;
    });
}

VBool UpdateGame(BYTE*) {
    return GuardExport<VBool>(false, [] {
        ShowErrorBox("The Cash Game does not require updating. DE:CG4");
        return false;
    });
}

void ModifyGame() {
    GuardVoidExport([] { ShowErrorBox("The Cash Game does not support modification. DE:CG5"); });
}

void CheckSingleTickets() {
    GuardVoidExport([] { ShowErrorBox("The Cash Game does not have a data file to check against. DE:CG6"); });
}

void AboutGame() {
    GuardVoidExport([] {
        // Shown without an owner and destroyed on return.
        TCashAboutBox box(nullptr);
        ShowModal(box);
    });
}

// ---- gamble operations ----

void DisplayGamble(vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gameStatus, BYTE* gamesUpdated,
                   BYTE* statusChanged, BYTE* dataChanged) {
    // Null out-pointers are checked before the guard because the failure handler writes three of
    // them.
    if (!data || !gambleStatus || !gameStatus || !gamesUpdated || !statusChanged || !dataChanged) return;
    GuardVoidExport(
        [&] {
            *dataChanged = 0;
            TWager wager = LoadGambleData<TWager>(data);
            const uint8_t before = wager.Status;
            int result = mrCancel;
            {
                // The form lives in its own block so that it is destroyed before the wager is
                // stored.
                TDisplayCashGambleForm form(wager, nullptr);
                result = ShowModal(form);
            }
            // Any result but mrCancel stores the wager; when the store fails the status is put
            // back, so statusChanged stays 0 and gambleStatus matches the blob.
            if (result != mrCancel) {
                if (StoreGambleData(data, wager))
                    *dataChanged = 1;
                else
                    wager.Status = before;  // the record still holds the old wager
            }
            *gambleStatus = wager.Status;
            *gameStatus = 0;
            *gamesUpdated = 0;
            *statusChanged = wager.Status != before;
        },
        [&](const AnsiString&) {
            *gameStatus = 0;
            *gamesUpdated = 0;
            *statusChanged = 0;
        });
}

VBool CollectWinnings(vorn::GAMBLEDATA* data, char, BYTE* gamesUpdated, BYTE* dataChanged, Currency* amount,
                      BYTE* gameStatus, BYTE* gambleStatus) {
    // Checked before the guard, as in DisplayGamble, so that the failure handler may write
    // dataChanged and amount.
    if (!data || !gamesUpdated || !dataChanged || !amount || !gameStatus || !gambleStatus) return false;
    return GuardExport<VBool>(
        false,
        [&] {
            *gamesUpdated = 0;
            *gameStatus = 0;
            TWager wager = LoadGambleData<TWager>(data);
            const uint8_t before = wager.Status;
            // When the wager's CollectWinnings answers false, nothing is stored, amount is zero
            // and an error box is shown.
            if (wager.CollectWinnings()) {
                // A failed store reports the old status and a zero amount, so the out-arguments
                // match the blob, which is unchanged.
                if (!StoreGambleData(data, wager)) {
                    *dataChanged = 0;
                    *amount = Currency();
                    *gambleStatus = before;
                    return false;
                }
                *amount = wager.Winnings;
                *dataChanged = 1;
                *gambleStatus = wager.Status;
                return true;
            }
            *dataChanged = 0;
            *amount = Currency();
            ShowErrorBox("Attempting to collect, when not flagging has a win. DE:CG7");
            *gambleStatus = wager.Status;
            return false;
        },
        [&](const AnsiString&) {
            *dataChanged = 0;
            *amount = Currency();
        });
}

int32_t CreateGambleReport(vorn::GAMBLEDATA* data, TRichEdit* report) {
    // Cancelled is the guard's fallback, and the failure handler shows kReportFailureText followed
    // by the text it is given.
    return GuardExport<int32_t>(
        GambleReportResult::Cancelled,
        [&] {
            if (!report) return GambleReportResult::Cancelled;
            TWager wager = LoadGambleData<TWager>(data);
            // An unpurchased wager, like a null report, answers Cancelled with nothing written.
            if (!wager.IsPurchased()) return GambleReportResult::Cancelled;
            cashG::TRichEditWagerWriter writer(report);
            // The report is written before the status is marked, so a failing store still leaves
            // the text in the report control.
            cashG::WriteWagerReport(wager, writer, CurrencyDigits());
            // Only the status byte changes, so the blob normally keeps its
            // size and is overwritten where it lies.
            if (wager.MarkReportProduced() && !StoreGambleDataInPlace(data, wager))
                throw Exception("The gamble's data could not be stored.");
            return GambleReportResult::Written;
        },
        [](const AnsiString& text) { ShowErrorBox(kReportFailureText + text); });
}

void ResetGambleHasProducedFinalReportFlag(vorn::GAMBLEDATA* data) {
    GuardVoidExport([&] {
        TWager wager = LoadGambleData<TWager>(data);
        const uint8_t before = wager.Status;
        wager.ClearFinalReport();
        // Stored only when ClearFinalReport changed the status; a failed store is ignored.
        if (wager.Status != before) static_cast<void>(StoreGambleData(data, wager));
    });
}

VBool Purchase(BYTE* gambleStatus, vorn::GAMBLEDATA* data, TDateTime* purchaseTime) {
    return GuardExport<VBool>(false, [&] {
        if (!gambleStatus || !purchaseTime) return false;
        TWager wager = LoadGambleData<TWager>(data);
        // A second purchase is refused with a message box, and nothing changes.
        if (wager.IsPurchased()) {
            ApplicationMessageBox("A purchase attempt was made on a purchased cash gamble. DE:CG1", kBoxCaption, MB_OK);
            return false;
        }
        // Marked on the local copy only, so a cancelled form drops the mark and the blob is
        // unchanged.
        wager.RecordPurchase();
        int result = mrCancel;
        TDateTime purchased;
        {
            TSelectRealWorldPurchaseForm form(nullptr, wager.EventTime);
            result = ShowModal(form);
            // Read while the form still exists, whatever button closed it.
            purchased = form.GetPurchaseTime();
        }
        if (result == mrCancel) return false;
        // The out-arguments change only once the blob holds the purchase.
        if (!StoreGambleDataInPlace(data, wager)) return false;
        *gambleStatus = wager.Status;
        *purchaseTime = purchased;
        return true;
    });
}
