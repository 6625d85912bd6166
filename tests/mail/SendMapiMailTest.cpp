// SendMapiMail and its helpers against a stand-in mail library that records
// each call: what reaches the mail library, in which order, and what the
// program shows when it goes wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/VornEmail.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "mail/MailCore.h"
#include "tests/support/FakeMapiLog.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::LinesStarting;
using vorntest::List;
using vorntest::ReadLines;

// Every test loads the recording library from VORN_FAKEMAPI_DIR and has it log to a fresh file.
// The result and pick variables are unset first, because setenv lasts for the whole process and
// would otherwise carry over from earlier tests.
class SendMapiMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseLibraryFrom(VORN_FAKEMAPI_DIR);
        setenv("FAKEMAPI_LOG", log.c_str(), 1);
        for (const char* name : {"FAKEMAPI_LOGON_RESULT", "FAKEMAPI_SEND_RESULT", "FAKEMAPI_PICK"}) unsetenv(name);
    }
    void TearDown() override {
        unsetenv("FAKEMAPI_LOG");
        Application()->SetExeName("");
    }
    // The program's folder is where the mail library is looked for.
    void UseLibraryFrom(const std::string& folder) { Application()->SetExeName(AnsiString::FromUtf8(folder + "/Vorn")); }
    // Calls keeps the first word of each line. A line without a space, such as "attach", is kept
    // whole because substr gets npos.
    std::vector<std::string> Log() const { return ReadLines(log); }
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const std::string& l : Log()) calls.push_back(l.substr(0, l.find(' ')));
        return calls;
    }

    vorntest::TempDir dir;
    std::string log = dir.File("calls.log");
    ScriptedMessages messages;
};

}  // namespace

TEST_F(SendMapiMailTest, HandsTheMailOverInOrderAndUnloadsTheLibrary) {
    TStringList names = List({"Ann Smith"}), addresses = List({"ann@example.org"});
    AnsiString body("Ann,\r\n\tThe pot is \xA3" "12.50");
    EXPECT_TRUE(SendMapiMail("Syndicate message", body, &names, &addresses, false, false));

    // The library is attached before logon and detached after logoff, then unloaded.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attach", "logon", "send", "recip", "logoff", "detach"}));
    EXPECT_FALSE(IsLibraryLoaded(MapiLibraryPath()));
    std::vector<std::string> lines = Log();
    // Logon passes a null password and flags 0.
    EXPECT_EQ(lines[1], "logon profile= password=(null) flags=0");  // no default profile: empty name
    // Session 77 is what a successful logon hands back. With the fifth argument false, flags are
    // 8. Every unused message field is null or zero, with one recipient.
    EXPECT_EQ(lines[2],
              "send session=77 flags=8 subject=Syndicate message body=" + fakemapi::Escape(body.c_str()) +
                  " reserved=0 type=(null) date=(null) conv=(null) mflags=0 orig=none files=0 recips=1");
    EXPECT_EQ(lines[3], "recip class=1 name=Ann Smith address=ann@example.org reserved=0 eid=0");
    EXPECT_EQ(lines[4], "logoff session=77");
    EXPECT_TRUE(messages.shown.empty());
    // The caller's lists are left with their single entry.
    EXPECT_EQ(names.Count(), 1);
}

// For n recipients, the first name gains " plus n-1 other." or "others." Only the first is class
// 1; the rest are class 2.
TEST_F(SendMapiMailTest, FirstRecipientsDisplayNameCountsTheOthers) {
    struct Case {
        int count;
        std::string firstName;
    } cases[] = {
        {1, "R1"},
        {2, "R1 plus 1 other."},
        {3, "R1 plus 2 others."},
        {5, "R1 plus 4 others."},
    };
    for (const Case& c : cases) {
        // The log is removed so that each case reads only its own lines.
        std::filesystem::remove(log);
        TStringList names, addresses;
        for (int i = 1; i <= c.count; ++i) {
            names.Add("R" + IntToStr(i));
            addresses.Add("r" + IntToStr(i) + "@example.org");
        }
        ASSERT_TRUE(SendMapiMail("S", "", &names, &addresses, false, false)) << c.count;
        std::vector<std::string> recips = LinesStarting(Log(), "recip ");
        ASSERT_EQ(recips.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(recips[0], "recip class=1 name=" + c.firstName + " address=r1@example.org reserved=0 eid=0");
        for (int i = 1; i < c.count; ++i) {
            std::string n = std::to_string(i + 1);
            EXPECT_EQ(recips[static_cast<size_t>(i)],
                      "recip class=2 name=R" + n + " address=r" + n + "@example.org reserved=0 eid=0");
        }
        // The count is added only to the name handed to the library.
        EXPECT_EQ(names[0], AnsiString("R1"));  // the caller's list keeps the plain name
    }
}

TEST_F(SendMapiMailTest, SubjectIsCutTo255CharactersAndFlagsFollowTheDialogChoice) {
    std::string longSubject;
    // 300 characters of a to z repeated, with a non-ASCII first byte. The logged subject must be
    // the first 255 bytes.
    for (int i = 0; i < 300; ++i) longSubject += static_cast<char>('a' + i % 26);
    longSubject[0] = '\xA3';
    TStringList names = List({"Ann"}), addresses = List({"ann@example.org"});
    ASSERT_TRUE(SendMapiMail(AnsiString(longSubject), "body", &names, &addresses, true, false));
    std::vector<std::string> sends = LinesStarting(Log(), "send ");
    ASSERT_EQ(sends.size(), 1u);
    std::string expected = fakemapi::Escape(longSubject.substr(0, 255).c_str());
    // With the fifth argument true, the send flags are 1.
    EXPECT_NE(sends[0].find("flags=1 subject=" + expected + " body=body"), std::string::npos) << sends[0];
}

// The profile name recorded in the registry is passed to logon as it stands.
TEST_F(SendMapiMailTest, LogsOnWithTheRecordedDefaultProfile) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(vmail::kProfilesKey, true));
        reg.WriteString(vmail::kDefaultProfileValue, "Syndicate Mail");
    }
    EXPECT_EQ(GetDefaultMapiProfile(), AnsiString("Syndicate Mail"));
    TStringList names = List({"Ann"}), addresses = List({"ann@example.org"});
    ASSERT_TRUE(SendMapiMail("S", "B", &names, &addresses, false, false));
    EXPECT_EQ(LinesStarting(Log(), "logon ")[0], "logon profile=Syndicate Mail password=(null) flags=0");

    // A value of another kind counts as no profile.
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(vmail::kProfilesKey, true));
        // An integer under the same value name makes GetDefaultMapiProfile return an empty string.
        reg.WriteInteger(vmail::kDefaultProfileValue, 5);
    }
    EXPECT_EQ(GetDefaultMapiProfile(), AnsiString());
}

// Two contacts picked in the address book are appended to both lists. The buffer the library
// returned is freed before the send.
TEST_F(SendMapiMailTest, AddressBookContactsJoinTheListsAndTheFirstBecomesTheMainAddressee) {
    setenv("FAKEMAPI_PICK", "Carol Jones|carol@example.org;Dave|dave@example.org", 1);
    TStringList names, addresses;
    ASSERT_TRUE(SendMapiMail("S", "B", &names, &addresses, false, true));
    EXPECT_EQ(names.Text(), AnsiString("Carol Jones\r\nDave\r\n"));
    EXPECT_EQ(addresses.Text(), AnsiString("carol@example.org\r\ndave@example.org\r\n"));
    std::vector<std::string> lines = Log();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attach", "logon", "address", "free", "send", "recip", "recip",
                                                 "logoff", "detach"}));
    EXPECT_EQ(LinesStarting(lines, "address ")[0],
              "address session=77 caption=Recipient Selection... fields=1 label=Contacts to Inform in=0 flags=0");
    std::vector<std::string> recips = LinesStarting(lines, "recip ");
    EXPECT_EQ(recips[0], "recip class=1 name=Carol Jones plus 1 other. address=carol@example.org reserved=0 eid=0");
    EXPECT_EQ(recips[1], "recip class=2 name=Dave address=dave@example.org reserved=0 eid=0");

    // Picked contacts are appended behind the members already chosen.
    std::filesystem::remove(log);
    TStringList n2 = List({"Ann"}), a2 = List({"ann@example.org"});
    ASSERT_TRUE(SendMapiMail("S", "B", &n2, &a2, false, true));
    EXPECT_EQ(n2.Text(), AnsiString("Ann\r\nCarol Jones\r\nDave\r\n"));
    EXPECT_EQ(LinesStarting(Log(), "recip ")[0],
              "recip class=1 name=Ann plus 2 others. address=ann@example.org reserved=0 eid=0");
}

// A cancelled address book leaves nobody to send to. The session is closed without a send call,
// and nothing is shown.
TEST_F(SendMapiMailTest, NobodyToSendToEndsTheSessionWithoutSending) {
    setenv("FAKEMAPI_PICK", "CANCEL", 1);
    TStringList names, addresses;
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, true));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attach", "logon", "address", "logoff", "detach"}));
    EXPECT_EQ(names.Count(), 0);
    EXPECT_TRUE(messages.shown.empty());

    // Without the address book, empty lists go the same way.
    std::filesystem::remove(log);
    // Empty lists still log on before giving up.
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attach", "logon", "logoff", "detach"}));
}

// Logon result 3 brings a box with caption and one beep. No logoff follows, because no session was
// opened.
TEST_F(SendMapiMailTest, LogonFailureIsReported) {
    setenv("FAKEMAPI_LOGON_RESULT", "3", 1);
    TStringList names = List({"Ann"}), addresses = List({"ann@example.org"});
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AnsiString("Unable to send E-mail - logon to mail service failed."));
    EXPECT_EQ(messages.shown[0].caption, AnsiString("Logon Failed"));
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attach", "logon", "detach"}));
}

// Send results 2 and 1 both return false. Either way the session is closed and the library is
// detached.
TEST_F(SendMapiMailTest, ATransportFailureOrACancelledSendIsNotReportedAsSent) {
    TStringList names = List({"Ann"}), addresses = List({"ann@example.org"});
    for (const char* result : {"2", "1"}) {
        std::filesystem::remove(log);
        setenv("FAKEMAPI_SEND_RESULT", result, 1);
        EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false)) << result;
        // The session is still closed and everything freed.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"attach", "logon", "send", "recip", "logoff", "detach"}));
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SendMapiMailTest, MissingLibraryMissingFunctionOrUnequalListsFailSilently) {
    TStringList names = List({"Ann"}), addresses = List({"ann@example.org"});
    TStringList twoAddresses = List({"ann@example.org", "bob@example.org"});

    EXPECT_FALSE(SendMapiMail("S", "B", &names, &twoAddresses, false, false));
    // An empty log shows the library was never attached, because unequal lists are refused before
    // loading.
    EXPECT_TRUE(Log().empty());  // not even loaded
    EXPECT_FALSE(SendMapiMail("S", "B", nullptr, &addresses, false, false));

    UseLibraryFrom(dir.Path());  // no library there
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    EXPECT_FALSE(CheckMapiAvailable());

    // The library built without MAPILogoff is attached and detached without any call, and counts
    // as unavailable.
    UseLibraryFrom(VORN_FAKEMAPI_PARTIAL_DIR);  // no MAPILogoff
    EXPECT_FALSE(SendMapiMail("S", "B", &names, &addresses, false, false));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attach", "detach"}));
    EXPECT_FALSE(CheckMapiAvailable());

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(messages.beeps, 0);

    // Switching back to the complete library makes mail available again, still without leaving it
    // loaded.
    UseLibraryFrom(VORN_FAKEMAPI_DIR);
    EXPECT_TRUE(CheckMapiAvailable());
    EXPECT_FALSE(IsLibraryLoaded(MapiLibraryPath()));
}

// The first recipient is To with its count; the others are Cc. Empty texts become empty strings,
// with no entry IDs. Empty, unequal or null lists give nullptr, and freeing a count of 0 or -1
// fails.
TEST(MapiRecipientsTest, BuildAndFree) {
    TStringList names = List({"Ann", "", "Cy"}), addresses = List({"a@x.org", "b@x.org", ""});
    TMapiRecipient* recips = BuildMapiRecipients(&names, &addresses);
    ASSERT_NE(recips, nullptr);
    EXPECT_STREQ(recips[0].Name, "Ann plus 2 others.");
    EXPECT_EQ(recips[0].RecipClass, MAPI_TO);
    EXPECT_STREQ(recips[1].Name, "");  // an empty text becomes an empty string
    EXPECT_EQ(recips[1].RecipClass, MAPI_CC);
    EXPECT_STREQ(recips[2].Address, "");
    EXPECT_EQ(recips[2].EntryIdSize, 0u);
    EXPECT_EQ(recips[2].EntryId, nullptr);
    EXPECT_TRUE(FreeMapiRecipients(3, recips));

    TStringList none, shorter = List({"a@x.org"});
    EXPECT_EQ(BuildMapiRecipients(&none, &none), nullptr);
    EXPECT_EQ(BuildMapiRecipients(&names, &shorter), nullptr);
    EXPECT_EQ(BuildMapiRecipients(nullptr, &shorter), nullptr);
    EXPECT_FALSE(FreeMapiRecipients(0, nullptr));
    EXPECT_FALSE(FreeMapiRecipients(-1, nullptr));
}

// Picked names and addresses are appended in order. The non-ASCII bytes are kept exactly as given.
TEST(MapiRecipientsTest, AppendPickedRecipients) {
    TMapiRecipient picked[2] = {{0, MAPI_TO, const_cast<char*>("Carol"), const_cast<char*>("c@x.org"), 0, nullptr},
                                {0, MAPI_TO, const_cast<char*>("D\xE9" "d\xE9"), const_cast<char*>("d@x.org"), 0, nullptr}};
    TStringList names = List({"Ann"}), addresses = List({"a@x.org"});
    AppendPickedRecipients(&names, &addresses, picked, 2);
    EXPECT_EQ(names.Text(), AnsiString("Ann\r\nCarol\r\nD\xE9" "d\xE9\r\n"));
    EXPECT_EQ(addresses.Text(), AnsiString("a@x.org\r\nc@x.org\r\nd@x.org\r\n"));
}
