// The main window on its real widgets: its structure, the host information
// record, the action states, the hand-over of names, the timer and the
// layout kept between runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "app/LimitSplitter.h"
#include "app/MainForm.h"
#include "app/SingleInstance.h"
#include "app/Vorn.h"
#include "app/Vorn_reg.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::WaitFor;
using vorntest::Settle;

// The main window with the model's points answered by the test.
class TestForm : public TvornForm {
public:
    // Records each requested path in call order and returns whatever openResult holds, so a test
    // can both see what the form tried to open and decide whether that open succeeds.
    int OpenSyndicateFile(const AnsiString& path) override {
        opened.push_back(path);
        return openResult;
    }
    // Runs the test's callback on each status poll; with no callback set the two flags are left as
    // the caller passed them.
    void PollGameStatus(bool& gameChanged, bool& gambleChanged) override {
        if (poll) poll(gameChanged, gambleChanged);
    }
    std::vector<AnsiString> opened;
    // Starts as success, so a form opens whatever it is handed unless a test changes this first.
    int openResult = prGoOn;
    std::function<void(bool&, bool&)> poll;
};

class MainFormTest : public ::testing::Test {
protected:
    // Each test points the settings store, the program's name and the user's data folder at fresh
    // temporary folders before any form is built, because the form's constructor reads settings
    // and makes its folders from these values.
    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(dir.File("registry")));
        Application()->SetExeName(AnsiString::FromUtf8(dir.File("Vorn")));
        Application()->SetUserDataFolder(data.Folder());
    }
    // Resets all three to empty strings so the next test starts without the paths of this one.
    void TearDown() override {
        Application()->SetExeName(AnsiString());
        Application()->SetUserDataFolder(AnsiString());
        vregistry::SetStoreFile(AnsiString());
    }
    // Settle lets the work the constructor leaves queued, such as the first activation and the
    // layout, run before a test looks at the window.
    std::unique_ptr<TestForm> MakeForm() {
        auto form = std::make_unique<TestForm>();
        Settle();
        return form;
    }
    vorntest::TempDir dir;   // the program's folder
    vorntest::TempDir data;  // the user's data folder
    // Catches the messages and beeps the form would show, so tests read them from shown, beeps,
    // Texts() and Saw() instead of facing real boxes.
    ScriptedMessages messages;
};

TEST_F(MainFormTest, WindowIsBuiltFromItsDesign) {
    auto f = MakeForm();
    EXPECT_EQ(f->windowTitle(), "Halvane Software - Vorn");
    EXPECT_EQ(f->objectName(), "TvornForm");
    EXPECT_TRUE(f->isVisible());
    const char* widgets[] = {"ToolBar1",   "VornFormMenu", "SyndicatePanel", "SyndicateNameLabel",
                             "SyndicateComboBox", "MemberListView", "LR_Splitter", "GameAndGamblePanel",
                             "GamePanel", "GGSplitter", "GamblePanel", "GameListBox", "GambleListBox",
                             "MemberPopupMenu", "GamePopupMenu", "GamblePopupMenu"};
    // The name is streamed into the failure so a missing widget is identified by name.
    for (const char* name : widgets) EXPECT_NE(f->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_NE(f->findChild<QTimer*>("MainTimer"), nullptr);
    EXPECT_EQ(f->SyndicateNameLabel->text(), "Syndicate :");
    EXPECT_EQ(f->findChild<QLabel*>("GamesLabel")->text(), "Games");
    EXPECT_EQ(f->findChild<QLabel*>("GamblesLabel")->text(), "Gambles");
    // The panels sit where the design puts them.
    EXPECT_EQ(f->SyndicatePanel->parentWidget(), f->LR_Splitter);
    EXPECT_EQ(f->LR_Splitter->widget(1), f->GameAndGamblePanel);
    EXPECT_EQ(f->GGSplitter->widget(0), f->GamePanel);
    EXPECT_EQ(f->GGSplitter->widget(1), f->GamblePanel);
    EXPECT_EQ(f->LR_Splitter->handleWidth(), 3);
    EXPECT_EQ(f->GGSplitter->handleWidth(), 3);
    EXPECT_EQ(f->GameListBox->palette().color(QPalette::Base), QColor(180, 180, 220));
    EXPECT_EQ(f->GambleListBox->palette().color(QPalette::Base), QColor(209, 209, 216));
    // The member list.
    QTreeWidget* members = f->MemberListView;
    // An assertion rather than an expectation, so the loop below never reads a header column that
    // does not exist.
    ASSERT_EQ(members->columnCount(), 5);
    const char* columns[] = {"Member", "Number", "Play Count", "Status", "Credit"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(members->headerItem()->text(i), columns[i]);
    EXPECT_EQ(members->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(members->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(members->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(members->rootIsDecorated());
    // The least window size and the timer.
    // The least size is an outer size.
    const QSize frame = f->frameGeometry().size() - f->geometry().size();
    // minimumSize() covers only the client area, so the frame's size is added to compare against
    // the outer size of 560 by 374; with a frame of 16 by 39, for instance, the client minimum
    // must be 544 by 335.
    EXPECT_EQ(f->minimumSize() + frame, QSize(560, 374));
    // 30000 ms is thirty seconds, and the timer is already running once the constructor returns.
    EXPECT_EQ(f->MainTimer->interval(), 30000);
    EXPECT_TRUE(f->MainTimer->isActive());
}

TEST_F(MainFormTest, MenusAndToolBarCarryTheActionsInTheirOrder) {
    auto f = MakeForm();
    // Writes a separator as "-", an entry that opens a submenu as that submenu's object name, and
    // any other entry as the action's object name, so a whole menu's order compares as one list.
    auto names = [](const QList<QAction*>& actions) {
        QStringList out;
        for (QAction* a : actions) out << (a->isSeparator() ? "-" : a->menu() ? a->menu()->objectName() : a->objectName());
        return out;
    };
    EXPECT_EQ(names(f->ToolBar1->actions()),
              QStringList({"FileNewSynAction", "FileOpenSynAction", "FileSaveSynAction", "FileCloseSynAction", "-",
                           "EditOptionsAction", "-", "GameDisplayAction", "GamePlayAction", "GameUpdateAction",
                           "GameCheckSingleAction", "GameNewTemplateAction", "-", "GambleDisplayAction",
                           "GambleCollectAction", "GamblePurchaseAction", "GambleCreateReportAction",
                           "GambleCancelConfirmAction", "GamblePrintTicketsAction", "-", "SyndicatePaySubsAction",
                           "SyndicateMemberCreditAction", "SyndicateMemberNewAction", "SyndicateMemberEditAction"}));
    QStringList titles;
    // The menu bar is compared by caption, ampersands included, because its entries stand for
    // submenus.
    for (QAction* a : f->VornFormMenu->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Game", "G&amble", "&Syndicate", "&Help"}));
    EXPECT_EQ(names(f->findChild<QMenu*>("FileMenu")->actions()),
              QStringList({"FileNewSynAction", "FileOpenSynAction", "FileSaveSynAction", "FileSaveSynAsAction",
                           "FileCloseSynAction", "-", "FilePrintMenu", "FilePrintSetupAction", "-",
                           "FileExitAction"}));
    EXPECT_EQ(names(f->GamblePopupMenu->actions()),
              QStringList({"GambleDisplayAction", "GambleCollectAction", "GamblePurchaseAction",
                           "GambleCreateReportAction", "GamblePrintTicketsAction", "GambleCancelConfirmAction",
                           "GambleTemplateFromAction"}));
    EXPECT_EQ(names(f->GamePopupMenu->actions()),
              QStringList({"GamePlayAction", "GameUpdateAction", "GameDisplayAction", "GameModifyAction",
                           "GameNewTemplateAction", "-", "GameCheckSingleAction", "-", "GameAboutAction"}));
    EXPECT_EQ(names(f->MemberPopupMenu->actions()),
              QStringList({"SyndicateMemberNewAction", "MemberPopupSortByMenu", "-", "SyndicateMemberEditAction",
                           "SyndicateMemberRemoveAction", "SyndicateMemberSuspendAction",
                           "SyndicateMemberReInstateAction", "SyndicateMemberCreditAction", "-",
                           "SyndicateMemberReportAction", "SyndicateMemberEmailAction"}));
    // Captions, hints and help contexts as designed.
    QAction* save = f->Action("FileSaveSynAction");
    EXPECT_EQ(save->text(), "Save");
    EXPECT_EQ(save->toolTip(), "Save syndicate");
    EXPECT_EQ(save->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(f->Action("EditOptionsAction")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(f->Action("GamblePurchaseAction")->toolTip(), "Confirm gambles purchase");
    EXPECT_EQ(f->Action("SyndicateMemberEditAction")->toolTip(), "Edit a members details");
    // The help context is a dynamic property read back with toInt(); a missing property would read
    // as 0 and fail here.
    EXPECT_EQ(f->Action("FileNewSynAction")->property("helpContext").toInt(), 40);
    EXPECT_EQ(f->Action("GambleTemplateFromAction")->property("helpContext").toInt(), 170);
}

TEST_F(MainFormTest, TheWindowHasNoStatusBarAndItsPanesReachItsBottom) {
    auto f = MakeForm();
    // Pointing at any menu item or tool bar button tells the window the
    // action's status; no bar appears for it, and no action carries a text
    // meant for one.
    QMenu* gameMenu = f->findChild<QMenu*>("GameMenu");
    // The menu is opened so that setActiveAction below acts on a visible menu, as happens when the
    // pointer moves over its items.
    gameMenu->popup(QPoint(0, 0));
    // Every action in the window is driven through hovering, an explicit status text and menu
    // highlighting; if any of these made a status bar, the check after the loop would find it.
    for (QAction* action : f->findChildren<QAction*>()) {
        EXPECT_TRUE(action->statusTip().isEmpty()) << action->objectName().toStdString();
        action->hover();
        action->showStatusText(f.get());
        gameMenu->setActiveAction(action);
    }
    gameMenu->hide();
    Settle();
    // Settle comes first so anything the hovering queued has had its chance to add a bar.
    EXPECT_TRUE(f->findChildren<QStatusBar*>().isEmpty());
    // The panes fill the client area down to its bottom edge.
    EXPECT_EQ(f->LR_Splitter->mapTo(f.get(), QPoint(0, f->LR_Splitter->height())).y(), f->height());
    EXPECT_EQ(f->GamblePanel->mapTo(f.get(), QPoint(0, f->GamblePanel->height())).y(), f->height());
}

TEST_F(MainFormTest, HostInformationAndLocaleValuesAreSetUp) {
    {
        auto f = MakeForm();
        // The record is reachable through the application's Tag, which holds its address as an
        // integer, so it is cast back and must be the same record the form hands out.
        auto* host = reinterpret_cast<HOSTINFO*>(Application()->Tag);
        ASSERT_EQ(host, f->HostInfo());
        EXPECT_EQ(host->Version, 1);
        // Version 1 and size 40 are the values the record carries in its header fields.
        EXPECT_EQ(host->Size, 40);
        ASSERT_NE(host->GamesFolder, nullptr);
        // The games' data live with the user's data, made at the first start.
        EXPECT_EQ(*host->GamesFolder, AnsiString::FromUtf8(data.Path() + "/Games/"));
        EXPECT_TRUE(DirectoryExists(*host->GamesFolder));
        // The record points at the global GamesFolder string rather than at its own copy, so both
        // show the same folder.
        EXPECT_EQ(host->GamesFolder, &GamesFolder);
        ASSERT_NE(host->RegistryKey, nullptr);
        EXPECT_EQ(*host->RegistryKey, AnsiString("Software\\Halvane Soft\\Vorn"));
        EXPECT_EQ(CurrencySymbolChar, '\xA3');
        EXPECT_EQ(CurrencyDigits, 2);
        EXPECT_EQ(FormatSettings().ThousandSeparator, ',');
        EXPECT_EQ(f->SyndicateFolder, AnsiString::FromUtf8(data.Path() + "/Syndicates/"));
        EXPECT_TRUE(DirectoryExists(f->SyndicateFolder));
        // The syndicates folder is made under the user's data folder, not beside the program.
        EXPECT_FALSE(DirectoryExists(AnsiString::FromUtf8(dir.Path() + "/Syndicates/")));
        // -1 means no combo entry is chosen and no syndicate is open after construction.
        EXPECT_EQ(f->ComboIndex, -1);
        EXPECT_EQ(f->Syndicate, nullptr);
    }
    // The window's scope has ended here, and destroying it resets the Tag to 0.
    EXPECT_EQ(Application()->Tag, 0) << "the record goes with the window";
}

TEST_F(MainFormTest, SettingsReadAtConstruction) {
    RegSetBackups(9);
    RegSetSmallIcons(true);
    auto f = MakeForm();
    // A stored 9 reads back as 5, so the constructor does not take the stored backup count as it
    // is.
    EXPECT_EQ(f->Backups, 5);
    EXPECT_TRUE(f->SmallIcons);
}

TEST_F(MainFormTest, WithoutASyndicateOnlyTheGeneralActionsAreEnabled) {
    auto f = MakeForm();
    const char* enabled[] = {"FileNewSynAction", "FileOpenSynAction", "FilePrintSetupAction", "FileExitAction",
                             "EditOptionsAction", "GameRestoreAction", "HelpContentsAction", "HelpWebHomeAction",
                             "HelpAboutAction"};
    // The failing name is streamed so the message tells which action went wrong.
    for (const char* name : enabled) EXPECT_TRUE(f->Action(name)->isEnabled()) << name;
    // Every action whose name starts with Gamble or Syndicate, plus the four named file and game
    // actions, must be disabled; actions outside these groups are left unchecked here.
    for (QAction* a : f->findChildren<QAction*>()) {
        const QString n = a->objectName();
        if (n.startsWith("Gamble") || n.startsWith("Syndicate") || n == "FileSaveSynAction" ||
            n == "FileCloseSynAction" || n == "FileSaveSynAsAction" || n == "GamePlayAction") {
            EXPECT_FALSE(a->isEnabled()) << n.toStdString();
        }
    }
    EXPECT_FALSE(f->FilePrintRootAction->isEnabled());
}

TEST_F(MainFormTest, ActionStatesFollowTheConditions) {
    auto f = MakeForm();
    TActionConditions c;
    c.S = true;
    c.GambleSelected = true;
    // An unpurchased gamble: Purchase and Cancel, no report.
    c.St = 0x00;
    c.Caps = GambleCaps::CanReport;
    // The same conditions object is changed step by step below, so each case keeps every field the
    // earlier cases set.
    f->ApplyActionStates(c);
    // One action serves for both Cancel and Confirm; its caption, hint and help context switch
    // with the conditions, so the test holds on to it across calls.
    QAction* cancel = f->Action("GambleCancelConfirmAction");
    EXPECT_TRUE(f->Action("GamblePurchaseAction")->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_EQ(cancel->text(), "&Cancel");
    EXPECT_FALSE(f->Action("GambleCreateReportAction")->isEnabled());
    // A finished gamble turns Cancel into Confirm.
    c.St = GambleStatus::Purchased | GambleStatus::Finished;
    c.Caps = GambleCaps::CanFinalReport;
    f->ApplyActionStates(c);
    EXPECT_EQ(cancel->text(), "&Confirm");
    EXPECT_EQ(cancel->property("helpContext").toInt(), 165);
    EXPECT_EQ(cancel->toolTip(), "Confirm the gambles completion");
    EXPECT_TRUE(cancel->isEnabled());
    // CancelConfirmMeansConfirm reports which of the two meanings is current, so a handler can
    // tell them apart without reading the caption.
    EXPECT_TRUE(f->CancelConfirmMeansConfirm());
    EXPECT_TRUE(f->Action("GambleCreateReportAction")->isEnabled());
    EXPECT_FALSE(f->Action("GamblePurchaseAction")->isEnabled());
    // A purchased, unfinished gamble: neither.
    c.St = GambleStatus::Purchased | GambleStatus::HasWinnings;
    f->ApplyActionStates(c);
    EXPECT_EQ(cancel->text(), "&Cancel");
    EXPECT_FALSE(cancel->isEnabled());
    // Collect stays enabled for a purchased gamble with winnings even though Cancel is off.
    EXPECT_TRUE(f->Action("GambleCollectAction")->isEnabled());
    // Two members, one active and one suspended.
    c.Sel = 2;
    c.AnySelectedActive = c.AnySelectedInactive = true;
    c.Active = true;
    c.MemberRows = 2;
    // Criterion 5 checks the credit sort and a false MemberAscending clears the ascending mark.
    c.MemberSortCriterion = 5;
    c.MemberAscending = false;
    f->ApplyActionStates(c);
    EXPECT_TRUE(f->Action("SyndicateMemberSuspendAction")->isEnabled());
    EXPECT_TRUE(f->Action("SyndicateMemberReInstateAction")->isEnabled());
    // With two members selected, Edit and Email are off while Suspend and Reinstate are on, since
    // there is one of each.
    EXPECT_FALSE(f->Action("SyndicateMemberEditAction")->isEnabled());
    EXPECT_FALSE(f->Action("SyndicateMemberEmailAction")->isEnabled());
    EXPECT_TRUE(f->Action("SyndicateSortByCreditAction")->isChecked());
    EXPECT_FALSE(f->Action("SyndicateSortByNameAction")->isChecked());
    EXPECT_FALSE(f->Action("SyndicateSortByAscendingAction")->isChecked());
    EXPECT_TRUE(f->Action("SyndicatePaySubsAction")->isEnabled());
    // A criterion out of range leaves the marks alone; closing the syndicate
    // disables everything of it in one go.
    c.MemberSortCriterion = 0;
    // Criterion 0 is out of range, so the credit mark from the previous call stays set.
    f->ApplyActionStates(c);
    EXPECT_TRUE(f->Action("SyndicateSortByCreditAction")->isChecked());
    c.S = false;
    f->ApplyActionStates(c);
    EXPECT_FALSE(f->Action("SyndicateMemberSuspendAction")->isEnabled());
    EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());
    // Disabling the syndicate's actions leaves the sort marks as they were.
    EXPECT_TRUE(f->Action("SyndicateSortByCreditAction")->isChecked());
    // The game actions follow the selected game's capabilities without a syndicate.
    c.GameSelected = true;
    c.GameCaps = GameCaps::CanUpdate;
    f->ApplyActionStates(c);
    EXPECT_TRUE(f->Action("GameUpdateAction")->isEnabled());
    EXPECT_FALSE(f->Action("GameDisplayAction")->isEnabled());
    EXPECT_FALSE(f->Action("GamePlayAction")->isEnabled());
    // With only CanUpdate, Update and Remove are on while Display and Play stay off.
    EXPECT_TRUE(f->Action("GameRemoveAction")->isEnabled());
}

TEST_F(MainFormTest, SyndicateFileNameTest) {
    const std::pair<const char*, bool> cases[] = {
        {"/x/club.syn", true}, {"/x/CLUB.SYN", true}, {"/x/a.SYNDICATE", true}, {"/x/a.sy", false},
        {"/x/noext", false},   {"/x/a.txt", false},   {"/x.syn/a", false},      {"", false},
    };
    // The extension is matched without regard to case and may be longer than three letters, but a
    // two-letter one fails; a ".syn" in a folder name does not count, and an empty name fails.
    for (auto [name, expected] : cases) EXPECT_EQ(TvornForm::IsSyndicateFileName(name), expected) << name;
    // A name as a second copy hands it, with its terminating zero.
    EXPECT_TRUE(TvornForm::IsSyndicateFileName(AnsiString("/x/a.syn\0", 9)));
}

TEST_F(MainFormTest, HandedNamesAreCheckedAndOpenedAfterTheHandlerReturned) {
    auto f = MakeForm();
    // The 16 bytes hold the name, a zero and trailing junk; only the text before the zero is taken
    // as the name.
    f->WMCopyData(COPYDATA_OPENFILE, QByteArray("/s/club.syn\0junk", 16));
    // The handler returns before anything is opened; the name is opened later from the event loop.
    EXPECT_TRUE(f->opened.empty()) << "the handler only queues the name";
    ASSERT_TRUE(WaitFor([&] { return f->opened.size() == 1; }));
    EXPECT_EQ(f->opened[0], AnsiString("/s/club.syn"));
    EXPECT_TRUE(messages.shown.empty());

    // A name that is not a syndicate file gets an error message and is never passed to the open.
    f->WMCopyData(COPYDATA_OPENFILE, QByteArray("/s/notes.txt", 13));
    ASSERT_TRUE(WaitFor([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.shown[0].text, AnsiString("Vorn does not handle files of type  .txt"));
    EXPECT_EQ(messages.shown[0].type, mtError);

    // From here each open fails, and the form answers a cancelled open with a message of its own.
    f->openResult = prCancelled;
    f->WMCopyData(COPYDATA_OPENFILE, QByteArray("/s/other.syn", 13));
    ASSERT_TRUE(WaitFor([&] { return messages.shown.size() == 2; }));
    EXPECT_EQ(messages.shown[1].text, AnsiString("Unable to open selected file."));
    // Each of the two failures so far has beeped once.
    EXPECT_EQ(messages.beeps, 2);

    // Another tag is no file name.
    f->WMCopyData(4711, QByteArray("/s/x.syn", 9));
    Settle();
    EXPECT_EQ(f->opened.size(), 2u);
    EXPECT_TRUE(f->PostedFiles().empty());
}

TEST_F(MainFormTest, HandedNameWaitsForAModalDialogToEnd) {
    auto f = MakeForm();
    QDialog dialog(f.get());
    // Starts at a value that cannot occur, so the check below fails if the 600 ms callback never
    // ran.
    size_t openedWhileShown = 99;
    // A zero-delay timer parented to the dialog fires inside the dialog's own modal loop, so the
    // name arrives while the dialog is open.
    QTimer::singleShot(0, &dialog, [&] { f->WMCopyData(COPYDATA_OPENFILE, QByteArray("/s/club.syn", 12)); });
    // Six hundred milliseconds later the count of opens is recorded while the dialog is still
    // showing, and only then is the dialog ended.
    QTimer::singleShot(600, &dialog, [&] {
        openedWhileShown = f->opened.size();
        dialog.done(2);
    });
    dialog.exec();
    EXPECT_EQ(openedWhileShown, 0u);
    ASSERT_TRUE(WaitFor([&] { return f->opened.size() == 1; }));
}

TEST_F(MainFormTest, HandedNameWaitsForABusyOperationToEnd) {
    auto f = MakeForm();
    {
        // The busy scope keeps names handed in meanwhile in the queue until the scope is left.
        TvornForm::TBusyScope busy(*f);
        f->WMCopyData(COPYDATA_OPENFILE, QByteArray("/s/a.syn", 9));
        f->WMCopyData(COPYDATA_OPENFILE, QByteArray("/s/b.syn", 9));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(f->opened.empty());
        EXPECT_EQ(f->PostedFiles().size(), 2u);
    }
    // Both names are opened once the scope ends, in the order they arrived.
    ASSERT_TRUE(WaitFor([&] { return f->opened.size() == 2; }));
    EXPECT_EQ(f->opened[0], AnsiString("/s/a.syn"));
    EXPECT_EQ(f->opened[1], AnsiString("/s/b.syn"));
}

TEST_F(MainFormTest, TimerNeverReentersWhileItsMessageBoxIsOpen) {
    auto f = MakeForm();
    int entries = 0;
    int entriesWhileBoxOpen = -1;
    // Only the first tick opens a box; later ticks just count themselves.
    f->poll = [&](bool&, bool&) {
        ++entries;
        if (entries != 1) return;
        // A plug-in's error box, whose modal loop keeps the timer running.
        QMessageBox box(QMessageBox::Warning, "Vorn", "The plug-in cannot be loaded.", QMessageBox::Ok, f.get());
        // The box closes itself after 400 ms; the count is taken first, so a tick that ran inside
        // the box's loop would show here as more than 1.
        QTimer::singleShot(400, &box, [&] {
            entriesWhileBoxOpen = entries;
            box.done(QMessageBox::Ok);
        });
        box.exec();
    };
    // With a 10 ms interval, about forty ticks would fall inside the box's 400 ms if the timer
    // entered its handler again.
    f->MainTimer->setInterval(10);
    ASSERT_TRUE(WaitFor([&] { return entriesWhileBoxOpen >= 0; }));
    EXPECT_EQ(entriesWhileBoxOpen, 1);
    ASSERT_TRUE(WaitFor([&] { return entries >= 2; })) << "ticks go on once the box is closed";

    // No tick while an operation holds the window busy.
    f->BeginBusy();
    const int before = entries;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(entries, before);
    f->EndBusy();
    ASSERT_TRUE(WaitFor([&] { return entries > before; }));
}

TEST_F(MainFormTest, FirstStartPlacesTheWindowByTheDefaultsWidenedForTheDesktopFont) {
    auto f = MakeForm();
    // The defaults are the least: the desktop's font widens the window, the
    // syndicate panel and the columns (what they then show is checked with
    // real rows among the lists' tests).
    const QRect outer = f->frameGeometry();
    EXPECT_EQ(outer.topLeft(), QPoint(0, 0));
    EXPECT_EQ(outer.height(), 446);
    EXPECT_GE(outer.width(), 600);
    EXPECT_GE(f->SynPanelWidth(), 388);
    EXPECT_GE(f->GameAndGamblePanel->width(), 268);
    EXPECT_EQ(f->GamePanelHeight(), 180);
    const int widths[] = {106, 51, 65, 72, 60};
    for (int i = 0; i < 5; ++i) EXPECT_GE(f->MemberListView->columnWidth(i), widths[i]) << i;
    // Closed and started again, it comes back exactly so.
    std::vector<int> columns;
    for (int i = 0; i < 5; ++i) columns.push_back(f->MemberListView->columnWidth(i));
    const int synPanel = f->SynPanelWidth();
    f->SaveWindowLayout();
    // The first window is destroyed before the second is built, so only one window exists at a
    // time.
    f.reset();
    auto g = MakeForm();
    EXPECT_EQ(g->frameGeometry(), outer);
    EXPECT_EQ(g->SynPanelWidth(), synPanel);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g->MemberListView->columnWidth(i), columns[static_cast<size_t>(i)]) << i;
}

TEST_F(MainFormTest, AKeptLayoutNarrowerThanTheFontWouldWishIsUsedAsItWasLeft) {
    // The stored values are all below what the font would ask for, yet the form restores them as
    // stored: a 300 panel and 50 and 30 columns.
    RegSetFormWidth(600);
    RegSetFormHeight(446);
    RegSetSynPanelWidth(300);
    const int narrow[] = {50, 30, 30, 30, 30};
    RegSetWidthMember(narrow[0]);
    RegSetWidthNumber(narrow[1]);
    RegSetWidthPlayCount(narrow[2]);
    RegSetWidthStatus(narrow[3]);
    RegSetWidthCredit(narrow[4]);
    auto f = MakeForm();
    EXPECT_EQ(f->frameGeometry(), QRect(0, 0, 600, 446));
    EXPECT_EQ(f->SynPanelWidth(), 300);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->MemberListView->columnWidth(i), narrow[i]) << i;
}

TEST_F(MainFormTest, LayoutIsSavedAndRestored) {
    QRect outer;
    {
        auto f = MakeForm();
        f->move(20, 30);
        f->resize(700, 500);
        Settle();
        f->SetSynPanelWidth(300);
        f->SetGamePanelHeight(150);
        // Gives the columns widths 40 to 44; the Status column is the fourth, hence 43 below.
        for (int i = 0; i < 5; ++i) f->MemberListView->setColumnWidth(i, 40 + i);
        // The maximized panel width is set directly on the layout, since it is saved and restored
        // along with the rest.
        f->Layout.MaxedSynPanelWidth = 444;
        outer = f->frameGeometry();
        f->SaveWindowLayout();
    }
    // The outer rectangle is kept, so the window does not creep by its frame.
    EXPECT_EQ(RegGetFormLeft(), outer.left());
    EXPECT_EQ(RegGetFormTop(), outer.top());
    EXPECT_EQ(RegGetFormWidth(), outer.width());
    EXPECT_EQ(RegGetFormHeight(), outer.height());
    EXPECT_EQ(RegGetSynPanelWidth(), 300);
    EXPECT_EQ(RegGetGamePanelHeight(), 150);
    EXPECT_EQ(RegGetWidthStatus(), 43);
    EXPECT_EQ(RegGetMaxedSynPanelWidth(), 444);
    EXPECT_FALSE(RegGetMaxedWindow());

    auto g = MakeForm();
    EXPECT_EQ(g->frameGeometry(), outer);
    // Saving again from the restored window gives back the same left and width, so a save and
    // restore cycle does not move the window.
    g->SaveWindowLayout();
    EXPECT_EQ(RegGetFormWidth(), outer.width());
    EXPECT_EQ(RegGetFormLeft(), outer.left());
    EXPECT_EQ(g->SynPanelWidth(), 300);
    EXPECT_EQ(g->GamePanelHeight(), 150);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g->MemberListView->columnWidth(i), 40 + i);
    EXPECT_EQ(g->Layout.MaxedSynPanelWidth, 444);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFormTest, SavedLayoutIsFittedToTheScreen) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored rectangle starts 10 pixels before the work area's right edge, 500 above its top,
    // and is 900 wider than it.
    RegSetFormLeft(work.right() - 10);
    RegSetFormTop(-500);
    RegSetFormWidth(work.width() + 900);
    RegSetFormHeight(400);
    RegSetSynPanelWidth(-7);
    RegSetWidthMember(-1);
    auto f = MakeForm();
    // The rectangle is moved to the work area's top left and cut to its width, while the height of
    // 400 fits and is kept.
    EXPECT_EQ(f->frameGeometry(), QRect(work.left(), work.top(), work.width(), 400));
    // A negative panel width gives way to at least the 281 minimum, and a negative column width
    // gives way to the default 106.
    EXPECT_GE(f->SynPanelWidth(), 281);
    EXPECT_EQ(f->MemberListView->columnWidth(0), 106);
}

TEST_F(MainFormTest, SplittersAndResizingKeepEveryPaneUsable) {
    auto f = MakeForm();
    f->resize(800, 500);
    Settle();
    // Dragging the syndicate panel far to the left stops at 281.
    f->LR_Splitter->ProposeSize(100);
    EXPECT_EQ(f->SynPanelWidth(), 281);
    f->LR_Splitter->ProposeSize(350);
    EXPECT_EQ(f->SynPanelWidth(), 350);
    f->LR_Splitter->ProposeSize(2000);
    // At the far right the panel stops where the game and gamble side keeps 268 plus the 3-pixel
    // handle; for a client width of 800 that is 529.
    EXPECT_EQ(f->SynPanelWidth(), f->ClientWidth() - 268 - 3);
    // Dragging the game panel down leaves the gamble panel 144.
    f->GGSplitter->ProposeSize(2000);
    // The game panel grows only until the gamble panel keeps 144 plus the 3-pixel handle.
    EXPECT_EQ(f->GamePanelHeight(), f->GGPanelClientHeight() - 144 - 3);
    EXPECT_EQ(f->GamblePanel->height(), 144);
    f->GGSplitter->ProposeSize(200);
    EXPECT_EQ(f->GamePanelHeight(), 200);
    f->GGSplitter->ProposeSize(10);
    // The game panel has the same 144 minimum, so 10 becomes 144.
    EXPECT_EQ(f->GamePanelHeight(), 144);
    // Narrowing the window narrows the syndicate panel to leave 268.
    f->LR_Splitter->ProposeSize(450);
    f->resize(600, 446);
    Settle();
    // After the resize the syndicate panel gives up width so the right side keeps its 268.
    EXPECT_EQ(f->SynPanelWidth(), f->ClientWidth() - 3 - 268);
    EXPECT_GE(f->GameAndGamblePanel->width(), 268);
}

TEST_F(MainFormTest, FirstActivationReportsAFileOfAnotherType) {
    auto f = std::make_unique<TestForm>();
    // The name is set after construction but before Settle, so the first activation, which runs
    // during Settle, sees it.
    f->CommandLineFile = "/x/readme.txt";
    Settle();
    // A name of another type gets this message and is never passed to the open.
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString("Vorn does not handle files of the selected type.")});
    EXPECT_TRUE(f->opened.empty());
}

TEST_F(MainFormTest, FirstActivationReportsACommandLineSyndicateThatDoesNotOpen) {
    auto f = std::make_unique<TestForm>();
    f->openResult = prNoFile;
    f->CommandLineFile = "/x/Club.syn";
    Settle();
    // The command-line name is tried once; the failure message gives only its file name without
    // the folder.
    EXPECT_EQ(f->opened, std::vector<AnsiString>{AnsiString("/x/Club.syn")});
    EXPECT_EQ(messages.Texts(),
              std::vector<AnsiString>{AnsiString("Vorn cannot open the selected Syndicate file : Club.syn")});
}

TEST_F(MainFormTest, LastSyndicateThatCannotBeOpenedIsReportedOnceAndForgotten) {
    RegSetLastSyndicate("/gone/Old Club.syn");
    {
        auto f = std::make_unique<TestForm>();
        f->openResult = prNoFile;
        Settle();
        EXPECT_EQ(f->opened.size(), 1u);
        ASSERT_EQ(messages.shown.size(), 1u);
        // A failed last syndicate gets an information message naming the file without its folder.
        EXPECT_EQ(messages.shown[0].text, AnsiString("Vorn cannot open the last Syndicate file : Old Club.syn"));
        EXPECT_EQ(messages.shown[0].type, mtInformation);
    }
    // After the failure the stored name is cleared, so the second window does not try it again and
    // no second message appears.
    EXPECT_EQ(RegGetLastSyndicate(), AnsiString());
    auto g = std::make_unique<TestForm>();
    Settle();
    EXPECT_TRUE(g->opened.empty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(MainFormTest, LastSyndicateIsNotOpenedWhenTheOptionIsOff) {
    RegSetLastSyndicate("/x/Club.syn");
    // With the option off the stored name is neither opened nor reported.
    RegSetOpenLastSyndicate(false);
    auto f = MakeForm();
    EXPECT_TRUE(f->opened.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFormTest, AReadErrorAtStartIsShownAndCountsAsAFailedOpen) {
    class ThrowingForm : public TestForm {
    public:
        // Throws from the open to stand for a read error raised while the syndicate is being
        // built.
        int OpenSyndicateFile(const AnsiString&) override { throw Exception("Syndicate construct error: bad file"); }
    };
    RegSetLastSyndicate("/x/Broken.syn");
    auto f = std::make_unique<ThrowingForm>();
    Settle();
    // The exception's own text is shown, followed by the usual failure message, and the stored
    // name is forgotten just as after an ordinary failed open.
    EXPECT_TRUE(messages.Saw("Syndicate construct error: bad file"));
    EXPECT_TRUE(messages.Saw("Vorn cannot open the last Syndicate file : Broken.syn"));
    EXPECT_EQ(RegGetLastSyndicate(), AnsiString());
}

TEST_F(MainFormTest, SyndicateComboListsTheSyndicatesFolder) {
    ASSERT_TRUE(ForceDirectories(AnsiString::FromUtf8(data.Path() + "/Syndicates")));
    // Only the two .syn files, whatever the case of their extension, appear in the combo; the text
    // file is left out.
    for (const char* name : {"b.syn", "A.SYN", "notes.txt"})
        vorntest::WriteFileBytes(data.Path() + "/Syndicates/" + name, {1});
    auto f = MakeForm();
    ASSERT_EQ(f->SyndicateComboBox->count(), 2);
    // Entries show the file name without its extension, and nothing is selected at first.
    EXPECT_EQ(f->SyndicateComboBox->itemText(0), "A");
    EXPECT_EQ(f->SyndicateComboBox->itemText(1), "b");
    EXPECT_EQ(f->SyndicateComboBox->currentIndex(), -1);
    // Choosing one opens its real file; a failed open restores the selection.
    f->openResult = prCancelled;
    f->SyndicateComboBox->setCurrentIndex(0);
    // The click handler opens the chosen entry's actual file, extension case included; because the
    // open fails, the selection goes back to -1.
    f->SyndicateComboBoxClick();
    EXPECT_EQ(f->opened, std::vector<AnsiString>{AnsiString::FromUtf8(data.Path() + "/Syndicates/A.SYN")});
    EXPECT_EQ(f->SyndicateComboBox->currentIndex(), -1);
}

TEST_F(MainFormTest, ClosingWithoutASyndicateForgetsTheLastOneAndKeepsTheLayout) {
    RegSetLastSyndicate("/x/Club.syn");
    RegSetOpenLastSyndicate(false);
    auto f = MakeForm();
    f->SetSynPanelWidth(290);
    // Closing with no syndicate open clears the stored last syndicate and still saves the layout,
    // here the 290 panel width.
    EXPECT_TRUE(f->close());
    EXPECT_EQ(RegGetLastSyndicate(), AnsiString());
    EXPECT_EQ(RegGetSynPanelWidth(), 290);
}

TEST(HintWindowTest, HintsWrapAt240Pixels) {
    TOwnHintWindow hint;
    const AnsiString longHint("Credit the selected members a cash amount, shared equally between them all, with "
                              "whatever cannot be shared kept by the syndicate");
    // Offered 1000 pixels, a long hint still wraps at 240 and so spans more than two lines.
    const QRect wide = hint.CalcHintRect(1000, longHint);
    EXPECT_LE(wide.width(), 240);
    EXPECT_GT(wide.height(), 2 * hint.fontMetrics().height());
    // A short hint stays narrow and takes a single line.
    const QRect small = hint.CalcHintRect(1000, "Exit");
    EXPECT_LT(small.width(), 100);
    EXPECT_LT(small.height(), 2 * hint.fontMetrics().height() + 8);
    // When the offered width is below 240, that smaller width is the limit.
    EXPECT_LE(hint.CalcHintRect(120, longHint).width(), 120);
}

}  // namespace
