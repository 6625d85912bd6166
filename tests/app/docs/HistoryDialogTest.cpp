// The history dialog on its real widgets: the selected line's day, date,
// time and comment (also for a line whose date cannot be read), the pruning
// settings and their checks, the printable copy, and viewing the history
// with printing from the syndicate.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "platform/UpDown.h"
#include "app/PrintMailAvailability.h"
#include "app/SynHistDisplayUnit.h"
#include "model/ReportTypes.h"
#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/RichEdit.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/ReportTestSupport.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/PrinterFixture.h"

using namespace vorntest;

namespace {

// Tests THistoryDisplayForm and the history-line helpers on a syndicate whose history is three
// fixed lines: one in the standard form, one whose date cannot be read, and one with a date but no
// time. HistoryTest installs hooks for reading and writing the pruning settings and for printer
// availability, and TearDown removes them because the lambdas capture the fixture. Selecting a
// line fills the day, date, time and comment. The pruning edits decide whether OK is enabled, and
// the settings are written only when FormClose follows an OK. Printing builds PrintRichEdit, and
// when it starts from ViewHistory it sends one PDF job and reopens the dialog.
const std::vector<AnsiString> kLines = {
    "05/05/2024 10:11:12 - Member 'Ann Smith'(1), joined the syndicate. Initial Credit of \xA3" "5.00",
    "2024-05-06 09:00 - Written by another program - with a dash",
    "07/05/2024 - Manager entered a History Item : Meeting at noon",
};

class HistoryTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        InstallTestPlugin(folder);
        SyndicateSpec spec;
        spec.history = kLines;
        s = MakeSyndicate(spec);
        // The reader returns stored at the moment it is called, so a test can change stored before
        // the dialog opens and see its values loaded.
        vorn::SetHistoryPruningSettings([this] { return stored; });
        // The writer only records what it receives, so written stays empty unless the dialog wrote
        // settings.
        vorn::SetHistoryPruningSettingsWriter([this](const vorn::THistoryPruningSettings& v) { written = v; });
        vornavail::SetPrintersAvailableSource([] { return true; });
    }
    void TearDown() override {
        // Each hook captures this, so the hooks are cleared before the fixture goes away and
        // before the base class tears down.
        vorn::SetHistoryPruningSettings(nullptr);
        vorn::SetHistoryPruningSettingsWriter(nullptr);
        vornavail::SetPrintersAvailableSource({});
        PdfPrinterTest::TearDown();
    }
    void Select(THistoryDisplayForm& form, int row) { form.HistItemsListBox->setCurrentRow(row); }
    static std::string Text(const QLabel* label) { return label->text().toStdString(); }

    TProgramFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<vorn::TSyndicate> s;
    // Pruning by count, keeping 120 days or 300 records, which the form shows when it opens.
    vorn::THistoryPruningSettings stored{false, 120, 300};
    std::optional<vorn::THistoryPruningSettings> written;
};

}  // namespace

TEST_F(HistoryTest, ShowsTheLinesAndTheSelectedLinesParts) {
    THistoryDisplayForm form(s.get(), s->GetHistory());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Club history"));
    ASSERT_EQ(form.HistItemsListBox->count(), 3);
    EXPECT_EQ(form.HistItemsListBox->item(0)->text(), kLines[0].ToQString());
    // Before any selection, each label holds only its prefix.
    EXPECT_EQ(Text(form.DayLabel), "Day  : ");
    EXPECT_EQ(Text(form.DateLabel), "Date : ");
    EXPECT_EQ(Text(form.TimeLabel), "Time : ");

    Select(form, 0);  // a Sunday
    EXPECT_EQ(Text(form.DayLabel), "Day  : Sunday");
    EXPECT_EQ(Text(form.DateLabel), "Date : 05/05/2024");
    EXPECT_EQ(Text(form.TimeLabel), "Time : 10:11:12");
    EXPECT_EQ(AnsiString::FromQString(form.CommentMemo->toPlainText()),
              AnsiString("Member 'Ann Smith'(1), joined the syndicate. Initial Credit of \xA3" "5.00"));

    // A date in another form: no error, the whole line as the comment.
    Select(form, 1);
    // The date is not in the dd/mm/yyyy form, so the day falls back to the invalid text, the date
    // and time stay empty, and no message box appears.
    EXPECT_EQ(Text(form.DayLabel), "Day  : Invalid Day!");
    EXPECT_EQ(Text(form.DateLabel), "Date : ");
    EXPECT_EQ(Text(form.TimeLabel), "Time : ");
    EXPECT_EQ(form.CommentMemo->toPlainText(), kLines[1].ToQString());

    // A line written at midnight has a date alone; the comment starts after
    // its " - ".
    Select(form, 2);
    EXPECT_EQ(Text(form.DayLabel), "Day  : Tuesday");
    EXPECT_EQ(Text(form.DateLabel), "Date : 07/05/2024");
    // With no time written, the time reads as midnight.
    EXPECT_EQ(Text(form.TimeLabel), "Time : 00:00:00");
    EXPECT_EQ(form.CommentMemo->toPlainText(), QStringLiteral("Manager entered a History Item : Meeting at noon"));
    EXPECT_EQ(form.CommentMemo->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(form.CommentMemo->isReadOnly());
    // Neither odd line raised a message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HistoryTest, OpensWithEmptyLabelsUntilALineIsSelected) {
    std::string day, date, time, comment;
    WhenShown<THistoryDisplayForm>([&](THistoryDisplayForm* f) {
        // The list has the focus, and with it a current line, but no line
        // is selected yet.
        f->HistItemsListBox->setFocus();
        // Processing events lets the focus change settle, so any selection it would cause has
        // already happened before the check.
        QApplication::processEvents();
        EXPECT_TRUE(f->HistItemsListBox->selectedItems().isEmpty());
        day = Text(f->DayLabel);
        date = Text(f->DateLabel);
        time = Text(f->TimeLabel);
        comment = f->CommentMemo->toPlainText().toStdString();
        // The keyboard selects a line: it shows.
        QTest::keyClick(f->HistItemsListBox, Qt::Key_Down);
        EXPECT_NE(Text(f->DayLabel), "Day  : ");
        f->CloseButton->click();
    });
    // ViewHistory opens the dialog modally, and the callback reads the labels and then closes it.
    s->ViewHistory();
    // The values were read inside the callback, where focus alone had left every label at its
    // prefix.
    EXPECT_EQ(day, "Day  : ");
    EXPECT_EQ(date, "Date : ");
    EXPECT_EQ(time, "Time : ");
    EXPECT_EQ(comment, "");
}

TEST_F(HistoryTest, PruningSettingsAreCheckedAndWrittenOnlyOnOk) {
    THistoryDisplayForm form(s.get(), s->GetHistory());
    form.show();
    // Loaded as stored: by count, so the days edit is off.
    EXPECT_TRUE(form.HistoryStringNumRecordsRadioButton->isChecked());
    EXPECT_EQ(form.HistStrNumDaysEdit->text(), QStringLiteral("120"));
    EXPECT_EQ(form.HistStrNumRecordsEdit->text(), QStringLiteral("300"));
    EXPECT_FALSE(form.HistStrNumDaysEdit->isEnabled());
    EXPECT_TRUE(form.HistStrNumRecordsEdit->isEnabled());
    EXPECT_FALSE(form.OkButton->isEnabled());

    struct Case {
        const char* records;
        bool ok;
    } cases[] = {{"500", true}, {"501", false}, {"0", true}, {"-1", false}, {"", false}, {"1x", false}, {"250", true}};
    // Records are accepted from 0 to 500, while a negative number, an empty text or trailing
    // letters disable OK, and each text is checked as soon as it is set.
    for (const Case& c : cases) {
        form.HistStrNumRecordsEdit->setText(c.records);
        EXPECT_EQ(form.OkButton->isEnabled(), c.ok) << c.records;
    }
    form.HistStrNumRecordsEdit->setText("abc");
    form.HistStrNumRecordsEditExit();  // not a number: the up-down's position comes back
    EXPECT_EQ(form.HistStrNumRecordsEdit->text(), QStringLiteral("300"));
    form.HistStrNumRecordsEdit->setText("777");
    // OK is disabled by hand first, so the check below shows that leaving the edit enables it
    // again.
    form.OkButton->setEnabled(false);
    form.HistStrNumRecordsEditExit();  // a number out of range: the position, and OK
    EXPECT_EQ(form.HistStrNumRecordsEdit->text(), QStringLiteral("300"));
    EXPECT_TRUE(form.OkButton->isEnabled());

    // The arrows step within the limits from the number shown.
    form.HistStrNumRecordsEdit->setText("499");
    form.HistStrNumRecordsUpDown->UpButton()->click();
    form.HistStrNumRecordsUpDown->UpButton()->click();
    EXPECT_EQ(form.HistStrNumRecordsEdit->text(), QStringLiteral("500"));

    // Choosing the other radio button swaps the edits and enables OK.
    form.HistStrNumDaysEdit->setText("201");
    EXPECT_FALSE(form.OkButton->isEnabled());
    // Switching the radio button enables OK whatever the days text holds.
    form.HistoryStringNumDaysRadioButton->click();
    EXPECT_TRUE(form.HistStrNumDaysEdit->isEnabled());
    EXPECT_FALSE(form.HistStrNumRecordsEdit->isEnabled());
    EXPECT_TRUE(form.OkButton->isEnabled());
    // An unacceptable text never reaches the settings: its up-down's
    // position goes in its place.
    form.OkButton->click();
    EXPECT_EQ(form.result(), 1);
    // The settings are written in FormClose, not on the OK click, and only after an OK result.
    form.FormClose();
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->EventsByDays);
    EXPECT_EQ(written->DaysToKeep, 120);
    // The days fall back to the up-down's 120 in place of 201, and the records keep the 500
    // reached with the arrows.
    EXPECT_EQ(written->NumToKeep, 500);

    written.reset();
    THistoryDisplayForm closed(s.get(), s->GetHistory());
    closed.HistoryStringNumDaysRadioButton->click();
    closed.CloseButton->click();
    closed.FormClose();
    // Closing without OK writes nothing, even after the radio button was changed.
    EXPECT_FALSE(written.has_value());
}

TEST_F(HistoryTest, TheDialogOpensWithOkDisabledAndWritesOnOk) {
    // The stored settings now prune by days, with 200 days or 250 records, and the dialog reads
    // them when it opens.
    stored = {true, 200, 250};
    WhenShown<THistoryDisplayForm>([](THistoryDisplayForm* f) {
        EXPECT_FALSE(f->OkButton->isEnabled());
        // Typing appends to the loaded 200, and the letter makes the text unacceptable.
        QTest::keyClicks(f->HistStrNumDaysEdit, "x");
        EXPECT_FALSE(f->OkButton->isEnabled());
        f->HistStrNumDaysEdit->setText("35");
        EXPECT_TRUE(f->OkButton->isEnabled());
        f->OkButton->click();
    });
    s->ViewHistory();
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->EventsByDays);
    EXPECT_EQ(written->DaysToKeep, 35);
    // The records count was not touched and is written back as it was loaded.
    EXPECT_EQ(written->NumToKeep, 250);
    // OK alone starts no print job.
    EXPECT_EQ(Printer()->JobCount(), 0);
}

TEST_F(HistoryTest, PrintableCopyHasTheTitleAnEmptyLineAndOneDayPrefixedLinePerItem) {
    THistoryDisplayForm form(s.get(), s->GetHistory());
    form.PrintButton->click();
    // Print ends the dialog with its own result, 4, which differs from OK's 1.
    EXPECT_EQ(form.result(), 4);
    // The title line comes first, then an empty line, then each history line after two dashes and
    // its day name, and the unreadable line keeps its text behind the invalid-day fallback.
    EXPECT_EQ(Styled(*form.PrintRichEdit),
              "{14BU}Syndicate 'Club' history items.\r\n"
              "{10}\r\n"
              "--Sunday " + kLines[0].str() + "\r\n"
              "--Invalid Day! " + kLines[1].str() + "\r\n"
              "--Tuesday " + kLines[2].str() + "\r\n");
    // Five lines: the title, the blank line and the three items.
    EXPECT_EQ(form.PrintRichEdit->Lines().Count(), 5);
}

TEST_F(HistoryTest, ViewingPrintsTheCopyAndShowsTheDialogAgain) {
    int shown = 0;
    WhenShown<THistoryDisplayForm>([&](THistoryDisplayForm* f) {
        ++shown;
        f->PrintButton->click();
        // The second WhenShown is registered inside the first callback, so it applies to the
        // dialog that ViewHistory opens again after printing.
        WhenShown<THistoryDisplayForm>([&](THistoryDisplayForm* again) {
            ++shown;
            again->CloseButton->click();
        });
    });
    s->ViewHistory();
    EXPECT_EQ(shown, 2);
    // One job of one page, carrying the title, the unparsed line and the page footer.
    ASSERT_EQ(Printer()->JobCount(), 1);
    const std::vector<QString> pages = PdfPageTexts(Job(1));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains("Syndicate 'Club' history items."));
    EXPECT_TRUE(pages[0].contains("--Invalid Day! 2024-05-06 09:00"));
    EXPECT_TRUE(pages[0].contains("Page 1 of 1"));
    // The history has three lines before and after, so neither viewing nor printing appended
    // anything.
    EXPECT_EQ(s->GetHistoryCount(), 3);  // viewing and printing record nothing
    EXPECT_FALSE(written.has_value());
}

TEST(HistoryLine, ParsesItsDateOrKeepsTheWholeLine) {
    struct Case {
        const char* line;
        bool parsed;
        const char* comment;
    } cases[] = {
        {"05/05/2024 10:11:12 - A - B", true, "A - B"},
        {"05/05/2024 - Midnight", true, "Midnight"},
        {"31/02/2024 10:00:00 - No such day", false, "31/02/2024 10:00:00 - No such day"},
        {"", false, ""},
        {"Just text", false, "Just text"},
        {"05/05/2024 10:11:12", true, ""},
    };
    // A line parses only when it starts with a real date, and an empty comment after the date is
    // allowed; on failure, as with 31/02, the comment is the whole input, including the empty
    // line.
    for (const Case& c : cases) {
        TDateTime when;
        AnsiString comment;
        EXPECT_EQ(vorn::ParseHistoryLine(c.line, when, comment), c.parsed) << c.line;
        EXPECT_EQ(comment, AnsiString(c.comment)) << c.line;
    }
    // Day numbers run from 1 for Sunday to 7 for Saturday, and 0 and 8 fall outside and give the
    // invalid text.
    EXPECT_EQ(vorn::HistoryDayName(1), AnsiString("Sunday"));
    EXPECT_EQ(vorn::HistoryDayName(7), AnsiString("Saturday"));
    EXPECT_EQ(vorn::HistoryDayName(0), AnsiString("Invalid Day!"));
    EXPECT_EQ(vorn::HistoryDayName(8), AnsiString("Invalid Day!"));
}
