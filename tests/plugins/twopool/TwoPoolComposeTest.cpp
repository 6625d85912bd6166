// The composing panel and dialogs of the game whose entries choose their
// play days (Thunderball), on their real widgets offscreen: the day boxes
// and the schedule rule, the cost counted over the days, templates that keep
// the days to the byte, text lists that bring no day, the old host's gates,
// and the create-entry dialog; and that a game without play days shows no
// boxes and costs as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>

#include "platform/Messages.h"
#include "plugins/drawgame/ListKeys.h"
#include "plugins/drawgame/NewGamble.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/shared/VersionTest.h"
#include "plugins/twopool/ComposeDialogs.h"
#include "plugins/twopool/Settings.h"
#include "plugins/twopool/EntryCost.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/TemplateFiles.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

using twopool::TEntry;
using twopool::TLine;

// The play-day game's definition, used by every test here unless another game is passed in.
const twopool::TGameDef& Kestrel() { return kestrel::KestrelGame(); }

// Lines 01 02 03 04 05 - 01 and on: distinct for count up to 14.
std::vector<TLine> Lines(int count) {
    std::vector<TLine> lines;
    // Line i has second-pool balls 1 + i and 0 with the same main balls, so Lines(2) gives second
    // balls 1 and 2.
    for (int i = 0; i < count; ++i)
        lines.emplace_back(Kestrel().Pools, twopool::TMainBalls{1, 2, 3, 4, 5},
                           twopool::TSecondBalls{static_cast<uint8_t>(1 + i), 0});
    return lines;
}

// Lines are compared through their text form, the same form a text list holds, for example "03 12
// 25 31 34 - 07".
std::vector<std::string> Texts(const std::vector<TLine>& lines) {
    std::vector<std::string> texts;
    for (const TLine& line : lines) texts.push_back(line.ToText().ToUtf8());
    return texts;
}

// TTemplateFiles's destructor removes the file-dialog hook after each test, so one test's scripted
// names never answer another's dialog.
class KestrelComposeTest : public vorntest::PluginHostTest, public vorntest::TTemplateFiles {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        vorn::plugin::ShortcutArmed() = true;
        // Each test starts on the newer host; TearDown puts the version test back to its default
        // so the setting does not carry into later tests.
        OnOldHost(false);
        // Cleared so the old-host test can tell that copy and cut put nothing on the clipboard.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        vorn::plugin::HostVersionTest() = vorn::TVersionTest{};
        PluginHostTest::TearDown();
    }
    static void OnOldHost(bool old) { vorn::plugin::HostVersionTest() = vorn::TVersionTest{true, old}; }

    std::unique_ptr<twopool::TEntryGenFrame> Frame(const twopool::TGameDef& game = Kestrel()) {
        auto frame = std::make_unique<twopool::TEntryGenFrame>(game);
        // No-op callbacks let the frame run without a surrounding dialog.
        frame->SetCallbacks([](QObject*, char&) {}, [] {});
        return frame;
    }
    // The lines and weeks installed, then the days clicked as the user would.
    static void Fill(twopool::TEntryGenFrame& frame, int lines, int weeks, bool wednesday, bool saturday) {
        // The last two entry bytes are the Wednesday and Saturday flags; they are 0 here so that
        // only the clicks below set the days.
        frame.InstallEntryLines(twopool::TBasicEntry(Kestrel(), Lines(lines), static_cast<uint8_t>(weeks), 0, 0));
        if (wednesday) frame.PlayWednesdayCheckBox->click();
        if (saturday) frame.PlaySaturdayCheckBox->click();
    }

    // Folder creates TBTemplates under the games folder when it is missing and returns it with a
    // trailing slash.
    std::string TemplatesFolder() const { return Folder(gamesFolder_, "TBTemplates"); }

    // Records the message boxes shown and gives the answers queued with Answer.
    ScriptedMessages messages_;
};

// ---- the schedule ----

TEST_F(KestrelComposeTest, NoSelectionIsValidUntilADayIsCheckedAndTheWeeksAreInRange) {
    auto frame = Frame();
    EXPECT_FALSE(frame->PlayWednesdayCheckBox->isChecked());
    EXPECT_FALSE(frame->PlaySaturdayCheckBox->isChecked());
    EXPECT_EQ(frame->PlayWednesdayCheckBox->text(), "Play &Wednesdays");
    EXPECT_EQ(frame->PlaySaturdayCheckBox->text(), "Play &Saturdays");
    EXPECT_FALSE(frame->ScheduleValid);

    Fill(*frame, 3, 2, false, false);
    // Lines and weeks without a day: the selection is invalid, nothing is costed and the template
    // cannot be saved.
    EXPECT_FALSE(frame->IsSelectionValid());
    EXPECT_EQ(frame->LineCostCount(), 0);
    EXPECT_FALSE(frame->SaveAsTemplateButton->isEnabled());

    frame->PlayWednesdayCheckBox->click();
    EXPECT_TRUE(frame->IsSelectionValid());
    EXPECT_TRUE(frame->SaveAsTemplateButton->isEnabled());
    struct Case {
        const char* weeks;
        bool valid;
    };
    // Only weeks 1 to 8 are valid; 9, 0 and a non-number are not.
    for (const Case c : {Case{"8", true}, Case{"9", false}, Case{"0", false}, Case{"x", false}, Case{"1", true}}) {
        frame->WeeksToPlayEdit->setText(QString::fromLatin1(c.weeks));
        EXPECT_EQ(frame->IsSelectionValid(), c.valid) << c.weeks;
    }
    // Clearing the only checked day makes it invalid while the weeks stay valid.
    frame->PlayWednesdayCheckBox->click();
    EXPECT_FALSE(frame->IsSelectionValid());
    EXPECT_EQ(frame->LineCostCount(), 0);
}

TEST_F(KestrelComposeTest, TheLinePlaysCountEachCheckedDay) {
    struct Case {
        bool wednesday, saturday;
        int64_t plays;
    };
    // Plays = lines × weeks × checked days: 3 × 2 × 1 = 6 for one day, 3 × 2 × 2 = 12 for both.
    for (const Case c : {Case{true, false, 6}, Case{false, true, 6}, Case{true, true, 12}}) {
        auto frame = Frame();
        Fill(*frame, 3, 2, c.wednesday, c.saturday);
        EXPECT_EQ(frame->LineCostCount(), c.plays) << c.wednesday << c.saturday;
        EXPECT_EQ(frame->FirstDayByte(), c.wednesday ? 1 : 0);
        EXPECT_EQ(frame->SecondDayByte(), c.saturday ? 1 : 0);
    }
}

TEST_F(KestrelComposeTest, WeeksOutOfRangeShowOne) {
    auto frame = Frame();
    // A week count outside 1 to 8 shows as "1".
    for (const auto& [weeks, shown] : std::vector<std::pair<int, const char*>>{{0, "1"}, {9, "1"}, {8, "8"}}) {
        frame->SetWeeksToPlay(weeks);
        EXPECT_EQ(frame->WeeksToPlayEdit->text(), shown) << weeks;
    }
}

TEST_F(KestrelComposeTest, AGameWithoutPlayDaysShowsNoBoxesAndCountsOneDay) {
    // Euro has no play days, so the frame creates no check boxes and the day pointer stays null.
    auto frame = Frame(euro::EuroGame());
    EXPECT_EQ(frame->PlayWednesdayCheckBox, nullptr);
    EXPECT_EQ(frame->findChild<QCheckBox*>(), nullptr);
    frame->InstallEntryLines(twopool::TBasicEntry(euro::EuroGame(), {}, 2, 1, 0));
    frame->MergeEntryLines({TLine(euro::EuroGame().Pools, {1, 2, 3, 4, 5}, {1, 2})});
    EXPECT_TRUE(frame->IsSelectionValid());
    // One line × 2 weeks × the single implied day = 2; the first day byte reads 1 and the second
    // 0.
    EXPECT_EQ(frame->LineCostCount(), 2);
    EXPECT_EQ(frame->FirstDayByte(), 1);
    EXPECT_EQ(frame->SecondDayByte(), 0);
}

// ---- installing, templates and text lists ----

TEST_F(KestrelComposeTest, AnInstalledEntrySetsBothDaysAndIsCheckedByTheDayRule) {
    auto frame = Frame();
    // Flags 1 and 1 check both boxes; 2 lines × 3 weeks × 2 days = 12.
    frame->InstallEntryLines(twopool::TBasicEntry(Kestrel(), Lines(2), 3, 1, 1));
    EXPECT_TRUE(frame->PlayWednesdayCheckBox->isChecked());
    EXPECT_TRUE(frame->PlaySaturdayCheckBox->isChecked());
    EXPECT_EQ(frame->WeeksToPlayEdit->text(), "3");
    EXPECT_TRUE(frame->IsSelectionValid());
    EXPECT_EQ(frame->LineCostCount(), 12);
    // An entry of no day, or of weeks beyond eight, gives no valid selection.
    for (const auto& [weeks, wednesday] : std::vector<std::pair<uint8_t, uint8_t>>{{2, 0}, {9, 1}}) {
        frame->InstallEntryLines(twopool::TBasicEntry(Kestrel(), Lines(2), weeks, wednesday, 0));
        EXPECT_FALSE(frame->IsSelectionValid()) << int{weeks};
        EXPECT_FALSE(frame->SaveAsTemplateButton->isEnabled());
    }
}

TEST_F(KestrelComposeTest, ATemplateKeepsTheLinesWeeksAndDaysToTheByte) {
    const std::string folder = TemplatesFolder();
    auto frame = Frame();
    Fill(*frame, 2, 3, false, true);
    ChooseFiles({folder + "sat.txt"});
    frame->SaveAsTemplateButton->click();
    const std::vector<uint8_t> expected = {15, 0, 0, 0, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // block
                                           2,  0, 0, 0,                                              // count
                                           1,  2, 3, 4, 5, 1, 1, 2, 3, 4, 5, 2,                      // lines
                                           0,  0, 0, 0};                                             // extension
    EXPECT_EQ(vorntest::ReadFileBytes(folder + "sat.tbtm"), expected);

    // A new frame loads the template: the same lines, 3 weeks and only Saturday come back, and no
    // message is shown.
    auto other = Frame();
    ChooseFiles({folder + "sat.tbtm"});
    other->PlayTemplateButton->click();
    EXPECT_EQ(Texts(other->GetChosenLines()), Texts(Lines(2)));
    EXPECT_EQ(other->WeeksToPlayEdit->text(), "3");
    EXPECT_FALSE(other->PlayWednesdayCheckBox->isChecked());
    EXPECT_TRUE(other->PlaySaturdayCheckBox->isChecked());
    EXPECT_TRUE(other->IsSelectionValid());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(KestrelComposeTest, OpenedTextListsBringNoDayAndAddedOnesKeepTheSchedule) {
    const std::string folder = TemplatesFolder();
    WriteText(folder + "list.txt", "03 12 25 31 34 - 07\r\n");
    auto frame = Frame();
    // Add appends the list's one line to the installed line, giving 2, and keeps the 4 weeks and
    // both days.
    Fill(*frame, 1, 4, true, true);
    ChooseFiles({folder + "list.txt"}, true);
    frame->AddTemplateButton->click();
    EXPECT_EQ(frame->GetChosenLines().size(), 2u);
    EXPECT_EQ(frame->WeeksToPlayEdit->text(), "4");
    EXPECT_TRUE(frame->IsSelectionValid());

    // Queues a Yes for the message box that Play shows before the list replaces the lines.
    messages_.Answer(mrYes);
    ChooseFiles({folder + "list.txt"}, true);
    frame->PlayTemplateButton->click();
    // Play replaces everything: only the list's line remains, no day is checked and weeks fall
    // back to "1", so nothing is costed.
    EXPECT_EQ(Texts(frame->GetChosenLines()), std::vector<std::string>{"03 12 25 31 34 - 07"});
    EXPECT_FALSE(frame->PlayWednesdayCheckBox->isChecked());
    EXPECT_FALSE(frame->PlaySaturdayCheckBox->isChecked());
    EXPECT_EQ(frame->WeeksToPlayEdit->text(), "1");
    EXPECT_FALSE(frame->IsSelectionValid());
    EXPECT_EQ(frame->LineCostCount(), 0);
}

TEST_F(KestrelComposeTest, TheOldHostIsRefusedTextListsAndTheListShortcutsButKeepsTheRest) {
    const std::string folder = TemplatesFolder();
    WriteText(folder + "list.txt", "03 12 25 31 34 - 07\r\n");
    auto frame = Frame();
    Fill(*frame, 2, 2, true, false);
    // Switched to the old host only after filling, so the gates are checked when the button or key
    // is used, not when the frame was built.
    OnOldHost(true);
    for (QPushButton* button : {frame->AddTemplateButton, frame->PlayTemplateButton}) {
        messages_.Answer(mrYes);
        ChooseFiles({folder + "list.txt"}, true);
        button->click();
        EXPECT_EQ(messages_.Texts().back().ToUtf8(),
                  "This feature requires you to be using a more up to date version of the Vorn manager. To upgrade "
                  "go to the Halvane Software web site.");
        EXPECT_EQ(frame->GetChosenLines().size(), 2u);
        EXPECT_TRUE(frame->PlayWednesdayCheckBox->isChecked());
        EXPECT_EQ(frame->WeeksToPlayEdit->text(), "2");
    }
    QListWidget* list = frame->ChosenLinesListBox;
    // On the old host, select-all, copy, cut and paste do nothing: no selection, an empty
    // clipboard and still two rows.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(list->count(), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("03 12 25 31 34 - 07\r\n"));
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list->count(), 2);
    // Delete and template files still work.
    QTest::keyClick(list, Qt::Key_Delete);
    // Delete is not gated and removes the current row, row 0.
    EXPECT_EQ(list->count(), 1);

    // The newer host has them all.
    OnOldHost(false);
    // On the newer host the same paste adds the clipboard's line, giving 2 rows again.
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list->count(), 2);
}

// ---- the create-entry dialog ----

TEST_F(KestrelComposeTest, TheEntryDialogCostsEachDayAndRefusesNoDay) {
    // The default entry name is the game's name followed by today's date.
    twopool::TCreateGambleForm form(Kestrel(), nullptr, Currency::FromUnits(100));
    EXPECT_EQ(form.windowTitle(), "Create Thunderball Entry");
    EXPECT_EQ(form.GambleNameEdit->text(), QString::fromLatin1("Thunderball, ") + DateToStr(Now()).ToQString());
    twopool::TEntryGenFrame& frame = *form.EntryGenFrame;
    frame.InstallEntryLines(twopool::TBasicEntry(Kestrel(), Lines(3), 2, 0, 0));
    // No day is checked yet, so OK stays disabled and no value is shown.
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_TRUE(form.ValueOfSelectionEdit->text().isEmpty());

    frame.PlaySaturdayCheckBox->click();
    EXPECT_TRUE(form.OkButton->isEnabled());
    // 3 lines × 2 weeks × Saturday = 6 plays, costed at 6 units; adding Wednesday doubles it to
    // 12.
    EXPECT_EQ(form.GetSelectionValue(), Currency::FromUnits(6));
    const QString saturdays = form.ValueOfSelectionEdit->text();
    frame.PlayWednesdayCheckBox->click();
    EXPECT_EQ(form.GetSelectionValue(), Currency::FromUnits(12));
    EXPECT_NE(form.ValueOfSelectionEdit->text(), saturdays);
    EXPECT_TRUE(form.PlaysWednesday());
    EXPECT_TRUE(form.PlaysSaturday());

    // Both days cleared: OK is disabled again.
    frame.PlayWednesdayCheckBox->click();
    frame.PlaySaturdayCheckBox->click();
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_FALSE(form.PlaysSaturday());
}

TEST_F(KestrelComposeTest, TheTemplateDialogWantsADayBeforeItSaves) {
    twopool::TCreateTemplateForm form(Kestrel());
    // The loaded template has no day, so OK stays disabled until Wednesday is clicked, which also
    // fills in the cost.
    form.LoadTemplateEntry(twopool::TBasicEntry(Kestrel(), Lines(2), 2, 0, 0));
    EXPECT_FALSE(form.OKButton->isEnabled());
    form.EntryGenFrame->PlayWednesdayCheckBox->click();
    EXPECT_TRUE(form.OKButton->isEnabled());
    EXPECT_FALSE(form.TemplateCostEdit->text().isEmpty());
}

// The dialog keeps OK disabled above the budget; the export checks the
// composed entry's cost again all the same.
TEST_F(KestrelComposeTest, AComposedEntryCostingMoreThanTheBudgetIsNoGamble) {
    const TEntry entry(Kestrel(), Lines(2), 3, 1, 1, "Thunder", Currency());
    for (const auto& [budget, made] :
         std::vector<std::pair<Currency, bool>>{{Currency::FromRaw(119900), false}, {Currency::FromUnits(12), true}}) {
        vorntest::TGambleRecord record;
        Currency left = budget;
        BYTE status = 0xEE, caps = 0xEE;
        // Starts as "unchanged" so the test can see that a refused gamble leaves the name alone.
        AnsiString name = "unchanged";
        // Takes the host's pointers, a compose step that returns the entry, the cost function and
        // a callback that returns 0.
        const bool answer = vorn::plugin::StoreNewGamble<TEntry>(
            {&left, record.Get(), &status, &caps, &name}, 0x17, [&] { return std::optional<TEntry>(entry); },
            [](const TEntry& e) { return twopool::EntryCost(e); }, [](const TEntry&) { return uint8_t{0}; });
        EXPECT_EQ(answer, made);
        // Only a gamble that was made writes a record.
        EXPECT_EQ(record.Get()->Size != 0, made);
        EXPECT_EQ(name, AnsiString(made ? "Thunder" : "unchanged"));
        EXPECT_EQ(left, made ? Currency::FromUnits(12) : budget);
    }
}

}  // namespace
