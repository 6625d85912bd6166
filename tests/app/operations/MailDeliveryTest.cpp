// A member report mailed for real: the report operation, the mail library
// and the sendmail interface of msmtp delivering to an SMTP server of the
// test on 127.0.0.1; what arrives is read back from the server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <cstdlib>
#include <fstream>

#include "app/MemberReportUnit.h"
#include "app/PrintMailAvailability.h"
#include "model/ReportTypes.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "mail/MailCore.h"
#include "tests/support/MimeDecode.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/ReportTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace vorntest;

namespace {

// Writes one string value under the mail settings key, opening the key with true as its second
// argument; since the ASSERT_TRUE sits in a helper, a failure ends only this function and the test
// carries on without the setting.
void SetMailSetting(const char* name, const std::string& value) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(vmail::kSettingsKey, true));
    reg.WriteString(name, AnsiString::FromUtf8(value));
}

}  // namespace

TEST(MemberReportDelivery, ArrivesWithItsRecipientsSubjectAndBody) {
    TempDir dir;
    // The real mail library beside the built program, never a desktop client.
    Application()->SetExeName(AnsiString::FromUtf8(RuntimeDir() + "/Vorn"));
    // The xdg-email setting points at a path in the temporary directory that is never created.
    SetMailSetting("XdgEmail", dir.File("no-such-xdg-email"));
    SetMailSetting("From", "manager@example.org");
    SmtpSink sink;
    const QString msmtp = QStandardPaths::findExecutable("msmtp");
    ASSERT_FALSE(msmtp.isEmpty()) << "msmtp (package msmtp-mta) is needed";
    // Sendmail is set to the msmtp found on the PATH only when /usr/sbin/sendmail does not already
    // resolve to msmtp.
    if (!QFileInfo("/usr/sbin/sendmail").canonicalFilePath().endsWith("msmtp"))
        SetMailSetting("Sendmail", msmtp.toStdString());
    const std::string rc = std::string(std::getenv("HOME")) + "/.msmtprc";
    std::ofstream(rc) << "defaults\nauth off\ntls off\nlogfile\n\naccount default\nhost 127.0.0.1\nport "
                      << sink.Port() << "\nfrom manager@example.org\n";
    ::chmod(rc.c_str(), 0600);
    // Mail is reported available and printers are not, for any form or dialog that reads these two
    // sources.
    vornavail::SetMapiAvailableSource([] { return true; });
    vornavail::SetPrintersAvailableSource([] { return false; });
    ScriptedMessages messages;

    SyndicateSpec spec;
    spec.members = {
        {1, "Ann", "Smith", Pounds(10), 0, Status::Active, "ann@example.org"},
        {2, "Bob", "Jones", Pounds(4, 50), 0, Status::Active, "bob@example.org"},
        {3, "Cy", "Young", Pounds(1), 0, Status::Suspended, "cy@example.org"},
    };
    auto s = MakeSyndicate(spec);

    WhenShown<TMemberReportForm>([](TMemberReportForm* f) {
        f->EmailMemberCheckBox->click();
        f->EmailActiveCheckBox->click();
        f->OKButton->click();
    });
    bool minimisedMeanwhile = false;
    std::string to, cc, subject;
    // The handler runs while the send dialog is open, so it records whether the application was
    // minimised at that moment and the three fields before it clicks Send.
    WhenShownNamed("SendMailDialog", [&](QWidget* d) {
        minimisedMeanwhile = Application()->IsMinimized();
        to = d->findChild<QLineEdit*>("ToEdit")->text().toStdString();
        cc = d->findChild<QLineEdit*>("CcEdit")->text().toStdString();
        subject = d->findChild<QLineEdit*>("SubjectEdit")->text().toStdString();
        d->findChild<QPushButton*>("SendButton")->click();
    });
    // Index 1 is Bob, the second member of the spec, and his number 2 is the one that appears in
    // the subject.
    s->MemberReport(1);

    EXPECT_TRUE(minimisedMeanwhile);
    EXPECT_FALSE(Application()->IsMinimized());
    // Cy is suspended, so Ann is the only other active member: the To line names Bob plus one
    // other, and Ann goes in Cc.
    EXPECT_EQ(to, "Bob Jones plus 1 other. <bob@example.org>");
    EXPECT_EQ(cc, "Ann Smith <ann@example.org>");
    EXPECT_EQ(subject, "Member report for Bob Jones (2)");
    EXPECT_TRUE(messages.shown.empty());

    const std::vector<SmtpSink::Message> got = sink.Messages();
    ASSERT_EQ(got.size(), 1u);
    // The SMTP recipients arrive in To then Cc order.
    EXPECT_EQ(got[0].recipients, (std::vector<std::string>{"bob@example.org", "ann@example.org"}));
    const ParsedMessage m = ParseMessage(got[0].data, "\r\n");
    EXPECT_EQ(DecodeEncodedWords(m.Header("Subject")), "Member report for Bob Jones (2)");
    // The To header is compared raw, and its display name is quoted because it holds a dot;
    // Subject and Cc are decoded from encoded words first.
    EXPECT_EQ(m.Header("To"), "\"Bob Jones plus 1 other.\" <bob@example.org>");
    EXPECT_EQ(DecodeEncodedWords(m.Header("Cc")), "Ann Smith <ann@example.org>");

    TRichEdit expected;
    // The expected body is the report written again for Bob into a fresh rich edit, placed after
    // the manager's placeholder line, a blank line and 32 dashes, with CRLF endings throughout.
    s->WriteMemberReport(&expected, false, true, false, s->GetMembers()[1]);
    std::string text = expected.Text().str();
    EXPECT_EQ(DecodeQuotedPrintable(m.body),
              "<Manager's comments here>\r\n\r\n--------------------------------\r\n" +
                  AnsiString(text).ToUtf8() + "\r\n");
    // The pound sign is the UTF-8 bytes C2 A3, and the literal is split so that the hex escape
    // does not swallow the 4 of 4.50.
    EXPECT_NE(DecodeQuotedPrintable(m.body).find("His/Her credit is \xC2\xA3" "4.50"), std::string::npos);
    // Mailing a member report is not one of the history's events.
    EXPECT_EQ(s->GetHistoryCount(), 0);

    // The availability sources and the exe name are emptied so they do not carry into later tests
    // in the same process.
    vornavail::SetMapiAvailableSource({});
    vornavail::SetPrintersAvailableSource({});
    Application()->SetExeName("");
}
