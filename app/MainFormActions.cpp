// The main window's actions: the handler of every menu, pop-up and tool-bar
// command with the model or plug-in operation it runs and the refresh of the
// lists afterwards; the removal and restoring of game plug-ins; the feeding
// of the random generator from mouse movement.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "app/AboutUnit.h"
#include "app/FileDialogs.h"
#include "app/MainForm.h"
#include "app/MemberAddUnit.h"
#include "app/MemberCreditUnit.h"
#include "app/Vorn.h"
#include "app/Vorn_OptionsUnit.h"
#include "app/Vorn_reg.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "plugin-api/PluginApi.h"
#include "ui_MainForm.h"

AnsiString FormatVersion(uint32_t version) { return AnsiString(FormatVersionWord(version)); }

namespace {

// Hides the window for its lifetime when asked to; the window is shown again
// however the guarded call ends.
class THiddenWindow {
public:
    // The window is kept only when hiding is asked for and it is visible at that moment, so a
    // window that was already hidden is not shown by the destructor.
    THiddenWindow(QWidget* window, bool hide) : window_(hide && window->isVisible() ? window : nullptr) {
        if (window_) window_->hide();
    }
    // Runs however the guarded block ends, including when an exception unwinds through it, so the
    // window comes back even if the plug-in call throws.
    ~THiddenWindow() {
        if (window_) window_->show();
    }
    // Copying is forbidden because two objects holding the same window would each show it, the
    // first one too early.
    THiddenWindow(const THiddenWindow&) = delete;
    THiddenWindow& operator=(const THiddenWindow&) = delete;

private:
    // Null when nothing was hidden; the destructor then does nothing.
    QWidget* window_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Wiring

void TvornForm::RunHandler(void (TvornForm::*handler)()) {
    // The handler pointer is captured by value and called on this; the action states below are
    // refreshed whether the handler returned normally or its error was handled by
    // RunShowingErrors.
    RunShowingErrors([this, handler] { (this->*handler)(); });
    // Whatever the handler left half done, the actions follow the model.
    UpdateActionStates();
}

void TvornForm::ConnectActions() {
    Ui::TvornForm& u = *ui;
    // Each row binds one action's triggered signal to its handler. A new command needs a row here,
    // or its action never runs anything.
    const std::pair<QAction*, void (TvornForm::*)()> handlers[] = {
        {u.FilePrintSetupAction, &TvornForm::FilePrintSetupActionExecute},
        {u.EditOptionsAction, &TvornForm::EditOptionsActionExecute},
        {u.GamePlayAction, &TvornForm::GamePlayActionExecute},
        {u.GameUpdateAction, &TvornForm::GameUpdateActionExecute},
        {u.GameDisplayAction, &TvornForm::GameDisplayActionExecute},
        {u.GameModifyAction, &TvornForm::GameModifyActionExecute},
        {u.GameNewTemplateAction, &TvornForm::GameNewTemplateActionExecute},
        {u.GameCheckSingleAction, &TvornForm::GameCheckSingleActionExecute},
        {u.GameRemoveAction, &TvornForm::GameRemoveActionExecute},
        {u.GameRestoreAction, &TvornForm::GameRestoreActionExecute},
        {u.GameAboutAction, &TvornForm::GameAboutActionExecute},
        {u.GambleDisplayAction, &TvornForm::GambleDisplayActionExecute},
        {u.GambleCollectAction, &TvornForm::GambleCollectActionExecute},
        {u.GamblePurchaseAction, &TvornForm::GamblePurchaseActionExecute},
        {u.GamblePrintTicketsAction, &TvornForm::GamblePrintTicketsActionExecute},
        {u.GambleCancelConfirmAction, &TvornForm::GambleCancelConfirmActionExecute},
        {u.GambleTemplateFromAction, &TvornForm::GambleTemplateFromActionExecute},
        {u.GambleSortByDateAction, &TvornForm::GambleSortByDateActionExecute},
        {u.GambleSortByGameTypeAction, &TvornForm::GambleSortByGameTypeActionExecute},
        {u.GambleSortByStakeAction, &TvornForm::GambleSortByStakeActionExecute},
        {u.GambleSortByAscendingAction, &TvornForm::GambleSortByAscendingActionExecute},
        {u.SyndicateMemberNewAction, &TvornForm::SyndicateMemberNewActionExecute},
        {u.SyndicateMemberEditAction, &TvornForm::SyndicateMemberEditActionExecute},
        {u.SyndicateMemberRemoveAction, &TvornForm::SyndicateMemberRemoveActionExecute},
        {u.SyndicateMemberSuspendAction, &TvornForm::SyndicateMemberSuspendActionExecute},
        {u.SyndicateMemberReInstateAction, &TvornForm::SyndicateMemberReInstateActionExecute},
        {u.SyndicateMemberCreditAction, &TvornForm::SyndicateMemberCreditActionExecute},
        {u.SyndicateSortByNameAction, &TvornForm::SyndicateSortByNameActionExecute},
        {u.SyndicateSortByNumberAction, &TvornForm::SyndicateSortByNumberActionExecute},
        {u.SyndicateSortByPlayCountAction, &TvornForm::SyndicateSortByPlayCountActionExecute},
        {u.SyndicateSortByStatusAction, &TvornForm::SyndicateSortByStatusActionExecute},
        {u.SyndicateSortByCreditAction, &TvornForm::SyndicateSortByCreditActionExecute},
        {u.SyndicateSortByAscendingAction, &TvornForm::SyndicateSortByAscendingActionExecute},
        {u.SyndicateAddHistItemAction, &TvornForm::SyndicateAddHistItemActionExecute},
        {u.SyndicatePaySubsAction, &TvornForm::SyndicatePaySubsActionExecute},
        {u.SyndicateCreditAddAction, &TvornForm::SyndicateCreditAddActionExecute},
        {u.SyndicateCreditWithdrawAction, &TvornForm::SyndicateCreditWithdrawActionExecute},
        {u.FilePrintSubsFormAction, &TvornForm::FilePrintSubsFormActionExecute},
        {u.FilePrintAgreementAction, &TvornForm::FilePrintAgreementActionExecute},
        {u.GambleCreateReportAction, &TvornForm::GambleCreateReportActionExecute},
        {u.SyndicateMemberReportAction, &TvornForm::SyndicateMemberReportActionExecute},
        {u.SyndicateMemberEmailAction, &TvornForm::SyndicateMemberEmailActionExecute},
        {u.SyndicateDetailsAction, &TvornForm::SyndicateDetailsActionExecute},
        {u.SyndicateReportAction, &TvornForm::SyndicateReportActionExecute},
        {u.SyndicateEmailAction, &TvornForm::SyndicateEmailActionExecute},
        {u.SyndicateViewHistoryStringsAction, &TvornForm::SyndicateViewHistoryStringsActionExecute},
        {u.HelpAboutAction, &TvornForm::HelpAboutActionExecute},
    };
    // The init-capture copies the handler out of the structured binding, which a lambda cannot
    // capture directly before C++20. Every handler then runs through RunHandler.
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, [this, handler = handler] { RunHandler(handler); });
}

// ---------------------------------------------------------------------------
// File and Edit

void TvornForm::FilePrintSetupActionExecute() {
    TBusyScope busy(*this);
    Printer()->SetupDialog(this);
}

void TvornForm::EditOptionsActionExecute() {
    // Only 1 (QDialog::Accepted) counts as acceptance, so the starting 2 reads as not accepted.
    int result = 2;
    {
        TBusyScope busy(*this);
        TManagerOptionsForm dialog(this);
        result = dialog.exec();
    }
    // Nothing is done unless the dialog was accepted and the stored small-icons setting now
    // differs from the in-memory flag. Because the flag is a bool, toggling it sets it to the
    // stored value; for example, false with stored true becomes true.
    if (result != 1 || RegGetSmallIcons() == SmallIcons) return;
    SmallIcons = !SmallIcons;
    // Refilled lists measure their items anew at the new size.
    if (GameListBox->count() > 0) RefillGameList();
    // The selected gamble row is taken before the refill and selected again afterwards, so the
    // same row stays selected.
    const int gamble = SelectedGambleIndex();
    if (GambleListBox->count() > 0) RefreshGambleList();
    SelectGamble(gamble);
    // Both viewports are repainted even when a list was empty and so not refilled.
    GameListBox->viewport()->update();
    GambleListBox->viewport()->update();
    // The number of backups is read at start only.
}

// ---------------------------------------------------------------------------
// Games

void TvornForm::GamePlayActionExecute() {
    vorn::TGame* game = SelectedGame();
    // Playing needs both a selected game and an open syndicate.
    if (!game || !Syndicate) return;
    bool played = false;
    {
        TBusyScope busy(*this);
        played = Syndicate->PlayGame(game);
    }
    // The syndicate views are redrawn only when PlayGame reports that the game was played.
    if (!played) return;
    RefreshSyndicateViews();
    UpdateActionStates();
}

void TvornForm::GameUpdateActionExecute() {
    const int index = SelectedGameIndex();
    // The capability is checked again at run time, so an action left enabled cannot start an
    // operation the plug-in does not support. The index is checked before Games is indexed.
    if (index < 0 || !(Games[static_cast<size_t>(index)].GetCaps() & GameCaps::CanUpdate)) return;
    vorn::TGame& game = Games[static_cast<size_t>(index)];
    // The status before the update decides afterwards whether the game list needs a repaint.
    const uint8_t before = game.GetStatus();
    bool updated = false;
    {
        TBusyScope busy(*this);
        // When the registry option is set, the main window is hidden for the plug-in's update
        // only. The closing brace shows it again before any refresh.
        const THiddenWindow hidden(this, RegGetHideMainWindow());
        updated = game.Update();
    }
    if (!updated) return;
    if (game.GetStatus() != before) GameListBox->viewport()->update();
    // The gamble list is refilled only when the syndicate reports that gambles of this plug-in
    // file were refreshed.
    if (Syndicate && Syndicate->RefreshGamblesOfLibrary(game.GetFileName(), true, 0)) RefreshGambleList();
    UpdateActionStates();
}

// Follows the same steps as the update, but the main window stays visible.
void TvornForm::GameDisplayActionExecute() {
    const int index = SelectedGameIndex();
    if (index < 0 || !(Games[static_cast<size_t>(index)].GetCaps() & GameCaps::CanDisplay)) return;
    vorn::TGame& game = Games[static_cast<size_t>(index)];
    const uint8_t before = game.GetStatus();
    bool changed = false;
    {
        TBusyScope busy(*this);
        changed = game.Display();
    }
    if (!changed) return;
    if (game.GetStatus() != before) GameListBox->viewport()->update();
    if (Syndicate && Syndicate->RefreshGamblesOfLibrary(game.GetFileName(), true, 0)) RefreshGambleList();
    UpdateActionStates();
}

void TvornForm::GameModifyActionExecute() {
    vorn::TGame* game = SelectedGame();
    if (!game || !(game->GetCaps() & GameCaps::CanModify)) return;
    // The busy scope spans the whole plug-in call, and no list is refreshed afterwards.
    TBusyScope busy(*this);
    game->Modify();
}

void TvornForm::GameNewTemplateActionExecute() {
    vorn::TGame* game = SelectedGame();
    if (!game || !(game->GetCaps() & GameCaps::CanCreateTemplate)) return;
    TBusyScope busy(*this);
    game->CreateTemplate();
}

void TvornForm::GameCheckSingleActionExecute() {
    vorn::TGame* game = SelectedGame();
    if (!game || !(game->GetCaps() & GameCaps::CanCheckSingle)) return;
    TBusyScope busy(*this);
    game->CheckSingleTickets();
}

void TvornForm::GameAboutActionExecute() {
    vorn::TGame* game = SelectedGame();
    if (!game) return;
    TBusyScope busy(*this);
    game->About();
}

void TvornForm::GameRemoveActionExecute() {
    const int index = SelectedGameIndex();
    if (index < 0) return;
    {
        TBusyScope busy(*this);
        // The busy scope ends with these braces, before the file is renamed and the list is
        // changed.
        MessageBeep();
        // Only a plain Yes removes a game.
        if (MessageDlg("Are you sure you want to remove the selected game from the manager?", mtWarning,
                       mbYes | mbNo) != mrYes)
            return;
        // The game's registry entries are cleared first; if that fails, the file, Games and the
        // list are left untouched.
        if (!Games[static_cast<size_t>(index)].ClearRegistry()) return;
    }
    const AnsiString path = Games[static_cast<size_t>(index)].GetFileName();
    // The plug-in file takes the .ldd extension, the one the restore dialog filters on. Games and
    // its row are removed only when the file exists and the rename succeeds.
    if (!FileExists(path) || !RenameFile(path, ChangeFileExt(path, ".ldd"))) return;
    // Games and the list rows share indices, so both are erased at the same index.
    Games.erase(Games.begin() + index);
    {
        // Signals are blocked so taking the row and moving the selection fire no selection
        // handlers part-way; the action states are updated explicitly afterwards.
        const QSignalBlocker block(GameListBox);
        delete GameListBox->takeItem(index);
        // The selection moves to the row above: removing row 3 selects row 2. Removing row 0
        // leaves nothing selected, even when rows remain.
        if (index > 0) {
            GameListBox->setCurrentRow(index - 1);
        } else {
            GameListBox->clearSelection();
            GameListBox->setCurrentRow(-1);
        }
    }
    UpdateActionStates();
}

void TvornForm::GameRestoreActionExecute() {
    TBusyScope busy(*this);
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Open;
    // Removed games stay beside the plug-ins, in the program's Games/.
    const AnsiString plugins = vorn::PluginFolder();
    request.folder = plugins.ToQString();
    // The filter is written as label|pattern.
    request.filter = QStringLiteral("Hidden Games(.ldd)|*.ldd");
    AnsiString chosen;
    // A cancelled dialog ends the restore with nothing changed.
    if (!ExecuteFileDialog(this, request, chosen)) return;
    uint32_t version = 0;
    // The version is read from the chosen .ldd file itself; a missing file or a failed query ends
    // the restore.
    if (!FileExists(chosen) || !vorn::QueryPluginVersion(chosen, version)) return;

    const AnsiString name = ExtractFileName(chosen);
    const AnsiString inGames = plugins + name;
    // The same folder however it is written (links, "..").
    const bool elsewhere = QDir(ExtractFilePath(chosen).ToQString()).canonicalPath() !=
                           QDir(plugins.ToQString()).canonicalPath();
    // A file chosen outside the folder is first copied into it under the same name. The restore is
    // refused when a removed file of that name is already there.
    if (elsewhere) {
        if (FileExists(inGames)) {
            MessageBeep();
            MessageDlg("The chosen file matches an existing removed file in the games folder, re-instating the "
                       "selected game may cause conflicts at a later date. Delete one of the files then try again.",
                       mtWarning, mbOK);
            return;
        }
        if (!CopyFile(chosen, inGames, true)) return;
    }
    // The extension is turned back, so Lotto.ldd becomes Lotto.dll.
    const AnsiString restoredName = ChangeFileExt(name, ".dll");
    // When the file came from elsewhere, it is the copy that is renamed; the chosen file stays
    // where it was.
    if (!RenameFile(inGames, plugins + restoredName)) return;
    // The game is appended to both Games and the list, keeping their indices in step.
    Games.emplace_back(vorn::PluginPath(restoredName), version);
    GameListBox->addItem(restoredName.ToQString());
    UpdateActionStates();
}

// ---------------------------------------------------------------------------
// Gambles

int TvornForm::GameIndexOfPath(const AnsiString& pluginPath) const {
    // Finds the game by an exact match on its full plug-in path; -1 when no game matches.
    for (size_t i = 0; i < Games.size(); ++i)
        if (Games[i].GetFileName() == pluginPath) return static_cast<int>(i);
    return -1;
}

void TvornForm::ShowNoGameForGamble(const char* message) { ShowException(message); }

// Same lookup as GameIndexOfPath, but a miss is also reported to the user as a sync error.
int TvornForm::FindGameOfGamble(const AnsiString& pluginPath) {
    const int index = GameIndexOfPath(pluginPath);
    if (index < 0) ShowNoGameForGamble("The game for the given gamble was not found: Sync Error.");
    return index;
}

void TvornForm::GambleDisplayActionExecute() {
    const int index = SelectedGambleIndex();
    if (index < 0) return;
    const AnsiString path = Syndicate->GetGamble(static_cast<unsigned>(index)).GetPluginPath();
    // A plug-in that reports nothing leaves its game's status as it is.
    const int known = GameIndexOfPath(path);
    // The owning game's current status, or 0 when no game matches, goes into DisplayGamble, which
    // may write a new status back into it.
    uint8_t gameStatus = known >= 0 ? Games[static_cast<size_t>(known)].GetStatus() : 0;
    uint8_t changed = 0;
    bool displayed = false;
    {
        TBusyScope busy(*this);
        displayed = Syndicate->DisplayGamble(index, changed, gameStatus);
    }
    if (!displayed) return;
    if (changed != 0) GambleListBox->viewport()->update();
    // The lookup is repeated through FindGameOfGamble so that a missing game is reported now. The
    // game's status is written back only when it differs.
    const int game = FindGameOfGamble(path);
    if (game >= 0 && Games[static_cast<size_t>(game)].GetStatus() != gameStatus) {
        Games[static_cast<size_t>(game)].SetStatus(gameStatus);
        GameListBox->viewport()->update();
    }
    UpdateActionStates();
}

void TvornForm::GambleCollectActionExecute() {
    const int index = SelectedGambleIndex();
    if (index < 0) return;
    const vorn::TGamble& gamble = Syndicate->GetGamble(static_cast<unsigned>(index));
    // Only gambles flagged with winnings or a big win can be collected.
    if (!(gamble.GetStatus() & (GambleStatus::HasWinnings | GambleStatus::BigWin))) return;
    const AnsiString path = gamble.GetPluginPath();
    const int known = GameIndexOfPath(path);
    uint8_t gameStatus = known >= 0 ? Games[static_cast<size_t>(known)].GetStatus() : 0;
    uint8_t gamesUpdated = 0;
    uint8_t dataChanged = 0;
    bool collected = false;
    {
        TBusyScope busy(*this);
        collected = Syndicate->CollectGambleWinnings(index, gamesUpdated, dataChanged, gameStatus);
    }
    // When the plug-in reports game updates but the game is missing, the error is shown and the
    // member and gamble refreshes below are skipped.
    if (gamesUpdated != 0) {
        const int game = GameIndexOfPath(path);
        if (game < 0) {
            ShowNoGameForGamble("The game for the given collected gamble was not found: Sync Error.");
            return;
        }
        Games[static_cast<size_t>(game)].SetStatus(gameStatus);
        GameListBox->viewport()->update();
    }
    // The member list is refilled only when the syndicate reports a collection.
    if (collected) RefreshMemberList();
    if (dataChanged != 0) GambleListBox->viewport()->update();
    UpdateActionStates();
}

void TvornForm::GamblePurchaseActionExecute() {
    const int index = SelectedGambleIndex();
    // A gamble already purchased cannot be purchased again.
    if (index < 0 || (Syndicate->GetGamble(static_cast<unsigned>(index)).GetStatus() & GambleStatus::Purchased))
        return;
    bool purchased = false;
    {
        TBusyScope busy(*this);
        purchased = Syndicate->PurchaseGamble(index);
    }
    if (!purchased) return;
    GambleListBox->viewport()->update();
    UpdateActionStates();
}

void TvornForm::GamblePrintTicketsActionExecute() {
    const int index = SelectedGambleIndex();
    // Printing needs the gamble's print-tickets capability.
    if (index < 0 || !(Syndicate->GetGamble(static_cast<unsigned>(index)).GetCaps() & GambleCaps::CanPrintTickets))
        return;
    TBusyScope busy(*this);
    Syndicate->PrintGambleTickets(index);
}

void TvornForm::GambleTemplateFromActionExecute() {
    vorn::TGamble* gamble = SelectedGamble();
    if (!gamble || !(gamble->GetCaps() & GambleCaps::CanTemplateFromGamble)) return;
    TBusyScope busy(*this);
    gamble->CreateTemplateFromGamble();
}

void TvornForm::GambleCancelConfirmActionExecute() {
    // One action does two jobs. The flag, set outside this file, chooses between confirming and
    // cancelling the selected gamble.
    if (cancelConfirmIsConfirm_) {
        ConfirmSelectedGamble();
    } else {
        CancelSelectedGamble();
    }
}

// Runs the syndicate's removal of the gamble (its cancel or its confirm) and,
// when the gamble has gone, takes it off the list and offers to remove the
// members it leaves without a gamble.
void TvornForm::RemoveGambleFromList(int index, const std::function<bool()>& remove) {
    bool removed = false;
    {
        TBusyScope busy(*this);
        // The removal runs inside the busy scope; the list is touched only if it reports success.
        removed = remove();
    }
    if (!removed) return;
    {
        const QSignalBlocker block(GambleListBox);
        // The list row shares the removed gamble's index, and signals are blocked while it is
        // taken out.
        delete GambleListBox->takeItem(index);
    }
    GambleListBox->setFocus();
    RefreshMemberList();
    UpdateActionStates();
    // The offer comes after the member list is refilled, so the rows it selects are current.
    OfferRemoveLeavingMembers();
}

void TvornForm::CancelSelectedGamble() {
    const int index = SelectedGambleIndex();
    // Only a gamble not yet purchased can be cancelled.
    if (index < 0 || (Syndicate->GetGamble(static_cast<unsigned>(index)).GetStatus() & GambleStatus::Purchased))
        return;
    RemoveGambleFromList(index, [&] { return Syndicate->CancelGamble(index); });
}

void TvornForm::ConfirmSelectedGamble() {
    const int index = SelectedGambleIndex();
    // Only a finished gamble can be confirmed.
    if (index < 0 || !(Syndicate->GetGamble(static_cast<unsigned>(index)).GetStatus() & GambleStatus::Finished))
        return;
    RemoveGambleFromList(index, [&] { return Syndicate->ConfirmGamble(index); });
}

void TvornForm::OfferRemoveLeavingMembers() {
    if (!Syndicate) return;
    std::vector<int> leavers;
    Syndicate->GetRemovableLeavers(leavers);
    if (leavers.empty()) return;
    const size_t n = leavers.size();
    // With n = 1 this reads "1 member is flagged as leaving. Do you wish to remove him/her now?";
    // with n = 3 it reads "3 members are … remove them now?".
    const AnsiString question = UIntToStr(n) + (n == 1 ? " member is " : " members are ") +
                                "flagged as leaving. Do you wish to remove " + (n == 1 ? "him/her" : "them") +
                                " now?";
    MessageBeep();
    // Only a Yes removes anybody: a question closed otherwise keeps them.
    if (MessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes) return;
    // The leavers become the selection, and the usual removal command then works on that
    // selection.
    SelectMembers(leavers);
    SyndicateMemberRemoveActionExecute();
}

void TvornForm::SortGambles(uint8_t criterion, bool keepDirection) {
    if (!Syndicate) return;
    const int selected = SelectedGambleIndex();
    // The selected gamble is remembered by name, because sorting changes the indices; after the
    // refill it is found again by that name.
    const AnsiString name = selected >= 0 ? Syndicate->GetGamble(static_cast<unsigned>(selected)).GetName() : "";
    // keepDirection keeps the syndicate's current direction, and false flips it; for example,
    // ascending true becomes descending.
    const bool ascending = keepDirection ? Syndicate->GetGambleSortAscending() : !Syndicate->GetGambleSortAscending();
    // When the syndicate does not sort, the list and selection are left as they are.
    if (!Syndicate->SortGambles(criterion, ascending)) return;
    RefreshGambleList();
    // With nothing selected before, nothing is selected after.
    SelectGamble(selected >= 0 ? Syndicate->FindGambleByName(name) : -1);
    UpdateActionStates();
}

void TvornForm::GambleSortByDateActionExecute() { SortGambles(1, true); }
void TvornForm::GambleSortByGameTypeActionExecute() { SortGambles(2, true); }
void TvornForm::GambleSortByStakeActionExecute() { SortGambles(3, true); }
// Ascending re-sorts by the current criterion with the direction flipped; the other items pass
// criteria 1 to 3 and keep the direction.
void TvornForm::GambleSortByAscendingActionExecute() {
    if (Syndicate) SortGambles(Syndicate->GetGambleSortCriterion(), false);
}

// ---------------------------------------------------------------------------
// Members

void TvornForm::RewriteMemberRow(int index) {
    // Rows and members share indices; an index outside the member count, or a missing row, writes
    // nothing.
    if (!Syndicate || index < 0 || index >= Syndicate->GetMemberCount()) return;
    if (QTreeWidgetItem* row = MemberListView->topLevelItem(index))
        SetMemberListItem(row, Syndicate->GetMember(static_cast<unsigned>(index)));
}

void TvornForm::SyndicateMemberNewActionExecute() {
    if (!Syndicate) return;
    TBusyScope busy(*this);
    // One add-member dialog serves every round: Apply asks for another member.
    QDialog* dialog = nullptr;
    try {
        for (;;) {
            const int result = NewMemberRound(dialog);
            // A result of 2 ends without a refresh; 1 refreshes and ends; any other value
            // refreshes and runs another round.
            if (result == 2) break;
            RefreshSyndicateViews();
            if (result == 1) break;
        }
    } catch (...) {
        delete dialog;
        throw;
    }
    delete dialog;
    UpdateActionStates();
}

void TvornForm::SyndicateMemberEditActionExecute() {
    const std::vector<int> selected = SelectedMemberIndexes();
    // Editing needs exactly one selected member.
    if (!Syndicate || selected.size() != 1) return;
    bool edited = false;
    {
        TBusyScope busy(*this);
        edited = Syndicate->EditMember(selected.front());
    }
    if (!edited) return;
    RewriteMemberRow(selected.front());
    UpdateActionStates();
}

void TvornForm::SyndicateMemberRemoveActionExecute() {
    if (!Syndicate) return;
    // The starting selection size caps the rounds, so the loop ends even if the syndicate keeps
    // refusing.
    const size_t count = SelectedMemberIndexes().size();
    if (count == 0) return;
    TBusyScope busy(*this);
    // The flag is set for the whole loop and cleared below even after an error, because the catch
    // swallows it.
    RemovingMembers = true;
    // The members passed over (flagged as leaving or kept) stay selected.
    std::vector<int32_t> kept;
    try {
        size_t passed = 0;
        for (size_t round = 0; round < count; ++round) {
            // The selection is read again each round, because taking a row shifts the later rows
            // up. Members passed over stay selected at the front, so selected[passed] is the next
            // candidate. For example, with rows 2, 5 and 7 selected, removing row 2 leaves rows 4
            // and 6; if row 4 is kept, passed becomes 1 and row 6 is tried next.
            const std::vector<int> selected = SelectedMemberIndexes();
            if (passed >= selected.size()) break;
            const int index = selected[passed];
            bool changed = false;
            if (Syndicate->RemoveMember(index, changed)) {
                const QSignalBlocker block(MemberListView);
                delete MemberListView->takeTopLevelItem(index);
            } else {
                ++passed;
                // Kept members are remembered by number, not by index, because indices change as
                // later members go and when the list is refilled.
                kept.push_back(Syndicate->GetMember(static_cast<unsigned>(index)).GetNumber());
                if (changed) RewriteMemberRow(index);
            }
        }
    } catch (...) {
        // An error ends the removals without a message of its own.
    }
    RemovingMembers = false;
    // A removal shares the cash sum out among the others and any error may
    // have left rows and members out of step: every row is written again.
    RefreshMemberList();
    std::vector<int> reselect;
    // Each kept number is matched against every member after the refill, and the matches become
    // the new selection.
    for (int32_t number : kept) {
        for (int i = 0; i < Syndicate->GetMemberCount(); ++i)
            if (Syndicate->GetMember(static_cast<unsigned>(i)).GetNumber() == number) reselect.push_back(i);
    }
    SelectMembers(reselect);
    UpdateActionStates();
}

// Applies one syndicate change to every selected member through a member-function pointer. Only
// the rows the syndicate reports as changed are rewritten, and no busy scope is used.
void TvornForm::ChangeSelectedMembers(void (vorn::TSyndicate::*change)(int index, bool& changed)) {
    if (!Syndicate) return;
    for (int index : SelectedMemberIndexes()) {
        bool changed = false;
        (Syndicate->*change)(index, changed);
        if (changed) RewriteMemberRow(index);
    }
    UpdateActionStates();
}

void TvornForm::SyndicateMemberSuspendActionExecute() { ChangeSelectedMembers(&vorn::TSyndicate::SuspendMember); }

void TvornForm::SyndicateMemberReInstateActionExecute() { ChangeSelectedMembers(&vorn::TSyndicate::ReinstateMember); }

void TvornForm::SyndicateMemberCreditActionExecute() {
    const std::vector<int> selected = SelectedMemberIndexes();
    if (!Syndicate || selected.empty()) return;
    {
        TBusyScope busy(*this);
        // One dialog serves every selected member. The first argument tells it whether more than
        // one member is being credited.
        TMemberCreditForm dialog(selected.size() > 1, this);
        for (int index : selected) {
            if (Syndicate->MemberCredit(index, &dialog)) RewriteMemberRow(index);
            // The loop ends early once ToAll is set and the dialog's result is 2.
            if (dialog.ToAll && dialog.result() == 2) break;
        }
    }
    UpdateActionStates();
    MemberListView->setFocus();
}

void TvornForm::SortMembersBy(uint8_t criterion, bool ascending) {
    if (!Syndicate) return;
    // The list is refilled only when the syndicate reports that it sorted; the action states are
    // updated either way.
    if (Syndicate->SortMembers(criterion, ascending)) RefreshMemberList();
    UpdateActionStates();
}

// The criteria keep the direction the Ascending item shows, which is the
// syndicate's own (the item's mark may have been turned by the click).
void TvornForm::SyndicateSortByNameActionExecute() {
    if (Syndicate) SortMembersBy(1, Syndicate->GetMemberSortAscending());
}
void TvornForm::SyndicateSortByNumberActionExecute() {
    if (Syndicate) SortMembersBy(2, Syndicate->GetMemberSortAscending());
}
void TvornForm::SyndicateSortByPlayCountActionExecute() {
    if (Syndicate) SortMembersBy(3, Syndicate->GetMemberSortAscending());
}
void TvornForm::SyndicateSortByStatusActionExecute() {
    if (Syndicate) SortMembersBy(4, Syndicate->GetMemberSortAscending());
}
void TvornForm::SyndicateSortByCreditActionExecute() {
    if (Syndicate) SortMembersBy(5, Syndicate->GetMemberSortAscending());
}
void TvornForm::SyndicateSortByAscendingActionExecute() {
    // Passes criterion 0 with the direction flipped, while the other items pass 1 to 5 and keep
    // the direction.
    if (Syndicate) SortMembersBy(0, !Syndicate->GetMemberSortAscending());
}

// ---------------------------------------------------------------------------
// The syndicate

void TvornForm::SyndicateAddHistItemActionExecute() {
    if (!Syndicate) return;
    TBusyScope busy(*this);
    Syndicate->AddHistItem();
}

void TvornForm::SyndicatePaySubsActionExecute() {
    // Paying subscriptions needs at least one active member.
    if (!Syndicate || !Syndicate->HasActiveMembers()) return;
    bool paid = false;
    {
        TBusyScope busy(*this);
        paid = Syndicate->PaySubs();
    }
    if (paid) RefreshMemberList();
    UpdateActionStates();
}

void TvornForm::SyndicateCreditAddActionExecute() {
    if (!Syndicate) return;
    bool added = false;
    {
        TBusyScope busy(*this);
        added = Syndicate->CreditAdd();
    }
    if (!added) return;
    RefreshMemberList();
    UpdateActionStates();
}

void TvornForm::SyndicateCreditWithdrawActionExecute() {
    // Withdrawal needs at least one active or suspended member.
    if (!Syndicate || !(Syndicate->HasActiveMembers() || Syndicate->HasSuspendedMembers())) return;
    bool withdrawn = false;
    {
        TBusyScope busy(*this);
        withdrawn = Syndicate->CreditWithdraw();
    }
    if (!withdrawn) return;
    RefreshMemberList();
    UpdateActionStates();
}

// ---------------------------------------------------------------------------
// Entropy from the mouse

void TvornForm::SetUpMouseEntropy() {
    // Item views receive mouse events on their viewports, so both the views and their viewports
    // are listed.
    std::vector<QWidget*> controls = {SyndicatePanel, MemberListView,         MemberListView->viewport(),
                                      ToolBar1,       GamePanel,              GameListBox,
                                      GameListBox->viewport(), GamblePanel, GambleListBox, GambleListBox->viewport()};
    // Tool-bar buttons are added too, skipping separators and actions that have no widget.
    for (QAction* action : ToolBar1->actions())
        if (QWidget* button = ToolBar1->widgetForAction(action); button && !action->isSeparator())
            controls.push_back(button);
    for (QWidget* control : controls) {
        // Mouse tracking delivers move events with no button pressed. The event filter and
        // entropyControls_ let moves over these controls be recognised in this form.
        control->setMouseTracking(true);
        control->installEventFilter(this);
        entropyControls_.insert(control);
    }
}

void TvornForm::AnyItemMouseMove() {
    ++mouseMoves_;
    // Entropy is added on every fifth move: the 5th, the 10th, the 15th and so on.
    if (mouseMoves_ % 5 == 0) RandomGenerator.AddEntropy();
}

// ---------------------------------------------------------------------------
// Reports, documents, mail, the syndicate's details and history, the about box

void TvornForm::FilePrintSubsFormActionExecute() {
    // Printing the subscription form needs an open syndicate and available printers.
    if (!Syndicate || !PrintersAvailable) return;
    TBusyScope busy(*this);
    Syndicate->PrintSubsForm();
}

void TvornForm::FilePrintAgreementActionExecute() {
    if (!Syndicate || !PrintersAvailable) return;
    TBusyScope busy(*this);
    Syndicate->PrintAgreement();
}

void TvornForm::GambleCreateReportActionExecute() {
    const int index = SelectedGambleIndex();
    if (index < 0) return;
    const vorn::TGamble& gamble = Syndicate->GetGamble(static_cast<unsigned>(index));
    // A report needs a purchased gamble whose plug-in has the report capability.
    if (!(gamble.GetStatus() & GambleStatus::Purchased) || !(gamble.GetCaps() & GambleCaps::CanReport)) return;
    const uint8_t before = gamble.GetStatus();
    {
        TBusyScope busy(*this);
        Syndicate->CreateGambleReport(index);
    }
    // The index is checked against the gamble count again before the gamble is read for its new
    // status.
    if (index < Syndicate->GetGambleCount() &&
        Syndicate->GetGamble(static_cast<unsigned>(index)).GetStatus() != before)
        GambleListBox->viewport()->update();
}

void TvornForm::SyndicateMemberReportActionExecute() {
    if (!Syndicate) return;
    // The rows are taken before the busy scope; an empty selection reports nothing.
    const std::vector<int> rows = SelectedMemberIndexes();
    TBusyScope busy(*this);
    for (int index : rows) Syndicate->MemberReport(index);
}

void TvornForm::SyndicateMemberEmailActionExecute() {
    // Mail goes to exactly one selected member.
    if (!Syndicate || SelectedMemberCount() != 1) return;
    TBusyScope busy(*this);
    Syndicate->EmailMember(SelectedMemberIndexes().front());
}

void TvornForm::SyndicateDetailsActionExecute() {
    if (!Syndicate) return;
    int result = 2;
    {
        TBusyScope busy(*this);
        result = Syndicate->EditDetails();
    }
    // Only a result of 1 redraws the syndicate views; the starting 2 means no change.
    if (result == 1) RefreshSyndicateViews();
}

void TvornForm::SyndicateReportActionExecute() {
    if (!Syndicate) return;
    TBusyScope busy(*this);
    Syndicate->SyndicateReport();
}

void TvornForm::SyndicateEmailActionExecute() {
    if (!Syndicate) return;
    TBusyScope busy(*this);
    Syndicate->EmailSyndicate();
}

void TvornForm::SyndicateViewHistoryStringsActionExecute() {
    // Viewing history needs at least one history item.
    if (!Syndicate || Syndicate->GetHistoryCount() == 0) return;
    TBusyScope busy(*this);
    Syndicate->ViewHistory();
}

void TvornForm::HelpAboutActionExecute() {
    TBusyScope busy(*this);
    // The about box is given the full list of loaded games.
    ShowAboutBox(Games, this);
}
