// Saving a report: the save dialog (driven as the manager would), the
// extension rules, the overwrite question and the Reports/ folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/SaveReport.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::ReadFileBytes;
using vorntest::TempDir;

// Returns the raw bytes as a string, with no decoding, so encodings and line ends are compared
// exactly.
std::string Content(const std::string& file) {
    const auto bytes = ReadFileBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

// Plays the manager at the save dialog: each time a file dialog is shown,
// the next step runs on it once its modal loop is running.
class FileDialogScript : public QObject {
public:
    using Step = std::function<void(QFileDialog*)>;

    // The filter is installed on the whole application so it also sees file dialogs that
    // SaveReportAs creates for itself.
    explicit FileDialogScript(std::deque<Step> steps) : steps_(std::move(steps)) {
        qApp->installEventFilter(this);
    }
    // Removed on destruction so later tests' dialogs are not given steps.
    ~FileDialogScript() override { qApp->removeEventFilter(this); }

    // Counts only the shows that took a step; a show after the steps run out is not counted.
    int Shown() const { return shown_; }

    // Steps.
    static Step Choose(int filterIndex, const QString& name) {
        // nameFilters().value returns an empty string for an index out of range.
        return [=](QFileDialog* dialog) {
            dialog->selectNameFilter(dialog->nameFilters().value(filterIndex));
            // Typed into the name field (selectFile leaves a focused field alone).
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(name);
            else
                dialog->selectFile(name);
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as its Save button
        };
    }
    static Step Cancel() {
        // reject ends the dialog's modal loop as a cancel would.
        return [](QFileDialog* dialog) { dialog->reject(); };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        // Each QFileDialog show takes the next step in order, so a second dialog, such as one
        // reopened after No, gets the second step.
        if (dialog && event->type() == QEvent::Show && !steps_.empty()) {
            ++shown_;
            Step step = steps_.front();
            steps_.pop_front();
            // Queued so the step runs after the show finishes and the dialog's exec loop has
            // started.
            QTimer::singleShot(0, dialog, [dialog, step] { step(dialog); });
        }
        // The show itself is always let through.
        return false;
    }

private:
    std::deque<Step> steps_;
    int shown_ = 0;
};

class SaveReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the user's data folder at the temporary folder, so the Reports/ folder is made
        // there.
        Application()->SetUserDataFolder(dir.Folder());
        report.Lines().Add("Syndicate Report for Club");
        // The string literal is split so the 5 is not read as part of the hex escape; the single
        // non-ASCII byte tests how plain text is encoded when saved.
        report.Lines().Add("Members \xA3" "5.00");
    }
    void TearDown() override {
        // Both process-wide settings are reset so no later test sees this folder or a seam.
        Application()->SetUserDataFolder(AnsiString());
        vornsave::SetSaveDialogSeam({});
    }

    std::string Reports(const std::string& name) const { return dir.File("Reports/" + name); }

    TempDir dir;
    TRichEdit report;
    // Records each message shown, along with beeps, and gives back the answers set with Answer.
    ScriptedMessages messages;
};

TEST(ReportFileName, TheChosenEntrysExtensionReplacesTheTypedOne) {
    struct Case {
        const char* chosen;
        int filter;
        const char* written;
    } cases[] = {
        {"/r/monthly.txt", 0, "/r/monthly.rtf"},
        {"/r/monthly", 1, "/r/monthly.txt"},
        {"/r/monthly", 0, "/r/monthly.rtf"},
        {"/r/monthly.RTF", 1, "/r/monthly.txt"},
        {"/r/club.v2.doc", 0, "/r/club.v2.rtf"},
        {"/r/old.reports/club", 1, "/r/old.reports/club.txt"},
    };
    // Filter 0 gives .rtf and 1 gives .txt; only the last extension of the file's own name is
    // replaced (club.v2.doc becomes club.v2.rtf), and a dot in a folder name is left alone.
    for (const Case& c : cases)
        EXPECT_EQ(vornsave::ReportFileName(c.chosen, c.filter), AnsiString(c.written)) << c.chosen << " " << c.filter;
}

TEST(NameFilters, EachEntryMatchesBothCases) {
    // Each entry gets an upper- and a lower-case pattern, so a name typed with either case is
    // matched.
    EXPECT_EQ(vornsave::NameFiltersOf(vornsave::kSaveReportFilter),
              (QStringList{QStringLiteral("Rich text files (*.rtf) (*.RTF *.rtf)"),
                           QStringLiteral("Text File (*txt) (*.TXT *.txt)")}));
}

TEST_F(SaveReportTest, RichTextChoiceWritesRtfUnderTheRtfExtensionAndCreatesTheFolder) {
    ASSERT_FALSE(DirectoryExists(dir.Folder() + "Reports/"));
    QString title, directory;
    QStringList shownFilters;
    FileDialogScript script({[&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        // The combo is read by object name, so the entries the manager sees are recorded as shown.
        if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < combo->count(); ++i) shownFilters << combo->itemText(i);
        // Types monthly.txt with the rich text entry chosen, so the file must come out as
        // monthly.rtf.
        FileDialogScript::Choose(0, QStringLiteral("monthly.txt"))(dialog);
    }});
    // An empty first argument proposes no file name.
    ASSERT_TRUE(SaveReportAs(AnsiString(), &report));
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(title, QStringLiteral("Save Report As"));
    EXPECT_EQ(directory, QString::fromStdString(dir.File("Reports")));
    // The combo shows the entries without the added case patterns.
    EXPECT_EQ(shownFilters,
              (QStringList{QStringLiteral("Rich text files (*.rtf)"), QStringLiteral("Text File (*txt)")}));
    EXPECT_TRUE(DirectoryExists(dir.Folder() + "Reports/"));
    EXPECT_FALSE(FileExists(AnsiString::FromUtf8(Reports("monthly.txt"))));
    const std::string written = Content(Reports("monthly.rtf"));
    // rfind with position 0 is a starts-with check: the file must open with the RTF header.
    EXPECT_EQ(written.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(written.find("Syndicate Report for Club"), std::string::npos);
}

TEST_F(SaveReportTest, PlainTextChoiceWritesTheTextUnderTheTxtExtension) {
    FileDialogScript script({FileDialogScript::Choose(1, QStringLiteral("plain"))});
    ASSERT_TRUE(SaveReportAs(AnsiString(), &report));
    // UTF-8 for the desktop's editors, the report's CR LF line ends kept.
    EXPECT_EQ(Content(Reports("plain.txt")), "Syndicate Report for Club\r\nMembers \xC2\xA3" "5.00\r\n");
}

TEST_F(SaveReportTest, CancellingTheDialogWritesNothing) {
    FileDialogScript script({FileDialogScript::Cancel()});
    // A cancelled dialog returns false and shows no message.
    EXPECT_FALSE(SaveReportAs(AnsiString(), &report));
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveReportTest, NoToOverwriteShowsTheDialogAgain) {
    ForceDirectories(dir.Folder() + "Reports/");
    // An existing club.rtf makes choosing club with the rich text entry ask about overwriting.
    vorntest::WriteFileBytes(Reports("club.rtf"), {'o', 'l', 'd'});
    messages.Answer(mrNo);
    // No reopens the dialog, so a second step is needed to choose club2.
    FileDialogScript script({FileDialogScript::Choose(0, QStringLiteral("club")),
                             FileDialogScript::Choose(0, QStringLiteral("club2"))});
    ASSERT_TRUE(SaveReportAs(AnsiString(), &report));
    EXPECT_EQ(script.Shown(), 2);
    EXPECT_EQ(Content(Reports("club.rtf")), "old");
    EXPECT_EQ(Content(Reports("club2.rtf")).rfind("{\\rtf1", 0), 0u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "A file named '" + AnsiString::FromUtf8(Reports("club.rtf")) +
                  "' already exists. Do you want to overwrite the file?");
    EXPECT_EQ(messages.shown[0].type, mtWarning);
    EXPECT_EQ(messages.shown[0].buttons, unsigned(mbYes | mbNo | mbCancel));
    // The warning is given one beep.
    EXPECT_EQ(messages.beeps, 1);
}

TEST_F(SaveReportTest, OverwriteAnswersDecide) {
    ForceDirectories(dir.Folder() + "Reports/");
    struct Case {
        int answer;
        bool saved;
    } cases[] = {{mrCancel, false}, {mrYes, true}};
    for (const Case& c : cases) {
        // Rewritten each pass because the Yes case replaces it.
        vorntest::WriteFileBytes(Reports("club.txt"), {'o', 'l', 'd'});
        messages.Answer(c.answer);
        // club.rtf with the text entry chosen becomes club.txt, the file that already exists.
        FileDialogScript script({FileDialogScript::Choose(1, QStringLiteral("club.rtf"))});
        EXPECT_EQ(SaveReportAs(AnsiString(), &report), c.saved) << c.answer;
        EXPECT_EQ(script.Shown(), 1);
        // A saved file holds the report's text in UTF-8.
        EXPECT_EQ(Content(Reports("club.txt")), c.saved ? report.Text().ToUtf8() : std::string("old")) << c.answer;
    }
}

// Callers that must not open a dialog answer it through the seam, which
// sees what the dialog would have shown.
TEST_F(SaveReportTest, TheSeamStandsInForTheDialog) {
    vornsave::TSaveDialogRequest seen;
    int calls = 0;
    vornsave::SetSaveDialogSeam([&](const vornsave::TSaveDialogRequest& request, vornsave::TSaveDialogChoice& choice) {
        seen = request;
        ++calls;
        // The name carries .txt with filter 0, so the file written must be seamed.rtf.
        choice.FileName = request.InitialDir + "seamed.txt";
        choice.FilterIndex = 0;
        return true;
    });
    // The name given to SaveReportAs reaches the seam as the request's FileName.
    ASSERT_TRUE(SaveReportAs("draft", &report));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.Title, AnsiString("Save Report As"));
    EXPECT_EQ(seen.InitialDir, dir.Folder() + "Reports/");
    EXPECT_EQ(seen.FileName, AnsiString("draft"));
    EXPECT_EQ(seen.FilterIndex, 0);
    EXPECT_TRUE(FileExists(AnsiString::FromUtf8(Reports("seamed.rtf"))));
}

// The whole path to the Reports/ folder is made (the user's data folder
// may not exist yet on a first start).
TEST_F(SaveReportTest, TheReportsFolderIsMadeWithEveryMissingLevel) {
    // Neither share/ nor share/vorn/ exists yet.
    Application()->SetUserDataFolder(dir.Folder() + "share/vorn/");
    vornsave::SetSaveDialogSeam([&](const vornsave::TSaveDialogRequest& request, vornsave::TSaveDialogChoice& choice) {
        choice.FileName = request.InitialDir + "report";
        choice.FilterIndex = 1;
        return true;
    });
    ASSERT_TRUE(SaveReportAs(AnsiString(), &report));
    EXPECT_TRUE(FileExists(dir.Folder() + "share/vorn/Reports/report.txt"));
}

// A file that cannot be written is the framework's error for the caller.
TEST_F(SaveReportTest, AnUnwritableFileRaisesTheWriteError) {
    // A plain file stands where the data folder should be, so no Reports/ folder can be made under
    // it.
    vorntest::WriteFileBytes(dir.File("plain"), {'x'});
    Application()->SetUserDataFolder(dir.Folder() + "plain/");
    vornsave::SetSaveDialogSeam([&](const vornsave::TSaveDialogRequest& request, vornsave::TSaveDialogChoice& choice) {
        choice.FileName = request.InitialDir + "report";
        choice.FilterIndex = 1;
        return true;
    });
    EXPECT_THROW(SaveReportAs(AnsiString(), &report), EWriteError);
    // The failed save must leave that file as it was.
    EXPECT_EQ(vorntest::ReadFileBytes(dir.File("plain")), std::vector<uint8_t>{'x'});
}

}  // namespace
