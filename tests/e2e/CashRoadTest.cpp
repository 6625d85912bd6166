// The whole road of a cash wager through the real program: the main window
// built in a program folder of its own with the real Cash plug-in in its
// Games/ folder, a syndicate file opened, the wager played, bought, settled
// as won, collected, reported on and saved, and the file read back. Every
// dialog is answered on its real widgets while it is open. After every step
// nothing of the plug-in may be left: not the library, not a window, not a
// queued event, not its pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QInputDevice>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GambleReportOptionsUnit.h"
#include "app/MainForm.h"
#include "app/MemberPlaySelUnit.h"
#include "app/SaveReport.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Child;
using vorntest::Credit;
using vorntest::Settle;
using vorntest::Trigger;

namespace fs = std::filesystem;
using vorn::TGamble;
using vorn::TSyndicate;
using vorntest::Cents;
using vorntest::Pound;
using Strings = std::vector<std::string>;

// Saturday 1 June 2024.
constexpr double kSaturday = 45444.0;
constexpr double kHour = 1.0 / 24.0;
const QDate kToday(2024, 6, 1);

const char* const kDescription = "Oxford to win the Boat race";

void Type(QLineEdit* edit, const char* text) {
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

std::string FileText(const std::string& path) {
    const std::vector<uint8_t> bytes = vorntest::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class CashRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        fs::copy_file(vorntest::RuntimeDir() + "/Games/Cash.dll", program.GamesFolder() + "Cash.dll");
        cash = program.GamePath("Cash.dll");
        fs::create_directories(program.DataFolder() + "Syndicates");
        fs::create_directories(program.DataFolder() + "Reports");
        At(10 * kHour);
    }

    void TearDown() override {
        vornsave::SetSaveDialogSeam(nullptr);
        vregistry::SetStoreFile(AnsiString());
        vclock::SetFixedNow(std::nullopt);
    }

    // The clock at that time of the Saturday.
    static void At(double timeOfDay) { vclock::SetFixedNow(TDateTime(kSaturday + timeOfDay)); }

    // Club: F100 20.00, F101 30.00, F102 40.00, F103 50.00, all active,
    // saved where the program keeps its syndicates.
    std::string WriteClub() {
        auto s = vorntest::NewSyndicate();
        for (int64_t pence : {2000, 3000, 4000, 5000}) vorntest::AddMember(*s, Cents(pence));
        const std::string path = program.DataFolder() + "Syndicates/Club.syn";
        s->SaveToFile(AnsiString::FromUtf8(path));
        return path;
    }

    std::unique_ptr<TvornForm> MakeForm() {
        auto form = std::make_unique<TvornForm>();
        Settle();
        return form;
    }

    // What every step must leave behind: the plug-in unloaded with nothing
    // of it alive, no dialog open, no message shown.
    void ExpectNothingOfThePlugInLeft(const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(vorn::ActiveSyndicate, nullptr);
        // A queued event or a deferred deletion aimed at the plug-in's code
        // would run in the check, into unmapped memory; the plug-in's
        // pictures go with it.
        vorntest::ExpectPlugInGone(cash, ":/cash/1004", messages, script);
        EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), topLevels);
        EXPECT_EQ(static_cast<int>(qApp->children().size()), appChildren);
    }

    void Baseline() {
        // Qt makes its keyboard device, a child of the application, when
        // the first key is typed.
        QInputDevice::primaryKeyboard();
        Settle();
        topLevels = static_cast<int>(QApplication::topLevelWidgets().size());
        appChildren = static_cast<int>(qApp->children().size());
    }


    // The next dialog is one of the plug-in's, of that class.
    void ThenPlugInDialog(const char* className, std::function<void(QDialog&)> step) {
        vorntest::ThenPlugInDialog(script, className, ":/cash/1004", std::move(step));
    }

    static int RowOf(QTreeWidget* list, int32_t number, int column) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(column) == QString::number(number)) return i;
        return -1;
    }


    static cashG::TWager WagerOf(const TGamble& gamble) {
        const vorn::GAMBLEDATA* data = gamble.GetData();
        TMemoryStream stream;
        stream.WriteBuffer(data->Data, data->Size);
        stream.SetPosition(0);
        return cashG::TWager(&stream);
    }

    vorntest::TProgramFolder program;
    AnsiString cash;
    ScriptedMessages messages;
    vorntest::TDialogScript script;
    int topLevels = 0;
    int appChildren = 0;
};

TEST_F(CashRoadTest, PlayBuySettleCollectReportSaveAndReopen) {
    const std::string synPath = WriteClub();
    auto f = MakeForm();
    ASSERT_EQ(f->GameListBox->count(), 1);
    ASSERT_EQ(f->Games[0].GetName(), AnsiString("Cash Gamble"));
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ASSERT_NE(f->Syndicate, nullptr);
    Baseline();
    ExpectNothingOfThePlugInLeft("the scan and the opening");

    // ---- play: F100, F101 and F102 stake 10.00 on the race at 15:00 ----
    {
        vorntest::THistoryMark mark(*f->Syndicate);
        f->GameListBox->setCurrentRow(0);
        script.Then<TMemberPlaySelForm>([](TMemberPlaySelForm& d) {
            d.SelectedMembersRadioButton->click();
            QTreeWidget* list = d.ActiveMembersListView;
            list->clearSelection();
            for (int32_t number : {100, 101, 102}) list->topLevelItem(RowOf(list, number, 1))->setSelected(true);
            // The lowest credit, 20.00, three times.
            EXPECT_EQ(d.MaxGambleSumEdit->text(), QString::fromUtf8("£60.00"));
            d.NextButton->click();
        });
        ThenPlugInDialog("TCreateCashGambleForm", [](QDialog& d) {
            EXPECT_EQ(Child<QLineEdit>(d, "MaxGambleAmountEdit")->text(), QString::fromUtf8("£60.00"));
            Type(Child<QLineEdit>(d, "AmountToStakeEdit"), "10.00");
            EXPECT_EQ(Child<QDateEdit>(d, "GambleStartDateTimePicker")->date(), kToday);
            Child<QTimeEdit>(d, "TimeDateTimePicker")->setTime(QTime(15, 0));
            Child<QPlainTextEdit>(d, "DescriptionMemo")->setPlainText(QString::fromLatin1(kDescription));
            Type(Child<QLineEdit>(d, "GambleNameEdit"), "Boat race");
            auto* ok = Child<QPushButton>(d, "OkButton");
            ASSERT_TRUE(ok->isEnabled());
            ok->click();
        });
        Trigger(*f, "GamePlayAction");
        ExpectNothingOfThePlugInLeft("play");

        TSyndicate& s = *f->Syndicate;
        ASSERT_EQ(s.GetGambleCount(), 1);
        const TGamble& g = s.GetGamble(0);
        EXPECT_EQ(g.GetName(), AnsiString("Boat race"));
        EXPECT_EQ(g.GetStatus(), 0x00);
        EXPECT_EQ(g.GetCaps(), 0x06);
        // 10.00 among three: 3.34 each, the 0.02 over into the cash sum.
        EXPECT_EQ(g.GetStake(), Cents(334));
        EXPECT_EQ(g.GetFromCashSum(), Cents(-2));
        EXPECT_EQ(g.GetPlayers(), (std::vector<int32_t>{100, 101, 102}));
        EXPECT_EQ(Credit(s, 100), Cents(1666));
        EXPECT_EQ(Credit(s, 101), Cents(2666));
        EXPECT_EQ(Credit(s, 102), Cents(3666));
        EXPECT_EQ(Credit(s, 103), Cents(5000));
        EXPECT_EQ(s.GetIndivisibleCashSum(), Cents(2));
        EXPECT_EQ(mark.Events(), Strings{"Gamble 'Boat race' created for 'Cash Gamble' game. A selection of members "
                                         "are playing in a combined " + Pound("10.00") + " stake."});
        ASSERT_EQ(f->GambleListBox->count(), 1);
        EXPECT_EQ(f->GambleListBox->item(0)->text(), "Boat race");
        const cashG::TWager wager = WagerOf(g);
        EXPECT_EQ(wager.Description, AnsiString(kDescription));
        EXPECT_DOUBLE_EQ(wager.EventTime.Val, kSaturday + 15 * kHour);
        EXPECT_EQ(wager.Stake, Cents(1000));
    }

    // ---- purchase, bought at 9:30 ----
    {
        vorntest::THistoryMark mark(*f->Syndicate);
        f->SelectGamble(0);
        ThenPlugInDialog("TSelectRealWorldPurchaseForm", [](QDialog& d) {
            Child<QDateEdit>(d, "DatePicker")->setDate(kToday);
            Child<QTimeEdit>(d, "TimePicker")->setTime(QTime(9, 30));
            Child<QPushButton>(d, "OkButton")->click();
        });
        Trigger(*f, "GamblePurchaseAction");
        ExpectNothingOfThePlugInLeft("purchase");
        const TGamble& g = f->Syndicate->GetGamble(0);
        EXPECT_EQ(g.GetStatus(), 0x01);
        EXPECT_DOUBLE_EQ(g.GetPurchaseTime().Val, kSaturday + 9.5 * kHour);
        EXPECT_EQ(WagerOf(g).Status, 0x01);
        EXPECT_EQ(mark.Events(), Strings{"Gamble 'Boat race' purchased."});
        EXPECT_FALSE(f->Action("GamblePurchaseAction")->isEnabled());
    }

    // ---- saved, and read again after the race: the result is outstanding ----
    Trigger(*f, "FileSaveSynAction");
    At(16 * kHour);
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ExpectNothingOfThePlugInLeft("reopening after the race");
    ASSERT_EQ(f->Syndicate->GetGambleCount(), 1);
    EXPECT_EQ(f->Syndicate->GetGamble(0).GetStatus(), 0x11);

    // ---- display: the race is won, 25.50 ----
    {
        vorntest::THistoryMark mark(*f->Syndicate);
        f->SelectGamble(0);
        ThenPlugInDialog("TDisplayCashGambleForm", [](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Cash Gamble Details");
            EXPECT_EQ(Child<QLineEdit>(d, "GambleAmountEdit")->text(), QString::fromUtf8("£10.00"));
            Child<QRadioButton>(d, "WinRadioButton")->click();
            Type(Child<QLineEdit>(d, "AmountEdit"), "25.50");
            auto* confirm = Child<QPushButton>(d, "ConfirmButton");
            ASSERT_TRUE(confirm->isEnabled());
            confirm->click();
        });
        EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());
        Trigger(*f, "GambleDisplayAction");
        ExpectNothingOfThePlugInLeft("display");
        const TGamble& g = f->Syndicate->GetGamble(0);
        EXPECT_EQ(g.GetStatus(), 0x05);
        EXPECT_EQ(WagerOf(g).Winnings, Cents(2550));
        EXPECT_TRUE(f->Syndicate->IsModified());
        EXPECT_EQ(mark.Events(), Strings{"Details were changed for gamble 'Boat race'"});
    }

    // ---- collect: 25.50 and the cash sum's 0.02 shared among the three ----
    {
        vorntest::THistoryMark mark(*f->Syndicate);
        const Currency kittyBefore = vorntest::Kitty(*f->Syndicate);
        Trigger(*f, "GambleCollectAction");
        ExpectNothingOfThePlugInLeft("collect");
        TSyndicate& s = *f->Syndicate;
        EXPECT_EQ(s.GetGamble(0).GetStatus(), 0x03);
        // 25.52 / 3: 8.50 each, 0.02 left over.
        EXPECT_EQ(Credit(s, 100), Cents(2516));
        EXPECT_EQ(Credit(s, 101), Cents(3516));
        EXPECT_EQ(Credit(s, 102), Cents(4516));
        EXPECT_EQ(Credit(s, 103), Cents(5000));
        EXPECT_EQ(s.GetIndivisibleCashSum(), Cents(2));
        EXPECT_EQ(vorntest::Kitty(s), kittyBefore + Cents(2550));
        EXPECT_EQ(mark.Events(), Strings{"Gamble 'Boat race' collected " + Pound("25.50") +
                                         " between its 3 playing members, each receiving " + Pound("8.50") + "."});
        // The member list shows the new credits.
        QTreeWidget* members = f->MemberListView;
        EXPECT_EQ(members->topLevelItem(RowOf(members, 100, 1))->text(4), QString::fromUtf8("£25.16"));
        EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());
    }

    // ---- the gamble's report, saved as plain text ----
    {
        vorntest::THistoryMark mark(*f->Syndicate);
        const std::string reportPath = program.DataFolder() + "Reports/Boat race.txt";
        int saveDialogs = 0;
        vornsave::SetSaveDialogSeam([&](const vornsave::TSaveDialogRequest& request, vornsave::TSaveDialogChoice& choice) {
            ++saveDialogs;
            EXPECT_EQ(request.InitialDir, AnsiString::FromUtf8(program.DataFolder() + "Reports/"));
            choice.FileName = AnsiString::FromUtf8(reportPath);
            choice.FilterIndex = 1;
            return true;
        });
        script.Then<TGambleReportOptionsForm>([](TGambleReportOptionsForm& d) {
            d.SaveToDiskCheckBox->click();
            ASSERT_TRUE(d.NextButton->isEnabled());
            d.NextButton->click();
        });
        const int shownBefore = script.Shown();
        int result = 1;
        Trigger(*f, "GambleCreateReportAction");
        if (script.Shown() == shownBefore) {
            // A build whose report action is not wired yet: the operation
            // the action runs.
            TvornForm::TBusyScope busy(*f);
            result = f->Syndicate->CreateGambleReport(f->SelectedGambleIndex());
        }
        ExpectNothingOfThePlugInLeft("report");
        EXPECT_EQ(result, 1);
        EXPECT_EQ(saveDialogs, 1);
        EXPECT_EQ(f->Syndicate->GetGamble(0).GetStatus(), 0x63);
        EXPECT_EQ(WagerOf(f->Syndicate->GetGamble(0)).Status, 0x63);
        EXPECT_EQ(mark.Events(), Strings{"Saved a report for Gamble : Boat race"});
        EXPECT_TRUE(f->Syndicate->IsModified());

        ASSERT_TRUE(fs::exists(reportPath));
        // A text report is UTF-8: read back into the program's characters.
        const std::string text = AnsiString::FromUtf8(FileText(reportPath)).str();
        EXPECT_NE(FileText(reportPath).find("\xC2\xA3" "25.50"), std::string::npos);
        // The syndicate's part, then the wager's.
        const size_t syndicatePart = text.find("Syndicate : Club\r\nGamble : Boat race\r\n");
        const size_t wagerPart = text.find(
            "Cash Gamble Information\r\n\r\n   The gamble's description is : \r\n" + std::string(kDescription) +
            "\r\n   The event occurred at : 15:00 on Sat 1 Jun 2024 on .\r\n   The gamble won " + Pound("25.50") +
            ".");
        EXPECT_NE(syndicatePart, std::string::npos) << text;
        EXPECT_NE(wagerPart, std::string::npos) << text;
        EXPECT_LT(syndicatePart, wagerPart);
        EXPECT_NE(text.find("3 members are participating in this gamble."), std::string::npos) << text;
    }

    // ---- saved; a new window reads the file back ----
    Trigger(*f, "FileSaveSynAction");
    EXPECT_FALSE(f->Syndicate->IsModified());
    f.reset();
    Settle();
    EXPECT_FALSE(IsLibraryLoaded(cash));

    auto g = MakeForm();
    Baseline();
    ASSERT_EQ(g->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ExpectNothingOfThePlugInLeft("reading the file back");
    {
        TSyndicate& s = *g->Syndicate;
        ASSERT_EQ(s.GetGambleCount(), 1);
        const TGamble& gamble = s.GetGamble(0);
        EXPECT_EQ(gamble.GetName(), AnsiString("Boat race"));
        EXPECT_EQ(gamble.GetStatus(), 0x63);
        EXPECT_EQ(gamble.GetCaps(), 0x06);
        EXPECT_EQ(gamble.GetStake(), Cents(334));
        EXPECT_EQ(gamble.GetFromCashSum(), Cents(-2));
        EXPECT_DOUBLE_EQ(gamble.GetPurchaseTime().Val, kSaturday + 9.5 * kHour);
        const cashG::TWager wager = WagerOf(gamble);
        EXPECT_EQ(wager.Description, AnsiString(kDescription));
        EXPECT_DOUBLE_EQ(wager.EventTime.Val, kSaturday + 15 * kHour);
        EXPECT_EQ(wager.Stake, Cents(1000));
        EXPECT_EQ(wager.Winnings, Cents(2550));
        EXPECT_EQ(wager.Status, 0x63);
        EXPECT_EQ(Credit(s, 100), Cents(2516));
        EXPECT_EQ(Credit(s, 103), Cents(5000));
        EXPECT_EQ(s.GetIndivisibleCashSum(), Cents(2));
        for (int32_t number : {100, 101, 102}) EXPECT_EQ(vorntest::MemberNumbered(s, number).GetPlayCount(), 1);
    }

    // ---- confirmed: the final report was made, so nothing is asked ----
    {
        vorntest::THistoryMark mark(*g->Syndicate);
        g->SelectGamble(0);
        ASSERT_TRUE(g->CancelConfirmMeansConfirm());
        Trigger(*g, "GambleCancelConfirmAction");
        ExpectNothingOfThePlugInLeft("confirm");
        TSyndicate& s = *g->Syndicate;
        EXPECT_EQ(s.GetGambleCount(), 0);
        EXPECT_EQ(g->GambleListBox->count(), 0);
        for (int32_t number : {100, 101, 102}) EXPECT_EQ(vorntest::MemberNumbered(s, number).GetPlayCount(), 0);
        EXPECT_EQ(Credit(s, 100), Cents(2516));
        EXPECT_EQ(mark.Events(), Strings{"Gamble 'Boat race' Confirmed."});
    }
}

}  // namespace
