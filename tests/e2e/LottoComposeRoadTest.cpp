// A Lotto gamble played in the real program with the real plug-in: composed
// in "Create Lotto Entry" within the members' budget, shared out, saved, read
// back through the plug-in and opened in the template dialog; after every
// step nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "app/MainForm.h"
#include "app/MemberPlaySelUnit.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "tests/e2e/LottoRoadFixture.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using vorn::TGamble;
using vorn::TSyndicate;
using vorntest::Settle;

// Saturday 1 June 2024 at 10:00.
constexpr double kMorning = 45444.0 + 10.0 / 24.0;

using vorntest::Cents;
using vorntest::Child;
using vorntest::Trigger;

// Each test here runs with the clock fixed at kMorning, handed down through TLottoRoadTest.
class LottoComposeRoadTest : public vorntest::TLottoRoadTest {
protected:
    LottoComposeRoadTest() : TLottoRoadTest(kMorning) {}

    // Club: four active members with 20.00, 30.00, 40.00 and 50.00.
    std::string WriteClub() {
        auto s = vorntest::NewSyndicate();
        // Cents takes pence, so the members hold 20.00, 30.00, 40.00 and 50.00.
        for (int64_t pence : {2000, 3000, 4000, 5000}) vorntest::AddMember(*s, Cents(pence));
        return SaveClub(*s);
    }
};

TEST_F(LottoComposeRoadTest, AGambleComposedInTheEntryDialogIsPlayedSavedAndReadBack) {
    const std::string synPath = WriteClub();
    auto f = std::make_unique<TvornForm>();
    // Settle lets the window's scan of the games finish, so the game list holds the plug-in's
    // single game before it is checked.
    Settle();
    ASSERT_EQ(f->GameListBox->count(), 1);
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ExpectNothingOfThePlugInLeft("the scan and the opening");

    f->GameListBox->setCurrentRow(0);
    // The handlers are queued before the action fires at the Trigger below, because the dialogs
    // are modal; they run in queue order, member choice first and then the plug-in's entry dialog.
    script.Then<TMemberPlaySelForm>([](TMemberPlaySelForm& d) {
        d.AllActiveMembersRadioButton->click();
        d.NextButton->click();
    });
    script.Then<QDialog>([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Create Lotto Entry");
        // The picture resource only exists while the plug-in library is loaded, so this shows the
        // dialog really comes from the loaded plug-in.
        EXPECT_TRUE(QFile::exists(":/lotto/1004"));
        // Four members with at least 20.00 each.
        EXPECT_EQ(Child<QLineEdit>(d, "MaxAmountEdit")->text(), QString::fromUtf8("£80.00"));
        // The balls are typed out of order; the stored line holds them ascending, as the entry
        // check further down expects.
        const char* const balls[] = {"7", "13", "2", "49", "30", "21"};
        for (int i = 0; i < 6; ++i) {
            QLineEdit* edit = Child<QLineEdit>(d, ("Ball" + std::to_string(i + 1) + "Edit").c_str());
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromLatin1(balls[i]));
            // Enter moves on and never closes the dialog.
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
        }
        // The typed line is added as a Lotto-only line; the entry later holds it alone in
        // LottoOnlyLines.
        Child<QPushButton>(d, "AddLineButton")->click();
        Child<QLineEdit>(d, "NumberOfRandLinesEdit")->setText("4");
        Child<QRadioButton>(d, "MultipleRandPlayTypeRadioGroup1")->click();
        // The four generated lines, with play type 1 chosen, become the four lines of
        // PlayBothLines.
        Child<QPushButton>(d, "GenMultipleAndAddButton")->click();
        Child<QCheckBox>(d, "PlayWednesdayCheckBox")->click();
        Child<QCheckBox>(d, "PlaySaturdayCheckBox")->click();
        Child<QLineEdit>(d, "WeeksToPlayEdit")->setText("2");
        // 2 weeks x (1 + 2 x 4 lines) x 2 days.
        EXPECT_EQ(Child<QLineEdit>(d, "ValueOfSelectionEdit")->text(), QString::fromUtf8("£36.00"));
        Child<QLineEdit>(d, "GambleNameEdit")->setText("Midweek and weekend");
        QPushButton* ok = Child<QPushButton>(d, "OkButton");
        ASSERT_TRUE(ok->isEnabled());
        // Clicking OK closes the entry dialog; the gamble only exists in the syndicate after the
        // Trigger below returns.
        ok->click();
    });
    Trigger(*f, "GamePlayAction");
    ExpectNothingOfThePlugInLeft("play");

    ASSERT_NE(f->Syndicate, nullptr);
    TSyndicate& s = *f->Syndicate;
    ASSERT_EQ(s.GetGambleCount(), 1);
    const TGamble& gamble = s.GetGamble(0);
    EXPECT_EQ(gamble.GetName(), AnsiString("Midweek and weekend"));
    EXPECT_EQ(gamble.GetCaps(), 0x17);
    EXPECT_EQ(gamble.GetStatus(), 0x00);
    // 36.00 among four: 9.00 each.
    EXPECT_EQ(gamble.GetStake(), Cents(900));
    // EntryOf reads the TEntry back out of the gamble's blob bytes, so these checks see what the
    // plug-in stored, not the dialog.
    const lotto::TEntry entry = EntryOf(gamble);
    EXPECT_EQ(entry.LottoOnlyLines, std::vector<lotto::TLine>{lotto::TLine({2, 7, 13, 21, 30, 49})});
    EXPECT_EQ(entry.PlayBothLines.size(), 4u);
    EXPECT_EQ(entry.Weeks, 2);
    EXPECT_TRUE(entry.PlaysWednesday && entry.PlaysSaturday);
    // The entry's own cost is 36.00, four times the 9.00 stake recorded for each member.
    EXPECT_EQ(entry.Cost(), Cents(3600));
    EXPECT_EQ(entry.Name, AnsiString("Midweek and weekend"));

    // Saved, and read back through the plug-in's status query.
    auto g = SavedAndReopened(std::move(f), synPath);
    ASSERT_NE(g->Syndicate, nullptr);
    ASSERT_EQ(g->Syndicate->GetGambleCount(), 1);
    // The lines read back after saving are compared with those read before it, so any change in
    // the saved blob shows here.
    EXPECT_EQ(EntryOf(g->Syndicate->GetGamble(0)).PlayBothLines, entry.PlayBothLines);

    // The gamble's lines and weeks open in the template dialog.
    g->GambleListBox->setCurrentRow(0);
    // The gamble row is selected and settled first so the template action acts on this gamble.
    Settle();
    script.Then<QDialog>([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Create Lotto Template");
        EXPECT_EQ(Child<QLineEdit>(d, "WeeksToPlayEdit")->text(), "2");
        EXPECT_EQ(Child<QListWidget>(d, "ExtraLinesListBox")->count(), 4);
        // The template lists each line ascending with two-digit, zero-padded balls.
        EXPECT_EQ(Child<QListWidget>(d, "LottoLinesListBox")->item(0)->text(), "02 07 13 21 30 49");
        Child<QPushButton>(d, "CancelButton")->click();
    });
    // Cancel in the scripted dialog ends the action without a new gamble; the check after it
    // covers the closing of the plug-in.
    Trigger(*g, "GambleTemplateFromAction");
    ExpectNothingOfThePlugInLeft("template from the gamble");
}

}  // namespace
