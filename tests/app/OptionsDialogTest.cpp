// The options dialog on its real widgets: what it loads, the limits of its
// number edits, leaving an edit, the OK button's state, and the settings it
// writes (only after OK, and never a text that is not a valid number).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/UpDown.h"
#include "app/Vorn_OptionsUnit.h"
#include "app/Vorn_reg.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

// The seven options the dialog edits; the defaulted == compares every field, so one check covers
// the whole store.
struct TSettings {
    bool smallIcons, byDays;
    int days, records;
    bool openLast;
    int backups;
    bool hide;
    bool operator==(const TSettings&) const = default;
};

// Reads each option afresh through its getter; the braces fill the fields in declaration order, so
// the getters must stay in the order of TSettings.
TSettings Stored() {
    return {RegGetSmallIcons(),     RegGetHistEventsByDays(), RegGetHistDaysToKeep(), RegGetHistNumToKeep(),
            RegGetOpenLastSyndicate(), RegGetBackups(),       RegGetHideMainWindow()};
}

// Writes every field through its setter; SetUp uses it so each test starts from the same stored
// options.
void Store(const TSettings& s) {
    RegSetSmallIcons(s.smallIcons);
    RegSetHistEventsByDays(s.byDays);
    RegSetHistDaysToKeep(s.days);
    RegSetHistNumToKeep(s.records);
    RegSetOpenLastSyndicate(s.openLast);
    RegSetBackups(s.backups);
    RegSetHideMainWindow(s.hide);
}

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is pointed at a file in the test's own folder before Store writes, so no test
        // reads another test's values.
        vregistry::SetStoreFile(AnsiString::FromUtf8(dir.File("registry")));
        Store(initial);
    }
    // TearDown runs before the members are destroyed, so the store file is let go while its folder
    // still exists.
    void TearDown() override { vregistry::SetStoreFile(AnsiString()); }

    // The dialog as the manager sees it: shown, its first showing done.
    std::unique_ptr<TManagerOptionsForm> Shown() {
        auto form = std::make_unique<TManagerOptionsForm>();
        form->show();
        // Lets the events queued by show() run, so the widgets hold what the first showing loaded
        // before a test looks at them.
        QApplication::processEvents();
        return form;
    }

    // Large icons, pruning by records, 30 days, 250 records, open the last syndicate, 2 backups,
    // window shown: the values the first test expects to see loaded.
    const TSettings initial{false, false, 30, 250, true, 2, false};
    vorntest::TempDir dir;
    ScriptedMessages messages;
};

TEST_F(OptionsDialogTest, OpensWithTheSettingsAndOkDisabled) {
    auto form = Shown();
    EXPECT_EQ(form->windowTitle(), "Vorn Options...");
    // With smallIcons and byDays both false, the large-icons and records buttons are the checked
    // ones.
    EXPECT_TRUE(form->LargeIconsRadioButton->isChecked());
    EXPECT_TRUE(form->HistoryStringNumRecordsRadioButton->isChecked());
    EXPECT_EQ(form->HistStrNumDaysEdit->text(), "30");
    EXPECT_EQ(form->HistStrNumRecordsEdit->text(), "250");
    EXPECT_EQ(form->NumOfBackupsEdit->text(), "2");
    EXPECT_TRUE(form->OpenLastOpenSyndicateCheckBox->isChecked());
    EXPECT_FALSE(form->HideWindowCheckBox->isChecked());
    // Pruning by records: the days edit is the one switched off.
    EXPECT_FALSE(form->HistStrNumDaysEdit->isEnabled());
    EXPECT_TRUE(form->HistStrNumRecordsEdit->isEnabled());
    EXPECT_FALSE(form->OKButton->isEnabled());
    // A second showing keeps the state it has.
    form->SmallIconsRadioButton->click();
    form->hide();
    form->show();
    // show() again does not reload the options: the click's change, and with it the enabled OK,
    // survive.
    EXPECT_TRUE(form->OKButton->isEnabled());
}

TEST_F(OptionsDialogTest, EveryEditIsHeldToItsLimits) {
    auto form = Shown();
    struct Case {
        // A pointer to member, so one table can name any of the three edits.
        QLineEdit* TManagerOptionsForm::*edit;
        const char* text;
        bool ok;
    };
    // The limits: backups 1 to 5, days 0 to 200, records 0 to 500; empty, signed, comma, hex and
    // trailing-letter texts fail, and 99999999999 fails as it is beyond the range of an int.
    const Case cases[] = {
        {&TManagerOptionsForm::NumOfBackupsEdit, "1", true},   {&TManagerOptionsForm::NumOfBackupsEdit, "5", true},
        {&TManagerOptionsForm::NumOfBackupsEdit, "0", false},  {&TManagerOptionsForm::NumOfBackupsEdit, "6", false},
        {&TManagerOptionsForm::NumOfBackupsEdit, "", false},   {&TManagerOptionsForm::NumOfBackupsEdit, "-1", false},
        {&TManagerOptionsForm::NumOfBackupsEdit, "2x", false}, {&TManagerOptionsForm::HistStrNumDaysEdit, "0", true},
        {&TManagerOptionsForm::HistStrNumDaysEdit, "200", true},
        {&TManagerOptionsForm::HistStrNumDaysEdit, "201", false},
        {&TManagerOptionsForm::HistStrNumRecordsEdit, "0", true},
        {&TManagerOptionsForm::HistStrNumRecordsEdit, "500", true},
        {&TManagerOptionsForm::HistStrNumRecordsEdit, "501", false},
        {&TManagerOptionsForm::HistStrNumRecordsEdit, "1,00", false},
        {&TManagerOptionsForm::HistStrNumRecordsEdit, "0x10", false},
        {&TManagerOptionsForm::HistStrNumRecordsEdit, "99999999999", false},
    };
    // Every edit is first set to a valid number, so only the case's own edit decides OK.
    for (const Case& c : cases) {
        form->HistStrNumDaysEdit->setText("10");
        form->HistStrNumRecordsEdit->setText("10");
        form->NumOfBackupsEdit->setText("3");
        (form.get()->*c.edit)->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(form->OKButton->isEnabled(), c.ok) << c.text;
    }
}

TEST_F(OptionsDialogTest, LeavingAnEditPutsBackTheLastGoodNumber) {
    auto form = Shown();
    QLineEdit* backups = form->NumOfBackupsEdit;
    // A number out of the limits: back to the position, and OK enabled.
    backups->setText("6");
    EXPECT_FALSE(form->OKButton->isEnabled());
    // Calling the exit handler does what leaving the edit does; 6 is above 5, so the loaded 2
    // comes back.
    form->NumOfBackupsEditExit();
    EXPECT_EQ(backups->text(), "2");
    EXPECT_TRUE(form->OKButton->isEnabled());
    // A cleared edit is filled again.
    backups->clear();
    EXPECT_FALSE(form->OKButton->isEnabled());
    form->NumOfBackupsEditExit();
    EXPECT_EQ(backups->text(), "2");
    // A good number stays and is where a later bad one goes back to.
    backups->setText("4");
    form->NumOfBackupsEditExit();
    EXPECT_EQ(backups->text(), "4");
    backups->setText("abc");
    form->NumOfBackupsEditExit();
    // abc goes back to 4, the last number that passed, not to the loaded 2.
    EXPECT_EQ(backups->text(), "4");
    form->HistStrNumRecordsEdit->setText("777");
    form->HistStrNumRecordsEditExit();
    // 777 is above 500, and the records edit was never left with a good number, so it returns to
    // the loaded 250.
    EXPECT_EQ(form->HistStrNumRecordsEdit->text(), "250");

    // Leaving by the focus, as the manager does.
    form->activateWindow();
    // The window is made active so that the focus changes below reach the edit as real focus
    // events.
    QApplication::setActiveWindow(form.get());
    backups->setFocus();
    QApplication::processEvents();
    backups->setText("9");
    // Moving the focus to Cancel leaves the edit; 9 is out of range, so it goes back to 4.
    form->CancelButton->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(backups->text(), "4");
}

TEST_F(OptionsDialogTest, TheRadioButtonsChooseWhichHistoryEditCounts) {
    auto form = Shown();
    // Clicking the days button switches the records edit off and, as any change does, enables OK.
    form->HistoryStringNumDaysRadioButton->click();
    EXPECT_TRUE(form->HistStrNumDaysEdit->isEnabled());
    EXPECT_FALSE(form->HistStrNumRecordsEdit->isEnabled());
    EXPECT_TRUE(form->OKButton->isEnabled());
    form->HistoryStringNumRecordsRadioButton->click();
    EXPECT_FALSE(form->HistStrNumDaysEdit->isEnabled());
    EXPECT_TRUE(form->HistStrNumRecordsEdit->isEnabled());
}

TEST_F(OptionsDialogTest, AnInvalidTextInTheSwitchedOffEditStillCounts) {
    auto form = Shown();
    form->HistStrNumRecordsEdit->setText("abc");
    form->HistoryStringNumDaysRadioButton->click();
    // The click enables OK ...
    EXPECT_TRUE(form->OKButton->isEnabled());
    EXPECT_FALSE(form->HistStrNumRecordsEdit->isEnabled());
    // ... the next change of any edit looks at all three again.
    form->HistStrNumDaysEdit->setText("45");
    EXPECT_FALSE(form->OKButton->isEnabled());
    // Should OK be pressed after another click all the same, the invalid
    // text is never written: the records keep their last good number.
    form->SmallIconsRadioButton->click();
    ASSERT_TRUE(form->OKButton->isEnabled());
    form->OKButton->click();
    const TSettings written = Stored();
    EXPECT_EQ(written.records, 250);
    // The other options are written as usual: days 45, pruning by days, small icons.
    EXPECT_EQ(written.days, 45);
    EXPECT_TRUE(written.byDays);
    EXPECT_TRUE(written.smallIcons);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OptionsDialogTest, OkWritesEverySettingAndCancelNothing) {
    {
        auto form = Shown();
        form->SmallIconsRadioButton->click();
        form->HistoryStringNumDaysRadioButton->click();
        form->HistStrNumDaysEdit->setText("200");
        form->HistStrNumRecordsEdit->setText("0");
        form->OpenLastOpenSyndicateCheckBox->click();
        form->NumOfBackupsEdit->setText("5");
        form->HideWindowCheckBox->click();
        form->CancelButton->click();
        // Cancel gives result 2 and OK gives 1: these are the codes the test expects, not
        // QDialog::Rejected, which is 0.
        EXPECT_EQ(form->result(), 2);
        // Every change made before Cancel is discarded: the store still holds initial.
        EXPECT_TRUE(Stored() == initial);
    }
    auto form = Shown();
    form->SmallIconsRadioButton->click();
    form->HistoryStringNumDaysRadioButton->click();
    form->HistStrNumDaysEdit->setText("200");
    // 0 is written to records though pruning is by days: the switched-off edit's valid value is
    // stored too.
    form->HistStrNumRecordsEdit->setText("0");
    form->OpenLastOpenSyndicateCheckBox->click();
    form->NumOfBackupsEdit->setText("5");
    form->HideWindowCheckBox->click();
    ASSERT_TRUE(form->OKButton->isEnabled());
    form->OKButton->click();
    EXPECT_EQ(form->result(), 1);
    // Every field differs from initial, so a setting that OK failed to write would show here.
    EXPECT_TRUE((Stored() == TSettings{true, true, 200, 0, false, 5, true}));
}

TEST_F(OptionsDialogTest, TheArrowsStepWithinTheLimitsFromTheTypedNumber) {
    auto form = Shown();
    TUpDown* upDown = form->NumOfBackupsUpDown;
    // Six steps up from the loaded 2 stop at the limit 5.
    for (int i = 0; i < 6; ++i) upDown->UpButton()->click();
    EXPECT_EQ(form->NumOfBackupsEdit->text(), "5");
    EXPECT_TRUE(form->OKButton->isEnabled());
    // Nine steps down stop at the lower limit 1, not at 0.
    for (int i = 0; i < 9; ++i) upDown->DownButton()->click();
    EXPECT_EQ(form->NumOfBackupsEdit->text(), "1");
    form->HistStrNumRecordsEdit->setText("120");
    form->HistStrNumRecordsUpDown->UpButton()->click();
    EXPECT_EQ(form->HistStrNumRecordsEdit->text(), "121");
    form->HistStrNumRecordsEdit->setText("junk");
    // junk is not a number, so the step starts from the last good 121 and gives 120.
    form->HistStrNumRecordsUpDown->DownButton()->click();
    EXPECT_EQ(form->HistStrNumRecordsEdit->text(), "120");
}

TEST_F(OptionsDialogTest, EnterMovesOnInsteadOfClosing) {
    TManagerOptionsForm form;
    bool stillOpen = false;
    // With a delay of 0 the lambda runs once exec's event loop is running, while the dialog is
    // shown.
    QTimer::singleShot(0, &form, [&] {
        form.NumOfBackupsEdit->setFocus();
        QTest::keyClick(form.NumOfBackupsEdit, Qt::Key_Return);
        // Read before Cancel closes the dialog; Return in the edit must have left it open.
        stillOpen = form.isVisible();
        form.CancelButton->click();
    });
    EXPECT_EQ(form.exec(), 2);
    EXPECT_TRUE(stillOpen);
    TManagerOptionsForm escaped;
    // Escape closes the dialog with the same code as Cancel.
    QTimer::singleShot(0, &escaped, [&] { QTest::keyClick(&escaped, Qt::Key_Escape); });
    EXPECT_EQ(escaped.exec(), 2);
    // Neither Return, Cancel nor Escape wrote an option.
    EXPECT_TRUE(Stored() == initial);
}

}  // namespace
