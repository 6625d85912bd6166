// The life of a gamble after it was played: purchase, tickets, display,
// collection of winnings, cancellation, confirmation and its report.
#include <QScopeGuard>

#include "app/GambleReportOptionsUnit.h"
#include "app/PrintMailAvailability.h"
#include "app/operations/OperationSupport.h"
#include "model/MemberWalks.h"
#include "model/OperationTexts.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"

namespace vorn {

// Returns false on a bad index or when the gamble's own Purchase refuses; only a purchase that
// succeeds is logged and marks the syndicate modified.
bool TSyndicate::PurchaseGamble(int index) {
    if (!ValidGambleIndex(index)) return false;
    TGamble& gamble = Gambles[index];
    if (!gamble.Purchase()) return false;
    AddHistory("Gamble '" + gamble.GetName() + "' purchased.");
    Modified = true;
    return true;
}

void TSyndicate::PrintGambleTickets(int index) {
    if (!ValidGambleIndex(index)) return;
    Gambles[index].PrintTickets();
}

// changed is cleared first, so every false return leaves it 0; it becomes 1 when the display
// changed the gamble's data or when the refresh below reports a change.
bool TSyndicate::DisplayGamble(int index, uint8_t& changed, uint8_t& gameStatus) {
    changed = 0;
    if (!ValidGambleIndex(index)) return false;
    uint8_t gamesUpdated = 0;
    uint8_t dataChanged = 0;
    if (!Gambles[index].Display(&changed, &gamesUpdated, &dataChanged, &gameStatus)) return false;
    if (dataChanged != 0) {
        Modified = true;
        AddHistory("Details were changed for gamble '" + Gambles[index].GetName() + "'");
        changed = 1;
    }
    // When the plug-in reports updated games, the gambles of the same plug-in library are
    // refreshed.
    if (gamesUpdated != 0 && RefreshGamblesOfLibrary(Gambles[index].GetPluginPath(), false, static_cast<unsigned>(index)))
        changed = 1;
    return true;
}

// The three counters start at 0; the gamble must have the HasWinnings bit, and its players must
// all be present, before the plug-in is asked to collect.
bool TSyndicate::CollectGambleWinnings(int index, uint8_t& gamesUpdated, uint8_t& dataChanged, uint8_t& gameStatus) {
    gamesUpdated = 0;
    dataChanged = 0;
    if (!ValidGambleIndex(index)) return false;
    if ((Gambles[index].GetStatus() & GambleStatus::HasWinnings) == 0) return false;
    try {
        CheckPlayersPresent(Gambles[index]);
    } catch (const Exception& e) {
        ShowErrorMessage("Collect Gamble Winnings Error, DE1 : " + e.Message);
        return false;
    }

    Currency amount;
    uint8_t gambleStatus = 0;
    const bool collected =
        Gambles[index].CollectWinnings(&gamesUpdated, &dataChanged, &amount, &gameStatus, &gambleStatus);
    // Data the plug-in changed marks the syndicate modified even when nothing was collected.
    if (dataChanged != 0 || collected) Modified = true;
    if (gamesUpdated != 0) {
        try {
            // A refresh that fails is only reported: the collection already made stands, and
            // dataChanged keeps its value from the plug-in.
            if (RefreshGamblesOfLibrary(Gambles[index].GetPluginPath(), false, static_cast<unsigned>(index)))
                dataChanged = 1;
        } catch (const Exception& e) {
            ShowErrorMessage("Only the collected upon gamble has had its status updated :" + e.Message);
        }
    }
    // Winnings are shared only after a collection; a sharing failure is shown, but the result
    // stays true because the money was collected.
    if (!collected) return false;
    if (const std::optional<AnsiString> failure = ShareWinnings(Gambles[index], amount))
        ShowErrorMessage("Collect Gamble Winnings Error, DE1 : " + *failure);
    return true;
}

// Only a gamble without the Purchased bit can be cancelled; PayPlayers hands its total stake back
// to its players.
bool TSyndicate::CancelGamble(int index) {
    if (!ValidGambleIndex(index)) return false;
    const TGamble& gamble = Gambles[index];
    if ((gamble.GetStatus() & GambleStatus::Purchased) != 0) return false;

    // Read before the erase below so the history can cite them: a total of 10.00 among 4 players
    // reads "returned 10.00 between its 4 playing members, each receiving", then the share
    // PayPlayers returned.
    const int64_t players = gamble.GetPlayerCount();
    const Currency total = gamble.GetTotalStake();
    Currency share;
    try {
        CheckPlayersPresent(gamble);
        share = PayPlayers(gamble, total, true);
    } catch (const Exception& e) {
        ShowErrorMessage("Cancel Gamble Error, DE3 : " + e.Message);
        return false;
    }
    ResortMembers();
    AddHistory("Gamble '" + gamble.GetName() + "' Cancelled. It returned " + MoneyText(total) + " between its " +
               IntToStr(players) + " playing members, each receiving " + MoneyText(share) + ".");
    // Erased only after the history line, because gamble refers into the vector.
    Gambles.erase(Gambles.begin() + index);
    Modified = true;
    return true;
}

bool TSyndicate::ConfirmGamble(int index) {
    if (!ValidGambleIndex(index)) return false;
    const uint8_t status = Gambles[index].GetStatus();
    if ((status & GambleStatus::Finished) == 0) return false;
    if ((status & GambleStatus::HasWinnings) != 0) {
        // Confirming removes the gamble with its data: a win not yet
        // collected would go with it.
        MessageBeep();
        MessageDlg("The gamble '" + Gambles[index].GetName() +
                       "' still has winnings to collect. Collect them before confirming the gamble.",
                   mtInformation, mbOK);
        return false;
    }
    try {
        CheckPlayersPresent(Gambles[index]);
    } catch (const Exception& e) {
        ShowErrorMessage("Confirm Gamble Error, DE4 : " + e.Message);
        return false;
    }
    // Yes needs CreateGambleReport to return 1, No goes on without a report, and Cancel or any
    // other answer stops.
    if ((status & GambleStatus::FinalReportProduced) == 0) {
        MessageBeep();
        const int answer = MessageDlg("You have not produced a final report for this gamble, would you like to create one?",
                                      mtWarning, mbYes | mbNo | mbCancel);
        if (answer == mrYes) {
            if (CreateGambleReport(index) != 1) return false;
        } else if (answer != mrNo) {
            return false;
        }
    }
    // The gamble is looked up again after the report dialog, not through an earlier reference.
    if (!ValidGambleIndex(index)) return false;
    const TGamble& gamble = Gambles[index];
    try {
        // The members are updated on a copy that is swapped in only when nothing throws, so a
        // failure leaves Members unchanged.
        std::vector<TMember> members = PlayersUpdated(Members, gamble.GetPlayers(), Currency(), true);
        Members.swap(members);
    } catch (const Exception& e) {
        ShowErrorMessage("Confirm Gamble Error, DE4 : " + e.Message);
        return false;
    }
    AddHistory("Gamble '" + gamble.GetName() + "' Confirmed.");
    Gambles.erase(Gambles.begin() + index);
    Modified = true;
    return true;
}

// Returns 1 when the report reached at least one channel and 2 otherwise, including a bad index or
// a gamble without the CanReport capability.
int TSyndicate::CreateGambleReport(int index) {
    if (!ValidGambleIndex(index)) return 2;
    TGamble& gamble = Gambles[static_cast<size_t>(index)];
    if ((gamble.GetCaps() & GambleCaps::CanReport) == 0) return 2;
    const uint8_t statusBefore = gamble.GetStatus();
    const bool finalBefore = (statusBefore & GambleStatus::FinalReportProduced) != 0;

    TGambleReportOptionsForm dialog(DialogOwner());
    bool participants = false, active = false, suspended = false, leaving = false;
    GetGambleEmailGroups(index, participants, active, suspended, leaving);
    dialog.SetEmailOptions(vornavail::MapiAvailableNow(), participants, active, suspended, leaving);
    // The report lives as long as the dialog.
    TRichEdit report;

    // A report whose plug-in changed the gamble's data must reach the file
    // at the next save.
    const auto noteChange = qScopeGuard([&] {
        // Runs on every exit, the early returns of 2 included.
        if (gamble.GetStatus() != statusBefore) Modified = true;
    });
    // Back shows the dialog again and rebuilds the report from scratch; Cancelled ends with 2; any
    // other result goes on to distribution.
    for (;;) {
        if (dialog.exec() != 1) return 2;
        report.Clear();
        WriteGambleReport(&report, gamble, dialog.GetContentOptions());
        const int32_t result = gamble.CreateReport(&report);
        if (result == GambleReportResult::Back) continue;
        if (result == GambleReportResult::Cancelled) return 2;
        break;
    }

    RepaintMainWindow();
    bool done = false;
    try {
        done = DistributeGambleReport(&report, dialog.GetDistribution(), index).Any();
    } catch (const Exception& e) {
        // What reached somewhere before the failure is not known: the final
        // report counts as not produced, so it can be made again.
        ShowErrorMessage(e.Message);
    }
    if (!done) {
        // The flag is reset only if it was clear before, so an earlier final report stays
        // recorded.
        if (!finalBefore) {
            gamble.ResetFinalReportFlag();
            gamble.UpdateStatus();
        }
        return 2;
    }
    return 1;
}

}  // namespace vorn
