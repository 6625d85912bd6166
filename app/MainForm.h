// The manager's main window: the owner of the open syndicate, the games, the
// host information record the plug-ins read, and the values taken from the
// system at start. Its lists show the members of the open syndicate, the
// installed games and the syndicate's gambles.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ListPictures.h"
#include "app/OwnerDrawList.h"
#include "app/WindowLayout.h"
#include "model/Game.h"
#include "platform/AnsiString.h"
#include "plugin-api/PluginApi.h"
#include "plugin-api/RandGen.h"

namespace Ui {
class TvornForm;
}
namespace vinstance {
class TCopyDataServer;
}
namespace vorn {
class TGamble;
class TMember;
class TSyndicate;
}  // namespace vorn

class QAction;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPainter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TBitmap;
class TLimitSplitter;

// ---- values of this unit that the rest of the program reads ----

// The games' data folder that HOSTINFO hands the plug-ins: the user's data
// folder followed by "Games/" (the plug-ins themselves are found in the
// program's Games/, vorn::PluginFolder()).
extern AnsiString GamesFolder;
// "Software\Halvane Soft\Vorn": the parent key of the manager's and the
// plug-ins' settings.
extern AnsiString RegistryKey;
// The first character of the locale's currency symbol (Windows-1252).
extern char CurrencySymbolChar;
// The locale's number of currency digits.
extern int CurrencyDigits;
// At least one printer is installed (set at the first activation).
extern bool PrintersAvailable;
// The mail library can be loaded (set at the first activation).
extern bool MapiAvailable;
// The client height of GameAndGamblePanel as designed: the default of the
// setting "GG Panel Client Height".
extern int DesignGGPanelClientHeight;

// A plug-in's version word as its five numbers joined by ".": major (bits 31
// to 24), minor (23 to 16), release (15 to 12), build (11 to 8), last (7 to 0).
AnsiString FormatVersion(uint32_t version);

// The results of the file operations.
enum ProceedResult : int { prNoFile = 0, prCancelled = 2, prGoOn = 6, prFailed = 7 };

// What decides which actions of the main window are enabled. Without a
// syndicate (S false) the syndicate's fields are ignored.
struct TActionConditions {
    bool S = false;                 // a syndicate is open
    bool Modified = false;          // it has unsaved changes
    bool GameSelected = false;
    BYTE GameCaps = 0;              // of the selected game
    bool GambleSelected = false;
    BYTE St = 0;                    // status of the selected gamble
    BYTE Caps = 0;                  // capabilities of the selected gamble
    int Sel = 0;                    // selected member rows
    bool Active = false;            // the syndicate has an active member
    bool Suspended = false;         // the syndicate has a suspended member
    bool AnySelectedActive = false;
    bool AnySelectedInactive = false;
    bool SelectedHasEmail = false;  // the one selected member has an address
    int MemberRows = 0;
    int GambleItems = 0;
    bool HasHistory = false;
    int MemberSortCriterion = 0;    // 1..5; others leave the marks alone
    bool MemberAscending = true;
    int GambleSortCriterion = 0;    // 1..3; others leave the marks alone
    bool GambleAscending = true;
};

class TvornForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TvornForm(QWidget* parent = nullptr);
    ~TvornForm() override;

    // ---- components (named as in the form's design) ----
    QToolBar* ToolBar1;
    QMenuBar* VornFormMenu;
    QFrame* SyndicatePanel;
    QLabel* SyndicateNameLabel;
    QComboBox* SyndicateComboBox;
    QTreeWidget* MemberListView;
    TLimitSplitter* LR_Splitter;
    QFrame* GameAndGamblePanel;
    QFrame* GamePanel;
    TLimitSplitter* GGSplitter;
    QFrame* GamblePanel;
    QListWidget* GameListBox;
    QListWidget* GambleListBox;
    QMenu* MemberPopupMenu;
    QMenu* GamePopupMenu;
    QMenu* GamblePopupMenu;
    QTimer* MainTimer;
    // The roots of the sub-menus, enabled like actions.
    QAction* FilePrintRootAction;
    QAction* GambleSortByRootAction;
    QAction* SyndicateMemberRootAction;
    QAction* SyndicateSortByRootAction;
    // Any action by its name ("FileNewSynAction"); null when there is none.
    QAction* Action(const char* name) const;

    // ---- fields ----
    // The open syndicate; null when none is open. Owned by the window: it
    // changes only through OpenSyndicateFile, CreateNewSyndicate and
    // CloseSyndicate (and is deleted with the window).
    vorn::TSyndicate* Syndicate = nullptr;
    // One entry per game plug-in, in the order of GameListBox's items.
    std::vector<vorn::TGame> Games;
    bool SmallIcons = false;
    // Set while the member removal runs: row changes then do not update the
    // actions one by one.
    bool RemovingMembers = false;
    // The program's random generator; HOSTINFO.RandGen points at it.
    vorn::TRandGen RandomGenerator{49};
    // The list item backgrounds, built at the first drawn item and whenever
    // a list's width or the icon size changes.
    std::unique_ptr<TBitmap> GameBackground;
    std::unique_ptr<TBitmap> GameSelectedBackground;
    std::unique_ptr<TBitmap> GambleBackground;
    std::unique_ptr<TBitmap> GambleSelectedBackground;
    // The status marks (pictures 1004 to 1011), drawn transparently.
    std::unique_ptr<TBitmap> ResultsMissingMark;
    std::unique_ptr<TBitmap> DrawDayMark;
    std::unique_ptr<TBitmap> NotPurchasedMark;
    std::unique_ptr<TBitmap> FinishedMark;
    std::unique_ptr<TBitmap> ClaimEndingMark;
    std::unique_ptr<TBitmap> WinningsMark;
    std::unique_ptr<TBitmap> BigWinMark;
    std::unique_ptr<TBitmap> ResultOutstandingMark;
    int MinGamePanelHeight = vlayout::MinGamePanelHeight;
    int MinGamblePanelHeight = vlayout::MinGamblePanelHeight;
    int MinSyndicatePanelWidth = vlayout::MinSyndicatePanelWidth;
    int MinGameAndGamblePanelWidth = vlayout::MinGameAndGamblePanelWidth;
    vlayout::MaxLayoutMemory Layout;  // the maximised and normal state memory
    // The folder of the open syndicate's file, ending with "/".
    AnsiString SyndicateFolder;
    // The index of the open syndicate in SyndicateComboBox, -1 when none.
    int ComboIndex = -1;
    // The number of backups kept at each save, read once at construction.
    int Backups = 1;
    // The file named on the command line, opened at the first activation.
    AnsiString CommandLineFile;
    // The host information record on the application object's Tag.
    HOSTINFO* HostInfo() const { return hostInfo_.get(); }

    // ---- start-up and hand-over ----
    // Starts listening for names handed over by later copies. Called once the
    // window is fully built; until then a later copy finds no window.
    bool StartCopyDataServer();
    // A frame received from another copy: a handed file name is queued for
    // opening and the call returns at once.
    void WMCopyData(uint32_t tag, const QByteArray& data);
    // Opens the queued names, one at a time, unless the window is busy.
    void OpenPostedFile();
    // Whether the name has a syndicate file's extension.
    static bool IsSyndicateFileName(const AnsiString& fileName);
    // The names handed over and not opened yet.
    const std::deque<AnsiString>& PostedFiles() const { return postedFiles_; }

    // ---- busy state ----
    // A model operation (or anything that runs plug-ins or modal dialogs)
    // holds the window busy for its duration: handed-over names wait and the
    // main timer skips its ticks until it ends.
    void BeginBusy();
    void EndBusy();
    int BusyCount() const { return busyCount_; }
    // Busy by the counter, a modal dialog or an open pop-up menu.
    bool IsBusy() const;
    class TBusyScope {
    public:
        explicit TBusyScope(TvornForm& form) : form_(form) { form_.BeginBusy(); }
        ~TBusyScope() { form_.EndBusy(); }
        TBusyScope(const TBusyScope&) = delete;
        TBusyScope& operator=(const TBusyScope&) = delete;

    private:
        TvornForm& form_;
    };

    // ---- life ----
    void FormActivate();
    // The folder that syndicate files start in: "Syndicates/" in the user's
    // data folder.
    static AnsiString SyndicatesFolder();

    // ---- the lists ----
    // Item height of both list boxes: 28 with small icons, 36 otherwise.
    int ListItemHeight() const;
    void GameListBoxMeasureItem(int index, int& height);
    void GambleListBoxMeasureItem(int index, int& height);
    void GameListBoxDrawItem(QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state);
    void GambleListBoxDrawItem(QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state);
    void BuildGameBackgrounds();
    void BuildGambleBackgrounds();
    // Writes the member's name, number, play count, status and credit.
    void SetMemberListItem(QTreeWidgetItem* item, const vorn::TMember& member);
    // Rebuild the lists from the open syndicate (empty without one). Every
    // operation that changes the syndicate calls the ones it affects.
    void RefreshMemberList();
    void RefreshGambleList();
    // The combo box, both syndicate lists and the actions.
    void RefreshSyndicateViews();
    // Refills GameListBox from Games (one item per game), keeping the
    // selected index.
    void RefillGameList();
    // The lists' events.
    void GameOrGambleListBoxClick();
    void EitherListBoxMouseDown(QListWidget* list, const QPoint& position);
    void GameListBoxKeyPress(char& key);
    void GambleListBoxKeyPress(char& key);
    void GameListBoxDblClick();
    void GambleListBoxDblClick();
    void MemberListViewDblClick();
    void MemberListViewChange();
    void MemberListViewColumnClick(int column);

    // ---- selections (bounds-checked against the model) ----
    // The selected game's index in Games, -1 when none.
    int SelectedGameIndex() const;
    // The selected gamble's index in the open syndicate, -1 when none (or no
    // syndicate).
    int SelectedGambleIndex() const;
    // The selected game or gamble; null when none.
    vorn::TGame* SelectedGame();
    vorn::TGamble* SelectedGamble();
    // The member indexes of the selected rows, in list order; rows without a
    // member are left out.
    std::vector<int> SelectedMemberIndexes() const;
    int SelectedMemberCount() const;
    // Selects exactly the rows of these member indexes (actions updated once).
    void SelectMembers(const std::vector<int>& indexes);
    // Makes the gamble at index (or none with -1) the selected one.
    void SelectGamble(int index);
    bool AnySelectedMemberActive() const;
    bool AnySelectedMemberInactive() const;

    // ---- syndicate file commands ----
    // Opens a syndicate file: prGoOn opened, prNoFile when it does not exist,
    // or the save-changes question's prCancelled / prFailed. A file that
    // cannot be read raises its error and leaves the open syndicate as it was.
    virtual int OpenSyndicateFile(const AnsiString& path);
    // Saves the open syndicate to its file with the backup rotation; true
    // when saved (also with no syndicate open). Shows no message itself.
    bool SaveSyndicateFile();
    // Asks whether to save the open syndicate's changes: prGoOn with none,
    // after No, or after a successful save; prCancelled; prFailed after a
    // save that failed (which says so).
    virtual int SaveChangesPrompt();
    bool CloseSyndicate();
    bool CreateNewSyndicate();
    void FillSyndicateCombo();
    void SyndicateComboBoxClick();
    void FileNewSynActionExecute();
    void FileOpenSynActionExecute();
    void FileSaveSynActionExecute();
    void FileSaveSynAsActionExecute();
    void FileCloseSynActionExecute();
    // The name of the open syndicate, empty with none.
    virtual AnsiString OpenSyndicateName() const;
    // The file the open syndicate is saved to (its folder, its name and
    // ".syn"); empty with none or when its name cannot be a file name.
    AnsiString SyndicateFilePath() const;
    // Why the last save failed (the error's text), for the message.
    AnsiString LastSaveError() const { return lastSaveError_; }
    // One round of the new-member dialog for the open syndicate while a new
    // syndicate or a new member is added: 1 OK (done), 2 Cancel, 4 Apply
    // (another member). The dialog is created at the first round and kept
    // in `dialog` until the caller's loop ends; the caller deletes it.
    virtual int NewMemberRound(QDialog*& dialog);

    // ---- layout ----
    void LoadWindowLayout();
    void SaveWindowLayout();
    // What the window needs at the desktop's font: the syndicate panel's
    // width for member columns of these widths, and the window's inner
    // width for a syndicate panel of this width (with the least right panel
    // beside it) and for the whole tool bar.
    int SynPanelWidthFor(const std::vector<int>& columns) const;
    int WindowWidthFor(int synPanelWidth) const;
    void FormResize();
    void LR_SplitterCanResize(TLimitSplitter* sender, int& newSize, bool& accept);
    void GGSplitterCanResize(TLimitSplitter* sender, int& newSize, bool& accept);
    // The window is about to be maximised or restored.
    void WMSysCommand(bool maximising);
    // Panel sizes as the layout keeps them.
    int SynPanelWidth() const;
    int GamePanelHeight() const;
    void SetSynPanelWidth(int width);
    void SetGamePanelHeight(int height);
    int ClientWidth() const;
    int GGPanelClientHeight() const;

    // ---- actions ----
    // Sets every action's enabled state, check marks and the meaning of the
    // gamble Cancel/Confirm action from the open syndicate and the
    // selections. Never fails.
    void UpdateActionStates();
    // Sets every action's enabled state and check marks from the conditions.
    void ApplyActionStates(const TActionConditions& c);
    // Which meaning the gamble Cancel/Confirm action has now.
    bool CancelConfirmMeansConfirm() const { return cancelConfirmIsConfirm_; }

    // ---- the handlers of the actions ----
    // Each does nothing when its precondition is not met, and shows the
    // error of a model or plug-in call that fails with one.
    void FilePrintSetupActionExecute();
    void EditOptionsActionExecute();
    void GamePlayActionExecute();
    void GameUpdateActionExecute();
    void GameDisplayActionExecute();
    void GameModifyActionExecute();
    void GameNewTemplateActionExecute();
    void GameCheckSingleActionExecute();
    void GameRemoveActionExecute();
    void GameRestoreActionExecute();
    void GameAboutActionExecute();
    void GambleDisplayActionExecute();
    void GambleCollectActionExecute();
    void GamblePurchaseActionExecute();
    void GamblePrintTicketsActionExecute();
    // Runs whichever of the two meanings the action has now.
    void GambleCancelConfirmActionExecute();
    void CancelSelectedGamble();
    void ConfirmSelectedGamble();
    void GambleTemplateFromActionExecute();
    void GambleSortByDateActionExecute();
    void GambleSortByGameTypeActionExecute();
    void GambleSortByStakeActionExecute();
    void GambleSortByAscendingActionExecute();
    void SyndicateMemberNewActionExecute();
    void SyndicateMemberEditActionExecute();
    void SyndicateMemberRemoveActionExecute();
    void SyndicateMemberSuspendActionExecute();
    void SyndicateMemberReInstateActionExecute();
    void SyndicateMemberCreditActionExecute();
    void SyndicateSortByNameActionExecute();
    void SyndicateSortByNumberActionExecute();
    void SyndicateSortByPlayCountActionExecute();
    void SyndicateSortByStatusActionExecute();
    void SyndicateSortByCreditActionExecute();
    void SyndicateSortByAscendingActionExecute();
    void SyndicateAddHistItemActionExecute();
    void SyndicatePaySubsActionExecute();
    void SyndicateCreditAddActionExecute();
    void SyndicateCreditWithdrawActionExecute();
    void FilePrintSubsFormActionExecute();
    void FilePrintAgreementActionExecute();
    void GambleCreateReportActionExecute();
    void SyndicateMemberReportActionExecute();
    void SyndicateMemberEmailActionExecute();
    void SyndicateDetailsActionExecute();
    void SyndicateReportActionExecute();
    void SyndicateEmailActionExecute();
    void SyndicateViewHistoryStringsActionExecute();
    void HelpAboutActionExecute();
    // Offers to remove the leaving members who play in no gamble any more;
    // they are removed only when the manager answers Yes.
    void OfferRemoveLeavingMembers();
    void RemoveGambleFromList(int index, const std::function<bool()>& remove);
    // Sorts the gambles by the criterion (1 date, 2 game type, 3 stake),
    // keeping or reversing the direction; the selected gamble stays selected.
    void SortGambles(uint8_t criterion, bool keepDirection);
    // The index in Games of the game whose plug-in path is exactly the given
    // one; -1, after the error message, when there is none.
    int FindGameOfGamble(const AnsiString& pluginPath);
    // The mouse moved over one of the controls that feed the random
    // generator: every fifth movement adds entropy.
    void AnyItemMouseMove();
    int MouseMoveCount() const { return mouseMoves_; }

    // ---- the main timer ----
    void MainTimerTimer();
    // Scans the program's Games/ for game plug-ins and fills Games and
    // GameListBox.
    virtual void ScanGamePlugins();
    // One poll of every game plug-in's status; reports whether a game's or a
    // gamble's status changed.
    virtual void PollGameStatus(bool& gameChanged, bool& gambleChanged);
    // The state of the selections and the open syndicate.
    virtual TActionConditions ActionConditions() const;

public slots:
    // The handlers of the actions that need no syndicate.
    void FileExitActionExecute();
    void HelpContentsActionExecute();
    void HelpWebHomeActionExecute();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's closing: false keeps it open.
    bool FormClose();

private:
    enum class TSaveOutcome { Saved, Declined, Failed };

    void BuildMenus();
    void SetUpLists();
    void LoadPictures();
    // Notes the window manager's frame around the normal window; the first
    // time it is known, the window takes the inner size that gives back the
    // outer size it was placed by.
    void NoteFrame();
    QRect WorkArea() const;
    void ScheduleDeferredOpen();
    QSize ScreenSize() const;
    // Replaces the open syndicate (deleting the old one).
    void SetOpenSyndicate(std::unique_ptr<vorn::TSyndicate> syndicate);
    // The save with its outcome: declined when the manager would not replace
    // another syndicate's file.
    TSaveOutcome SaveOpenSyndicate();
    void ReportFailedSave();
    // Draws one item of either list box.
    void DrawListItem(QPainter& canvas, const QListWidget* list, const QRect& rect, TOwnerDrawState state, const TBitmap* background,
                      const TBitmap* selectedBackground, TBitmap* icon, const AnsiString& name,
                      const TItemMarks& marks);
    void DrawMark(QPainter& canvas, int number, int x, int y);
    // Runs an action's handler when the action is enabled.
    static void TriggerIfEnabled(QAction* action);
    // Connects every action built so far to its handler.
    void ConnectActions();
    // The controls whose mouse movements feed the random generator.
    void SetUpMouseEntropy();
    // Runs a handler; an error it raises is shown, as for any event.
    void RunHandler(void (TvornForm::*handler)());
    // Writes the member's row again.
    void RewriteMemberRow(int index);
    // Gives the member list exactly count rows, keeping the first ones.
    void FitMemberRowCount(int count);
    // The first game whose plug-in path is exactly the given one, silently.
    int GameIndexOfPath(const AnsiString& pluginPath) const;
    void SortMembersBy(uint8_t criterion, bool ascending);
    void ShowNoGameForGamble(const char* message);
    // Runs a change of status (SuspendMember, ReinstateMember) on every
    // selected member and writes again the row of each one it changed.
    void ChangeSelectedMembers(void (vorn::TSyndicate::*change)(int index, bool& changed));

    // The width and icon size a list's backgrounds were built for.
    struct TBuiltBackgrounds {
        int Width = 0;
        bool Small = false;
        bool Built = false;
    };
    // Builds the list's backgrounds again (build) when its width or the icon
    // size changed since they were built; answers the list's width.
    int FitBackgrounds(QListWidget* list, TBuiltBackgrounds& built, void (TvornForm::*build)());
    // A list's two backgrounds, as wide as its viewport and one item high,
    // tiled from the program's pictures tilePicture and tilePicture + 1.
    void BuildListBackgrounds(const QListWidget* list, TBitmap& background, TBitmap& selected, int tilePicture);

    std::unique_ptr<Ui::TvornForm> ui;
    std::unique_ptr<HOSTINFO> hostInfo_;
    std::unique_ptr<vinstance::TCopyDataServer> copyDataServer_;
    std::deque<AnsiString> postedFiles_;
    QTimer deferredOpenTimer_;
    int busyCount_ = 0;
    bool openingPostedFile_ = false;
    bool tickRunning_ = false;
    bool firstActivation_ = true;
    bool firstShow_ = true;
    bool cancelConfirmIsConfirm_ = false;
    bool lrAtLimit_ = false;
    bool ggAtLimit_ = false;
    // The client sizes while the window was last in its normal state.
    int normalClientWidth_ = 0;
    int normalGGClientHeight_ = 0;
    // The outer rectangle the layout placed the window by, until the window
    // manager's frame is known (invalid afterwards), and what the contents
    // need at a first start.
    QRect pendingPlacement_;
    QSize contentsNeed_;
    // The frame around the normal window; empty until known.
    QMargins normalFrame_;
    // The width and icon size each list's backgrounds were built for.
    TBuiltBackgrounds gameBackgrounds_;
    TBuiltBackgrounds gambleBackgrounds_;
    // The file the open syndicate was last read from or written to; empty
    // for a syndicate never saved.
    AnsiString lastFilePath_;
    // A path the manager already agreed to replace (Save As).
    AnsiString confirmedSavePath_;
    AnsiString lastSaveError_;
    // The plug-ins whose status query failed with an error, reported once.
    std::set<std::string> reportedPollErrors_;
    // Mouse movements over the entropy controls so far.
    int mouseMoves_ = 0;
    std::set<const QObject*> entropyControls_;
};
