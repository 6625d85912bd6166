// The member and syndicate reports from their dialogs to their channels, and
// the hand-over of any composed report: save, print and mail in that order,
// each history line only for a channel that worked, the window back after
// every mail step.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPageSize>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/MemberReportUnit.h"
#include "app/PrintMailAvailability.h"
#include "app/SaveReport.h"
#include "app/SyndicateReportUnit.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/RichEdit.h"
#include "tests/support/FakeMapiLog.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/ReportTestSupport.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/PrinterFixture.h"

using namespace vorntest;

namespace {

// Reads the file as raw bytes, so saved reports are compared without any line-ending translation.
// If the file cannot be opened, the stream yields nothing and the result is an empty string.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The history text after each line's date.
std::vector<std::string> Events(const vorn::TSyndicate& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.GetHistoryCount(); ++i) {
        const std::string line = s.GetHistory()[i].str();
        // Each entry is split at its first " - ", which separates the timestamp from the event
        // text. An entry without that separator is kept whole, so an unexpected line still shows
        // up in a comparison.
        const size_t at = line.find(" - ");
        out.push_back(at == std::string::npos ? line : line.substr(at + 3));
    }
    return out;
}

// Five members covering every status: three active, one suspended and one leaving. Member 5 has no
// address and only member 2 has a phone number. Together these decide who is offered a report and
// who is mailed. The single history line is the first event every test expects.
SyndicateSpec Club() {
    SyndicateSpec spec;
    spec.history = {"01/05/2024 09:00:00 - Syndicate created."};
    spec.members = {
        {1, "Ann", "Smith", Pounds(10), 0, Status::Active, "ann@example.org"},
        {2, "Bob", "Jones", Pounds(4), 0, Status::Active, "bob@example.org", "01234 567890"},
        {3, "Cy", "Young", Pounds(0), 0, Status::Suspended, "cy@example.org"},
        {4, "Di", "Khan", Pounds(1), 0, Status::Leaving, "di@example.org"},
        {5, "Ed", "Ray", Pounds(2), 0, Status::Active},
    };
    return spec;
}

// Every print job from this fixture becomes a PDF that the tests read back. SetUp adds the test
// plug-in and a fake mail library that logs to mail.log. It also installs seams that make printers
// and mail look available and answer the save dialog from saveAs and saveFilter.
class ReportOperationTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        InstallTestPlugin(folder);
        // The fake library is copied into the program folder under the mail library's file name.
        // The path in FAKEMAPI_LOG tells it where to log.
        std::filesystem::copy_file(std::string(VORN_FAKEMAPI_DIR) + "/Mapi32.dll", folder.Folder() + "Mapi32.dll");
        setenv("FAKEMAPI_LOG", mailLog.c_str(), 1);
        // The forced results and the contact pick are cleared, so one test's setenv calls cannot
        // carry over into the next test.
        for (const char* name : {"FAKEMAPI_LOGON_RESULT", "FAKEMAPI_SEND_RESULT", "FAKEMAPI_PICK"}) unsetenv(name);
        vornavail::SetPrintersAvailableSource([] { return true; });
        vornavail::SetMapiAvailableSource([] { return true; });
        // Besides recording the request, the seam notes the printer's job count and whether
        // mail.log exists at the moment the dialog is asked. That lets a test prove saving came
        // before printing and mailing. Returning false acts as a cancelled dialog.
        vornsave::SetSaveDialogSeam([this](const vornsave::TSaveDialogRequest& request, vornsave::TSaveDialogChoice& choice) {
            ++saveDialogs;
            saveRequest = request;
            // Nothing else has happened to the report yet.
            jobsBeforeSave = Printer()->JobCount();
            mailedBeforeSave = std::filesystem::exists(mailLog);
            if (saveAs.empty()) return false;
            // The name is given without an extension; the report code supplies one by filter. Here
            // filter 0 produced "bob.rtf", and filter 1 turned "club.rtf" into "club.txt".
            choice.FileName = AnsiString::FromUtf8(folder.DataFolder() + "Reports/" + saveAs);
            choice.FilterIndex = saveFilter;
            return true;
        });
    }
    // The seams are reset before the base teardown so no stored lambda outlives the fixture it
    // captured by this. The main form is cleared because tests point it at a widget on their own
    // stack. The check on minimising holds every test to the rule that the window comes back after
    // mail.
    void TearDown() override {
        vornsave::SetSaveDialogSeam({});
        vornavail::SetPrintersAvailableSource({});
        vornavail::SetMapiAvailableSource({});
        unsetenv("FAKEMAPI_LOG");
        Application()->SetMainForm(nullptr);
        EXPECT_FALSE(Application()->IsMinimized());
        PdfPrinterTest::TearDown();
    }

    std::vector<std::string> MailLog() const { return ReadLines(mailLog); }

    TProgramFolder folder;
    TFixedClock clock{ReportNow()};
    ScriptedMessages messages;
    // Declared after folder, so folder is already built when this path is formed.
    std::string mailLog = folder.Folder() + "mail.log";
    std::string saveAs;  // empty: the save dialog is cancelled
    int saveFilter = 0;
    int saveDialogs = 0;
    // These start at values the save seam must overwrite. A test expecting 0 and false therefore
    // fails if the dialog was never shown.
    int jobsBeforeSave = -1;
    bool mailedBeforeSave = true;
    vornsave::TSaveDialogRequest saveRequest;
};

}  // namespace

// Index 1 is member number 2. A shown main form lets the test check the channel order and also
// that the window is restored after the mail step.
TEST_F(ReportOperationTest, MemberReportGoesToEveryChannelInOrder) {
    auto s = MakeSyndicate(Club());
    QWidget mainForm;
    mainForm.show();
    Application()->SetMainForm(&mainForm);
    saveAs = "bob";
    bool offeredMember = false, offeredActive = false;
    // The dialog is answered as it opens. The mail boxes' enabled state is read before anything is
    // ticked, then every channel is ticked and confirmed.
    WhenShown<TMemberReportForm>([&](TMemberReportForm* f) {
        offeredMember = f->EmailMemberCheckBox->isEnabled();
        offeredActive = f->EmailActiveCheckBox->isEnabled();
        f->SaveCheckBox->click();
        f->PrintCheckBox->click();
        f->EmailMemberCheckBox->click();
        f->EmailActiveCheckBox->click();
        f->OKButton->click();
    });
    s->MemberReport(1);
    EXPECT_TRUE(offeredMember);
    EXPECT_TRUE(offeredActive);

    // Saved first, with nothing printed or mailed yet, from the Reports folder.
    EXPECT_EQ(saveDialogs, 1);
    // No suggested file name; the dialog starts in the data folder's Reports directory.
    EXPECT_EQ(saveRequest.FileName, AnsiString());
    EXPECT_EQ(saveRequest.InitialDir.str(), folder.DataFolder() + "Reports/");
    EXPECT_EQ(jobsBeforeSave, 0);
    EXPECT_FALSE(mailedBeforeSave);
    const std::string rtf = FileText(folder.DataFolder() + "Reports/bob.rtf");
    // rfind from position 0 checks that the saved file begins with the RTF header.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("Member Report : Bob Jones (2)"), std::string::npos);

    // Printed: one page with the report, the header and the page text.
    ASSERT_EQ(Printer()->JobCount(), 1);
    const std::vector<QString> pages = PdfPageTexts(Job(1));
    ASSERT_EQ(pages.size(), 1u);
    // The phone number is body text, so finding it shows the report itself was printed and not
    // only the header and page line.
    for (const char* text : {"Member Report : Bob Jones (2)", "Vorn, Halvane Software", "06/05/2024 14:15:16",
                             "Page 1 of 1", "01234 567890"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();

    // Mailed last: to Bob first, then the other active member with an
    // address; the body carries the line that printing added.
    const std::vector<std::string> log = MailLog();
    const std::vector<std::string> sends = LinesStarting(log, "send ");
    // One message carries the report to the member and the others alike.
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NE(sends[0].find("flags=8 subject=Member report for Bob Jones (2) body=<Manager's comments "
                            "here>\\x0A\\x0A--------------------------------\\x0AMember Report : Bob Jones (2)"
                            "\\x0D\\x0A\\x0D\\x0A   This member of syndicate 'Club'"),
              std::string::npos)
        << sends[0];
    EXPECT_NE(sends[0].find("Mobile  : \\x0D\\x0A  reserved=0"), std::string::npos) << sends[0];
    // The member is the class 1 (To) recipient, and the display name counts the others. The other
    // active member with an address follows as class 2 (copy). The suspended member, the leaving
    // member and member 5, who has no address, are all left out.
    EXPECT_EQ(LinesStarting(log, "recip "),
              (std::vector<std::string>{
                  "recip class=1 name=Bob Jones plus 1 other. address=bob@example.org reserved=0 eid=0",
                  "recip class=2 name=Ann Smith address=ann@example.org reserved=0 eid=0"}));
    EXPECT_TRUE(LinesStarting(log, "address ").empty());  // no address book without Other Contacts

    // Only saving is recorded for a member report.
    EXPECT_EQ(Events(*s), (std::vector<std::string>{"Syndicate created.", "Saved a report for Member : (2) Bob Jones"}));
    EXPECT_FALSE(mainForm.isMinimized());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReportOperationTest, MemberReportOffersTheOthersOnlyWhenAnotherActiveMemberHasAnAddress) {
    // Whether the "others" box is enabled depends on an active member other than the one reported
    // having an address. This holds even when the reported member is suspended.
    struct Case {
        int index;
        bool memberHasEmail;
        bool othersHaveEmail;
    } cases[] = {
        {0, true, true},    // Bob also has one
        {4, false, true},   // Ed has none; Ann and Bob have
        {2, true, true},    // suspended Cy does not count himself out
    };
    for (const Case& c : cases) {
        auto s = MakeSyndicate(Club());
        bool member = false, others = false;
        WhenShown<TMemberReportForm>([&](TMemberReportForm* f) {
            member = f->EmailMemberCheckBox->isEnabled();
            others = f->EmailActiveCheckBox->isEnabled();
            f->CancelButton->click();
        });
        s->MemberReport(c.index);
        EXPECT_EQ(member, c.memberHasEmail) << c.index;
        EXPECT_EQ(others, c.othersHaveEmail) << c.index;
        // Cancelling leaves only the creation line in the history.
        EXPECT_EQ(s->GetHistoryCount(), 1) << c.index;  // cancelled: nothing happened
    }

    SyndicateSpec alone = Club();
    // With member 2's address counted as none, member 1 is left as the only active member with an
    // address, so nobody else can be mailed.
    alone.members[1].email = "0";  // Bob: "0" is no address
    auto s = MakeSyndicate(alone);
    bool others = true;
    WhenShown<TMemberReportForm>([&](TMemberReportForm* f) {
        others = f->EmailActiveCheckBox->isEnabled();
        f->CancelButton->click();
    });
    s->MemberReport(0);  // Ann is the only active member with an address
    EXPECT_FALSE(others);
    EXPECT_EQ(Printer()->JobCount(), 0);
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_FALSE(std::filesystem::exists(mailLog));

    // An index outside the list shows nothing.
    s->MemberReport(5);
    s->MemberReport(-1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ReportOperationTest, SyndicateReportSavedAsPlainTextAndMailedToEveryGroup) {
    auto s = MakeSyndicate(Club());
    saveAs = "club.rtf";  // the plain-text entry puts its own extension in place
    saveFilter = 1;
    // The fake address book answers a pick with one contact, given as name and address separated
    // by "|".
    setenv("FAKEMAPI_PICK", "Gil Moss|gil@example.org", 1);
    WhenShown<TSyndicateReportForm>([&](TSyndicateReportForm* f) {
        f->IncMemNumbersCheckBox->click();  // numbers off
        f->SaveCheckBox->click();
        f->EmailMembersCheckBox->click();
        f->EmailContactsCheckBox->click();
        f->OKButton->click();
    });
    s->SyndicateReport();

    TRichEdit expected;
    // The expected text comes from the same writer, called with the arguments the dialog's ticks
    // should produce. The saved .txt must match it byte for byte in UTF-8.
    s->WriteSyndicateReport(&expected, true, false, true);
    EXPECT_EQ(FileText(folder.DataFolder() + "Reports/club.txt"), expected.Text().ToUtf8());
    // The literal is split after \xA3 because a hex escape would otherwise swallow the following
    // "10" as more hex digits.
    EXPECT_NE(expected.Text().str().find("\r\nActive Members\r\nAnn Smith \xA3" "10.00\r\nBob Jones"),
              std::string::npos);
    EXPECT_EQ(Printer()->JobCount(), 0);

    const std::vector<std::string> log = MailLog();
    ASSERT_EQ(LinesStarting(log, "send ").size(), 1u);
    EXPECT_NE(LinesStarting(log, "send ")[0].find("subject=Report for syndicate 'Club'. body=<Manager's comments here>"),
              std::string::npos);
    // One address-book call fetches the contacts. The members group takes every member with an
    // address, whatever their status, so member 5 is the only one missing.
    EXPECT_EQ(LinesStarting(log, "address ").size(), 1u);
    const std::vector<std::string> recips = LinesStarting(log, "recip ");
    ASSERT_EQ(recips.size(), 5u);  // active, suspended, leaving, then the picked contact
    EXPECT_NE(recips[0].find("address=ann@example.org"), std::string::npos);
    EXPECT_NE(recips[1].find("address=bob@example.org"), std::string::npos);
    EXPECT_NE(recips[2].find("address=cy@example.org"), std::string::npos);
    EXPECT_NE(recips[3].find("address=di@example.org"), std::string::npos);
    EXPECT_NE(recips[4].find("name=Gil Moss address=gil@example.org"), std::string::npos);
    EXPECT_EQ(Events(*s), (std::vector<std::string>{"Syndicate created.", "Saved a report for the syndicate."}));
}

TEST_F(ReportOperationTest, EachChannelRecordsItselfOnlyWhenItWorked) {
    auto s = MakeSyndicate(Club());
    // Each channel that works adds its own line from this set, in save, print, mail order.
    const vorn::TReportHistory history{"Saved it.", "Printed it.", "Emailed it."};
    vorn::TReportMail mail;
    mail.Subject = "Ann Smith is leaving the syndicate.";
    mail.Member = &s->GetMembers()[0];

    TRichEdit report;
    s->WriteLeavingReport(&report, 0);
    saveAs = "leaving";
    vorn::TReportOutcome outcome =
        s->DistributeReport(&report, ReportDistribution::Save | ReportDistribution::Print | ReportDistribution::EmailMember,
                            mail, history);
    EXPECT_TRUE(outcome.Saved && outcome.Printed && outcome.Emailed);
    EXPECT_EQ(Events(*s), (std::vector<std::string>{"Syndicate created.", "Saved it.", "Printed it.", "Emailed it."}));

    // The save dialog cancelled, paper too small for the margins and a mail
    // the transport refused: none of them is recorded, and each channel
    // still runs.
    Printer()->Device().setPageSize(QPageSize(QSizeF(60, 60), QPageSize::Millimeter));
    saveAs.clear();
    setenv("FAKEMAPI_SEND_RESULT", "2", 1);
    // 0xFF asks for every channel bit. The save dialog opens again and a second send is attempted.
    // The job count stays at 1 and the history at 4 lines, so the failures are neither recorded
    // nor counted as output.
    outcome = s->DistributeReport(&report, 0xFF, mail, history);
    EXPECT_FALSE(outcome.Saved || outcome.Printed || outcome.Emailed);
    EXPECT_FALSE(outcome.Any());
    EXPECT_EQ(saveDialogs, 2);
    EXPECT_EQ(LinesStarting(MailLog(), "send ").size(), 2u);
    EXPECT_EQ(s->GetHistoryCount(), 4);
    EXPECT_EQ(Printer()->JobCount(), 1);
}

TEST_F(ReportOperationTest, TheWindowComesBackWhenTheMailStepFails) {
    SyndicateSpec spec = Club();
    GambleSpec gamble;
    gamble.name = "Lotto";
    gamble.players = {1, 9};  // number 9 has no member
    spec.gambles = {gamble};
    // Player number 9 has no member, so resolving the participants for mail throws the
    // synchronisation message.
    auto s = MakeSyndicate(spec);
    QWidget mainForm;
    mainForm.show();
    Application()->SetMainForm(&mainForm);

    TRichEdit report;
    report.Lines().Add("Report");
    vorn::TReportMail mail;
    mail.Subject = "Club gamble report.";
    mail.GambleIndex = 0;
    try {
        // The save and print lines are left empty because only the participants' mail channel is
        // asked for.
        s->DistributeReport(&report, ReportDistribution::EmailParticipants, mail, {"", "", "Emailed."});
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, AnsiString("Member with number '9' is missing from the syndicate, synchronisation failure."));
    }
    // Even though an exception ended the mail step, neither the application nor the main form
    // stays minimised.
    EXPECT_FALSE(Application()->IsMinimized());
    EXPECT_FALSE(mainForm.isMinimized());
    // The throw comes before anything reaches the mail library, so no log file is written.
    EXPECT_FALSE(std::filesystem::exists(mailLog));  // nothing was handed over
    EXPECT_EQ(s->GetHistoryCount(), 1);
}

TEST_F(ReportOperationTest, PrintReportPrintsEveryPageWithItsTextsAndAddsTheBlankLine) {
    auto s = MakeSyndicate(Club());
    TRichEdit report;
    report.SetFont("DejaVu Sans", 10);
    // 150 lines at 10 point are enough to force at least three pages.
    for (int i = 1; i <= 150; ++i) report.Lines().Add("Line " + IntToStr(i));
    ASSERT_TRUE(s->PrintReport(&report));
    // PrintReport appends a final line of one space to the report it was given.
    EXPECT_EQ(report.Lines()[report.Lines().Count() - 1], AnsiString(" "));
    const std::vector<QString> pages = PdfPageTexts(Job(1));
    ASSERT_GE(pages.size(), 3u);
    const QString count = QString::number(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains("Vorn, Halvane Software")) << i;
        EXPECT_TRUE(pages[i].contains("06/05/2024 14:15:16")) << i;
        // Every page carries the header, the timestamp and "Page i of n", where n is the total
        // page count.
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(count))) << i;
    }
    EXPECT_TRUE(pages.front().contains("Line 1\n"));
    EXPECT_TRUE(pages.back().contains("Line 150"));

    // The text area: 24 mm in from the left edge of the paper.
    const std::vector<PdfWord> words = PdfPageWords(Job(1), 1);
    const QRectF first = PdfPhraseBox(words, "Line 1");
    // PDF positions are in points; dividing by kPointsPerMm gives millimetres. The left edge must
    // be within 1 mm of 24 and the top within 3 mm of 30.
    EXPECT_NEAR(first.left() / kPointsPerMm, 24.0, 1.0);
    EXPECT_NEAR(first.top() / kPointsPerMm, 30.0, 3.0);
    EXPECT_TRUE(s->GetHistoryCount() == 1);  // printing alone records nothing
}

TEST_F(ReportOperationTest, LeavingReportChannelsAndTheirLines) {
    auto s = MakeSyndicate(Club());
    TRichEdit report;
    s->WriteLeavingReport(&report, 3);
    saveAs = "di";
    // Index 3 is the leaving member number 4. Each channel that works records a line naming that
    // member.
    const vorn::TReportOutcome outcome = s->DistributeLeavingReport(
        &report, ReportDistribution::Save | ReportDistribution::Print | ReportDistribution::EmailMember |
                     ReportDistribution::EmailActive, 3);
    EXPECT_TRUE(outcome.Saved && outcome.Printed && outcome.Emailed);
    EXPECT_EQ(Events(*s), (std::vector<std::string>{
                              "Syndicate created.",
                              "Saved a report, for member 'Di Khan' (4) leaving the syndicate.",
                              "Printed a report, for member 'Di Khan' (4) leaving the syndicate.",
                              "Emailed a report, for member 'Di Khan' (4) leaving the syndicate.",
                          }));
    const std::vector<std::string> log = MailLog();
    EXPECT_NE(LinesStarting(log, "send ")[0].find("subject=Di Khan is leaving the syndicate. body=<Manager's comments "
                                             "here>\\x0A\\x0A--------------------------------\\x0ADi Khan has left "
                                             "syndicate 'Club'"),
              std::string::npos);
    const std::vector<std::string> recips = LinesStarting(log, "recip ");
    // The leaving member is mailed first, then the active members who have an address, with member
    // 2 ahead of member 1.
    ASSERT_EQ(recips.size(), 3u);  // Di first, then the active members with an address
    EXPECT_NE(recips[0].find("address=di@example.org"), std::string::npos);
    EXPECT_NE(recips[1].find("address=bob@example.org"), std::string::npos);
    EXPECT_NE(recips[2].find("address=ann@example.org"), std::string::npos);
    // Index 5 is past the last member and throws.
    EXPECT_THROW(s->DistributeLeavingReport(&report, ReportDistribution::Save, 5), Exception);
}

TEST_F(ReportOperationTest, GambleReportChannelsAndTheirLines) {
    SyndicateSpec spec = Club();
    GambleSpec gamble;
    gamble.name = "Lotto";
    // Only member 3 among the participants has an address. EmailActive adds members 1 and 2,
    // giving three recipients in number order.
    gamble.players = {3, 5};  // Cy has an address, Ed none
    spec.gambles = {gamble};
    auto s = MakeSyndicate(spec);
    TRichEdit report;
    s->WriteGambleReport(&report, s->GetGambles()[0], 15);
    saveAs = "lotto";
    vorn::TReportOutcome outcome = s->DistributeGambleReport(
        &report, ReportDistribution::Save | ReportDistribution::EmailParticipants | ReportDistribution::EmailActive, 0);
    // Print was not requested, so only the save is recorded.
    EXPECT_TRUE(outcome.Saved && outcome.Emailed && !outcome.Printed);
    EXPECT_EQ(Events(*s), (std::vector<std::string>{"Syndicate created.", "Saved a report for Gamble : Lotto"}));
    const std::vector<std::string> log = MailLog();
    EXPECT_NE(LinesStarting(log, "send ")[0].find("subject=Club gamble report. body=<Manager's comments here>"),
              std::string::npos);
    const std::vector<std::string> recips = LinesStarting(log, "recip ");
    ASSERT_EQ(recips.size(), 3u);  // Ann, Bob and Cy in number order
    EXPECT_NE(recips[0].find("address=ann@example.org"), std::string::npos);
    EXPECT_NE(recips[2].find("address=cy@example.org"), std::string::npos);

    // Reaching nobody: nothing is done, nothing recorded.
    saveAs.clear();
    setenv("FAKEMAPI_SEND_RESULT", "2", 1);
    outcome = s->DistributeGambleReport(&report, ReportDistribution::Save | ReportDistribution::EmailParticipants, 0);
    EXPECT_FALSE(outcome.Any());
    EXPECT_EQ(s->GetHistoryCount(), 2);
    // The syndicate has only one gamble, so index 1 throws.
    EXPECT_THROW(s->DistributeGambleReport(&report, ReportDistribution::Save, 1), Exception);
}
