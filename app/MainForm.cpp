/*
 * The main window: it builds the menus, lists and splitters, publishes host information and
 * settings hooks for other modules, and restores the kept layout, which also shows the window. The
 * first show queues FormActivate, which probes printers and mail and opens the command-line file
 * or the last syndicate. Names handed over by another instance are queued in postedFiles_ and
 * opened one at a time, and only while IsBusy is false. Layout code keeps the two splitters within
 * their minimums, records the frame once the window is framed, and adjusts panes on maximise and
 * restore. A 30-second timer polls game status and refreshes the lists and action states.
 */
#include "app/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <algorithm>

#include "app/LimitSplitter.h"
#include "app/MemberColumns.h"
#include "app/PrintCalibrateUnit.h"
#include "app/PrintMailAvailability.h"
#include "app/Vorn.h"
#include "app/VornEmail.h"
#include "app/SingleInstance.h"
#include "app/Vorn_reg.h"
#include "model/History.h"
#include "model/ReportTypes.h"
#include "model/PluginBinding.h"
#include "model/ProgramCurrency.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Currency.h"
#include "platform/DynLib.h"
#include "platform/Exception.h"
#include "platform/Locale.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "ui_MainForm.h"

// The host record stores the addresses of these two strings, so they must live as long as that
// record is reachable.
AnsiString GamesFolder;
AnsiString RegistryKey;
// These defaults hold only until the constructor reads the locale's currency values.
char CurrencySymbolChar = '\xA4';
int CurrencyDigits = 2;
// These stay false until FormActivate probes for them; dialogs read them through the source
// lambdas set in the constructor.
bool PrintersAvailable = false;
bool MapiAvailable = false;
// Measured once in the constructor, with the window at its minimum size.
int DesignGGPanelClientHeight = 0;

namespace {

// The maker's home page.
const char* const kHomePage = "https://www.halvane-software.example/";

// How often a handed-over name that had to wait is tried again.
constexpr int kDeferredOpenRetryMs = 200;

// These colours fill each list below its last item.
const QColor kGameListColour(180, 180, 220);
const QColor kGambleListColour(209, 209, 216);

// The palette is copied, changed and assigned back, since a widget's palette cannot be edited in
// place.
void SetBaseColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// The selection stays as visible without the focus as with it.
void KeepSelectionVisible(QWidget* w) {
    QPalette p = w->palette();
    // The active highlight colours are copied into the inactive group, so a selection looks the
    // same when the list loses focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    w->setPalette(p);
}

}  // namespace

// The steps run in order. Widgets must exist before they are styled, hooks are set before anything
// reads them, and LoadWindowLayout comes last because it shows the window.
TvornForm::TvornForm(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TvornForm>()) {
    // 1. The window from its design.
    ui->setupUi(this);
    ToolBar1 = ui->ToolBar1;
    VornFormMenu = ui->VornFormMenu;
    SyndicatePanel = ui->SyndicatePanel;
    SyndicateNameLabel = ui->SyndicateNameLabel;
    SyndicateComboBox = ui->SyndicateComboBox;
    MemberListView = ui->MemberListView;
    LR_Splitter = ui->LR_Splitter;
    GameAndGamblePanel = ui->GameAndGamblePanel;
    GamePanel = ui->GamePanel;
    GGSplitter = ui->GGSplitter;
    GamblePanel = ui->GamblePanel;
    GameListBox = ui->GameListBox;
    GambleListBox = ui->GambleListBox;
    // The menus' root actions are kept so that ApplyActionStates can enable or disable whole
    // submenus at once.
    FilePrintRootAction = ui->FilePrintMenu->menuAction();
    GambleSortByRootAction = ui->GambleSortByMenu->menuAction();
    SyndicateMemberRootAction = ui->SyndicateMemberMenu->menuAction();
    SyndicateSortByRootAction = ui->SyndicateSortByMenu->menuAction();
    MainTimer = new QTimer(this);
    MainTimer->setObjectName("MainTimer");
    // This runs before the window icon and the menu pictures are loaded from the program's
    // resources.
    InitProgramResources();
    setWindowIcon(ProgramIcon());
    BuildMenus();

    QFont memberFont = MemberListView->font();
    memberFont.setPixelSize(13);
    MemberListView->setFont(memberFont);
    // The rows are larger than the desktop's text; the column titles keep it.
    MemberListView->header()->setFont(QApplication::font(MemberListView->header()));
    KeepSelectionVisible(MemberListView);
    QFont listFont("Georgia");
    listFont.setStyleHint(QFont::Serif);
    listFont.setBold(true);
    listFont.setPixelSize(11);
    GameListBox->setFont(listFont);
    GambleListBox->setFont(listFont);
    // These design widths apply only until LoadWindowLayout sets the kept or fitted widths.
    const int designWidths[] = {125, 63, 79, 84, 74};
    for (int i = 0; i < 5; ++i) MemberListView->setColumnWidth(i, designWidths[i]);
    // The last column does not stretch, so the five widths are stored and restored exactly as set.
    MemberListView->header()->setStretchLastSection(false);
    MemberListView->header()->setSectionsClickable(true);

    // The left panel keeps its width as the window changes size; the right
    // one takes the difference. Likewise the game panel keeps its height.
    LR_Splitter->setStretchFactor(0, 0);
    LR_Splitter->setStretchFactor(1, 1);
    GGSplitter->setStretchFactor(0, 0);
    GGSplitter->setStretchFactor(1, 1);
    // Every drag of either splitter goes through these hooks, which may change the proposed size
    // or refuse the move.
    LR_Splitter->SetCanResize([this](TLimitSplitter* s, int& p, bool& a) { LR_SplitterCanResize(s, p, a); });
    GGSplitter->SetCanResize([this](TLimitSplitter* s, int& p, bool& a) { GGSplitterCanResize(s, p, a); });

    // 2. The fields (the random generator is constructed with the range 49).
    Syndicate = nullptr;
    Games.clear();
    RemovingMembers = false;
    SyndicateFolder = AnsiString();
    ComboIndex = -1;

    // 3. The framework's thousands separator.
    FormatSettings().ThousandSeparator = ',';

    // 4. The host information record.
    hostInfo_ = std::make_unique<HOSTINFO>();
    // The record carries its version and size. Its address is put in the application's Tag below,
    // where other code can reach it.
    hostInfo_->Version = 1;
    hostInfo_->Size = sizeof(HOSTINFO);
    hostInfo_->PrintCalibrate = &PrintCalibrate;
    // The dialogs offer printing and mail by what the first activation found.
    vornavail::SetPrintersAvailableSource([] { return PrintersAvailable; });
    vornavail::SetMapiAvailableSource([] { return MapiAvailable; });
    // The games keep their data (draw histories, templates) with the user's
    // data, not beside their plug-ins: the program's folder may be read-only.
    const bool haveDataFolder = !Application()->UserDataFolder().IsEmpty();
    GamesFolder = Application()->UserDataFolder() + "Games/";
    if (haveDataFolder) ForceDirectories(GamesFolder);
    hostInfo_->GamesFolder = &GamesFolder;
    hostInfo_->RandGen = &RandomGenerator;
    RegistryKey = "Software\\Halvane Soft\\Vorn";
    hostInfo_->RegistryKey = &RegistryKey;
    // The destructor clears Tag only while it still holds this address.
    Application()->Tag = reinterpret_cast<intptr_t>(hostInfo_.get());

    // 6. The calibration cursor, as the screen's cursor number 1.
    {
        const QPixmap cursor(QStringLiteral(":/vorn/CALIBCURSOR"));
        // The cursor's hot spot is its centre. If the picture is missing, no cursor is installed.
        if (!cursor.isNull()) vcl::SetScreenCursor(1, QCursor(cursor, cursor.width() / 2, cursor.height() / 2));
    }

    // 7. The folder syndicate files start in, made on the first start.
    SyndicateFolder = SyndicatesFolder();
    if (haveDataFolder) ForceDirectories(SyndicateFolder);

    // 8. The number of backups.
    Backups = RegGetBackups();
    // The history is pruned by the settings as they are at each save.
    vorn::SetHistoryPruningSettings([] {
        vorn::THistoryPruningSettings settings;
        settings.EventsByDays = RegGetHistEventsByDays();
        settings.DaysToKeep = RegGetHistDaysToKeep();
        settings.NumToKeep = RegGetHistNumToKeep();
        return settings;
    });
    // The history dialog changes them through the same settings.
    vorn::SetHistoryPruningSettingsWriter([](const vorn::THistoryPruningSettings& settings) {
        RegSetHistEventsByDays(settings.EventsByDays);
        RegSetHistDaysToKeep(settings.DaysToKeep);
        RegSetHistNumToKeep(settings.NumToKeep);
    });

    // 9. The list colours below the last item.
    SetBaseColour(GameListBox, kGameListColour);
    SetBaseColour(GambleListBox, kGambleListColour);

    // 10. The icon size.
    SmallIcons = RegGetSmallIcons();

    // 11. The locale's currency values.
    CurrencySymbolChar = LocaleCurrencySymbolChar();
    CurrencyDigits = LocaleCurrencyDigits();
    FormatSettings().CurrencyString = LocaleCurrencySymbol();
    FormatSettings().CurrencyDecimals = CurrencyDigits;
    vorn::SetProgramCurrency(CurrencySymbolChar, CurrencyDigits);

    // 12. The list backgrounds (built when first drawn) and the marks.
    LoadPictures();
    SetUpLists();

    // 13. The game plug-ins.
    ScanGamePlugins();

    // 15. The layout limits and the window's least size.
    MinGamePanelHeight = vlayout::MinGamePanelHeight;
    MinGamblePanelHeight = vlayout::MinGamblePanelHeight;
    MinSyndicatePanelWidth = vlayout::MinSyndicatePanelWidth;
    MinGameAndGamblePanelWidth = vlayout::MinGameAndGamblePanelWidth;
    setMinimumSize(vlayout::MinWindowWidth, vlayout::MinWindowHeight);

    // 16. The designed client height of the game and gamble panel.
    resize(vlayout::MinWindowWidth, vlayout::MinWindowHeight);
    if (layout()) layout()->activate();
    DesignGGPanelClientHeight = GameAndGamblePanel->height();

    // The signals of the components.
    connect(MainTimer, &QTimer::timeout, this, &TvornForm::MainTimerTimer);
    connect(ui->FileExitAction, &QAction::triggered, this, &TvornForm::FileExitActionExecute);
    connect(ui->HelpContentsAction, &QAction::triggered, this, &TvornForm::HelpContentsActionExecute);
    connect(ui->HelpWebHomeAction, &QAction::triggered, this, &TvornForm::HelpWebHomeActionExecute);
    // activated fires only on a user's choice, so filling the combo from code does not open a
    // syndicate.
    connect(SyndicateComboBox, &QComboBox::activated, this, [this](int) { SyndicateComboBoxClick(); });
    connect(ui->FileNewSynAction, &QAction::triggered, this, &TvornForm::FileNewSynActionExecute);
    connect(ui->FileOpenSynAction, &QAction::triggered, this, &TvornForm::FileOpenSynActionExecute);
    connect(ui->FileSaveSynAction, &QAction::triggered, this, &TvornForm::FileSaveSynActionExecute);
    connect(ui->FileSaveSynAsAction, &QAction::triggered, this, &TvornForm::FileSaveSynAsActionExecute);
    connect(ui->FileCloseSynAction, &QAction::triggered, this, &TvornForm::FileCloseSynActionExecute);
    ConnectActions();
    SetUpMouseEntropy();
    // The click position is relative to the viewport, so it is mapped to screen coordinates before
    // the menu pops up.
    connect(MemberListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MemberPopupMenu->popup(MemberListView->viewport()->mapToGlobal(p)); });
    connect(GameListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { GamePopupMenu->popup(GameListBox->viewport()->mapToGlobal(p)); });
    connect(GambleListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { GamblePopupMenu->popup(GambleListBox->viewport()->mapToGlobal(p)); });
    // Single-shot: each start gives one retry of OpenPostedFile.
    deferredOpenTimer_.setSingleShot(true);
    deferredOpenTimer_.setInterval(kDeferredOpenRetryMs);
    connect(&deferredOpenTimer_, &QTimer::timeout, this, &TvornForm::OpenPostedFile);

    // The timer runs from now to the window's end.
    MainTimer->setInterval(30000);
    MainTimer->start();

    // 17. The layout, which also shows the window.
    LoadWindowLayout();
}

TvornForm::~TvornForm() {
    // The timer stops first, so no tick can run while the window is being taken apart.
    MainTimer->stop();
    if (copyDataServer_) copyDataServer_->Close();
    if (Application()->Tag == reinterpret_cast<intptr_t>(hostInfo_.get())) Application()->Tag = 0;
    {
        // Signals are blocked while the member list is cleared, so its handlers do not run against
        // a half-destroyed window.
        const QSignalBlocker block(MemberListView);
        MemberListView->clear();
    }
    GameListBox->clear();
    GambleListBox->clear();
    delete Syndicate;
    Syndicate = nullptr;
    // The hooks capture this window or its globals, so they are cleared before the window goes.
    vorn::SetHistoryPruningSettings(nullptr);
    vorn::SetHistoryPruningSettingsWriter(nullptr);
    vornavail::SetPrintersAvailableSource(nullptr);
    vornavail::SetMapiAvailableSource(nullptr);
}

// The action is looked up by its object name; the result is nullptr when no child action has that
// name.
QAction* TvornForm::Action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void TvornForm::BuildMenus() {
    MemberPopupMenu = new QMenu(this);
    MemberPopupMenu->setObjectName("MemberPopupMenu");
    // The popup menus reuse the main menu's actions, so enabled and checked states are shared and
    // set in one place.
    MemberPopupMenu->addAction(ui->SyndicateMemberNewAction);
    QMenu* memberSort = MemberPopupMenu->addMenu("&Sort By");
    memberSort->setObjectName("MemberPopupSortByMenu");
    memberSort->addActions({ui->SyndicateSortByNameAction, ui->SyndicateSortByNumberAction,
                            ui->SyndicateSortByPlayCountAction, ui->SyndicateSortByStatusAction,
                            ui->SyndicateSortByCreditAction});
    memberSort->addSeparator();
    memberSort->addAction(ui->SyndicateSortByAscendingAction);
    MemberPopupMenu->addSeparator();
    MemberPopupMenu->addActions({ui->SyndicateMemberEditAction, ui->SyndicateMemberRemoveAction,
                                 ui->SyndicateMemberSuspendAction, ui->SyndicateMemberReInstateAction,
                                 ui->SyndicateMemberCreditAction});
    MemberPopupMenu->addSeparator();
    MemberPopupMenu->addActions({ui->SyndicateMemberReportAction, ui->SyndicateMemberEmailAction});

    GamePopupMenu = new QMenu(this);
    GamePopupMenu->setObjectName("GamePopupMenu");
    GamePopupMenu->addActions({ui->GamePlayAction, ui->GameUpdateAction, ui->GameDisplayAction, ui->GameModifyAction,
                               ui->GameNewTemplateAction});
    GamePopupMenu->addSeparator();
    GamePopupMenu->addAction(ui->GameCheckSingleAction);
    GamePopupMenu->addSeparator();
    GamePopupMenu->addAction(ui->GameAboutAction);

    GamblePopupMenu = new QMenu(this);
    GamblePopupMenu->setObjectName("GamblePopupMenu");
    GamblePopupMenu->addActions({ui->GambleDisplayAction, ui->GambleCollectAction, ui->GamblePurchaseAction,
                                 ui->GambleCreateReportAction, ui->GamblePrintTicketsAction,
                                 ui->GambleCancelConfirmAction, ui->GambleTemplateFromAction});

    // Pictures of the tool bar buttons and the menu items.
    const std::pair<QAction*, const char*> pictures[] = {
        {ui->FileNewSynAction, "tb_new"},
        {ui->FileOpenSynAction, "tb_open"},
        {ui->FileSaveSynAction, "tb_save"},
        {ui->FileCloseSynAction, "tb_close"},
        {ui->EditOptionsAction, "tb_options"},
        {ui->GameDisplayAction, "tb_game_display"},
        {ui->GamePlayAction, "tb_game_play"},
        {ui->GameUpdateAction, "tb_game_update"},
        {ui->GameCheckSingleAction, "tb_game_check"},
        {ui->GameNewTemplateAction, "tb_game_template"},
        {ui->GambleDisplayAction, "tb_gamble_display"},
        {ui->GambleCollectAction, "tb_gamble_collect"},
        {ui->GamblePurchaseAction, "tb_gamble_purchase"},
        {ui->GambleCreateReportAction, "tb_gamble_report"},
        {ui->GambleCancelConfirmAction, "tb_gamble_cancel"},
        {ui->GamblePrintTicketsAction, "tb_gamble_print"},
        {ui->SyndicatePaySubsAction, "tb_pay_subs"},
        {ui->SyndicateMemberCreditAction, "tb_member_credit"},
        {ui->SyndicateMemberNewAction, "tb_member_new"},
        {ui->SyndicateMemberEditAction, "tb_member_edit"},
        {ui->HelpContentsAction, "tb_help"},
    };
    // Each picture is loaded from the ":/vorn/" resources under the paired name.
    for (const auto& [action, name] : pictures) action->setIcon(QIcon(QStringLiteral(":/vorn/") + name));
    ToolBar1->setIconSize(QSize(24, 24));
}

// ---------------------------------------------------------------------------
// Start-up and hand-over

bool TvornForm::StartCopyDataServer() {
    // The server is created once; later calls only make it listen again.
    if (!copyDataServer_) {
        copyDataServer_ = std::make_unique<vinstance::TCopyDataServer>(
            [this](uint32_t tag, const QByteArray& data) { WMCopyData(tag, data); });
    }
    return copyDataServer_->Listen();
}

void TvornForm::WMCopyData(uint32_t tag, const QByteArray& data) {
    AnsiString name;
    // Data that does not decode to a file name is ignored.
    if (!DecodeHandedFileName(tag, data, name)) return;
    if (!isVisible()) show();
    postedFiles_.push_back(name);
    // Opening is queued so it runs after the server's callback has returned, not inside it.
    QMetaObject::invokeMethod(this, &TvornForm::OpenPostedFile, Qt::QueuedConnection);
}

bool TvornForm::IsBusy() const {
    // A modal dialog or a popup being open counts as busy as well as the explicit counters, since
    // either may be working on the open syndicate.
    return busyCount_ > 0 || openingPostedFile_ || QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr;
}

void TvornForm::BeginBusy() { ++busyCount_; }

void TvornForm::EndBusy() {
    // The count never goes below zero. When the last busy scope ends with names waiting, opening
    // is queued.
    if (busyCount_ > 0) --busyCount_;
    if (busyCount_ == 0 && !postedFiles_.empty())
        QMetaObject::invokeMethod(this, &TvornForm::OpenPostedFile, Qt::QueuedConnection);
}

void TvornForm::ScheduleDeferredOpen() {
    // A running retry timer is left alone, so repeated calls do not keep pushing the retry back.
    if (!deferredOpenTimer_.isActive()) deferredOpenTimer_.start();
}

void TvornForm::OpenPostedFile() {
    if (postedFiles_.empty()) return;
    // Opening replaces the open syndicate: never while an operation or a
    // dialog that works on it is still running.
    if (IsBusy()) {
        ScheduleDeferredOpen();
        return;
    }
    // The name is removed before it is opened, so a file that fails is not tried again.
    const AnsiString name = postedFiles_.front();
    postedFiles_.pop_front();
    openingPostedFile_ = true;
    // The flag is cleared on every exit, including an exception, so IsBusy cannot stay true for
    // good.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{openingPostedFile_};

    raise();
    activateWindow();
    if (!IsSyndicateFileName(name)) {
        MessageBeep();
        MessageDlg("Vorn does not handle files of type  " + ExtractFileExt(name), mtError, mbOK);
    } else {
        // A file that cannot be read shows its own error; the open syndicate
        // stays.
        int result = prGoOn;
        // The generic message appears only when RunShowingErrors returns true and the result is
        // not prGoOn.
        if (RunShowingErrors([&] { result = OpenSyndicateFile(name); }) && result != prGoOn) {
            MessageBeep();
            MessageDlg("Unable to open selected file.", mtError, mbOK);
        }
    }
    // Names are handled one per call. A second name that arrived meanwhile is queued after this
    // one finishes.
    if (!postedFiles_.empty()) QMetaObject::invokeMethod(this, &TvornForm::OpenPostedFile, Qt::QueuedConnection);
}

bool TvornForm::IsSyndicateFileName(const AnsiString& fileName) {
    // The lower-cased extension is matched on its first four characters. So ".SYN" and
    // ".syndicate" pass, and ".sy" fails.
    return ExtractFileExt(fileName).LowerCase().SubString(1, 4) == ".syn";
}

// ---------------------------------------------------------------------------
// Life

AnsiString TvornForm::SyndicatesFolder() { return Application()->UserDataFolder() + "Syndicates/"; }

void TvornForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame is noted on every show, since only a shown window has one.
    NoteFrame();
    if (firstShow_) {
        firstShow_ = false;
        // Queued, so FormActivate runs after the window is on screen and the event loop is
        // running.
        QMetaObject::invokeMethod(this, &TvornForm::FormActivate, Qt::QueuedConnection);
    }
}

void TvornForm::FormActivate() {
    // This runs only once per window, however often the window is shown.
    if (!firstActivation_) return;
    firstActivation_ = false;
    TBusyScope busy(*this);
    MemberListView->setFocus();
    // Printers and mail are probed here, once. The actions and dialogs use these results until the
    // program ends.
    PrintersAvailable = vprinter::PrintersInstalled();
    MapiAvailable = CheckMapiAvailable();

    // A file that cannot be read counts as one that cannot be opened; its
    // error is shown first.
    auto tryOpen = [this](const AnsiString& path) {
        // The result starts as prFailed, so an exception inside the open counts as a failure.
        int result = prFailed;
        RunShowingErrors([&] { result = OpenSyndicateFile(path); });
        return result;
    };

    bool opened = false;
    if (!CommandLineFile.IsEmpty()) {
        if (IsSyndicateFileName(CommandLineFile)) {
            opened = tryOpen(CommandLineFile) == prGoOn;
            if (!opened) {
                MessageBeep();
                MessageDlg("Vorn cannot open the selected Syndicate file : " + ExtractFileName(CommandLineFile),
                           mtError, mbOK);
            }
        } else {
            MessageBeep();
            MessageDlg("Vorn does not handle files of the selected type.", mtError, mbOK);
        }
    } else {
        const AnsiString last = RegGetLastSyndicate();
        if (RegGetOpenLastSyndicate() && !last.IsEmpty()) {
            opened = tryOpen(last) == prGoOn;
            if (!opened) {
                MessageBeep();
                MessageDlg("Vorn cannot open the last Syndicate file : " + ExtractFileName(last), mtInformation,
                           mbOK);
                // The kept name is cleared, so the next start does not try the same file again.
                RegSetLastSyndicate(AnsiString());
            }
        }
    }
    // A successful open has refreshed the window already.
    if (!opened) {
        FillSyndicateCombo();
        UpdateActionStates();
    }
}

void TvornForm::closeEvent(QCloseEvent* event) {
    if (FormClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TvornForm::FormClose() {
    // If the user cancels the save prompt, the window stays open.
    if (Syndicate && SaveChangesPrompt() != prGoOn) return false;
    // Only a file that exists is worth reopening next time.
    AnsiString last;
    if (Syndicate) {
        const AnsiString path = SyndicateFilePath();
        if (!path.IsEmpty() && FileExists(path)) last = path;
    }
    // With no syndicate, or a path that no longer exists, an empty name is stored and nothing is
    // reopened.
    RegSetLastSyndicate(last);
    SaveWindowLayout();
    return true;
}

void TvornForm::FileExitActionExecute() { close(); }

void TvornForm::HelpContentsActionExecute() {
    const AnsiString help = Application()->HelpFile;
    // With no help file, or one that is missing, the program only beeps.
    if (help.IsEmpty() || !FileExists(help)) {
        MessageBeep();
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(help.ToQString()));
}

void TvornForm::HelpWebHomeActionExecute() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kHomePage))); }

// ---------------------------------------------------------------------------
// Layout

int TvornForm::SynPanelWidth() const { return LR_Splitter->sizes().value(0); }
int TvornForm::GamePanelHeight() const { return GGSplitter->sizes().value(0); }
int TvornForm::ClientWidth() const { return LR_Splitter->width(); }
int TvornForm::GGPanelClientHeight() const { return GGSplitter->height(); }

namespace {

// Gives the splitter's first pane the size and its second what is left of
// the splitter's extent; a size beyond the extent is kept as asked, so a
// stored layout survives a window that is still being laid out.
void SetFirstPaneSize(QSplitter* splitter, int size, int extent) {
    QList<int> sizes = splitter->sizes();
    const int total = std::max(0, extent - splitter->handleWidth());
    size = std::max(size, 0);
    sizes[0] = size;
    sizes[1] = std::max(0, total - size);
    splitter->setSizes(sizes);
}

}  // namespace

void TvornForm::SetSynPanelWidth(int width) { SetFirstPaneSize(LR_Splitter, width, ClientWidth()); }

void TvornForm::SetGamePanelHeight(int height) { SetFirstPaneSize(GGSplitter, height, GGPanelClientHeight()); }

void TvornForm::LR_SplitterCanResize(TLimitSplitter* sender, int& newSize, bool& accept) {
    int maxed = 0;
    // The upper limit keeps room for the game-and-gamble area's minimum width and the handle.
    // SplitterCanResize may change newSize and reports the maxed width, which is kept in Layout.
    const int upper = vlayout::SplitterUpperLimit(ClientWidth(), MinGameAndGamblePanelWidth, sender->handleWidth());
    accept = vlayout::SplitterCanResize(newSize, MinSyndicatePanelWidth, upper, isMaximized(), lrAtLimit_, maxed);
    Layout.MaxedSynPanelWidth = maxed;
}

void TvornForm::GGSplitterCanResize(TLimitSplitter* sender, int& newSize, bool& accept) {
    int maxed = 0;
    // This follows the same pattern as the left-right splitter, for the game panel's height,
    // recording into MaxedGamePanelHeight.
    const int upper =
        vlayout::SplitterUpperLimit(GGPanelClientHeight(), MinGamePanelHeight, sender->handleWidth());
    accept = vlayout::SplitterCanResize(newSize, MinGamePanelHeight, upper, isMaximized(), ggAtLimit_, maxed);
    Layout.MaxedGamePanelHeight = maxed;
}

void TvornForm::FormResize() {
    const int syn = SynPanelWidth();
    // Each first pane is shrunk only when needed to leave the second its minimum. It is set only
    // when the fitted size differs, to avoid needless setSizes calls.
    const int fittedSyn =
        vlayout::FitPaneBefore(syn, ClientWidth(), LR_Splitter->handleWidth(), MinGameAndGamblePanelWidth);
    if (fittedSyn != syn) SetSynPanelWidth(fittedSyn);
    const int game = GamePanelHeight();
    const int fittedGame =
        vlayout::FitPaneBefore(game, GGPanelClientHeight(), GGSplitter->handleWidth(), MinGamblePanelHeight);
    if (fittedGame != game) SetGamePanelHeight(fittedGame);
}

void TvornForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The layout is applied first, so the splitter sizes read below reflect the new window size.
    if (layout()) layout()->activate();
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        // Only sizes taken in the normal state are remembered; WMSysCommand uses them when the
        // window is maximised.
        normalClientWidth_ = ClientWidth();
        normalGGClientHeight_ = GGPanelClientHeight();
    }
    FormResize();
    NoteFrame();
}

void TvornForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    NoteFrame();
}

void TvornForm::NoteFrame() {
    // Only the normal state's frame counts: a maximised window loses part
    // of it on most desktops.
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) return;
    // The frame is the difference between the outer and inner rectangles. Null margins mean the
    // window manager has not framed the window yet.
    const QMargins frame = vlayout::FrameMargins(frameGeometry(), geometry());
    if (frame.isNull() || frame == normalFrame_) return;
    normalFrame_ = frame;
    const QSize least = vlayout::LeastInnerSize(frame);
    setMinimumSize(least);
    if (!pendingPlacement_.isValid()) return;
    // The window has its frame now: it takes the inner size that gives back
    // the kept outer one.
    const QSize inner = vlayout::PlacedInnerSize(pendingPlacement_.size(), frame, contentsNeed_, WorkArea().size());
    // The pending placement is used up once, so later frame changes do not resize the window
    // again.
    pendingPlacement_ = QRect();
    contentsNeed_ = QSize();
    if (inner != size()) resize(inner.expandedTo(least));
}

QSize TvornForm::ScreenSize() const {
    // The window's own screen is preferred, then the primary one. The result is an empty size when
    // no screen exists.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize();
}

void TvornForm::WMSysCommand(bool maximising) {
    vlayout::NoteScreenSize(Layout, ScreenSize());
    const vlayout::PanelSizes sizes = maximising
                                          ? vlayout::OnMaximise(Layout, normalClientWidth_, normalGGClientHeight_)
                                          : vlayout::OnRestore(Layout, LR_Splitter->handleWidth(),
                                                               GGSplitter->handleWidth());
    // The layout is applied before the panes are set, so the splitters have their new extents. A
    // negative size leaves that pane as it is.
    if (layout()) layout()->activate();
    if (sizes.SynPanelWidth >= 0) SetSynPanelWidth(sizes.SynPanelWidth);
    if (sizes.GamePanelHeight >= 0) SetGamePanelHeight(sizes.GamePanelHeight);
}

void TvornForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMax = change->oldState() & Qt::WindowMaximized;
    const bool isMax = windowState() & Qt::WindowMaximized;
    // Only changes of the maximised flag lead to a layout update.
    if (!wasMax && isMax) WMSysCommand(true);
    if (wasMax && !isMax) WMSysCommand(false);
}

void TvornForm::SaveWindowLayout() {
    // The normal placement's outer rectangle, also when maximised. A window
    // never framed in its normal state still has the placement it was given.
    const bool normal = !(isMaximized() || isMinimized() || isFullScreen());
    // A maximised window never framed in its normal state saves its pending placement. Otherwise
    // the outer rectangle is rebuilt from the normal geometry and the frame noted last.
    const QRect outer = pendingPlacement_.isValid() && !normal
                            ? pendingPlacement_
                            : vlayout::OuterRect(normal ? geometry() : normalGeometry(), normalFrame_);
    const int left = outer.left();
    const int top = outer.top();
    const int width = outer.width();
    const int height = outer.height();
    RegSetFormLeft(left);
    RegSetFormTop(top);
    RegSetFormWidth(width);
    RegSetFormHeight(height);
    RegSetMaxedWindow(isMaximized());
    RegSetSynPanelWidth(SynPanelWidth());
    RegSetGamePanelHeight(GamePanelHeight());
    RegSetWidthMember(MemberListView->columnWidth(0));
    RegSetWidthNumber(MemberListView->columnWidth(1));
    RegSetWidthPlayCount(MemberListView->columnWidth(2));
    RegSetWidthStatus(MemberListView->columnWidth(3));
    RegSetWidthCredit(MemberListView->columnWidth(4));
    RegSetMaxedSynPanelWidth(Layout.MaxedSynPanelWidth);
    RegSetMaxedGamePanelHeight(Layout.MaxedGamePanelHeight);
    RegSetPrevMaxWindowWidth(Layout.PrevMaxWindowWidth);
    RegSetPrevMaxWindowHeight(Layout.PrevMaxWindowHeight);
    RegSetWindowNormalClientWidth(Layout.WindowNormalClientWidth);
    RegSetGGPanelClientHeight(Layout.GGPanelClientHeight);
}

QRect TvornForm::WorkArea() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    // With no screen, a 1024 by 768 area is assumed.
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TvornForm::LoadWindowLayout() {
    using vlayout::SaneSize;
    // At a first start nothing is kept: the default sizes then give way
    // where the desktop's font needs more room. A kept layout is used as the
    // manager left it.
    const bool firstStart = !RegLayoutKept();
    const int h = RegGetFormHeight();
    int w = RegGetFormWidth();
    const int t = RegGetFormTop();
    const int l = RegGetFormLeft();
    int synPanelWidth = SaneSize(RegGetSynPanelWidth(), MinSyndicatePanelWidth, 388);
    const int stored[] = {RegGetWidthMember(), RegGetWidthNumber(), RegGetWidthPlayCount(), RegGetWidthStatus(),
                          RegGetWidthCredit()};
    const int fallback[] = {106, 51, 65, 72, 60};
    std::vector<int> columns;
    for (int i = 0; i < 5; ++i) columns.push_back(SaneSize(stored[i], 0, fallback[i]));
    QSize contentsNeed;
    // Only at a first start are the columns fitted to the font. The syndicate panel then widens to
    // hold them, and the window widens to hold the panel.
    if (firstStart) {
        if (layout()) layout()->activate();
        columns = FittedMemberColumnWidths(MemberListView, columns);
        synPanelWidth = std::max(synPanelWidth, SynPanelWidthFor(columns));
        contentsNeed = QSize(WindowWidthFor(synPanelWidth), 0);
        w = std::max(w, contentsNeed.width());
    }
    // The placement is fitted into the work area before the window moves there.
    const QRect placed = vlayout::FitToWorkArea(l, t, w, h, WorkArea());
    // The frame is unknown until the window manager has framed the shown
    // window: the inner size stands for the outer one until then.
    move(placed.topLeft());
    resize(placed.size());
    // The placement is kept as an outer rectangle until NoteFrame learns the frame and turns it
    // into an inner size.
    pendingPlacement_ = placed;
    contentsNeed_ = contentsNeed;

    Layout.MaxedSynPanelWidth = SaneSize(RegGetMaxedSynPanelWidth(), 0, 0);
    Layout.MaxedGamePanelHeight = SaneSize(RegGetMaxedGamePanelHeight(), 0, 0);
    Layout.PrevMaxWindowWidth = SaneSize(RegGetPrevMaxWindowWidth(), 0, 0);
    Layout.PrevMaxWindowHeight = SaneSize(RegGetPrevMaxWindowHeight(), 0, 0);
    Layout.WindowNormalClientWidth = SaneSize(RegGetWindowNormalClientWidth(), 0, 0);
    Layout.GGPanelClientHeight = SaneSize(RegGetGGPanelClientHeight(), 0, 0);

    show();
    if (RegGetMaxedWindow()) {
        showMaximized();
    } else {
        showNormal();
    }
    if (layout()) layout()->activate();
    // The panes are set after the window is shown and laid out, so SetFirstPaneSize works with
    // real extents. FormResize then clamps them to the minimums.
    SetSynPanelWidth(synPanelWidth);
    SetGamePanelHeight(SaneSize(RegGetGamePanelHeight(), MinGamePanelHeight, 180));
    for (int i = 0; i < 5; ++i) MemberListView->setColumnWidth(i, columns[static_cast<size_t>(i)]);
    FormResize();
}

int TvornForm::SynPanelWidthFor(const std::vector<int>& columns) const {
    const QMargins margins = SyndicatePanel->layout()->contentsMargins();
    // The list's width plus the layout margins and the frame on both sides. The result is never
    // less than the panel's minimum size hint.
    const int list = MemberListWidthFor(MemberListView, columns) + margins.left() + margins.right() +
                     2 * SyndicatePanel->frameWidth();
    return std::max(list, SyndicatePanel->minimumSizeHint().width());
}

int TvornForm::WindowWidthFor(int synPanelWidth) const {
    // Beside the central area and the tool bar the window has its own
    // margins (none on most styles).
    const int panes = synPanelWidth + LR_Splitter->handleWidth() + MinGameAndGamblePanelWidth + width() -
                      centralWidget()->width();
    const int tools = ToolBar1->sizeHint().width() + width() - ToolBar1->width();
    return std::max(panes, tools);
}

// ---------------------------------------------------------------------------
// Actions


void TvornForm::ApplyActionStates(const TActionConditions& c) {
    Ui::TvornForm& u = *ui;
    // File and Edit.
    u.FileSaveSynAction->setEnabled(c.S && c.Modified);
    u.FileSaveSynAsAction->setEnabled(c.S);
    u.FileCloseSynAction->setEnabled(c.S);
    // The print actions depend on the printer probe made at first activation, not on a live check.
    const bool print = c.S && PrintersAvailable;
    FilePrintRootAction->setEnabled(print);
    u.FilePrintSubsFormAction->setEnabled(print);
    u.FilePrintAgreementAction->setEnabled(print);

    // Games.
    u.GamePlayAction->setEnabled(c.GameSelected && c.S && c.Active);
    // Update, Display, Modify, New Template and Check Single need both a selected game and the
    // matching bit in its capabilities.
    u.GameUpdateAction->setEnabled(c.GameSelected && (c.GameCaps & GameCaps::CanUpdate));
    u.GameDisplayAction->setEnabled(c.GameSelected && (c.GameCaps & GameCaps::CanDisplay));
    u.GameModifyAction->setEnabled(c.GameSelected && (c.GameCaps & GameCaps::CanModify));
    u.GameNewTemplateAction->setEnabled(c.GameSelected && (c.GameCaps & GameCaps::CanCreateTemplate));
    u.GameCheckSingleAction->setEnabled(c.GameSelected && (c.GameCaps & GameCaps::CanCheckSingle));
    u.GameRemoveAction->setEnabled(c.GameSelected);
    u.GameAboutAction->setEnabled(c.GameSelected);

    if (!c.S) {
        // Without a syndicate every gamble and syndicate action is off; the
        // check marks stay as they were.
        for (QAction* a : {u.GambleDisplayAction, u.GambleCollectAction, u.GamblePurchaseAction,
                           u.GambleCreateReportAction, u.GamblePrintTicketsAction, u.GambleCancelConfirmAction,
                           u.GambleTemplateFromAction, GambleSortByRootAction, u.GambleSortByDateAction,
                           u.GambleSortByGameTypeAction, u.GambleSortByStakeAction, u.GambleSortByAscendingAction,
                           SyndicateMemberRootAction, u.SyndicateMemberEditAction, u.SyndicateMemberRemoveAction,
                           u.SyndicateMemberSuspendAction, u.SyndicateMemberReInstateAction,
                           u.SyndicateMemberCreditAction, u.SyndicateMemberReportAction, u.SyndicateMemberEmailAction,
                           u.SyndicateMemberNewAction, SyndicateSortByRootAction, u.SyndicateSortByNameAction,
                           u.SyndicateSortByNumberAction, u.SyndicateSortByPlayCountAction,
                           u.SyndicateSortByStatusAction, u.SyndicateSortByCreditAction,
                           u.SyndicateSortByAscendingAction, u.SyndicateDetailsAction, u.SyndicateReportAction,
                           u.SyndicateEmailAction, u.SyndicateViewHistoryStringsAction, u.SyndicateAddHistItemAction,
                           u.SyndicateCreditAddAction, u.SyndicateCreditWithdrawAction, u.SyndicatePaySubsAction})
            a->setEnabled(false);
        // The Cancel/Confirm action is reset to its Cancel form here, so a later syndicate starts
        // from that form.
        u.GambleCancelConfirmAction->setText("&Cancel");
        u.GambleCancelConfirmAction->setProperty("helpContext", 160);
        cancelConfirmIsConfirm_ = false;
        return;
    }

    // Gambles.
    const BYTE st = c.GambleSelected ? c.St : 0;
    const BYTE caps = c.GambleSelected ? c.Caps : 0;
    u.GambleDisplayAction->setEnabled(c.GambleSelected);
    u.GambleCollectAction->setEnabled(st & GambleStatus::HasWinnings);
    const bool purchase = c.GambleSelected && !(st & GambleStatus::Purchased);
    u.GamblePurchaseAction->setEnabled(purchase);
    // Example: a purchased, finished gamble whose only capability is CanFinalReport can be
    // reported. The same gamble before it finishes cannot.
    u.GambleCreateReportAction->setEnabled(
        (st & GambleStatus::Purchased) &&
        ((caps & GambleCaps::CanReport) || ((st & GambleStatus::Finished) && (caps & GambleCaps::CanFinalReport))));
    u.GamblePrintTicketsAction->setEnabled(c.GambleSelected && PrintersAvailable &&
                                           (caps & GambleCaps::CanPrintTickets));
    // One action serves two purposes. On a finished gamble it is Confirm and always enabled;
    // otherwise it is Cancel and enabled exactly when Purchase is.
    if (c.GambleSelected && (st & GambleStatus::Finished)) {
        cancelConfirmIsConfirm_ = true;
        u.GambleCancelConfirmAction->setText("&Confirm");
        u.GambleCancelConfirmAction->setProperty("helpContext", 165);
        u.GambleCancelConfirmAction->setToolTip("Confirm the gambles completion");
        u.GambleCancelConfirmAction->setEnabled(true);
    } else {
        cancelConfirmIsConfirm_ = false;
        u.GambleCancelConfirmAction->setText("&Cancel");
        u.GambleCancelConfirmAction->setProperty("helpContext", 160);
        u.GambleCancelConfirmAction->setToolTip("Cancel the gamble");
        u.GambleCancelConfirmAction->setEnabled(purchase);
    }
    u.GambleTemplateFromAction->setEnabled(caps & GambleCaps::CanTemplateFromGamble);
    // Sorting is offered only when there are at least two items.
    const bool gambleSort = c.GambleItems >= 2;
    for (QAction* a : {GambleSortByRootAction, u.GambleSortByDateAction, u.GambleSortByGameTypeAction,
                       u.GambleSortByStakeAction, u.GambleSortByAscendingAction})
        a->setEnabled(gambleSort);
    // Criteria outside 1 to 3 leave the check marks as they were.
    if (c.GambleSortCriterion >= 1 && c.GambleSortCriterion <= 3) {
        u.GambleSortByDateAction->setChecked(c.GambleSortCriterion == 1);
        u.GambleSortByGameTypeAction->setChecked(c.GambleSortCriterion == 2);
        u.GambleSortByStakeAction->setChecked(c.GambleSortCriterion == 3);
    }
    u.GambleSortByAscendingAction->setChecked(c.GambleAscending);

    // The syndicate and its members.
    SyndicateMemberRootAction->setEnabled(true);
    u.SyndicateMemberEditAction->setEnabled(c.Sel == 1);
    u.SyndicateMemberRemoveAction->setEnabled(c.Sel >= 1);
    u.SyndicateMemberSuspendAction->setEnabled(c.Sel >= 1 && c.AnySelectedActive);
    u.SyndicateMemberReInstateAction->setEnabled(c.Sel >= 1 && c.AnySelectedInactive);
    u.SyndicateMemberCreditAction->setEnabled(c.Sel >= 1);
    u.SyndicateMemberReportAction->setEnabled(c.Sel >= 1);
    // Member e-mail needs exactly one selected member with an address, and mail found at first
    // activation.
    u.SyndicateMemberEmailAction->setEnabled(c.Sel == 1 && c.SelectedHasEmail && MapiAvailable);
    u.SyndicateMemberNewAction->setEnabled(true);
    const bool memberSort = c.MemberRows >= 2;
    for (QAction* a : {SyndicateSortByRootAction, u.SyndicateSortByNameAction, u.SyndicateSortByNumberAction,
                       u.SyndicateSortByPlayCountAction, u.SyndicateSortByStatusAction, u.SyndicateSortByCreditAction,
                       u.SyndicateSortByAscendingAction})
        a->setEnabled(memberSort);
    // As with gambles, criteria outside 1 to 5 leave the previous check marks.
    if (c.MemberSortCriterion >= 1 && c.MemberSortCriterion <= 5) {
        u.SyndicateSortByNameAction->setChecked(c.MemberSortCriterion == 1);
        u.SyndicateSortByNumberAction->setChecked(c.MemberSortCriterion == 2);
        u.SyndicateSortByPlayCountAction->setChecked(c.MemberSortCriterion == 3);
        u.SyndicateSortByStatusAction->setChecked(c.MemberSortCriterion == 4);
        u.SyndicateSortByCreditAction->setChecked(c.MemberSortCriterion == 5);
    }
    u.SyndicateSortByAscendingAction->setChecked(c.MemberAscending);
    u.SyndicateDetailsAction->setEnabled(true);
    u.SyndicateReportAction->setEnabled(true);
    u.SyndicateEmailAction->setEnabled(true);
    u.SyndicateViewHistoryStringsAction->setEnabled(c.HasHistory);
    u.SyndicateAddHistItemAction->setEnabled(true);
    u.SyndicateCreditAddAction->setEnabled(c.Active || c.Suspended);
    u.SyndicateCreditWithdrawAction->setEnabled(c.Active || c.Suspended);
    u.SyndicatePaySubsAction->setEnabled(c.Active);
}

// ---------------------------------------------------------------------------
// The main timer

void TvornForm::MainTimerTimer() {
    // A tick never runs inside another tick (whose message box may still be
    // open) nor while an operation that calls the plug-ins is running.
    if (tickRunning_ || busyCount_ > 0 || vorn::PluginCallDepth() > 0) return;
    // The flag is reset on every exit from the tick, including an exception, so later ticks are
    // not blocked for good.
    tickRunning_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{tickRunning_};
    bool gameChanged = false;
    bool gambleChanged = false;
    TBusyScope busy(*this);
    PollGameStatus(gameChanged, gambleChanged);
    // Only the viewport of the list that changed is repainted; the action states are refreshed if
    // either list changed.
    if (gameChanged) GameListBox->viewport()->update();
    if (gambleChanged) GambleListBox->viewport()->update();
    if (gameChanged || gambleChanged) UpdateActionStates();
}
