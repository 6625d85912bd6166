// The main window's actions with the real model, the real dialogs (answered
// on their widgets) and the test game plug-in: playing a gamble, each wired
// action reaching its operation and the lists following it, the removal of
// members and games, the options, the report and document actions,
// and the random generator fed by the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/AboutUnit.h"
#include "app/CreditAddUnit.h"
#include "app/CreditWithdrawUnit.h"
#include "app/FileDialogs.h"
#include "app/GambleReportOptionsUnit.h"
#include "app/MainForm.h"
#include "app/MemberAddUnit.h"
#include "app/MemberCreditUnit.h"
#include "app/MemberEditUnit.h"
#include "app/MemberPlaySelUnit.h"
#include "app/MemberRemoveUnit.h"
#include "app/MemberReportUnit.h"
#include "app/MemberStringsFrame.h"
#include "app/SynDetailsUnit.h"
#include "app/SynHistDisplayUnit.h"
#include "app/SynSubsAmountUnit.h"
#include "app/SyndicateEmailOptionsUnit.h"
#include "app/SyndicateReportUnit.h"
#include "app/Vorn_OptionsUnit.h"
#include "app/Vorn_reg.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "quillet/Quillet.h"
#include "platform/Streams.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Settle;

namespace fs = std::filesystem;
using vorn::GAMBLEDATA;
using vorn::TGamble;
using vorn::TMember;
using vorn::TSyndicate;
using vorntest::Cents;
using vorntest::THistoryMark;
using vorntest::TStatus;
using Strings = std::vector<std::string>;

// Gamble data for the test gambles: one byte is written to a memory stream and converted whole.
// Each call allocates a new GAMBLEDATA, and every caller here passes it straight into a TGamble.
GAMBLEDATA* Blob() {
    TMemoryStream stream;
    const uint8_t byte = 0x42;
    stream.WriteBuffer(&byte, 1);
    auto* data = new GAMBLEDATA{};
    ConvertWholeStreamToGambleDataMemAlloc(data, &stream);
    return data;
}

// The window that notes every showing and hiding.
class TWatchedForm : public TvornForm {
public:
    // Records each change of visibility before passing it on. A test can then read whether an
    // action hid the window and showed it again: {false, true} is one hide followed by one show.
    void setVisible(bool visible) override {
        shownStates.push_back(visible);
        TvornForm::setVisible(visible);
    }
    // Kept in call order. Tests clear it just before the action they watch, so showings from
    // building and opening the form are not counted.
    std::vector<bool> shownStates;
};

// Each test gets a fresh program folder, with the Test plug-in installed and scripted message
// boxes. Every form is therefore built over the same single game unless a test installs more.
class ActionsTest : public ::testing::Test {
protected:
    // Settings go to a store file inside the test's own folder. Test.dll is installed before any
    // form exists because the form finds its games when it is built; a plug-in installed later is
    // no game of that window.
    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        program.Install("Test", "Test.dll");
        fs::create_directories(program.DataFolder() + "Syndicates");
    }
    // Puts the file-dialog hook, the store file and both availability flags back to their defaults
    // so the next test starts clean. It then checks that every plug-in call has returned and that
    // no syndicate is left active.
    void TearDown() override {
        SetFileDialogHook(nullptr);
        vregistry::SetStoreFile(AnsiString());
        PrintersAvailable = false;
        MapiAvailable = false;
        EXPECT_EQ(vorn::PluginCallDepth(), 0);
        EXPECT_EQ(vorn::ActiveSyndicate, nullptr);
    }

    // The template parameter lets a test build a TWatchedForm. Settle lets the start-up events
    // run; clearing the log afterwards leaves Calls() holding only what the test itself triggers.
    template <typename Form = TvornForm>
    std::unique_ptr<Form> MakeForm() {
        auto form = std::make_unique<Form>();
        Settle();
        program.ClearLog();
        return form;
    }

    // Club: F100 (20.00), F101 (30.00), F102 (40.00, suspended),
    // F103 (15.00, e-mail), all active but F102.
    std::unique_ptr<TSyndicate> Club() {
        // The order of the AddMember calls fixes the model order: index 0 is F100 and index 3 is
        // F103. Tests rely on this when they select members by index.
        auto s = vorntest::NewSyndicate();
        vorntest::AddMember(*s, Cents(2000));
        vorntest::AddMember(*s, Cents(3000));
        vorntest::AddMember(*s, Cents(4000), TStatus::Suspended);
        vorntest::AddMember(*s, Cents(1500), TStatus::Active, "f103@example.org");
        return s;
    }

    // A gamble as a play leaves it: each player charged the stake.
    static void AddGamble(TSyndicate& s, const char* name, const std::vector<int32_t>& players, Currency stake,
                          uint8_t status, uint8_t caps = 0x17, const char* plugin = "Test.dll") {
        // Each listed player is charged the stake before the gamble is inserted, so credits and
        // play counts look as they would after a real play. For example, F101 goes from 30.00 to
        // 25.00 for a 5.00 stake.
        for (int32_t number : players) {
            auto& members = vorn::TSyndicateTestAccess::Members(s);
            members[static_cast<size_t>(vorntest::IndexOf(s, number))].PlayNewGamble(stake);
        }
        s.InsertGamble(TGamble(plugin, name, players, stake, Currency(), Blob(), status, caps));
    }

    // The form owns its Syndicate through a raw pointer. The old model is deleted, ownership of
    // the new one moves in, and the views are rebuilt from it.
    void Open(TvornForm& f, std::unique_ptr<TSyndicate> s) {
        delete f.Syndicate;
        f.Syndicate = s.release();
        f.RefreshSyndicateViews();
    }

    // Fails unless the action exists and is enabled, so an action the window left disabled cannot
    // pass unnoticed. An ASSERT here returns from this helper only; the calling test goes on but
    // is marked as failed.
    static void Trigger(TvornForm& f, const char* name) {
        QAction* action = f.Action(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    // Rows follow the list's sort order, not the model's, so tests find a member by the number in
    // column 1. Returns -1 when no row shows that number.
    static int RowOf(const TvornForm& f, int32_t number) {
        for (int i = 0; i < f.MemberListView->topLevelItemCount(); ++i)
            if (f.MemberListView->topLevelItem(i)->text(1) == QString::number(number)) return i;
        return -1;
    }

    // Every row shows its member as the model has it now.
    static void ExpectRowsMatchTheModel(const TvornForm& f) {
        // The counts are asserted first so the loop never reads a row that does not exist. Rows
        // are then compared by index with the model's members on number, play count and credit.
        // The credit is formatted as currency to two places, so list order and model order must
        // agree.
        ASSERT_EQ(f.MemberListView->topLevelItemCount(), f.Syndicate->GetMemberCount());
        for (int i = 0; i < f.Syndicate->GetMemberCount(); ++i) {
            const TMember& m = f.Syndicate->GetMembers()[static_cast<size_t>(i)];
            const QTreeWidgetItem* row = f.MemberListView->topLevelItem(i);
            EXPECT_EQ(row->text(1), QString::number(m.GetNumber())) << "row " << i;
            EXPECT_EQ(row->text(2), QString::number(m.GetPlayCount())) << "row " << i;
            EXPECT_EQ(row->text(4), CurrToStrF(m.GetCredit(), ffCurrency, 2).ToQString()) << "row " << i;
        }
    }

    // Gives the texts of a list from top to bottom, so a whole list can be compared in one step.
    static QStringList Items(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    // The program folder holds the store, games and data folders, the plug-in's configured answers
    // and its call log. The scripted messages record every box shown and give the queued answers.
    vorntest::TProgramFolder program;
    ScriptedMessages messages;
};

// ---------------------------------------------------------------------------
// Playing

TEST_F(ActionsTest, AGambleIsPlayedFromTheWindow) {
    auto f = MakeForm();
    Open(*f, Club());
    EXPECT_FALSE(f->Action("GamePlayAction")->isEnabled());  // no game chosen yet
    f->GameListBox->setCurrentRow(0);
    // Currency here counts ten-thousandths, so 450000 is 45.00. Shared among the three active
    // members, that is the 15.00 each that the dialog step expects.
    program.Configure("cost", "450000");
    program.Configure("gambleName", "Saturday");
    // Collects the history events added from here on; the play must add exactly one.
    THistoryMark mark(*f->Syndicate);

    vorntest::TDialogScript script;
    // The script answers the play-selection dialog when it opens, while the action is still
    // running.
    script.Then<TMemberPlaySelForm>([&](TMemberPlaySelForm& d) {
        // F100, F101, F103: 15.00 each.
        EXPECT_EQ(d.ActiveMembersListView->topLevelItemCount(), 3);
        // A timer tick while the play waits for the manager asks no plug-in.
        program.ClearLog();
        // A timer tick arrives in the middle of the play; the empty call log proves it did not
        // reach the plug-in.
        f->MainTimerTimer();
        EXPECT_TRUE(program.Calls().empty());
        d.NextButton->click();
    });
    Trigger(*f, "GamePlayAction");
    // Problems lists whatever the script found wrong. Remaining 0 means every scripted dialog did
    // appear.
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    EXPECT_EQ(script.Remaining(), 0);

    EXPECT_EQ(Items(f->GambleListBox), QStringList{"Saturday"});
    EXPECT_EQ(f->Syndicate->GetGambleCount(), 1);
    ExpectRowsMatchTheModel(*f);
    // F100 paid 15.00 from 20.00 and has 5.00 left. F102 is suspended, so it was not charged and
    // keeps 40.00.
    EXPECT_EQ(f->MemberListView->topLevelItem(RowOf(*f, 100))->text(4), QString::fromUtf8("£5.00"));
    EXPECT_EQ(f->MemberListView->topLevelItem(RowOf(*f, 102))->text(4), QString::fromUtf8("£40.00"));
    EXPECT_EQ(mark.Events().size(), 1u);
    // The play changed the syndicate, so saving becomes possible.
    EXPECT_TRUE(f->Action("FileSaveSynAction")->isEnabled());
    EXPECT_EQ(f->SelectedGameIndex(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ActionsTest, AFailedPlayChangesNothingInTheWindow) {
    auto f = MakeForm();
    auto s = vorntest::NewSyndicate();
    vorntest::AddMember(*s, Cents(100));
    vorntest::AddMember(*s, Cents(500));
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(100));
    Open(*f, std::move(s));
    f->GameListBox->setCurrentRow(0);
    program.Configure("cost", "30000");
    // The kitty is saved before the action so the test can prove the failed play left it as it
    // was.
    const Currency kitty = vorntest::Kitty(*f->Syndicate);

    vorntest::TDialogScript script;
    script.Then<TMemberPlaySelForm>([](TMemberPlaySelForm& d) { d.NextButton->click(); });
    Trigger(*f, "GamePlayAction");
    ASSERT_EQ(messages.shown.size(), 1u);
    // SubString is 1-based and takes 74 characters. Only the fixed start of the error text is
    // pinned, not the detail after it.
    EXPECT_EQ(messages.shown[0].text.SubString(1, 74),
              AnsiString("Syndicate failed to play the game : Member:PlayNewGamble, Stake,Sus,Leave:"));
    EXPECT_EQ(f->GambleListBox->count(), 0);
    EXPECT_EQ(vorntest::Kitty(*f->Syndicate), kitty);
    ExpectRowsMatchTheModel(*f);
    // The first member's play count stays 0, so the failed play was not recorded against the
    // member.
    EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(2), "0");
}

TEST_F(ActionsTest, AnErrorOfThePlugInIsShownAndTheWindowGoesOn) {
    auto f = MakeForm();
    Open(*f, Club());
    f->GameListBox->setCurrentRow(0);
    // The plug-in is made to throw from CreateGamble. Its text must reach the user as the only
    // message.
    program.Configure("throw.CreateGamble", "entry failed");
    vorntest::TDialogScript script;
    script.Then<TMemberPlaySelForm>([](TMemberPlaySelForm& d) { d.NextButton->click(); });
    Trigger(*f, "GamePlayAction");
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString("entry failed")});
    EXPECT_EQ(f->Syndicate->GetGambleCount(), 0);
    // The window's busy count is back to 0 even though the plug-in threw.
    EXPECT_EQ(f->BusyCount(), 0);
}

// ---------------------------------------------------------------------------
// Enabling by the selected gamble's bytes

TEST_F(ActionsTest, TheGambleActionsFollowTheSelectedGamblesBytes) {
    namespace St = GambleStatus;
    namespace Caps = GambleCaps;
    // One selection state per case: the gamble's status and caps bytes, whether printers exist,
    // the expected enabling of the seven actions in names order, and the Cancel/Confirm caption.
    struct Case {
        uint8_t status, caps;
        bool printers;
        // Display, Collect, Purchase, Create Report, Print Tickets,
        // Cancel/Confirm, Template From
        std::array<bool, 7> enabled;
        const char* cancelConfirm;
    };
    // The first case is an unpurchased gamble: Purchase and Cancel are enabled, and a report stays
    // off even with CanReport set. The third case shows that print tickets needs printers as well
    // as its cap.
    const Case cases[] = {
        {0, Caps::CanReport, true, {1, 0, 1, 0, 0, 1, 0}, "&Cancel"},
        {St::Purchased, Caps::CanReport | Caps::CanPrintTickets, true, {1, 0, 0, 1, 1, 0, 0}, "&Cancel"},
        {St::Purchased, Caps::CanPrintTickets, false, {1, 0, 0, 0, 0, 0, 0}, "&Cancel"},
        // Collect by 0x04 alone; a big win without it is not enough.
        {St::Purchased | St::HasWinnings, 0, true, {1, 1, 0, 0, 0, 0, 0}, "&Cancel"},
        {St::Purchased | St::BigWin, 0, true, {1, 0, 0, 0, 0, 0, 0}, "&Cancel"},
        // A finished gamble: Confirm; a final report with 0x04 alone.
        {St::Purchased | St::Finished, Caps::CanFinalReport, true, {1, 0, 0, 1, 0, 1, 0}, "&Confirm"},
        {St::Finished, Caps::CanFinalReport | Caps::CanTemplateFromGamble, true, {1, 0, 1, 0, 0, 1, 1}, "&Confirm"},
    };
    // Listed in the same order as the enabled array, so index i checks the same action in both.
    const char* names[] = {"GambleDisplayAction",      "GambleCollectAction",       "GamblePurchaseAction",
                           "GambleCreateReportAction", "GamblePrintTicketsAction", "GambleCancelConfirmAction",
                           "GambleTemplateFromAction"};
    auto f = MakeForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.caps));
        // Set before the model is opened, because printing tickets is enabled only when printers
        // exist.
        PrintersAvailable = c.printers;
        auto s = Club();
        // This gamble is inserted directly, so no member is charged; only its bytes matter here.
        s->InsertGamble(TGamble("Test.dll", "G", {100}, Cents(100), Currency(), Blob(), c.status, c.caps));
        Open(*f, std::move(s));
        f->SelectGamble(0);
        for (size_t i = 0; i < 7; ++i) EXPECT_EQ(f->Action(names[i])->isEnabled(), c.enabled[i]) << names[i];
        EXPECT_EQ(f->Action("GambleCancelConfirmAction")->text(), c.cancelConfirm);
        // Nothing selected: only what needs no gamble.
        f->SelectGamble(-1);
        for (size_t i = 0; i < 7; ++i) EXPECT_FALSE(f->Action(names[i])->isEnabled()) << names[i];
    }
}

// ---------------------------------------------------------------------------
// Each action reaches its operation

TEST_F(ActionsTest, GameAndGambleActionsCallTheirExport) {
    // Each case pairs an action with the plug-in export it must call exactly once. It also gives
    // the status that enables that action; Collect needs Purchased with HasWinnings.
    struct Case {
        const char* action;
        const char* exportName;
        uint8_t gambleStatus;
    };
    const Case cases[] = {
        {"GameUpdateAction", "UpdateGame", 0},
        {"GameDisplayAction", "DisplayGame", 0},
        {"GameModifyAction", "ModifyGame", 0},
        {"GameNewTemplateAction", "CreateTemplate", 0},
        {"GameCheckSingleAction", "CheckSingleTickets", 0},
        {"GameAboutAction", "AboutGame", 0},
        {"GambleDisplayAction", "DisplayGamble", 0},
        {"GamblePurchaseAction", "Purchase", 0},
        {"GamblePrintTicketsAction", "PrintTickets", 0},
        {"GambleTemplateFromAction", "CreateTemplateFromGamble", 0},
        {"GambleCollectAction", "CollectWinnings", GambleStatus::Purchased | GambleStatus::HasWinnings},
    };
    // A new form for each case, so enabling, selection and log entries do not carry over between
    // actions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto f = MakeForm();
        PrintersAvailable = true;
        auto s = Club();
        AddGamble(*s, "G", {100, 101}, Cents(100), c.gambleStatus);
        Open(*f, std::move(s));
        f->GameListBox->setCurrentRow(0);
        f->SelectGamble(0);
        // Building and selecting also log calls; clearing here leaves only those of the action.
        program.ClearLog();
        Trigger(*f, c.action);
        const Strings calls = program.Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(c.exportName)), 1) << ::testing::PrintToString(calls);
        // gtest evaluates the streamed text only when the check fails, which is when shown is not
        // empty, so shown[0] exists whenever it is read.
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.c_str();
    }
}

TEST_F(ActionsTest, AGameUpdateHidesTheWindowWhenAskedAndRefreshesItsGambles) {
    // Set before the form is built, so the form starts out hiding itself during an update.
    RegSetHideMainWindow(true);
    auto f = MakeForm<TWatchedForm>();
    auto s = Club();
    AddGamble(*s, "G", {100}, Cents(100), 0x01);
    Open(*f, std::move(s));
    f->GameListBox->setCurrentRow(0);
    f->shownStates.clear();
    // The plug-in's next update reports these bytes; the window must copy them into its game and
    // its gamble.
    program.Configure("gameStatus", "0x01");
    program.Configure("gambleStatus", "0x03");
    Trigger(*f, "GameUpdateAction");
    EXPECT_EQ(f->shownStates, (std::vector<bool>{false, true}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Games[0].GetStatus(), 0x01);
    EXPECT_EQ(f->Syndicate->GetGamble(0).GetStatus(), 0x03);
    EXPECT_EQ(Items(f->GambleListBox), QStringList{"G"});

    // Without the setting the window stays; a failed update stops there, the
    // window is shown again all the same.
    RegSetHideMainWindow(false);
    f->shownStates.clear();
    // A result of 0 makes the update report failure. With hiding off, the window is neither hidden
    // nor shown.
    program.Configure("result.UpdateGame", "0");
    Trigger(*f, "GameUpdateAction");
    EXPECT_TRUE(f->shownStates.empty());
    RegSetHideMainWindow(true);
    // A throwing update still restores the window: the record is hide and then show, and the
    // exception text is the message.
    program.Configure("throw.UpdateGame", "update broke");
    Trigger(*f, "GameUpdateAction");
    EXPECT_EQ(f->shownStates, (std::vector<bool>{false, true}));
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString("update broke")});
}

TEST_F(ActionsTest, TheGameOfAGambleMustBeKnown) {
    auto f = MakeForm();
    // A plug-in installed after the scan is no game of the window.
    program.Install("Test", "Late.dll");
    auto s = Club();
    AddGamble(*s, "G", {100}, Cents(100), GambleStatus::Purchased | GambleStatus::HasWinnings, 0x17, "Late.dll");
    AddGamble(*s, "H", {101}, Cents(100), 0);
    Open(*f, std::move(s));
    // FindGambleByName gives the model index, which SelectGamble takes as the row to select.
    f->SelectGamble(f->Syndicate->FindGambleByName("G"));
    Trigger(*f, "GambleDisplayAction");
    EXPECT_EQ(messages.Texts(),
              std::vector<AnsiString>{AnsiString("The game for the given gamble was not found: Sync Error.")});
    // A collection that updated the games: the members are not refreshed.
    messages.shown.clear();
    // 20000 is 2.00 in ten-thousandths; the collection reports that the games were updated before
    // the lookup fails.
    program.Configure("gamesUpdated", "1");
    program.Configure("amount", "20000");
    Trigger(*f, "GambleCollectAction");
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{AnsiString(
                                    "The game for the given collected gamble was not found: Sync Error.")});

    // The known game takes the status its plug-in reported.
    messages.shown.clear();
    // The plug-in reports this game status on display; the window must store it on its game.
    program.Configure("gameStatus", "0x01");
    f->SelectGamble(f->Syndicate->FindGambleByName("H"));
    Trigger(*f, "GambleDisplayAction");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(f->Games[0].GetStatus(), 0x01);
}

TEST_F(ActionsTest, CollectingSharesTheWinningsAndRewritesTheRows) {
    auto f = MakeForm();
    auto s = Club();
    AddGamble(*s, "G", {100, 101}, Cents(100), GambleStatus::Purchased | GambleStatus::HasWinnings);
    Open(*f, std::move(s));
    f->SelectGamble(0);
    // 500000 is 50.00. F100 had 20.00 and paid a 1.00 stake; half of the winnings gives 19.00 +
    // 25.00 = 44.00, the value checked below.
    program.Configure("amount", "500000");
    program.Configure("write.CollectWinnings", "4344");
    program.Configure("gambleStatus", "0x03");
    Trigger(*f, "GambleCollectAction");
    ExpectRowsMatchTheModel(*f);
    EXPECT_EQ(f->MemberListView->topLevelItem(RowOf(*f, 100))->text(4), QString::fromUtf8("£44.00"));
    EXPECT_EQ(f->Syndicate->GetGamble(0).GetStatus(), 0x03);
    // Finished now: the gamble's action is Confirm.
    EXPECT_TRUE(f->CancelConfirmMeansConfirm());
}

TEST_F(ActionsTest, APurchaseIsRecorded) {
    auto f = MakeForm();
    auto s = Club();
    AddGamble(*s, "G", {100}, Cents(100), 0);
    Open(*f, std::move(s));
    f->SelectGamble(0);
    Trigger(*f, "GamblePurchaseAction");
    // Only the Purchased bit is checked, because the other bits may change as well.
    EXPECT_EQ(f->Syndicate->GetGamble(0).GetStatus() & GambleStatus::Purchased, GambleStatus::Purchased);
    EXPECT_FALSE(f->Action("GamblePurchaseAction")->isEnabled());
    EXPECT_FALSE(f->Action("GambleCancelConfirmAction")->isEnabled());
}

// ---------------------------------------------------------------------------
// Cancel, confirm and the leaving members they free

TEST_F(ActionsTest, CancellingRefundsThePlayersAndOffersToRemoveWhoLeaves) {
    // answer is given to the question about removing leaving members; removed is whether F100
    // should be gone afterwards.
    struct Case {
        int answer;       // to the removal question
        bool removed;
    };
    // Only Yes removes: No and a question closed otherwise keep the member.
    const Case cases[] = {{mrNo, false}, {mrCancel, false}, {mrYes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        auto f = MakeForm();
        auto s = Club();
        // A 5.00 stake takes F101 from 30.00 to 25.00. The cancellation must refund it back to
        // 30.00.
        AddGamble(*s, "G", {100, 101}, Cents(500), 0);
        // F100 plays this gamble and is flagged as leaving, so cancelling frees that member and
        // leads to the question.
        vorn::TSyndicateTestAccess::Members(*s)[0].SetLeaving(true);  // F100 plays, leaving
        Open(*f, std::move(s));
        f->SelectGamble(0);
        messages.shown.clear();
        // Queues the reply the next message box will return.
        messages.Answer(c.answer);
        vorntest::TDialogScript script;
        // The removal dialog is scripted only when Yes is expected, so Remaining() being 0 also
        // proves that No and Cancel open no dialog.
        if (c.removed) script.Then<TRemoveMemberForm>([](TRemoveMemberForm& d) { d.OKButton->click(); });
        Trigger(*f, "GambleCancelConfirmAction");

        EXPECT_EQ(f->GambleListBox->count(), 0);
        EXPECT_EQ(f->Syndicate->GetGambleCount(), 0);
        // Asserted first so that shown[0] is read only when a message exists.
        ASSERT_GE(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  AnsiString("1 member is flagged as leaving. Do you wish to remove him/her now?"));
        // IndexOf is negative once the member is gone from the model.
        EXPECT_EQ(vorntest::IndexOf(*f->Syndicate, 100) < 0, c.removed);
        EXPECT_EQ(script.Remaining(), 0);
        EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
        ExpectRowsMatchTheModel(*f);
        // F101's refund is shown: 25.00 + 5.00.
        EXPECT_EQ(f->MemberListView->topLevelItem(RowOf(*f, 101))->text(4), QString::fromUtf8("£30.00"));
    }
}

TEST_F(ActionsTest, ConfirmingAFinishedGambleRemovesIt) {
    auto f = MakeForm();
    auto s = Club();
    AddGamble(*s, "Done", {100, 101}, Cents(100),
              GambleStatus::Purchased | GambleStatus::Finished | GambleStatus::FinalReportProduced);
    AddGamble(*s, "Open", {100}, Cents(100), 0);
    Open(*f, std::move(s));
    f->SelectGamble(f->Syndicate->FindGambleByName("Done"));
    // Checked first: with Finished set, the action means Confirm rather than Cancel.
    ASSERT_TRUE(f->CancelConfirmMeansConfirm());
    Trigger(*f, "GambleCancelConfirmAction");
    EXPECT_EQ(Items(f->GambleListBox), QStringList{"Open"});
    // Confirming takes away Done's play from both players: F101 drops to 0 and F100 to 1.
    EXPECT_EQ(f->MemberListView->topLevelItem(RowOf(*f, 101))->text(2), "0");
    EXPECT_EQ(f->MemberListView->topLevelItem(RowOf(*f, 100))->text(2), "1");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ActionsTest, SortingTheGamblesKeepsTheSelectedOne) {
    auto f = MakeForm();
    auto s = Club();
    {
        // The clock is fixed only inside this block, so Dear is dated one day before Cheap and the
        // default order shows it first.
        vorntest::TFixedClock first(TDateTime(45000.0));
        AddGamble(*s, "Dear", {100, 101, 103}, Cents(300), 0);
    }
    {
        vorntest::TFixedClock second(TDateTime(45001.0));
        AddGamble(*s, "Cheap", {100}, Cents(100), 0);
    }
    Open(*f, std::move(s));
    EXPECT_EQ(Items(f->GambleListBox), (QStringList{"Dear", "Cheap"}));
    f->SelectGamble(0);
    Trigger(*f, "GambleSortByStakeAction");
    // Sorted by stake, ascending: Cheap (1.00) comes before Dear (3.00). The selected Dear moves
    // to row 1, and the selection follows it.
    EXPECT_EQ(Items(f->GambleListBox), (QStringList{"Cheap", "Dear"}));
    EXPECT_EQ(f->SelectedGambleIndex(), 1);
    EXPECT_TRUE(f->Action("GambleSortByStakeAction")->isChecked());
    EXPECT_FALSE(f->Action("GambleSortByDateAction")->isChecked());
    // Toggling the direction makes it descending. The order returns to Dear first and the
    // ascending mark is cleared.
    Trigger(*f, "GambleSortByAscendingAction");
    EXPECT_EQ(Items(f->GambleListBox), (QStringList{"Dear", "Cheap"}));
    EXPECT_FALSE(f->Action("GambleSortByAscendingAction")->isChecked());
    EXPECT_EQ(f->SelectedGambleIndex(), 0);
    // The criterion already in force changes nothing; its mark stays.
    Trigger(*f, "GambleSortByStakeAction");
    EXPECT_TRUE(f->Action("GambleSortByStakeAction")->isChecked());
    EXPECT_EQ(Items(f->GambleListBox), (QStringList{"Dear", "Cheap"}));
}

// ---------------------------------------------------------------------------
// Members

TEST_F(ActionsTest, NewMembersAreAddedUntilOkOrCancel) {
    auto f = MakeForm();
    Open(*f, Club());
    // Builds a step that types the given name and a fixed surname into the member fields, so each
    // dialog step below can reuse it.
    auto fill = [](const char* name) {
        return [name](TMemberAddForm& d) {
            d.MemberStrFrame->NameEdit->setText(name);
            d.MemberStrFrame->SurnameEdit->setText("New");
        };
    };
    vorntest::TDialogScript script;
    // Apply adds Ann and leaves the round going; the next step adds Bea with OK. Four members plus
    // two gives six.
    script.Then<TMemberAddForm>([&](TMemberAddForm& d) {
        fill("Ann")(d);
        d.ApplyButton->click();
    });
    script.Then<TMemberAddForm>([&](TMemberAddForm& d) {
        fill("Bea")(d);
        d.OKButton->click();
    });
    Trigger(*f, "SyndicateMemberNewAction");
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    EXPECT_EQ(f->Syndicate->GetMemberCount(), 6);
    ExpectRowsMatchTheModel(*f);

    // Cancel ends the round without adding, so the count stays at six.
    script.Then<TMemberAddForm>([](TMemberAddForm& d) { d.CancelButton->click(); });
    Trigger(*f, "SyndicateMemberNewAction");
    EXPECT_EQ(f->Syndicate->GetMemberCount(), 6);
}

TEST_F(ActionsTest, EditingAMemberRewritesItsRow) {
    auto f = MakeForm();
    Open(*f, Club());
    f->SelectMembers({1});
    vorntest::TDialogScript script;
    script.Then<TMemberEditForm>([](TMemberEditForm& d) {
        d.MemberStrFrame->NameEdit->setText("Zed");
        d.ApplyButton->click();
    });
    Trigger(*f, "SyndicateMemberEditAction");
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    // Column 0 shows the given name followed by the surname; the new name appears at once in row
    // 1.
    EXPECT_EQ(f->MemberListView->topLevelItem(1)->text(0), "Zed S101");
}

TEST_F(ActionsTest, SuspendingAndReinstatingFollowTheSelection) {
    auto f = MakeForm();
    Open(*f, Club());
    f->SelectMembers({0, 2});  // an active and a suspended member
    Trigger(*f, "SyndicateMemberSuspendAction");
    EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(3), "Suspended");
    // Both selected members are now suspended, so Suspend has nothing left to act on.
    EXPECT_FALSE(f->Action("SyndicateMemberSuspendAction")->isEnabled());
    Trigger(*f, "SyndicateMemberReInstateAction");
    EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(3), "Active");
    EXPECT_EQ(f->MemberListView->topLevelItem(2)->text(3), "Active");
    EXPECT_FALSE(f->Action("SyndicateMemberReInstateAction")->isEnabled());
}

TEST_F(ActionsTest, CreditingTheSelectedMembersOnceForAll) {
    auto f = MakeForm();
    Open(*f, Club());
    // F102 is left out, so its 40.00 must not change.
    f->SelectMembers({0, 1, 3});
    vorntest::TDialogScript script;
    script.Then<TMemberCreditForm>([](TMemberCreditForm& d) {
        d.CreditEdit->setText("2.50");
        // One dialog with OK to All credits all three: 20.00 + 2.50 = 22.50 and 15.00 + 2.50 =
        // 17.50.
        d.OkToAllButton->click();
    });
    Trigger(*f, "SyndicateMemberCreditAction");
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(4), QString::fromUtf8("£22.50"));
    EXPECT_EQ(f->MemberListView->topLevelItem(3)->text(4), QString::fromUtf8("£17.50"));
    EXPECT_EQ(f->MemberListView->topLevelItem(2)->text(4), QString::fromUtf8("£40.00"));

    // Cancel All ends the round at once.
    script.Then<TMemberCreditForm>([](TMemberCreditForm& d) { d.CancelToAllButton->click(); });
    Trigger(*f, "SyndicateMemberCreditAction");
    // Shown counts across the whole test, so the second round made exactly one more dialog.
    EXPECT_EQ(script.Shown(), 2);
    EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(4), QString::fromUtf8("£22.50"));
}

TEST_F(ActionsTest, RemovingMembersWalksTheSelectionAndKeepsWhoStays) {
    auto f = MakeForm();
    auto s = Club();
    AddGamble(*s, "G", {101}, Cents(100), 0);
    // A cash sum of 0.03, which is shared out among the members left after the removal.
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(3));
    Open(*f, std::move(s));
    f->SelectMembers({0, 1});  // F100 is free to go, F101 still plays
    messages.Answer(mrOk);     // flag F101 as leaving
    vorntest::TDialogScript script;
    // Only F100 reaches the removal dialog. F101 still plays G, so it gets the question and is
    // flagged as leaving instead.
    script.Then<TRemoveMemberForm>([](TRemoveMemberForm& d) { d.OKButton->click(); });
    Trigger(*f, "SyndicateMemberRemoveAction");
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    EXPECT_EQ(vorntest::IndexOf(*f->Syndicate, 100), -1);
    EXPECT_TRUE(vorntest::MemberNumbered(*f->Syndicate, 101).IsLeaving());
    // The cash sum went to the two remaining active members, whose rows show it.
    ExpectRowsMatchTheModel(*f);
    EXPECT_EQ(f->MemberListView->topLevelItem(RowOf(*f, 103))->text(4), QString::fromUtf8("£15.01"));
    EXPECT_EQ(f->MemberListView->topLevelItem(RowOf(*f, 101))->text(3), "Leaving");
    // Who stayed is still selected.
    EXPECT_EQ(f->SelectedMemberIndexes(), std::vector<int>{RowOf(*f, 101)});
    // The removal flag is cleared once the walk through the selection has ended.
    EXPECT_FALSE(f->RemovingMembers);
}

TEST_F(ActionsTest, AnErrorDuringRemovalLeavesTheRowsInStepWithTheMembers) {
    auto f = MakeForm();
    auto s = vorntest::NewSyndicate();
    vorntest::AddMember(*s, Cents(100));
    // This credit sits just below the largest raw Currency value, so adding any large share to it
    // overflows.
    vorntest::AddMember(*s, Currency::FromRaw(INT64_MAX - 5));
    vorntest::AddMember(*s, Cents(100));
    // Sharing this cash sum out after the removal overflows the rich member.
    vorn::TSyndicateTestAccess::SetCashSum(*s, Currency::FromRaw(INT64_MAX / 2));
    Open(*f, std::move(s));
    // F100 and F102 are removed; the rich F101 stays and receives the share that fails.
    f->SelectMembers({0, 2});
    vorntest::TDialogScript script;
    script.Then<TRemoveMemberForm>([](TRemoveMemberForm& d) { d.OKButton->click(); });
    Trigger(*f, "SyndicateMemberRemoveAction");
    // The first member went before the sharing failed; the error ends the
    // removals without a message of its own, and every row is the model's.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    EXPECT_EQ(vorntest::IndexOf(*f->Syndicate, 100), -1);
    // F102 was not removed, because the error stopped the walk after the first member.
    EXPECT_GE(vorntest::IndexOf(*f->Syndicate, 102), 0);
    ExpectRowsMatchTheModel(*f);
    // The removal flag is cleared even when an error ends the walk.
    EXPECT_FALSE(f->RemovingMembers);
}

TEST_F(ActionsTest, SortingTheMembersFollowsTheSyndicatesDirection) {
    auto f = MakeForm();
    Open(*f, Club());
    Trigger(*f, "SyndicateSortByCreditAction");
    // By credit, ascending, F103 with 15.00 comes first.
    EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(1), "103");
    EXPECT_TRUE(f->Action("SyndicateSortByCreditAction")->isChecked());
    EXPECT_FALSE(f->Action("SyndicateSortByNumberAction")->isChecked());
    Trigger(*f, "SyndicateSortByAscendingAction");
    // Descending now, so F102 with the largest credit, 40.00, comes first.
    EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(1), "102");
    EXPECT_FALSE(f->Action("SyndicateSortByAscendingAction")->isChecked());
    Trigger(*f, "SyndicateSortByNameAction");
    EXPECT_EQ(f->MemberListView->topLevelItem(0)->text(1), "103");  // F103 first, still descending
    EXPECT_FALSE(f->Syndicate->GetMemberSortAscending());
}

// ---------------------------------------------------------------------------
// The syndicate's money and history

TEST_F(ActionsTest, MoneyActionsRunTheirDialogsAndRewriteTheRows) {
    // kittyChange is in hundredths. Pay Subs adds 3.00 for the 1.00 typed, three times the amount,
    // as many as the club's active members.
    struct Case {
        const char* action;
        std::function<void(vorntest::TDialogScript&)> script;
        int64_t kittyChange;  // hundredths
    };
    const Case cases[] = {
        {"SyndicatePaySubsAction",
         [](vorntest::TDialogScript& s) {
             s.Then<TSubsPaymentForm>([](TSubsPaymentForm& d) {
                 d.CreditEdit->setText("1.00");
                 d.OkButton->click();
             });
         },
         300},
        {"SyndicateCreditAddAction",
         [](vorntest::TDialogScript& s) {
             s.Then<TCreditAddForm>([](TCreditAddForm& d) {
                 d.CreditEdit->setText("3.00");
                 d.OkButton->click();
             });
         },
         300},
        {"SyndicateCreditWithdrawAction",
         [](vorntest::TDialogScript& s) {
             s.Then<TCreditWithdrawForm>([](TCreditWithdrawForm& d) {
                 d.CreditEdit->setText("6.00");
                 d.OkButton->click();
             });
         },
         -600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto f = MakeForm();
        Open(*f, Club());
        const Currency kitty = vorntest::Kitty(*f->Syndicate);
        vorntest::TDialogScript script;
        c.script(script);
        Trigger(*f, c.action);
        EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
        // Val counts ten-thousandths, so hundredths are multiplied by 100: 300 becomes 30000.
        EXPECT_EQ((vorntest::Kitty(*f->Syndicate) - kitty).Val, c.kittyChange * 100);
        ExpectRowsMatchTheModel(*f);
    }
}

TEST_F(ActionsTest, TheManagersOwnHistoryItem) {
    auto f = MakeForm();
    Open(*f, Club());
    THistoryMark mark(*f->Syndicate);
    // The next input query is answered with OK and this text. The history line must carry it after
    // its prefix.
    messages.AnswerQuery(true, "Paid the hall");
    Trigger(*f, "SyndicateAddHistItemAction");
    EXPECT_EQ(mark.Events(), Strings{"Manager entered a History Item : Paid the hall"});
}

// ---------------------------------------------------------------------------
// Options, printer set-up, games

TEST_F(ActionsTest, OptionsChangeTheIconSizeOfTheLists) {
    // Large icons are stored before the form reads the setting at start; the large item height
    // checked below is 36.
    RegSetSmallIcons(false);
    auto f = MakeForm();
    auto s = Club();
    AddGamble(*s, "G", {100}, Cents(100), 0);
    AddGamble(*s, "H", {100}, Cents(100), 0);
    Open(*f, std::move(s));
    f->GameListBox->setCurrentRow(0);
    f->SelectGamble(1);
    ASSERT_FALSE(f->SmallIcons);
    EXPECT_EQ(f->GambleListBox->visualItemRect(f->GambleListBox->item(0)).height(), 36);

    vorntest::TDialogScript script;
    script.Then<TManagerOptionsForm>([](TManagerOptionsForm& d) {
        d.SmallIconsRadioButton->click();
        d.OKButton->click();
    });
    Trigger(*f, "EditOptionsAction");
    EXPECT_TRUE(f->SmallIcons);
    EXPECT_TRUE(RegGetSmallIcons());
    // Lets the lists relayout before measuring; small icons make each item 28 high.
    Settle();
    EXPECT_EQ(f->GambleListBox->visualItemRect(f->GambleListBox->item(0)).height(), 28);
    EXPECT_EQ(f->GameListBox->visualItemRect(f->GameListBox->item(0)).height(), 28);
    // The game and gamble selections are kept through the change of icon size.
    EXPECT_EQ(f->SelectedGambleIndex(), 1);
    EXPECT_EQ(f->SelectedGameIndex(), 0);

    // Cancel changes nothing.
    script.Then<TManagerOptionsForm>([](TManagerOptionsForm& d) {
        d.LargeIconsRadioButton->click();
        d.CancelButton->click();
    });
    Trigger(*f, "EditOptionsAction");
    EXPECT_TRUE(f->SmallIcons);
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
}

TEST_F(ActionsTest, PrinterSetupChoosesThePaperAndPrintsNothing) {
    auto f = MakeForm();
    // The layout is saved so it can be put back at the end, leaving the shared printer as other
    // tests expect it.
    const QPageLayout before = Printer()->Device().pageLayout();
    const int jobs = Printer()->JobCount();
    vorntest::TDialogScript script;
    // The setup dialog has no class of its own here, so it is matched as a QDialog and checked by
    // its object name.
    script.Then<QDialog>([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "PrinterSetupForm");
        EXPECT_EQ(d.windowTitle(), "Print Setup");
        auto* paper = d.findChild<QComboBox*>("PaperComboBox");
        ASSERT_NE(paper, nullptr);
        // A5 is chosen by the name QPageSize gives it, the same name the combo box lists.
        paper->setCurrentIndex(paper->findText(QPageSize(QPageSize::A5).name()));
        d.findChild<QRadioButton*>("LandscapeButton")->click();
        d.findChild<QDialogButtonBox*>("ButtonBox")->button(QDialogButtonBox::Ok)->click();
    });
    Trigger(*f, "FilePrintSetupAction");
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    EXPECT_EQ(Printer()->Device().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    // No new job and no printing in progress: setup alone prints nothing.
    EXPECT_EQ(Printer()->JobCount(), jobs);
    EXPECT_FALSE(Printer()->Printing());
    Printer()->Device().setPageLayout(before);
}

TEST_F(ActionsTest, RemovingAGameHidesItsLibraryAndRestoringBringsItBack) {
    program.Install("Test", "Alpha.dll");
    program.Install("Test", "Gamma.dll");
    auto f = MakeForm();
    // The games are listed in name order whatever order they were installed in.
    ASSERT_EQ(Items(f->GameListBox), (QStringList{"Alpha.dll", "Gamma.dll", "Test.dll"}));

    // No keeps the game.
    f->GameListBox->setCurrentRow(2);
    messages.Answer(mrNo);
    Trigger(*f, "GameRemoveAction");
    EXPECT_EQ(f->Games.size(), 3u);
    EXPECT_EQ(messages.Texts(),
              std::vector<AnsiString>{AnsiString("Are you sure you want to remove the selected game from the manager?")});
    // Yes: the plug-in clears its settings, its library becomes ".ldd" and
    // the game before it is selected.
    messages.Answer(mrYes);
    Trigger(*f, "GameRemoveAction");
    EXPECT_EQ(Items(f->GameListBox), (QStringList{"Alpha.dll", "Gamma.dll"}));
    EXPECT_EQ(f->Games.size(), 2u);
    // Test was the last game, so the one before it, Gamma at index 1, is selected.
    EXPECT_EQ(f->SelectedGameIndex(), 1);
    EXPECT_TRUE(fs::exists(program.GamesFolder() + "Test.ldd"));
    EXPECT_FALSE(fs::exists(program.GamesFolder() + "Test.dll"));
    // Removing the first leaves no game selected.
    f->GameListBox->setCurrentRow(0);
    messages.Answer(mrYes);
    Trigger(*f, "GameRemoveAction");
    EXPECT_EQ(f->SelectedGameIndex(), -1);
    // A plug-in that will not clear its settings stays.
    program.Configure("result.ClearRegistry", "0");
    f->GameListBox->setCurrentRow(0);
    messages.Answer(mrYes);
    Trigger(*f, "GameRemoveAction");
    EXPECT_EQ(f->Games.size(), 1u);
    program.Unconfigure("result.ClearRegistry");

    // Restoring from the games folder renames it back.
    TFileDialogRequest asked;
    // Stands in for the file dialog: it records what was asked and answers with Test.ldd as if the
    // user had picked it.
    SetFileDialogHook([&](const TFileDialogRequest& request, QString& chosen) {
        asked = request;
        chosen = QString::fromStdString(program.GamesFolder() + "Test.ldd");
        return true;
    });
    Trigger(*f, "GameRestoreAction");
    EXPECT_EQ(asked.filter, "Hidden Games(.ldd)|*.ldd");
    EXPECT_EQ(asked.folder, QString::fromStdString(program.GamesFolder()));
    // Alpha was removed earlier, so only Gamma and the restored Test remain. The restored game
    // gets its path and the caps its plug-in reports.
    EXPECT_EQ(Items(f->GameListBox), (QStringList{"Gamma.dll", "Test.dll"}));
    EXPECT_EQ(f->Games.back().GetFileName(), vorn::PluginPath("Test.dll"));
    EXPECT_EQ(f->Games.back().GetCaps(), 0x1F);
    EXPECT_TRUE(fs::exists(program.GamesFolder() + "Test.dll"));
}

TEST_F(ActionsTest, RestoringAGameFromAnotherFolderCopiesItUnlessTheNameIsTaken) {
    auto f = MakeForm();
    vorntest::TempDir elsewhere;
    // A working plug-in library placed outside the games folder under a removed-file name.
    fs::copy_file(program.GamesFolder() + "Test.dll", elsewhere.File("Kept.ldd"));
    SetFileDialogHook([&](const TFileDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(elsewhere.File("Kept.ldd"));
        return true;
    });
    Trigger(*f, "GameRestoreAction");
    // A game restored from elsewhere is copied in under the .dll name and added at the end of the
    // list. The source file stays where it was.
    EXPECT_EQ(Items(f->GameListBox), (QStringList{"Test.dll", "Kept.dll"}));
    EXPECT_TRUE(fs::exists(elsewhere.File("Kept.ldd")));
    EXPECT_TRUE(fs::exists(program.GamesFolder() + "Kept.dll"));
    EXPECT_TRUE(messages.shown.empty());

    // A removed file of that name already in the games folder: refused.
    fs::copy_file(program.GamesFolder() + "Test.dll", program.GamesFolder() + "Kept.ldd");
    Trigger(*f, "GameRestoreAction");
    EXPECT_EQ(messages.Texts(),
              std::vector<AnsiString>{AnsiString(
                  "The chosen file matches an existing removed file in the games folder, re-instating the selected "
                  "game may cause conflicts at a later date. Delete one of the files then try again.")});
    EXPECT_EQ(f->Games.size(), 2u);

    // Something that is no game is left alone silently.
    messages.shown.clear();
    // A file that is no library: restoring it must add no game, show no message and copy nothing.
    std::ofstream(elsewhere.File("Junk.ldd")) << "not a library";
    SetFileDialogHook([&](const TFileDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(elsewhere.File("Junk.ldd"));
        return true;
    });
    Trigger(*f, "GameRestoreAction");
    EXPECT_EQ(f->Games.size(), 2u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(program.GamesFolder() + "Junk.ldd"));
}

// ---------------------------------------------------------------------------
// Reports, documents, mail, details, history and the about box

TEST_F(ActionsTest, TheReportAndDocumentActionsReachTheirOperations) {
    auto f = MakeForm();
    PrintersAvailable = true;
    MapiAvailable = true;
    vorntest::TempDir out;
    // Each print job goes to its own PDF in the temporary folder; %n in the name stands for the
    // job.
    Printer()->SetPdfOutput(AnsiString::FromUtf8(out.File("job%n.pdf")));
    fs::copy_file(std::string(VORN_FAKEMAPI_DIR) + "/Mapi32.dll", program.Folder() + "Mapi32.dll");
    const std::string mailLog = out.File("mail.log");
    setenv("FAKEMAPI_LOG", mailLog.c_str(), 1);
    // Runs when the test ends, including after an ASSERT returns early, so later tests print and
    // mail normally.
    const auto restore = qScopeGuard([] {
        Printer()->SetPdfOutput(AnsiString());
        unsetenv("FAKEMAPI_LOG");
    });
    auto s = Club();
    AddGamble(*s, "G", {100}, Cents(100), GambleStatus::Purchased, GambleCaps::CanReport);
    s->AddHistory("Something happened");
    Open(*f, std::move(s));
    f->SelectGamble(0);
    f->SelectMembers({3});  // the member with an e-mail address
    program.ClearLog();

    // The printed documents: one job each; the agreement is recorded.
    const int jobs = Printer()->JobCount();
    Trigger(*f, "FilePrintSubsFormAction");
    EXPECT_EQ(Printer()->JobCount(), jobs + 1);
    Trigger(*f, "FilePrintAgreementAction");
    EXPECT_EQ(Printer()->JobCount(), jobs + 2);
    const TStringList& history = f->Syndicate->GetHistory();
    // Pos is 1-based and gives 0 when the text is absent, so a value above 0 means the last
    // history line mentions the agreement.
    EXPECT_GT(history[history.Count() - 1].Pos("Agreement printed."), 0);

    // Each of these opens its own dialog; cancelled, nothing happens.
    vorntest::TDialogScript script;
    // A generic lambda, so the same reject serves every dialog type in the chain.
    const auto cancel = [](auto& dialog) { dialog.reject(); };
    // The steps are in the order the actions below are triggered; each dialog must match its
    // step's type.
    script.Then<TGambleReportOptionsForm>(cancel)
        .Then<TMemberReportForm>(cancel)
        .Then<TSyndicateDetailsForm>(cancel)
        .Then<TSyndicateReportForm>(cancel)
        .Then<TEmailOptionsForm>(cancel)
        .Then<THistoryDisplayForm>(cancel)
        .Then<TAboutBox>(cancel);
    for (const char* name : {"GambleCreateReportAction", "SyndicateMemberReportAction", "SyndicateDetailsAction",
                             "SyndicateReportAction", "SyndicateEmailAction", "SyndicateViewHistoryStringsAction",
                             "HelpAboutAction"}) {
        SCOPED_TRACE(name);
        Trigger(*f, name);
    }
    EXPECT_EQ(script.Shown(), 7);
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    EXPECT_TRUE(program.Calls().empty());  // a cancelled report never asks the plug-in

    // The member's mail goes to the mail library, addressed to the member.
    Trigger(*f, "SyndicateMemberEmailAction");
    // The whole log file is read into one string and searched for the member's address.
    std::ifstream in(mailLog);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("f103@example.org"), std::string::npos) << log;
}

// ---------------------------------------------------------------------------
// The random generator and the mouse

TEST_F(ActionsTest, EveryFifthMouseMoveOverTheListsAndPanelsFeedsTheGenerator) {
    auto f = MakeForm();
    // The tool button of the play action, since mouse moves over it also count.
    QWidget* button = f->ToolBar1->widgetForAction(f->Action("GamePlayAction"));
    ASSERT_NE(button, nullptr);
    const std::vector<QWidget*> controls = {f->SyndicatePanel,         f->MemberListView->viewport(),
                                            f->ToolBar1,               button,
                                            f->GamePanel,              f->GameListBox->viewport(),
                                            f->GamblePanel,            f->GambleListBox->viewport()};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        // Pool size and move count are taken before the control's moves, to prove that moves were
        // counted and the pool never shrank.
        const size_t before = f->RandomGenerator.Pool.size();
        const int counted = f->MouseMoveCount();
        auto move = [&](int x) {
            QMouseEvent event(QEvent::MouseMove, QPointF(x, 3), control->mapToGlobal(QPointF(x, 3)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(control, &event);
        };
        // Start on a multiple of five so that the fifth move is the one.
        for (int i = 0; (f->MouseMoveCount() % 5) != 0 && i < 5; ++i) move(1);
        const size_t start = f->RandomGenerator.Pool.size();
        // Starting from a multiple of five, four moves add nothing to the pool; the fifth adds one
        // entry. From a count of 10, moves 11 to 14 add nothing and move 15 adds one.
        for (int i = 0; i < 4; ++i) move(2 + i);
        EXPECT_EQ(f->RandomGenerator.Pool.size(), start);
        move(7);
        EXPECT_EQ(f->RandomGenerator.Pool.size(), start + 1);
        EXPECT_GT(f->MouseMoveCount(), counted);
        EXPECT_GE(f->RandomGenerator.Pool.size(), before);
    }
}

TEST(FormatVersionTest, FiveNumbersFromTheVersionWord) {
    // Bytes give the first, second and fifth numbers, and the nibbles of the third byte give the
    // middle two: 0x01 0x02 0x25 0x01 becomes 1.2.2.5.1.
    EXPECT_EQ(FormatVersion(0x01022501u), AnsiString("1.2.2.5.1"));
    EXPECT_EQ(FormatVersion(0x01001501u), AnsiString("1.0.1.5.1"));
    // All bits set shows the ranges: each byte up to 255 and each nibble up to 15.
    EXPECT_EQ(FormatVersion(0xFFFFFFFFu), AnsiString("255.255.15.15.255"));
    EXPECT_EQ(FormatVersion(0), AnsiString("0.0.0.0.0"));
}

}  // namespace
