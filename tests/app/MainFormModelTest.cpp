// The main window with the real syndicate model and the test game plug-in:
// its lists, the syndicate file commands with their backups and failures,
// the save-changes question, the new-syndicate command, the hand-over of a
// real file and the periodic status poll.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/FileDialogs.h"
#include "app/MainForm.h"
#include "app/MemberEditUnit.h"
#include "app/SingleInstance.h"
#include "app/SynCreateUnit.h"
#include "app/Vorn_reg.h"
#include "model/PluginBinding.h"
#include "model/ProgramCurrency.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Currency.h"
#include "platform/Locale.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "tests/app/dialogs/ListColumnsCheck.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::WaitFor;
using vorntest::Settle;

namespace fs = std::filesystem;
using vorn::GAMBLEDATA;
using vorn::TGamble;
using vorn::TMember;
using vorn::TSyndicate;

TMember Member(int32_t number, const char* name, const char* surname, int64_t pence, const char* email = "") {
    return TMember(number, TDateTime(45000.0), name, surname, Currency::FromRaw(pence * 100), "", "", email, "", "",
                   "", "", "");
}

// Lets files grow no larger than a few bytes for its lifetime, as a full
// disk would (a write beyond the limit fails with "File too large").
class TFileSizeLimit {
public:
    TFileSizeLimit() {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = 16;
        limited_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit() {
        if (limited_) ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    bool Limited() const { return limited_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool limited_ = false;
};

// Makes every write into a folder fail for its lifetime: the folder turns
// read-only and, since root writes anyway, files may grow no larger than a
// few bytes.
class TWritesFail {
public:
    explicit TWritesFail(const std::string& folder) : folder_(folder) {
        ::chmod(folder_.c_str(), 0555);
        if (::geteuid() == 0) limit_ = std::make_unique<TFileSizeLimit>();
    }
    ~TWritesFail() {
        limit_.reset();
        ::chmod(folder_.c_str(), 0755);
    }
    TWritesFail(const TWritesFail&) = delete;
    TWritesFail& operator=(const TWritesFail&) = delete;

private:
    std::string folder_;
    std::unique_ptr<TFileSizeLimit> limit_;
};

// The failed-save message: "Save has failed." as its first line, the cause
// (naming the file) under it.
void ExpectSaveFailedWithCause(const AnsiString& text, const std::string& causePart) {
    const std::string s = text.str();
    const size_t br = s.find('\n');
    ASSERT_NE(br, std::string::npos) << s;
    EXPECT_EQ(s.substr(0, br), "Save has failed.");
    EXPECT_NE(s.find(causePart, br), std::string::npos) << s;
}

// The window with the member dialog's rounds answered by the test.
class MemberRoundsForm : public TvornForm {
public:
    int NewMemberRound(QDialog*& dialog) override {
        if (!dialog) dialog = new QDialog;
        dialogs.push_back(dialog);
        if (rounds.empty()) return 2;
        auto round = rounds.front();
        rounds.erase(rounds.begin());
        return round(*this);
    }
    std::vector<std::function<int(TvornForm&)>> rounds;
    std::vector<QDialog*> dialogs;
};

class ModelFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        program.Install("Test", "Test.dll");
        fs::create_directories(SyndicatesDir());
    }
    void TearDown() override {
        SetFileDialogHook(nullptr);
        vregistry::SetStoreFile(AnsiString());
    }

    template <typename Form = TvornForm>
    std::unique_ptr<Form> MakeForm() {
        auto form = std::make_unique<Form>();
        Settle();
        return form;
    }

    std::string SyndicatesDir() const { return program.DataFolder() + "Syndicates"; }
    AnsiString SynPath(const std::string& name) const {
        return AnsiString::FromUtf8(SyndicatesDir() + "/" + name);
    }

    // A gamble of the test plug-in with the given status.
    TGamble Gamble(const char* name, uint8_t status, std::vector<int32_t> players = {101}) {
        return TGamble("Test.dll", name, players, Currency::FromUnits(2), Currency(), new GAMBLEDATA{}, status, 0x17);
    }

    // Club: Ann Lee (101, £5.00, active), Bob Roe (102, £12.50, suspended),
    // Cy Dee (103, £7.75, leaving); gambles Alpha (older) and Beta.
    std::unique_ptr<TSyndicate> Club(const char* name = "Club") {
        vorntest::TFixedClock clock(TDateTime(45300.25));
        auto s = std::make_unique<TSyndicate>(name, "Jo", "Bloggs", 101, "Share alike.");
        const std::tuple<const char*, const char*, int64_t, const char*> people[] = {
            {"Ann", "Lee", 500, "ann@example.org"}, {"Bob", "Roe", 1250, ""}, {"Cy", "Dee", 775, ""}};
        for (const auto& [first, last, pence, email] : people) {
            s->AddMember(Member(s->GetNextMemberNumber(), first, last, pence, email));
            s->RaiseNextMemberNumber();
        }
        s->GetMember(1).SetSuspended(true);
        s->GetMember(2).SetLeaving(true);
        {
            vorntest::TFixedClock later(TDateTime(45300.5));
            s->InsertGamble(Gamble("Beta", 0x01));
        }
        vorntest::TFixedClock earlier(TDateTime(45300.25));
        s->InsertGamble(Gamble("Alpha", 0x00));
        return s;
    }

    // Makes the syndicate the window's open one, as if it had been opened
    // from the syndicates folder.
    void Show(TvornForm& f, std::unique_ptr<TSyndicate> s) {
        delete f.Syndicate;
        f.Syndicate = s.release();
        f.SyndicateFolder = TvornForm::SyndicatesFolder();
        f.RefreshSyndicateViews();
    }

    // The window with Club saved (without backups) and changed since, so the
    // next save has something to write; `saved` receives the file as saved.
    std::unique_ptr<TvornForm> ChangedAfterASave(std::vector<uint8_t>& saved) {
        RegSetBackups(0);
        auto f = MakeForm();
        Show(*f, Club());
        EXPECT_TRUE(f->SaveSyndicateFile());
        saved = vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn");
        f->Syndicate->AddHistory("not on disk yet");
        f->UpdateActionStates();
        return f;
    }

    // Writes a syndicate file with the model alone.
    void WriteFile(std::unique_ptr<TSyndicate> s, const AnsiString& path) { s->SaveToFile(path); }

    static QStringList Column(QTreeWidget* list, int column) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(column);
        return out;
    }
    static QStringList Items(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    vorntest::TProgramFolder program;
    ScriptedMessages messages;
};

// ---------------------------------------------------------------------------
// Construction

TEST_F(ModelFormTest, ConstructionInstallsWhatThePlugInsAndTheModelRead) {
    vlocale::SetOverride(AnsiString("\x80"), 3);
    RegSetHistEventsByDays(false);
    RegSetHistNumToKeep(2);
    {
        auto f = MakeForm();
        auto* host = reinterpret_cast<HOSTINFO*>(Application()->Tag);
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->RandGen, &f->RandomGenerator);
        EXPECT_EQ(f->RandomGenerator.Range, 49);
        EXPECT_EQ(vorn::ProgramCurrencySymbol(), '\x80');
        EXPECT_EQ(vorn::ProgramCurrencyDigits(), 3);
        EXPECT_TRUE(vcl::HasScreenCursor(1));
        EXPECT_EQ(vcl::ScreenCursor(1).pixmap().size(), QSize(32, 32));
        // The scan found the test plug-in: one game, listed by its file name.
        ASSERT_EQ(f->Games.size(), 1u);
        EXPECT_EQ(f->Games[0].GetName(), AnsiString("Test Game"));
        EXPECT_EQ(Items(f->GameListBox), QStringList{"Test.dll"});
        // The history is pruned by the settings as they are at the save.
        auto s = Club();
        for (int i = 0; i < 4; ++i) s->AddHistory("event");
        Show(*f, std::move(s));
        ASSERT_TRUE(f->SaveSyndicateFile());
        EXPECT_EQ(f->Syndicate->GetHistoryCount(), 2);
        EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(4), QString::fromUtf8("€5.000"));
    }
    vlocale::SetOverride(AnsiString("\xA3"), 2);
    FormatSettings().CurrencyString = AnsiString("\xA3");
    FormatSettings().CurrencyDecimals = 2;
}

// ---------------------------------------------------------------------------
// The lists

TEST_F(ModelFormTest, ListsShowTheSyndicateInItsOrders) {
    auto f = MakeForm();
    Show(*f, Club());
    QTreeWidget* members = f->MemberListView;
    EXPECT_EQ(Column(members, 0), QStringList({"Ann Lee", "Bob Roe", "Cy Dee"}));
    EXPECT_EQ(Column(members, 1), QStringList({"101", "102", "103"}));
    EXPECT_EQ(Column(members, 2), QStringList({"0", "0", "0"}));
    EXPECT_EQ(Column(members, 3), QStringList({"Active", "Suspended", "Leaving"}));
    EXPECT_EQ(Column(members, 4), QStringList({QString::fromUtf8("£5.00"), QString::fromUtf8("£12.50"),
                                               QString::fromUtf8("£7.75")}));
    EXPECT_EQ(members->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(members->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    // Gambles by date: Alpha was created first.
    EXPECT_EQ(Items(f->GambleListBox), QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(f->SyndicateComboBox->itemText(0), "Club");
    EXPECT_EQ(f->ComboIndex, 0);
    EXPECT_TRUE(f->Action("SyndicateSortByNumberAction")->isChecked());

    // Clicking "Credit" sorts by credit, a second click reverses the order.
    f->MemberListViewColumnClick(4);
    EXPECT_EQ(Column(members, 0), QStringList({"Ann Lee", "Cy Dee", "Bob Roe"}));
    EXPECT_EQ(members->header()->sortIndicatorSection(), 4);
    EXPECT_TRUE(f->Action("SyndicateSortByCreditAction")->isChecked());
    EXPECT_TRUE(f->Action("SyndicateSortByAscendingAction")->isChecked());
    f->MemberListViewColumnClick(4);
    EXPECT_EQ(Column(members, 0), QStringList({"Bob Roe", "Cy Dee", "Ann Lee"}));
    EXPECT_EQ(members->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_FALSE(f->Action("SyndicateSortByAscendingAction")->isChecked());
    EXPECT_TRUE(f->Syndicate->IsModified());
    // A click on the header itself goes the same way.
    // (the name order is the surname's, and the direction stays descending).
    QTest::mouseClick(members->header()->viewport(), Qt::LeftButton, {},
                      QPoint(members->header()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(Column(members, 0), QStringList({"Bob Roe", "Ann Lee", "Cy Dee"}));
    EXPECT_EQ(members->header()->sortIndicatorSection(), 0);
    EXPECT_EQ(members->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(f->Action("SyndicateSortByNameAction")->isChecked());

    // Closing empties both syndicate lists without a word.
    messages.Answer(mrNo);
    ASSERT_TRUE(f->CloseSyndicate());
    EXPECT_EQ(members->topLevelItemCount(), 0);
    EXPECT_EQ(f->GambleListBox->count(), 0);
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString("Save changes to Club?")});
}

TEST_F(ModelFormTest, MemberListFollowsTheModelAsItGrowsChangesAndShrinks) {
    auto f = MakeForm();
    Show(*f, Club());
    QTreeWidget* members = f->MemberListView;
    f->SelectMembers({1});
    // Two members more and a changed credit: every row shows its member,
    // and no row stays selected (the rows may show other members now).
    f->Syndicate->AddMember(Member(104, "Di", "Fox", 100));
    f->Syndicate->AddMember(Member(105, "Ed", "Gray", 99999999));
    f->Syndicate->GetMember(0).AddCredit(Currency::FromUnits(1));
    f->RefreshMemberList();
    EXPECT_EQ(Column(members, 0), QStringList({"Ann Lee", "Bob Roe", "Cy Dee", "Di Fox", "Ed Gray"}));
    EXPECT_EQ(Column(members, 3), QStringList({"Active", "Suspended", "Leaving", "Active", "Active"}));
    EXPECT_EQ(Column(members, 4), QStringList({QString::fromUtf8("£6.00"), QString::fromUtf8("£12.50"),
                                               QString::fromUtf8("£7.75"), QString::fromUtf8("£1.00"),
                                               QString::fromUtf8("£999,999.99")}));
    EXPECT_TRUE(f->SelectedMemberIndexes().empty());
    EXPECT_TRUE(members->selectedItems().isEmpty());
    EXPECT_FALSE(f->Action("SyndicateMemberEditAction")->isEnabled());
    // The numbers stand at the right of their cells, the names at the left.
    for (int column : {1, 2, 4}) EXPECT_TRUE(vorntest::PaintedRightAligned(members, 3, column)) << column;
    EXPECT_FALSE(vorntest::PaintedRightAligned(members, 3, 0));
    EXPECT_FALSE(vorntest::PaintedRightAligned(members, 3, 3));

    // Another syndicate of one member in place of five, then one of none.
    auto one = std::make_unique<TSyndicate>("Solo", "Jo", "Bloggs", 7, "");
    one->AddMember(Member(7, "Flo", "Hart", 250));
    f->SelectMembers({4});
    Show(*f, std::move(one));
    EXPECT_EQ(Column(members, 0), QStringList({"Flo Hart"}));
    EXPECT_EQ(Column(members, 1), QStringList({"7"}));
    EXPECT_TRUE(f->SelectedMemberIndexes().empty());
    Show(*f, std::make_unique<TSyndicate>("Empty", "Jo", "Bloggs", 1, ""));
    EXPECT_EQ(members->topLevelItemCount(), 0);
}

TEST_F(ModelFormTest, AFirstStartShowsTheWholeToolBarAndEveryMemberColumnWhole) {
    auto f = MakeForm();
    // Members enough to need a scroll bar; the last shows the widest texts
    // the columns are made for, credits up to 99,999.99 among them.
    auto s = std::make_unique<TSyndicate>("Club", "Jo", "Bloggs", 99960, "");
    for (int32_t number = 99960; number < 99999; ++number) s->AddMember(Member(number, "Ann", "Lee", 500));
    TMember widest = Member(99999, "Bob", "Roe", 9999999);
    widest.SetSuspended(true);
    s->AddMember(widest);
    Show(*f, std::move(s));
    Settle();

    // No button hides behind the tool bar's overflow arrow.
    const auto* more = f->ToolBar1->findChild<QToolButton*>("qt_toolbar_ext_button");
    EXPECT_TRUE(more == nullptr || !more->isVisible());
    for (QAction* action : f->ToolBar1->actions()) {
        if (action->isSeparator()) continue;
        const QWidget* button = f->ToolBar1->widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
        EXPECT_TRUE(f->ToolBar1->rect().contains(button->geometry())) << action->objectName().toStdString();
    }

    // Every column is within the list's view, and neither a title nor a
    // row's text is cut.
    QTreeWidget* members = f->MemberListView;
    ASSERT_TRUE(members->verticalScrollBar()->isVisible());
    EXPECT_EQ(members->topLevelItem(39)->text(4), QString::fromUtf8("£99,999.99"));
    EXPECT_EQ(members->topLevelItem(39)->text(3), QStringLiteral("Suspended"));
    vorntest::ExpectColumnsShowWhole(members, {106, 51, 65, 72, 60});
    EXPECT_GE(f->GameAndGamblePanel->width(), 268);
}

// The pixels of the list at a mark's place are the mark's.
bool ShowsMark(const QImage& shot, const QRect& item, int place, const TBitmap& mark) {
    const int x = item.left() + item.width() - (place == 0 ? 21 : 39);
    const int y = (2 * item.top() + item.height() - 16) / 2;
    int compared = 0;
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 16; ++px) {
            const QRgb m = mark.Image().pixel(px, py);
            if (qAlpha(m) != 255) continue;
            ++compared;
            if ((shot.pixel(x + px, y + py) | 0xFF000000u) != m) return false;
        }
    return compared > 0;
}

// The place shows the background alone.
bool ShowsNoMark(const QImage& shot, const QRect& item, int place, const TBitmap& background) {
    const int x = item.left() + item.width() - (place == 0 ? 21 : 39);
    const int y = (2 * item.top() + item.height() - 16) / 2;
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 16; ++px)
            if ((shot.pixel(x + px, y + py) | 0xFF000000u) !=
                (background.Image().pixel(x - item.left() + px, y - item.top() + py) | 0xFF000000u))
                return false;
    return true;
}

TEST_F(ModelFormTest, ListItemsShowTheirMarksIconsAndNames) {
    program.Configure("gameStatus", "0x03");
    auto f = MakeForm();
    auto s = std::make_unique<TSyndicate>("Club", "Jo", "Bloggs", 101, "");
    s->AddMember(Member(101, "Ann", "Lee", 500));
    s->SortGambles(0, true);  // keep the order of insertion
    for (auto [name, status] : {std::pair{"Open", 0x1C}, {"Bought", 0x1D}, {"Claim", 0x85}, {"Done", 0x03}})
        s->InsertGamble(Gamble(name, static_cast<uint8_t>(status)));
    Show(*f, std::move(s));
    ASSERT_EQ(Items(f->GambleListBox), QStringList({"Open", "Bought", "Claim", "Done"}));
    f->GameListBox->clearSelection();
    Settle();

    const QImage gambles = f->GambleListBox->viewport()->grab().toImage();
    auto rect = [&](int row) { return f->GambleListBox->visualItemRect(f->GambleListBox->item(row)); };
    EXPECT_EQ(rect(0).height(), 36);
    // Not purchased: that mark only, whatever else the status holds.
    EXPECT_TRUE(ShowsMark(gambles, rect(0), 0, *f->NotPurchasedMark));
    EXPECT_TRUE(ShowsNoMark(gambles, rect(0), 1, *f->GambleBackground));
    // Purchased with a result outstanding and a big win.
    EXPECT_TRUE(ShowsMark(gambles, rect(1), 0, *f->ResultOutstandingMark));
    EXPECT_TRUE(ShowsMark(gambles, rect(1), 1, *f->BigWinMark));
    EXPECT_TRUE(ShowsMark(gambles, rect(2), 0, *f->ClaimEndingMark));
    EXPECT_TRUE(ShowsNoMark(gambles, rect(2), 1, *f->GambleBackground));
    EXPECT_TRUE(ShowsMark(gambles, rect(3), 0, *f->FinishedMark));
    // The large icon of the test plug-in's gambles (yellow) at (7, 6).
    EXPECT_EQ(QColor(gambles.pixel(rect(0).left() + 10, rect(0).top() + 10)), QColor(255, 255, 0));
    // The background is the one built for this width and the large icons.
    EXPECT_EQ(f->GambleBackground->Width(), f->GambleListBox->viewport()->width());
    EXPECT_EQ(f->GambleBackground->Height(), 36);

    // The game: both marks, the draw-day mark 18 pixels left of the other.
    const QImage games = f->GameListBox->viewport()->grab().toImage();
    const QRect game = f->GameListBox->visualItemRect(f->GameListBox->item(0));
    EXPECT_TRUE(ShowsMark(games, game, 0, *f->ResultsMissingMark));
    EXPECT_TRUE(ShowsMark(games, game, 1, *f->DrawDayMark));

    // A selected item draws the selected background; small icons make the
    // items 28 high and rebuild the backgrounds at the next drawn item.
    f->SelectGamble(2);
    f->SmallIcons = true;
    f->RefreshGambleList();
    f->SelectGamble(2);
    Settle();
    const QImage small = f->GambleListBox->viewport()->grab().toImage();
    const QRect selected = f->GambleListBox->visualItemRect(f->GambleListBox->item(2));
    EXPECT_EQ(selected.height(), 28);
    EXPECT_EQ(f->GambleSelectedBackground->Height(), 28);
    EXPECT_EQ(small.pixel(selected.left() + 120, selected.top() + 14) | 0xFF000000u,
              f->GambleSelectedBackground->Image().pixel(120, 14) | 0xFF000000u);
    EXPECT_TRUE(ShowsMark(small, selected, 0, *f->ClaimEndingMark));
}

TEST_F(ModelFormTest, ListsOutOfStepWithTheModelNeverFail) {
    auto f = MakeForm();
    Show(*f, Club());
    // An item the syndicate does not have (a change not yet listed).
    f->GambleListBox->addItem("Ghost");
    f->GambleListBox->setCurrentRow(2);
    EXPECT_EQ(f->SelectedGambleIndex(), -1);
    EXPECT_EQ(f->SelectedGamble(), nullptr);
    EXPECT_FALSE(f->Action("GambleDisplayAction")->isEnabled());
    const QImage shot = f->GambleListBox->viewport()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    f->Games.clear();
    f->GameListBox->setCurrentRow(0);
    EXPECT_EQ(f->SelectedGameIndex(), -1);
    EXPECT_FALSE(f->Action("GameAboutAction")->isEnabled());
    EXPECT_FALSE(f->GameListBox->viewport()->grab().isNull());
    delete f->Syndicate;
    f->Syndicate = nullptr;
    f->UpdateActionStates();
    EXPECT_FALSE(f->GambleListBox->viewport()->grab().isNull());
}

TEST_F(ModelFormTest, SelectionsDriveTheActions) {
    auto f = MakeForm();
    auto s = Club();
    s->InsertGamble(Gamble("Over", 0x03));
    Show(*f, std::move(s));
    // A right click selects the gamble under it before its menu opens.
    QListWidget* gambles = f->GambleListBox;
    const int over = static_cast<int>(Items(gambles).indexOf("Over"));
    ASSERT_GE(over, 0);
    const QPoint at = gambles->visualItemRect(gambles->item(over)).center();
    QTest::mousePress(gambles->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(gambles->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(f->SelectedGambleIndex(), over);
    EXPECT_TRUE(f->CancelConfirmMeansConfirm());
    EXPECT_EQ(f->Action("GambleCancelConfirmAction")->text(), "&Confirm");
    // An unpurchased gamble: Purchase and Cancel.
    f->SelectGamble(static_cast<int>(Items(gambles).indexOf("Alpha")));
    EXPECT_FALSE(f->CancelConfirmMeansConfirm());
    EXPECT_TRUE(f->Action("GamblePurchaseAction")->isEnabled());
    EXPECT_TRUE(f->Action("GambleCancelConfirmAction")->isEnabled());

    // Enter and a double click run the display handler, only while enabled.
    QSignalSpy display(f->Action("GambleDisplayAction"), &QAction::triggered);
    gambles->setFocus();
    QTest::keyClick(gambles, Qt::Key_Return);
    EXPECT_EQ(display.count(), 1);
    f->SelectGamble(-1);
    f->GambleListBoxDblClick();
    EXPECT_EQ(display.count(), 1);

    // Members: an active and a suspended one enable both Suspend and
    // Re-instate; Edit and Email need exactly one row with an address.
    f->SelectMembers({0, 1});
    EXPECT_EQ(f->SelectedMemberIndexes(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(f->AnySelectedMemberActive());
    EXPECT_TRUE(f->AnySelectedMemberInactive());
    EXPECT_TRUE(f->Action("SyndicateMemberSuspendAction")->isEnabled());
    EXPECT_TRUE(f->Action("SyndicateMemberReInstateAction")->isEnabled());
    EXPECT_FALSE(f->Action("SyndicateMemberEditAction")->isEnabled());
    f->SelectMembers({2});
    EXPECT_FALSE(f->Action("SyndicateMemberSuspendAction")->isEnabled());
    EXPECT_TRUE(f->Action("SyndicateMemberEditAction")->isEnabled());
    QSignalSpy edit(f->Action("SyndicateMemberEditAction"), &QAction::triggered);
    {
        // The edit handler shows the member's dialog: left with Cancel.
        vorntest::TDialogScript script;
        script.Then<TMemberEditForm>([](TMemberEditForm& d) { d.CancelButton->click(); });
        f->MemberListViewDblClick();
        EXPECT_EQ(script.Remaining(), 0);
        EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    }
    EXPECT_EQ(edit.count(), 1);
    // With the game selected its capabilities decide; Play needs an active member.
    f->GameListBox->setCurrentRow(0);
    EXPECT_TRUE(f->Action("GamePlayAction")->isEnabled());
    EXPECT_TRUE(f->Action("GameUpdateAction")->isEnabled());
    EXPECT_EQ(f->SelectedGame(), &f->Games[0]);
    EXPECT_TRUE(f->Action("SyndicateViewHistoryStringsAction")->isEnabled());
}

// ---------------------------------------------------------------------------
// Opening and saving

TEST_F(ModelFormTest, OpenAndSaveRoundTripWithTheBackupsOfTheSettings) {
    struct Case {
        int backups;
        int saves;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {0, 3, {"Club.syn"}},
        {1, 3, {"Club.bu1", "Club.syn"}},
        {3, 2, {"Club.bu1", "Club.syn"}},
        {3, 5, {"Club.bu1", "Club.bu2", "Club.bu3", "Club.syn"}},
        {5, 7, {"Club.bu1", "Club.bu2", "Club.bu3", "Club.bu4", "Club.bu5", "Club.syn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backups);
        for (const auto& entry : fs::directory_iterator(SyndicatesDir())) fs::remove(entry.path());
        RegSetBackups(c.backups);
        auto f = MakeForm();
        ASSERT_EQ(f->Backups, c.backups);
        Show(*f, Club());
        std::vector<std::vector<uint8_t>> saved;
        for (int i = 0; i < c.saves; ++i) {
            f->Syndicate->AddHistory("save " + IntToStr(i));
            f->UpdateActionStates();
            EXPECT_TRUE(f->Action("FileSaveSynAction")->isEnabled());
            f->Action("FileSaveSynAction")->trigger();
            EXPECT_FALSE(f->Syndicate->IsModified());
            EXPECT_FALSE(f->Action("FileSaveSynAction")->isEnabled());
            saved.push_back(vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn"));
        }
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(SyndicatesDir())) files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files);
        // Backup i holds the file as it was i saves ago.
        for (int i = 1; i <= std::min(c.backups, c.saves - 1); ++i)
            EXPECT_EQ(vorntest::ReadFileBytes(SyndicatesDir() + "/Club.bu" + std::to_string(i)),
                      saved[static_cast<size_t>(c.saves - 1 - i)]);
        EXPECT_TRUE(messages.shown.empty());
    }

    // Opening the file shows what was saved.
    RegSetBackups(1);
    auto g = MakeForm();
    ASSERT_EQ(g->OpenSyndicateFile(SynPath("Club.syn")), prGoOn);
    ASSERT_NE(g->Syndicate, nullptr);
    EXPECT_FALSE(g->Syndicate->IsModified());
    EXPECT_EQ(g->SyndicateFolder, AnsiString::FromUtf8(SyndicatesDir() + "/"));
    EXPECT_EQ(Column(g->MemberListView, 0), QStringList({"Ann Lee", "Bob Roe", "Cy Dee"}));
    EXPECT_EQ(Items(g->GambleListBox), QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(g->SyndicateComboBox->itemText(0), "Club");
    EXPECT_EQ(g->OpenSyndicateFile(SynPath("Gone.syn")), prNoFile);
}

TEST_F(ModelFormTest, AFileNamedRelativeToTheWorkingFolderIsKeptByItsFullPath) {
    WriteFile(Club("Club"), SynPath("Club.syn"));
    auto f = MakeForm();
    const fs::path previous = fs::current_path();
    fs::current_path(SyndicatesDir());
    const int result = f->OpenSyndicateFile("Club.syn");
    fs::current_path(previous);
    ASSERT_EQ(result, prGoOn);
    EXPECT_EQ(f->SyndicateFolder, AnsiString::FromUtf8(SyndicatesDir() + "/"));
    f->Syndicate->AddHistory("change");
    EXPECT_TRUE(f->SaveSyndicateFile());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ModelFormTest, AFailedSaveSaysSoKeepsTheChangesAndTheOldFile) {
    std::vector<uint8_t> before;
    auto f = ChangedAfterASave(before);
    {
        TWritesFail fail(SyndicatesDir());
        f->Action("FileSaveSynAction")->trigger();
    }
    ASSERT_EQ(messages.Texts().size(), 1u);
    ExpectSaveFailedWithCause(messages.Texts()[0], "/Club.syn\"");
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_TRUE(f->Syndicate->IsModified());
    EXPECT_TRUE(f->Action("FileSaveSynAction")->isEnabled());
    EXPECT_EQ(vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn"), before);
    EXPECT_FALSE(f->LastSaveError().IsEmpty());

    // Closing with Yes after a failed save tells it and keeps the window open.
    messages.shown.clear();
    messages.Answer(mrYes);
    {
        TWritesFail fail(SyndicatesDir());
        EXPECT_FALSE(f->close());
    }
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0], AnsiString("Save changes to Club?"));
    ExpectSaveFailedWithCause(messages.Texts()[1], "/Club.syn\"");
    EXPECT_TRUE(f->isVisible());
    EXPECT_NE(f->Syndicate, nullptr);
    EXPECT_EQ(vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn"), before);
}

// Under "Save has failed." the message says why: a folder that cannot be
// written, a full disk (a file size limit stands in for it), a name that
// cannot be a file's.
TEST_F(ModelFormTest, AFailedSaveGivesItsCauseUnderItsMessage) {
    std::vector<uint8_t> before;
    auto f = ChangedAfterASave(before);
    const std::string file = "\"" + SyndicatesDir() + "/Club.syn\". ";

    ::chmod(SyndicatesDir().c_str(), 0555);
    {
        vorntest::TPermissionsBind permissions;
        ASSERT_TRUE(permissions.Binding());
        f->Action("FileSaveSynAction")->trigger();
    }
    ::chmod(SyndicatesDir().c_str(), 0755);
    EXPECT_EQ(messages.Texts(),
              std::vector<AnsiString>{"Save has failed.\nCannot create file " + AnsiString::FromUtf8(file) + "Permission denied"});

    messages.shown.clear();
    {
        TFileSizeLimit full;
        ASSERT_TRUE(full.Limited());
        f->Action("FileSaveSynAction")->trigger();
    }
    EXPECT_EQ(messages.Texts(),
              std::vector<AnsiString>{"Save has failed.\nCannot write file " + AnsiString::FromUtf8(file) + "File too large"});

    messages.shown.clear();
    SetFileDialogHook([&](const TFileDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(SyndicatesDir() + "/.hidden.syn");
        return true;
    });
    f->Action("FileSaveSynAsAction")->trigger();
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString(
                                    "Save has failed.\n\".hidden\" cannot be the name of a syndicate file.")});
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("Club"));
    EXPECT_TRUE(f->Syndicate->IsModified());
    EXPECT_EQ(vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn"), before);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SyndicatesDir())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left";
}

TEST_F(ModelFormTest, AFailedBackupCopyStopsTheSaveBeforeTheFileIsTouched) {
    RegSetBackups(2);
    auto f = MakeForm();
    Show(*f, Club());
    ASSERT_TRUE(f->SaveSyndicateFile());
    const auto before = vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn");
    fs::create_directories(SyndicatesDir() + "/Club.bu1/blocked");
    f->Syndicate->AddHistory("change");
    f->UpdateActionStates();
    EXPECT_FALSE(f->SaveSyndicateFile());
    EXPECT_TRUE(messages.shown.empty()) << "the save itself shows nothing";
    f->Action("FileSaveSynAction")->trigger();
    ASSERT_EQ(messages.Texts().size(), 1u);
    ExpectSaveFailedWithCause(messages.Texts()[0],
                              "A backup copy of the syndicate file could not be made. Cannot write file \"" +
                                  SyndicatesDir() + "/Club.bu1\". Is a directory");
    EXPECT_TRUE(f->Syndicate->IsModified());
    EXPECT_EQ(vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn"), before);
}

TEST_F(ModelFormTest, SaveChangesQuestionHasThreeAnswers) {
    struct Case {
        int answer;
        bool closed;
        bool written;
    };
    const Case cases[] = {{mrYes, true, true}, {mrNo, true, false}, {mrCancel, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        auto f = MakeForm();
        Show(*f, Club());
        ASSERT_TRUE(f->SaveSyndicateFile());
        const auto before = vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn");
        f->Syndicate->AddHistory("change");
        RegSetLastSyndicate("/x/other.syn");
        messages.shown.clear();
        messages.Answer(c.answer);
        EXPECT_EQ(f->CloseSyndicate(), c.closed);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, AnsiString("Save changes to Club?"));
        EXPECT_EQ(messages.shown[0].buttons, static_cast<unsigned>(mbYes | mbNo | mbCancel));
        EXPECT_EQ(f->Syndicate == nullptr, c.closed);
        EXPECT_EQ(vorntest::ReadFileBytes(SyndicatesDir() + "/Club.syn") != before, c.written);
        // Closing remembers the file; a cancelled close changes nothing.
        EXPECT_EQ(RegGetLastSyndicate(), c.closed ? SynPath("Club.syn") : AnsiString("/x/other.syn"));
        if (!c.closed) {
            // The same question guards opening another file.
            messages.Answer(mrCancel);
            EXPECT_EQ(f->OpenSyndicateFile(SynPath("Club.syn")), prCancelled);
            EXPECT_NE(f->Syndicate, nullptr);
        }
    }
}

TEST_F(ModelFormTest, AFileThatCannotBeReadLeavesTheOpenSyndicate) {
    auto f = MakeForm();
    Show(*f, Club());
    vorntest::WriteFileBytes(SyndicatesDir() + "/Broken.syn", {1, 2, 3});
    vorn::TSyndicate* open = f->Syndicate;
    messages.Answer(mrNo);
    try {
        f->OpenSyndicateFile(SynPath("Broken.syn"));
        ADD_FAILURE() << "a damaged file must not open";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message.SubString(1, 26), AnsiString("Syndicate construct error:"));
    }
    EXPECT_EQ(f->Syndicate, open);
    EXPECT_EQ(Items(f->GambleListBox), QStringList({"Alpha", "Beta"}));
    // Through the File menu the error is shown and nothing else.
    messages.shown.clear();
    SetFileDialogHook([&](const TFileDialogRequest& r, QString& chosen) {
        EXPECT_EQ(r.kind, TFileDialogRequest::Open);
        EXPECT_EQ(r.folder, QString::fromStdString(SyndicatesDir() + "/"));
        chosen = QString::fromStdString(SyndicatesDir() + "/Broken.syn");
        return true;
    });
    messages.Answer(mrNo);
    f->Action("FileOpenSynAction")->trigger();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text.SubString(1, 26), AnsiString("Syndicate construct error:"));
    EXPECT_EQ(f->Syndicate, open);
}

TEST_F(ModelFormTest, FileOpenAndTheComboBoxOpenRealFilesByTheirExactNames) {
    WriteFile(Club("Club"), SynPath("Club.syn"));
    WriteFile(Club("Upper"), SynPath("Upper.SYN"));
    auto f = MakeForm();
    ASSERT_EQ(f->SyndicateComboBox->count(), 2);
    // The combo box opens "Upper.SYN" as it is named.
    f->SyndicateComboBox->setCurrentIndex(f->SyndicateComboBox->findText("Upper"));
    f->SyndicateComboBoxClick();
    ASSERT_NE(f->Syndicate, nullptr);
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("Upper"));
    EXPECT_EQ(f->SyndicateComboBox->itemText(0), "Upper");
    EXPECT_EQ(f->SyndicateComboBox->findText("Upper", Qt::MatchExactly), 0);
    EXPECT_EQ(f->SyndicateComboBox->count(), 2);

    // The File menu: the open file again does nothing; another one opens.
    int asked = 0;
    QString next = QString::fromStdString(SyndicatesDir() + "/Upper.SYN");
    SetFileDialogHook([&](const TFileDialogRequest&, QString& chosen) {
        ++asked;
        chosen = next;
        return true;
    });
    vorn::TSyndicate* open = f->Syndicate;
    f->Syndicate->AddHistory("unsaved");
    f->Action("FileOpenSynAction")->trigger();
    EXPECT_EQ(f->Syndicate, open);
    EXPECT_TRUE(messages.shown.empty());
    next = QString::fromStdString(SyndicatesDir() + "/Club.syn");
    messages.Answer(mrNo);
    f->Action("FileOpenSynAction")->trigger();
    EXPECT_EQ(asked, 2);
    ASSERT_NE(f->Syndicate, nullptr);
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("Club"));
    // A cancelled dialog opens nothing.
    SetFileDialogHook([](const TFileDialogRequest&, QString&) { return false; });
    f->Action("FileOpenSynAction")->trigger();
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("Club"));
}

TEST_F(ModelFormTest, SavingUnderTheSyndicatesNameNeverReplacesAnotherFileUnasked) {
    // club.syn holds the syndicate "Club Two"; "Club Two.syn" is another file.
    WriteFile(Club("Club Two"), SynPath("club.syn"));
    vorntest::WriteFileBytes(SyndicatesDir() + "/Club Two.syn", {'o', 't', 'h', 'e', 'r'});
    RegSetBackups(0);
    auto f = MakeForm();
    ASSERT_EQ(f->OpenSyndicateFile(SynPath("club.syn")), prGoOn);
    f->Syndicate->AddHistory("change");
    f->UpdateActionStates();
    const AnsiString question = SynPath("Club Two.syn") + " already exists, do you wish to replace it?";
    messages.Answer(mrNo);
    EXPECT_FALSE(f->SaveSyndicateFile());
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{question});
    EXPECT_EQ(vorntest::ReadFileBytes(SyndicatesDir() + "/Club Two.syn"), (std::vector<uint8_t>{'o', 't', 'h', 'e', 'r'}));
    EXPECT_TRUE(f->Syndicate->IsModified());
    // Declining is no failure: nothing more is said.
    messages.Answer(mrNo);
    f->Action("FileSaveSynAction")->trigger();
    EXPECT_EQ(messages.shown.size(), 2u);
    messages.Answer(mrYes);
    EXPECT_TRUE(f->SaveSyndicateFile());
    EXPECT_GT(vorntest::ReadFileBytes(SyndicatesDir() + "/Club Two.syn").size(), 100u);
    // Once written, the file is the syndicate's own: no more questions.
    messages.shown.clear();
    f->Syndicate->AddHistory("again");
    EXPECT_TRUE(f->SaveSyndicateFile());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(fs::exists(SyndicatesDir() + "/club.syn"));
}

TEST_F(ModelFormTest, SaveAsRenamesTheSyndicateAfterItsNewFile) {
    auto f = MakeForm();
    Show(*f, Club());
    ASSERT_TRUE(f->SaveSyndicateFile());
    const std::string other = program.Folder() + "Elsewhere";
    fs::create_directories(other);
    vorntest::WriteFileBytes(other + "/Taken.syn", {'x'});
    std::vector<TFileDialogRequest> requests;
    std::vector<QString> answers = {QString::fromStdString(other + "/Taken.syn"),
                                    QString::fromStdString(other + "/New Name.syn")};
    SetFileDialogHook([&](const TFileDialogRequest& r, QString& chosen) {
        requests.push_back(r);
        chosen = answers[requests.size() - 1];
        return true;
    });
    // The first choice exists: No shows the dialog again.
    messages.Answer(mrNo);
    f->Action("FileSaveSynAsAction")->trigger();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, "Save Syndicate As...");
    EXPECT_EQ(requests[0].defaultSuffix, "syn");
    EXPECT_EQ(requests[0].fileName, "Club");
    EXPECT_EQ(requests[0].folder, QString::fromStdString(SyndicatesDir() + "/"));
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString::FromUtf8(other + "/Taken.syn") +
                                                        " already exists, do you wish to replace it?"});
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("New Name"));
    EXPECT_EQ(f->SyndicateFolder, AnsiString::FromUtf8(other + "/"));
    EXPECT_TRUE(fs::exists(other + "/New Name.syn"));
    EXPECT_FALSE(f->Syndicate->IsModified());
    EXPECT_EQ(f->SyndicateComboBox->itemText(0), "New Name");
    EXPECT_EQ(f->SyndicateComboBox->findText("Club"), 1) << "the old file is still in the syndicates folder";
    EXPECT_EQ(vorntest::ReadFileBytes(other + "/Taken.syn"), std::vector<uint8_t>{'x'});

    // Into a folder that cannot be written: the old name and folder come back.
    // The rename is taken back whole: no history line about it, and the
    // syndicate as unmodified as it was.
    const std::string locked = program.Folder() + "Locked";
    fs::create_directories(locked);
    requests.clear();
    answers = {QString::fromStdString(locked + "/Third.syn")};
    messages.shown.clear();
    const TStringList historyBefore = f->Syndicate->GetHistory();
    ASSERT_FALSE(f->Syndicate->IsModified());
    {
        TWritesFail fail(locked);
        f->Action("FileSaveSynAsAction")->trigger();
    }
    ASSERT_EQ(messages.Texts().size(), 1u);
    ExpectSaveFailedWithCause(messages.Texts()[0], "/Locked/Third.syn\"");
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("New Name"));
    EXPECT_EQ(f->SyndicateFolder, AnsiString::FromUtf8(other + "/"));
    EXPECT_EQ(f->Syndicate->GetHistory().Text(), historyBefore.Text());
    EXPECT_FALSE(f->Syndicate->IsModified());
    EXPECT_FALSE(f->Action("FileSaveSynAction")->isEnabled());

    // A modified syndicate stays modified, with its own lines only.
    f->Syndicate->AddHistory("a change");
    const TStringList changed = f->Syndicate->GetHistory();
    messages.shown.clear();
    requests.clear();
    {
        TWritesFail fail(locked);
        f->Action("FileSaveSynAsAction")->trigger();
    }
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(f->Syndicate->GetHistory().Text(), changed.Text());
    EXPECT_TRUE(f->Syndicate->IsModified());
}

// ---------------------------------------------------------------------------
// Creating and closing

// Fills the new-syndicate dialog each time it shows, from a list of names.
class CreateDialogDriver {
public:
    explicit CreateDialogDriver(std::vector<QString> names) : names_(std::move(names)) { Arm(); }
    int shown = 0;

private:
    void Arm() {
        QTimer::singleShot(20, [this] {
            auto* form = qobject_cast<TSyndicateCreateForm*>(QApplication::activeModalWidget());
            if (!form) {
                if (static_cast<size_t>(shown) < names_.size()) Arm();
                return;
            }
            const QString name = names_[static_cast<size_t>(shown++)];
            if (name.isEmpty()) {
                form->CancelButton->click();
            } else {
                form->SyndicateNameEdit->setText(name);
                form->FirstNameEdit->setText("Jo");
                form->SurnameEdit->setText("Bloggs");
                form->MembershipNumberEdit->setText("500");
                form->AgreementRichEdit->setPlainText("Line one\nLine two");
                form->NextButton->click();
            }
            if (static_cast<size_t>(shown) < names_.size()) Arm();
        });
    }
    std::vector<QString> names_;
};

TEST_F(ModelFormTest, NewSyndicateIsCreatedThroughItsDialogAndItsMembers) {
    WriteFile(Club("Club"), SynPath("Club.syn"));
    auto f = MakeForm<MemberRoundsForm>();
    // Apply adds a member and asks again; OK ends.
    auto addMember = [](int result) {
        return [result](TvornForm& form) {
            const int32_t number = form.Syndicate->GetNextMemberNumber();
            form.Syndicate->AddMember(Member(number, "New", "Member", 0));
            form.Syndicate->RaiseNextMemberNumber();
            return result;
        };
    };
    f->rounds = {addMember(4), addMember(1)};
    // "Club" clashes with a file of the syndicates folder; a name typed with
    // a line break is kept without it.
    CreateDialogDriver driver({"Club", "New\r\nClub"});
    ASSERT_TRUE(f->CreateNewSyndicate());
    EXPECT_EQ(driver.shown, 2);
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString(
                                    "Your syndicate name clashes with an existing syndicate, please choose another name.")});
    ASSERT_NE(f->Syndicate, nullptr);
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("NewClub"));
    EXPECT_EQ(f->Syndicate->GetManagerName(), AnsiString("Jo Bloggs"));
    EXPECT_EQ(f->Syndicate->GetAgreement(), AnsiString("Line one\r\nLine two"));
    EXPECT_EQ(Column(f->MemberListView, 1), QStringList({"500", "501"}));
    EXPECT_EQ(f->dialogs.size(), 2u);
    EXPECT_EQ(f->dialogs[0], f->dialogs[1]) << "one member dialog for the whole loop";
    EXPECT_EQ(f->SyndicateFolder, AnsiString::FromUtf8(SyndicatesDir() + "/"));
    EXPECT_TRUE(f->Syndicate->IsModified());
    EXPECT_FALSE(fs::exists(SyndicatesDir() + "/NewClub.syn")) << "written only when saved";
    EXPECT_TRUE(f->Action("FileSaveSynAction")->isEnabled());

    // A never-saved syndicate closed with No is not remembered.
    RegSetLastSyndicate("/x/old.syn");
    messages.Answer(mrNo);
    ASSERT_TRUE(f->CloseSyndicate());
    EXPECT_EQ(RegGetLastSyndicate(), AnsiString());
}

TEST_F(ModelFormTest, NewSyndicateWithoutMembersGivesTheOpenOneBack) {
    auto f = MakeForm<MemberRoundsForm>();
    Show(*f, Club());
    f->Syndicate->AddHistory("unsaved");
    vorn::TSyndicate* previous = f->Syndicate;
    // The member dialog is cancelled twice: Yes asks again, No gives up.
    f->rounds = {[](TvornForm&) { return 2; }, [](TvornForm&) { return 2; }};
    messages.Answer(mrNo);   // don't save Club
    messages.Answer(mrYes);  // continue without members?
    messages.Answer(mrNo);
    CreateDialogDriver driver({"Empty"});
    EXPECT_FALSE(f->CreateNewSyndicate());
    EXPECT_EQ(f->Syndicate, previous);
    EXPECT_TRUE(f->Syndicate->IsModified());
    EXPECT_EQ(Column(f->MemberListView, 0), QStringList({"Ann Lee", "Bob Roe", "Cy Dee"}));
    const AnsiString question("You need to add members to your syndicate, do you wish to continue?");
    EXPECT_EQ(messages.Texts(), (std::vector<AnsiString>{AnsiString("Save changes to Club?"), question, question}));
    // Cancelling the dialog itself creates nothing.
    f->rounds.clear();
    messages.shown.clear();
    messages.Answer(mrNo);
    CreateDialogDriver cancel({QString()});
    EXPECT_FALSE(f->CreateNewSyndicate());
    EXPECT_EQ(f->Syndicate, previous);
}

TEST_F(ModelFormTest, ClosingTheWindowRemembersTheSyndicateAndItIsReopenedAtTheNextStart) {
    {
        auto f = MakeForm();
        Show(*f, Club());
        messages.Answer(mrYes);
        EXPECT_TRUE(f->close());
        EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString("Save changes to Club?")});
    }
    EXPECT_EQ(RegGetLastSyndicate(), SynPath("Club.syn"));
    auto g = MakeForm();
    ASSERT_NE(g->Syndicate, nullptr);
    EXPECT_EQ(g->Syndicate->GetName(), AnsiString("Club"));
    EXPECT_EQ(Items(g->GambleListBox), QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ModelFormTest, AHandedOverFileIsReallyOpened) {
    WriteFile(Club("Handed"), SynPath("Handed.syn"));
    auto f = MakeForm();
    const QByteArray name = SynPath("Handed.syn").ToQString().toUtf8() + QByteArray(1, '\0');
    f->WMCopyData(COPYDATA_OPENFILE, name);
    ASSERT_TRUE(WaitFor([&] { return f->Syndicate != nullptr; }));
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("Handed"));
    EXPECT_EQ(Items(f->GambleListBox), QStringList({"Alpha", "Beta"}));
    EXPECT_TRUE(messages.shown.empty());
    // A damaged file handed over shows the reader's error only.
    vorntest::WriteFileBytes(SyndicatesDir() + "/Bad.syn", {9});
    f->WMCopyData(COPYDATA_OPENFILE, SynPath("Bad.syn").ToQString().toUtf8());
    ASSERT_TRUE(WaitFor([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.shown[0].text.SubString(1, 26), AnsiString("Syndicate construct error:"));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(f->Syndicate->GetName(), AnsiString("Handed"));
}

// ---------------------------------------------------------------------------
// The main timer

TEST_F(ModelFormTest, TimerRefreshesTheStatusOfGamesAndTheirGambles) {
    program.Configure("gameStatus", "0x02");
    auto f = MakeForm();
    Show(*f, Club());
    ASSERT_EQ(f->Games[0].GetStatus(), 0x02);
    // No change of the game: its gambles are not asked.
    program.ClearLog();
    f->MainTimerTimer();
    EXPECT_EQ(program.Calls(), std::vector<std::string>{"GetGameStatus"});
    // The game's status changes: it and its gambles are refreshed.
    program.Configure("gameStatus", "0x03");
    program.Configure("gambleStatus", "0x1D");
    program.ClearLog();
    f->MainTimerTimer();
    EXPECT_EQ(program.Calls(), (std::vector<std::string>{"GetGameStatus", "GetGambleStatus", "GetGambleStatus"}));
    EXPECT_EQ(f->Games[0].GetStatus(), 0x03);
    for (const TGamble& g : f->Syndicate->GetGambles()) EXPECT_EQ(g.GetStatus(), 0x1D);
    // Finished gambles turn Cancel into Confirm at the tick's update.
    program.Configure("gameStatus", "0x01");
    program.Configure("gambleStatus", "0x03");
    f->SelectGamble(0);
    f->MainTimerTimer();
    EXPECT_TRUE(f->CancelConfirmMeansConfirm());
    EXPECT_TRUE(messages.shown.empty());

    // No tick while a plug-in call is running.
    program.ClearLog();
    {
        vorn::TPluginCallGuard call;
        f->MainTimerTimer();
    }
    EXPECT_TRUE(program.Calls().empty());

    // A library gone since the scan is reported once, not at every tick.
    program.Remove("Test.dll");
    f->MainTimerTimer();
    f->MainTimerTimer();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Unable to load the games' plugin, need file : " + f->Games[0].GetFileName() + ".");
}

TEST_F(ModelFormTest, TimerFiresOnItsOwnAndAnErroneousPlugInIsReportedOnce) {
    auto f = MakeForm();
    program.Configure("throw.GetGameStatus", "status query failed");
    program.ClearLog();
    f->MainTimer->setInterval(10);
    ASSERT_TRUE(WaitFor([&] { return program.Calls().size() >= 6; }));
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString("status query failed")});
}

}  // namespace
