// The mail library "Mapi32.dll" as the program uses it: real delivery
// through the sendmail interface of msmtp to an SMTP server in the test, the
// hand-over to the desktop's mail client (a recording stand-in for
// xdg-email), the library's own dialogs, refusals and missing transports.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/VornEmail.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "mail/MailCore.h"
#include "tests/support/MimeDecode.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::List;


// Splits a file into the strings that end in a NUL byte, the form the recording script writes with
// printf '%s\0'. Bytes after the last NUL are dropped, so "a\0b" yields only "a". An empty file
// yields an empty vector.
std::vector<std::string> ReadNulSeparated(const std::string& path) {
    std::vector<uint8_t> bytes = vorntest::ReadFileBytes(path);
    std::vector<std::string> out;
    std::string current;
    for (uint8_t b : bytes) {
        if (b == 0) {
            out.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(b);
        }
    }
    return out;
}

// Each test starts with the mail settings key deleted and From set. XdgEmail points at a file that
// does not exist, so no desktop client runs unless a test installs the recording script.
class MailLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's folder comes from the exe name, and the mail library is looked for in that
        // folder.
        Application()->SetExeName(AnsiString::FromUtf8(vorntest::RuntimeDir() + "/Vorn"));
        {
            TRegistry reg;
            // Deleting the whole key drops any Sendmail or XdgEmail value that an earlier test
            // wrote.
            reg.DeleteKey(vmail::kSettingsKey);
        }
        // Never reach a real desktop mail client from a test.
        SetMailSetting("XdgEmail", dir.File("no-such-xdg-email"));
        SetMailSetting("From", "manager@example.org");
    }
    // The main form is cleared because one test registers a widget on its own stack, and that
    // widget is gone once the test ends.
    void TearDown() override {
        Application()->SetExeName("");
        Application()->SetMainForm(nullptr);
    }

    // An ASSERT in this void helper returns only from the helper. The calling test goes on, marked
    // as failed.
    void SetMailSetting(const char* name, const std::string& value) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(vmail::kSettingsKey, true));
        reg.WriteString(name, AnsiString::FromUtf8(value));
    }

    // The temporary ofstream is flushed and closed at the end of its statement, before chmod makes
    // the file executable (0755).
    std::string Script(const std::string& name, const std::string& text) {
        std::string path = dir.File(name);
        std::ofstream(path) << text;
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // A stand-in for xdg-email that records its arguments and exits with the code given.
    std::string RecordingMailClient(int exitCode = 0) {
        // The single > redirect truncates argsFile on each run, so only the last run's arguments
        // remain. Each argument stays whole even when it holds spaces, tabs or newlines.
        return Script("xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + argsFile +
                                       "'\nexit " + std::to_string(exitCode) + "\n");
    }

    // Points msmtp, behind the sendmail interface, at the sink through the
    // user's own configuration file (HOME is this test's own folder).
    void DeliverTo(const vorntest::SmtpSink& sink) {
        // If /usr/sbin/sendmail already resolves to msmtp, the program's default path is used.
        // Otherwise the Sendmail setting names msmtp directly. Either way msmtp reads ~/.msmtprc.
        QString msmtp = QStandardPaths::findExecutable("msmtp");
        ASSERT_FALSE(msmtp.isEmpty()) << "msmtp (package msmtp-mta) is needed";
        if (!QFileInfo("/usr/sbin/sendmail").canonicalFilePath().endsWith("msmtp"))
            SetMailSetting("Sendmail", msmtp.toStdString());
        std::string rc = std::string(std::getenv("HOME")) + "/.msmtprc";
        std::ofstream(rc) << "defaults\nauth off\ntls off\nlogfile\n\naccount default\nhost 127.0.0.1\nport "
                          << sink.Port() << "\nfrom manager@example.org\n";
        ::chmod(rc.c_str(), 0600);
    }

    // Members are built in declaration order, so dir must come before argsFile, which calls
    // dir.File.
    vorntest::TempDir dir;
    std::string argsFile = dir.File("args");
    // Collects what the program would show. Tests read the boxes from shown and the count from
    // beeps.
    ScriptedMessages messages;
};

}  // namespace

// A send without dialog (fifth argument true) and without address book (sixth false) goes straight
// through the sendmail transport.
TEST_F(MailLibraryTest, DeliversAMessageThroughTheSendmailInterface) {
    vorntest::SmtpSink sink;
    DeliverTo(sink);
    ASSERT_TRUE(CheckMapiAvailable());

    // The subject starts short and grows by 11-character steps until it is at least 300 bytes. It
    // must arrive cut to 255 bytes.
    std::string subject = "Report for syndicate '\xA3 Winners'. ";
    while (subject.size() < 300) subject += "more words ";
    std::string longLine(120, 'y');
    // The body mixes a lone \n, CRLFs, a line holding only a dot and a 120-character line. The
    // expected body shows \n turned into CRLF, the dot line kept, and a CRLF added at the end.
    std::string body = "<Manager's comments here>\n\n----\nThe pot holds \xA3" "12.50\r\n.\r\n" + longLine + "\r\nLast";
    TStringList names = List({"Ann Smith", "Bob O'Neil", "Zo\xEB" " Ellis"});
    TStringList addresses = List({"ann@example.org", "bob@example.net", "zoe@example.com"});

    ASSERT_TRUE(SendMapiMail(AnsiString(subject), AnsiString(body), &names, &addresses, true, false));
    // Sending through sendmail leaves no mail library loaded.
    EXPECT_FALSE(IsLibraryLoaded(MapiLibraryPath()));
    EXPECT_TRUE(messages.shown.empty());

    std::vector<vorntest::SmtpSink::Message> got = sink.Messages();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].from, "manager@example.org");
    EXPECT_EQ(got[0].recipients,
              (std::vector<std::string>{"ann@example.org", "bob@example.net", "zoe@example.com"}));

    vorntest::ParsedMessage m = vorntest::ParseMessage(got[0].data, "\r\n");
    EXPECT_EQ(m.Header("From"), "manager@example.org");
    // With three recipients, only the first goes in To, named "plus 2 others." and quoted. The
    // other two go in Cc.
    EXPECT_EQ(m.Header("To"), "\"Ann Smith plus 2 others.\" <ann@example.org>");
    // A name holding a non-ASCII byte forces at least one base64 UTF-8 encoded word. Decoded, that
    // byte shows up as two UTF-8 bytes.
    EXPECT_NE(m.Header("Cc").find("=?UTF-8?B?"), std::string::npos);
    EXPECT_EQ(vorntest::DecodeEncodedWords(m.Header("Cc")),
              "Bob O'Neil <bob@example.net>, Zo\xC3\xAB Ellis <zoe@example.com>");
    // The subject is cut to 255 bytes in the program's character set first and only then
    // converted. So the expected text converts the 255-byte prefix.
    EXPECT_EQ(vorntest::DecodeEncodedWords(m.Header("Subject")), AnsiString(subject.substr(0, 255)).ToUtf8());
    // The form is weekday, two-digit day, month abbreviation, four-digit year, time and numeric
    // zone.
    EXPECT_TRUE(QRegularExpression("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d [A-Z][a-z][a-z] \\d{4} "
                                   "\\d\\d:\\d\\d:\\d\\d [+-]\\d{4}$")
                    .match(QString::fromStdString(m.Header("Date")))
                    .hasMatch())
        << m.Header("Date");
    EXPECT_EQ(m.Header("MIME-Version"), "1.0");
    EXPECT_EQ(m.Header("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(m.Header("Content-Transfer-Encoding"), "quoted-printable");
    // Exactly one Message-ID, and no Bcc header, even though the message has several recipients.
    EXPECT_EQ(m.Count("Message-ID"), 1);
    EXPECT_EQ(m.Count("Bcc"), 0);

    std::string expectedBody = "<Manager's comments here>\r\n\r\n----\r\nThe pot holds \xC2\xA3" "12.50\r\n.\r\n" +
                               longLine + "\r\nLast\r\n";
    EXPECT_EQ(vorntest::DecodeQuotedPrintable(m.body), expectedBody);
    // Every CRLF-ended body line must be at most 76 characters, so the 120-character line has to
    // be soft-broken. A last piece without CRLF is not checked, because the loop stops at npos.
    for (size_t s = 0, e; s < m.body.size(); s = e + 2) {
        e = m.body.find("\r\n", s);
        if (e == std::string::npos) break;
        EXPECT_LE(e - s, 76u);
    }
}

// Constructed with true, the sink takes the connection but refuses the message.
TEST_F(MailLibraryTest, ARefusedDeliveryIsAFailure) {
    vorntest::SmtpSink sink(true);
    DeliverTo(sink);
    TStringList names = List({"Ann"}), addresses = List({"ann@example.org"});
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, true, false));
    EXPECT_EQ(sink.Connections(), 1);
    EXPECT_TRUE(sink.Messages().empty());
    EXPECT_TRUE(messages.shown.empty());  // a send without dialog stays silent

    // With the send dialog, the manager is told why.
    vorntest::WhenShownNamed("SendMailDialog", [](QWidget* d) { d->findChild<QPushButton*>("SendButton")->click(); });
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    ASSERT_EQ(messages.shown.size(), 1u);
    // rfind with position 0 is a prefix test. The exit code at the end of the text is not checked.
    EXPECT_EQ(messages.shown[0].text.str().rfind("Unable to send E-mail - the mail transfer program ended with exit code", 0), 0u)
        << messages.shown[0].text.c_str();
}

TEST_F(MailLibraryTest, WithoutADesktopClientTheSendDialogShowsTheMailForChanges) {
    vorntest::SmtpSink sink;
    DeliverTo(sink);
    // The program is minimised while a mail is on its way: the dialog must
    // not hide with its window.
    QWidget mainForm;
    // The main form is minimised. The dialog must have no parent and still be visible.
    mainForm.showMinimized();
    Application()->SetMainForm(&mainForm);
    TStringList names = List({"Ann Smith", "Bob"}), addresses = List({"ann@example.org", "bob@example.net"});
    std::string to, cc, subject;
    bool standsAlone = false;
    vorntest::WhenShownNamed("SendMailDialog", [&](QWidget* d) {
        standsAlone = d->parentWidget() == nullptr && d->isVisible();
        to = d->findChild<QLineEdit*>("ToEdit")->text().toStdString();
        cc = d->findChild<QLineEdit*>("CcEdit")->text().toStdString();
        subject = d->findChild<QLineEdit*>("SubjectEdit")->text().toStdString();
        // The body is replaced in the dialog, so what arrives at the sink shows that edits are
        // sent.
        d->findChild<QPlainTextEdit*>("BodyEdit")->setPlainText(QString::fromUtf8("Changed by the manager \xC2\xA3"));
        d->findChild<QPushButton*>("SendButton")->click();
    });
    ASSERT_TRUE(SendMapiMail("Message for syndicate 'Winners'.", "<Manager's comments here>", &names, &addresses,
                             false, false));
    Application()->SetMainForm(nullptr);
    EXPECT_TRUE(standsAlone);
    // Two recipients: the first is named "plus 1 other." and the second fills Cc.
    EXPECT_EQ(to, "Ann Smith plus 1 other. <ann@example.org>");
    EXPECT_EQ(cc, "Bob <bob@example.net>");
    EXPECT_EQ(subject, "Message for syndicate 'Winners'.");
    std::vector<vorntest::SmtpSink::Message> got = sink.Messages();
    ASSERT_EQ(got.size(), 1u);
    // The edited body arrives as UTF-8 with a closing CRLF.
    EXPECT_EQ(vorntest::DecodeQuotedPrintable(vorntest::ParseMessage(got[0].data, "\r\n").body),
              "Changed by the manager \xC2\xA3\r\n");

    // Cancelled: nothing goes out, and the mail does not count as sent.
    vorntest::WhenShownNamed("SendMailDialog", [](QWidget* d) { d->findChild<QPushButton*>("CancelButton")->click(); });
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    EXPECT_EQ(sink.Messages().size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

// With a working desktop client, that client is used even though no sink is set up.
TEST_F(MailLibraryTest, HandsTheMailToTheDesktopClientWithAnArgumentList) {
    SetMailSetting("XdgEmail", RecordingMailClient());
    TStringList names = List({"Ann Smith", "Bob", "Cy"});
    TStringList addresses = List({"ann@example.org", "bob@example.net", "cy@example.com"});
    // The CRLF and shell-like text in the body arrive as one literal argument. The CRLF becomes \n
    // and the non-ASCII byte becomes UTF-8.
    AnsiString body("Ann,\r\n\t'$(touch /tmp/x)' costs \xA3" "5");
    ASSERT_TRUE(SendMapiMail("Gamble report \xA3", body, &names, &addresses, false, false));
    // The order is --utf8, a --cc pair for each further address, --subject, --body, and last the
    // first address as main recipient.
    EXPECT_EQ(ReadNulSeparated(argsFile),
              (std::vector<std::string>{"--utf8", "--cc", "bob@example.net", "--cc", "cy@example.com", "--subject",
                                        "Gamble report \xC2\xA3", "--body",
                                        "Ann,\n\t'$(touch /tmp/x)' costs \xC2\xA3" "5", "ann@example.org"}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(IsLibraryLoaded(MapiLibraryPath()));
}

// A non-zero exit code from the client fails the send and is named in the message.
TEST_F(MailLibraryTest, AFailedHandOverIsAFailure) {
    TStringList names = List({"Ann"}), addresses = List({"ann@example.org"});
    SetMailSetting("XdgEmail", RecordingMailClient(3));
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AnsiString("Unable to send E-mail - the mail client ended with exit code 3."));

    // A hand-over program that cannot even start.
    SetMailSetting("XdgEmail", Script("broken-xdg-email", "#!/nonexistent/interpreter\n"));
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text.str().rfind("Unable to send E-mail - the mail client could not be started", 0), 0u)
        << messages.shown[1].text.c_str();
}

// With the address book, the dialog checks each entry as it is typed. OK is disabled while an
// address carries a query part, and enabled for a "Name <address>; address" list.
TEST_F(MailLibraryTest, AddressBookAddsTypedContacts) {
    SetMailSetting("XdgEmail", RecordingMailClient());
    TStringList names, addresses;
    std::string caption, label;
    bool okWhileBad = true, okWhenGood = false;
    vorntest::WhenShownNamed("AddressBookDialog", [&](QWidget* d) {
        caption = d->windowTitle().toStdString();
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->buddy()) label = l->text().toStdString();
        auto* edit = d->findChild<QLineEdit*>("ContactsEdit");
        auto* ok = d->findChild<QPushButton*>("OKButton");
        edit->setText("Carol <carol@example.org?bcc=evil@example.net>");
        okWhileBad = ok->isEnabled();
        edit->setText("Carol Jones <carol@example.org>; dave@example.org");
        okWhenGood = ok->isEnabled();
        ok->click();
    });
    ASSERT_TRUE(SendMapiMail("S", "B", &names, &addresses, false, true));
    EXPECT_EQ(caption, "Recipient Selection...");
    EXPECT_EQ(label, "Contacts to Inform");
    EXPECT_FALSE(okWhileBad);
    EXPECT_TRUE(okWhenGood);
    // An entry without a name takes its address as the name, so dave appears in both lists.
    EXPECT_EQ(names.Text(), AnsiString("Carol Jones\r\ndave@example.org\r\n"));
    EXPECT_EQ(addresses.Text(), AnsiString("carol@example.org\r\ndave@example.org\r\n"));
    std::vector<std::string> args = ReadNulSeparated(argsFile);
    ASSERT_FALSE(args.empty());
    // The first contact picked is the main recipient and comes last. The second follows the first
    // --cc.
    EXPECT_EQ(args.back(), "carol@example.org");
    EXPECT_EQ(args[1], "--cc");
    EXPECT_EQ(args[2], "dave@example.org");

    // Cancelled with nobody chosen: no mail.
    std::filesystem::remove(argsFile);
    TStringList none, noAddresses;
    vorntest::WhenShownNamed("AddressBookDialog", [](QWidget* d) { d->findChild<QPushButton*>("CancelButton")->click(); });
    EXPECT_FALSE(SendMapiMail("S", "B", &none, &noAddresses, false, true));
    EXPECT_FALSE(std::filesystem::exists(argsFile));
}

// Each address is refused with the same message, with and without the dialog. The recording client
// never writes argsFile, and the sink gets no connection.
TEST_F(MailLibraryTest, UnsafeAddressesAreRefusedBeforeAnyTransportRuns) {
    SetMailSetting("XdgEmail", RecordingMailClient());
    vorntest::SmtpSink sink;
    DeliverTo(sink);
    // Cases: a line break carrying a header, a query part, an attach parameter, the display-name
    // form, two addresses joined by a comma, and a leading dash.
    const char* unsafe[] = {
        "ann@example.org\r\nBcc: evil@example.net",
        "ann@example.org?bcc=evil@example.net",
        "ann@example.org&attach=/etc/passwd",
        "Evil <evil@example.net>",
        "ann@example.org,evil@example.net",
        "-oQ/tmp/x@example.org",
    };
    for (const char* address : unsafe) {
        // Cleared for each address, so that the size check counts only this address's message.
        messages.shown.clear();
        // The unsafe address comes second, so the check covers every recipient, not just the
        // first.
        TStringList names = List({"Ann", "Bob"}), addresses = List({"bob@example.net", address});
        EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false)) << address;
        EXPECT_FALSE(std::filesystem::exists(argsFile)) << address;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "Unable to send E-mail - the address '" + AnsiString(address) + "' is not a usable e-mail address.");
        EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, true, false)) << address;
    }
    EXPECT_EQ(sink.Connections(), 0);
}

// Sendmail and XdgEmail both point at missing files, so mail is unavailable. A send then fails
// with no box and no beep, and loads no library.
TEST_F(MailLibraryTest, WithoutAnyTransportMailIsUnavailable) {
    SetMailSetting("Sendmail", dir.File("no-such-sendmail"));
    EXPECT_FALSE(CheckMapiAvailable());
    TStringList names = List({"Ann"}), addresses = List({"ann@example.org"});
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(messages.beeps, 0);
    EXPECT_FALSE(IsLibraryLoaded(MapiLibraryPath()));

    // Either transport alone makes mail available.
    SetMailSetting("XdgEmail", RecordingMailClient());
    EXPECT_TRUE(CheckMapiAvailable());
    SetMailSetting("XdgEmail", dir.File("no-such-xdg-email"));
    // This script reads and discards its input, which is enough to count as a transport.
    SetMailSetting("Sendmail", Script("sendmail", "#!/bin/sh\ncat >/dev/null\n"));
    EXPECT_TRUE(CheckMapiAvailable());
}
