// The manager's main window: the owner of the open syndicate, the games, the
// host information record the plug-ins read, and the values taken from the
// system at start. Its lists show the members of the open syndicate, the
// installed games and the syndicate's gambles.
#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>

#include "app/WindowLayout.h"
#include "platform/AnsiString.h"
#include "plugin-api/PluginApi.h"

namespace Ui {
class TvornForm;
}
namespace vinstance {
class TCopyDataServer;
}
namespace vorn {
class TSyndicate;
}

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QToolBar;
class QTreeWidget;
class TLimitSplitter;

// ---- values of this unit that the rest of the program reads ----

// The program's folder followed by "Games/".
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

// The file name of the mail library, looked for in the program's folder.
extern const char* const MapiLibraryName;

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
    // The open syndicate; null when none is open. Owned by the window.
    vorn::TSyndicate* Syndicate = nullptr;
    bool SmallIcons = false;
    bool RemovingMembers = false;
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
    // The folder that syndicate files start in: the program's "Syndicates/".
    static AnsiString SyndicatesFolder();
    void FillSyndicateCombo();
    void SyndicateComboBoxClick();

    // ---- layout ----
    void LoadWindowLayout();
    void SaveWindowLayout();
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
    void UpdateActionStates();
    // Sets every action's enabled state and check marks from the conditions.
    void ApplyActionStates(const TActionConditions& c);
    // Which meaning the gamble Cancel/Confirm action has now.
    bool CancelConfirmMeansConfirm() const { return cancelConfirmIsConfirm_; }

    // ---- the main timer ----
    void MainTimerTimer();

    // ---- points where the syndicate model plugs in ----
    // Each answers as the window does with no syndicate open and no games
    // installed until the model provides it.

    // Opens a syndicate file: prNoFile when it does not exist.
    virtual int OpenSyndicateFile(const AnsiString& path);
    // Asks whether to save the open syndicate's changes: prGoOn with none.
    virtual int SaveChangesPrompt();
    // The name of the open syndicate, empty with none.
    virtual AnsiString OpenSyndicateName() const;
    // Scans GamesFolder for game plug-ins and fills the games and GameListBox.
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
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The window's closing: false keeps it open.
    bool FormClose();

private:
    void BuildMenus();
    void ApplyFrameMargins();
    void ScheduleDeferredOpen();
    QSize ScreenSize() const;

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
    // The outer size asked for by the layout, applied once the window frame
    // is known.
    QSize pendingOuterSize_;
};
