// Playing a new gamble: the game's plug-in composes the entry for the chosen
// players, and the syndicate charges its cost to them in equal shares.
#include "app/MemberPlaySelUnit.h"
#include "app/operations/OperationSupport.h"
#include "model/EqualShare.h"
#include "model/Game.h"
#include "model/MemberWalks.h"
#include "model/OperationTexts.h"
#include "model/PluginBinding.h"
#include "model/ProgramCurrency.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"

namespace vorn {

namespace {

const char* const kPlayFailedPrefix = "Syndicate failed to play the game : ";

// The syndicate is the playing one for the lifetime of the object, however
// the plug-in's call ends.
class TActivePlay {
public:
    explicit TActivePlay(TSyndicate* syndicate) { ActiveSyndicate = syndicate; }
    ~TActivePlay() { ActiveSyndicate = nullptr; }
    TActivePlay(const TActivePlay&) = delete;
    TActivePlay& operator=(const TActivePlay&) = delete;
};

// The fresh record handed to CreateGamble, until a gamble takes it over.
// Whatever way the play ends before that, the bytes a plug-in may have left
// in it are freed through Quillet (as a gamble's last copy frees them) and
// the record is deleted.
class TFreshRecord {
public:
    TFreshRecord() : data_(new GAMBLEDATA{}) {}
    ~TFreshRecord() {
        if (!data_) return;
        TRefCountedRelease<GAMBLEDATA>::Release(*data_);
        delete data_;
    }
    TFreshRecord(const TFreshRecord&) = delete;
    TFreshRecord& operator=(const TFreshRecord&) = delete;

    GAMBLEDATA* Get() const { return data_; }
    GAMBLEDATA* Release() {
        GAMBLEDATA* data = data_;
        data_ = nullptr;
        return data;
    }

private:
    GAMBLEDATA* data_;
};

}  // namespace

bool TSyndicate::PlayGame(TGame* game) {
    if (!game) return false;
    // Plays cannot nest: there is one playing syndicate for the program.
    if (ActiveSyndicate) return false;
    const AnsiString path = game->GetFileName();
    const AnsiString gameName = game->GetName();

    TPluginLibrary library(path);
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, path, TLoadFailureReport::Always);
        return false;
    }
    const auto minimumFn = library.Proc<GetMinimumGambleSumFn>(ExportName::GetMinimumGambleSum);
    const auto createFn = library.Proc<CreateGambleFn>(ExportName::CreateGamble);
    if (!minimumFn || !createFn) return false;
    Currency minimum;
    if (library.Call([&] { return minimumFn(&minimum); }) == 0 || minimum == Currency()) return false;

    // Who plays, and the most the gamble may cost.
    std::vector<int32_t> players;
    Currency budget;
    bool selectedOnly = false;
    {
        TMemberPlaySelForm dialog(this, minimum, IndivisibleCashSum, DialogOwner());
        if (dialog.exec() != 1) return false;
        dialog.GetSelection(players, budget, selectedOnly);
    }
    if (budget < minimum) return false;
    // Only a game that asks no minimum lets the selection end without a
    // player; a cost cannot be shared between nobody.
    if (players.empty()) {
        ShowErrorMessage(AnsiString(kPlayFailedPrefix) + "no members were chosen to play.");
        return false;
    }

    TFreshRecord record;
    Currency cost = budget;
    uint8_t status = 0;
    uint8_t caps = 0;
    AnsiString name;
    VBool created = 0;
    {
        const TActivePlay play(this);
        created = library.Call([&] {
            return createFn(&cost, ProgramCurrencySymbol(), record.Get(), &status, &caps, &name, &CheckGambleName);
        });
    }
    library.Free();
    if (created == 0) return false;
    // A cost of nothing or less would credit the players instead of charging
    // them.
    if (cost <= Currency()) {
        ShowErrorMessage(AnsiString(kPlayFailedPrefix) + "the game gave the gamble a cost of " + MoneyText(cost) +
                         ", which cannot be charged to its players.");
        return false;
    }

    try {
        const int64_t n = static_cast<int64_t>(players.size());
        const TEqualShare charge = ChargeEqually(cost, IndivisibleCashSum, n, ProgramCurrencyDigits());
        const Currency fromCashSum = CheckedSub(cost, CheckedMul(charge.Share, n));
        // From here the gamble owns the record: if the play fails, the gamble
        // goes and, as the only holder, frees its data.
        const TGamble gamble(ExtractFileName(path), name, players, charge.Share, fromCashSum, record.Release(), status,
                             caps);

        // Every player is charged on a copy; the copy is taken only when all
        // of them could pay.
        std::vector<TMember> members = Members;
        StakePlayers(players, charge.Share, members);
        const AnsiString event = "Gamble '" + gamble.GetName() + "' created for '" + gameName + "' game. " +
                                 (selectedOnly ? "A selection of members" : "All active members") +
                                 " are playing in a combined " + MoneyText(gamble.GetTotalStake()) + " stake.";
        InsertGamble(gamble);
        Members.swap(members);
        IndivisibleCashSum = charge.CashSum;
        Modified = true;
        // After a play by all active members the order cannot have changed
        // in a way that re-sorting would show.
        if (selectedOnly) ResortMembers();
        AddHistory(event);
    } catch (const Exception& e) {
        ShowErrorMessage(AnsiString(kPlayFailedPrefix) + e.Message);
        return false;
    }
    return true;
}

}  // namespace vorn
