// A Euro Millions gamble played in the real program with the real plug-in:
// composed in "Create Euro Millions Entry" within the members' budget,
// shared out, saved, read back through the plug-in and opened in the
// template dialog; after every step nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "app/MainForm.h"
#include "app/MemberPlaySelUnit.h"
#include "model/Syndicate.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Entries.h"
#include "tests/e2e/PluginRoadTest.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Child;
using vorntest::Settle;
using vorntest::Trigger;

// Saturday 1 June 2024 at 10:00.
constexpr double kMorning = 45444.0 + 10.0 / 24.0;

// One cent is 100 raw units here, so Cents(225) gives raw 22500, the 2.25 that the stake check
// below expects.
Currency Cents(int64_t cents) { return Currency::FromRaw(cents * 100); }

// Copies the gamble's blob into a memory stream and decodes it as a two-pool entry under the Euro
// game's definition; the stream lives only for the constructor call.
twopool::TEntry EntryOf(const vorn::TGamble& gamble) {
    const vorn::GAMBLEDATA* data = gamble.GetData();
    TMemoryStream stream = vorntest::StreamOf(static_cast<const uint8_t*>(data->Data), static_cast<size_t>(data->Size));
    return twopool::TEntry(euro::EuroGame(), &stream);
}

class EuroComposeRoadTest : public vorntest::TPluginRoadTest {
protected:
    // Every test here runs with the real Euro plug-in, its picture resource, and the program clock
    // set to kMorning.
    EuroComposeRoadTest() : TPluginRoadTest("Euro.dll", ":/euro/1004", kMorning) {}

    // Club: four active members with 20.00, 30.00, 40.00 and 50.00.
    std::string WriteClub() {
        // The Syndicates folder is made first so that SaveToFile has a directory to write into.
        std::filesystem::create_directories(program.DataFolder() + "Syndicates");
        auto s = vorntest::NewSyndicate();
        // Credits of 20.00, 30.00, 40.00 and 50.00; the lowest, times the four members, is the
        // £80.00 the entry dialog shows as its maximum.
        for (int64_t pence : {2000, 3000, 4000, 5000}) vorntest::AddMember(*s, Cents(pence));
        const std::string path = program.DataFolder() + "Syndicates/Club.syn";
        s->SaveToFile(AnsiString::FromUtf8(path));
        return path;
    }
};

// The whole road: open the club, play a composed entry, check its blob, save, reopen in a fresh
// window, and open the gamble as a template.
TEST_F(EuroComposeRoadTest, AGambleComposedInTheEntryDialogIsPlayedSavedAndReadBack) {
    const std::string synPath = WriteClub();
    auto f = std::make_unique<TvornForm>();
    Settle();
    ASSERT_EQ(f->GameListBox->count(), 1);
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ExpectNothingOfThePlugInLeft("the scan and the opening");

    // The game row must be selected so that GamePlayAction acts on this game.
    f->GameListBox->setCurrentRow(0);
    // Scripted steps answer the dialogs in the order they open: member selection first, then the
    // plug-in's entry dialog.
    script.Then<TMemberPlaySelForm>([](TMemberPlaySelForm& d) {
        d.AllActiveMembersRadioButton->click();
        d.NextButton->click();
    });
    script.Then<QDialog>([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Create Euro Millions Entry");
        EXPECT_TRUE(QFile::exists(":/euro/1004"));
        // Four members with at least 20.00 each.
        EXPECT_EQ(Child<QLineEdit>(d, "MaxAmountEdit")->text(), QString::fromUtf8("£80.00"));
        const char* const names[] = {"Ball1Edit", "Ball2Edit", "Ball3Edit", "Ball4Edit", "Ball5Edit", "Star1Edit",
                                     "Star2Edit"};
        const char* const balls[] = {"7", "13", "2", "50", "30", "9", "1"};
        // Each ball and star is typed and followed by Enter, checking after each one that the
        // dialog stays open.
        for (int i = 0; i < 7; ++i) {
            QLineEdit* edit = Child<QLineEdit>(d, names[i]);
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromLatin1(balls[i]));
            // Enter moves on and never closes the dialog.
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
        }
        // The typed line plus two generated lines make the three lines priced below.
        Child<QPushButton>(d, "AddLineButton")->click();
        Child<QLineEdit>(d, "NumberOfRandLinesEdit")->setText("2");
        Child<QPushButton>(d, "GenMultipleAndAddButton")->click();
        Child<QLineEdit>(d, "WeeksToPlayEdit")->setText("2");
        // 2 weeks x 3 lines at 1.50.
        EXPECT_EQ(Child<QLineEdit>(d, "ValueOfSelectionEdit")->text(), QString::fromUtf8("£9.00"));
        Child<QLineEdit>(d, "GambleNameEdit")->setText("Friday stars");
        QPushButton* ok = Child<QPushButton>(d, "OkButton");
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    });
    // Triggering the action runs both scripted steps above; the dialogs are modal, so control
    // returns only after OK.
    Trigger(*f, "GamePlayAction");
    ExpectNothingOfThePlugInLeft("play");

    ASSERT_NE(f->Syndicate, nullptr);
    vorn::TSyndicate& s = *f->Syndicate;
    ASSERT_EQ(s.GetGambleCount(), 1);
    const vorn::TGamble& gamble = s.GetGamble(0);
    EXPECT_EQ(gamble.GetName(), AnsiString("Friday stars"));
    EXPECT_EQ(gamble.GetCaps(), 0x17);
    // 9.00 among four.
    EXPECT_EQ(gamble.GetStake(), Cents(225));
    // The blob is decoded again here to check what the plug-in stored, not what the dialog showed.
    const twopool::TEntry entry = EntryOf(gamble);
    ASSERT_EQ(entry.Lines.size(), 3u);
    // The line is stored sorted: balls typed as 7 13 2 50 30 read back as 02 07 13 30 50, and
    // stars 9 1 as 1 9.
    EXPECT_EQ(entry.Lines[0].ToText(), AnsiString("02 07 13 30 50 - 1  9"));
    EXPECT_EQ(entry.Weeks, 2);
    EXPECT_EQ(entry.PlaysWednesday, 1);
    EXPECT_EQ(entry.PlaysSaturday, 0);
    // Value 9.00 equals the stake of 2.25 times the four members.
    EXPECT_EQ(entry.GetValue(), Cents(900));
    EXPECT_EQ(entry.Name, AnsiString("Friday stars"));

    // Saved, and read back through the plug-in's status query.
    Trigger(*f, "FileSaveSynAction");
    // The first window is destroyed, and its pending events settled, before a second window opens
    // the same file.
    f.reset();
    Settle();
    auto g = std::make_unique<TvornForm>();
    Settle();
    ASSERT_EQ(g->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ExpectNothingOfThePlugInLeft("the reopening");
    ASSERT_EQ(g->Syndicate->GetGambleCount(), 1);
    // The reopened lines must match those decoded before the save.
    EXPECT_EQ(EntryOf(g->Syndicate->GetGamble(0)).Lines, entry.Lines);

    // The gamble's lines and weeks open in the template dialog.
    g->GambleListBox->setCurrentRow(0);
    Settle();
    script.Then<QDialog>([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Create Euro Millions Template");
        EXPECT_EQ(Child<QLineEdit>(d, "WeeksToPlayEdit")->text(), "2");
        EXPECT_EQ(Child<QListWidget>(d, "ChosenLinesListBox")->count(), 3);
        EXPECT_EQ(Child<QListWidget>(d, "ChosenLinesListBox")->item(0)->text(), "02 07 13 30 50 - 1  9");
        // The template cost repeats the 9.00 computed from 2 weeks and 3 lines.
        EXPECT_EQ(Child<QLineEdit>(d, "TemplateCostEdit")->text(), QString::fromUtf8("£9.00"));
        Child<QPushButton>(d, "CancelButton")->click();
    });
    Trigger(*g, "GambleTemplateFromAction");
    ExpectNothingOfThePlugInLeft("template from the gamble");
}

}  // namespace
