// Who receives the syndicate's mails, as tables of groups and members, and
// what the four mail operations hand to the mail library (a stand-in that
// records every call).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/PrintMailAvailability.h"
#include "app/SyndicateEmailOptionsUnit.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/ReportTestSupport.h"

using namespace vorntest;

namespace {

// Joins with a bare comma and no spaces, so an empty list gives "" and the expected strings in the
// case tables compare directly.
std::string Joined(const TStringList& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) out += (i ? "," : "") + list[i].str();
    return out;
}

// Members in the member order 1 to 7; only some have an address.
SyndicateSpec Club() {
    SyndicateSpec spec;
    // Each entry holds number, first name, surname, status and address. Members 2 and 7 have an
    // empty address and member 6 has "0", which the tests expect to count as no address. That
    // leaves members 1 and 3 as the addressed actives, 4 as the addressed suspended member and 5
    // as the addressed leaver.
    spec.members = {
        {1, "Ann", "Smith", {}, 0, Status::Active, "ann@example.org"},
        {2, "Bob", "Jones", {}, 0, Status::Active, ""},
        {3, "Cy", "Young", {}, 0, Status::Active, "cy@example.org"},
        {4, "Di", "Khan", {}, 0, Status::Suspended, "di@example.org"},
        {5, "Ed", "Ray", {}, 0, Status::Leaving, "ed@example.org"},
        {6, "Fay", "Lo", {}, 0, Status::Active, "0"},
        {7, "Gus", "Hart", {}, 0, Status::Suspended, ""},
    };
    GambleSpec lotto;
    lotto.name = "Lotto";
    // The players are listed out of number order so that the tests can tell player order from
    // ascending order; only players 5 and 1 carry usable addresses.
    lotto.players = {5, 2, 1, 6};
    GambleSpec actives;
    actives.name = "Actives";
    // Both addressed active members play here, so the active group adds nobody beyond the players.
    actives.players = {3, 1};
    GambleSpec broken;
    broken.name = "Broken";
    // Player 9 is no member, so any lookup of this gamble's players throws the synchronisation
    // exception.
    broken.players = {1, 9};
    spec.gambles = {lotto, actives, broken};
    return spec;
}

// Looks the gamble up by exact name and gives -1 when none matches.
int GambleIndex(const vorn::TSyndicate& s, const char* name) {
    for (int i = 0; i < s.GetGambleCount(); ++i)
        if (s.GetGambles()[static_cast<size_t>(i)].GetName() == AnsiString(name)) return i;
    return -1;
}

class EmailTest : public ::testing::Test {
protected:
    // The syndicate is built before the mail library is copied into the program folder. The log
    // path is exported and the three result variables are cleared, so a value set by one test
    // cannot reach the next. Mail availability is forced on, so each operation goes on to the
    // library.
    void SetUp() override {
        InstallTestPlugin(folder);
        s = MakeSyndicate(Club());
        std::filesystem::copy_file(std::string(VORN_FAKEMAPI_DIR) + "/Mapi32.dll", folder.Folder() + "Mapi32.dll");
        setenv("FAKEMAPI_LOG", mailLog.c_str(), 1);
        for (const char* name : {"FAKEMAPI_LOGON_RESULT", "FAKEMAPI_SEND_RESULT", "FAKEMAPI_PICK"}) unsetenv(name);
        vornavail::SetMapiAvailableSource([] { return true; });
    }
    void TearDown() override {
        // Clearing the availability source hands the check back to its default for later tests.
        vornavail::SetMapiAvailableSource({});
        unsetenv("FAKEMAPI_LOG");
        // Each mail operation is expected to leave the application window restored, even when it
        // sends nothing.
        EXPECT_FALSE(Application()->IsMinimized());
    }
    // Finds a member by number rather than by position, and gives nullptr when no member matches.
    const vorn::TMember* Member(int32_t number) const {
        for (const vorn::TMember& m : s->GetMembers())
            if (m.GetNumber() == number) return &m;
        return nullptr;
    }
    std::vector<std::string> MailLog() const { return ReadLines(mailLog); }

    TProgramFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<vorn::TSyndicate> s;
    // The member is declared after folder, so folder.Folder() is ready when the log path is built
    // from it.
    std::string mailLog = folder.Folder() + "mail.log";
};

}  // namespace

TEST_F(EmailTest, ReportRecipientsByGroupAndMember) {
    // The cases show bits 8, 16 and 32 picking the addressed active, suspended and leaving members
    // in ascending number. Bit 128 adds the given member and puts it first. For 8|128 with member
    // 5, the list is 1,3; 5 is appended; then the first entry and member 5 swap places, giving
    // 5,3,1. With member 4 under 56|128, 4 swaps with 1 and gives 4,3,1,5.
    struct Case {
        int bits;
        int32_t member;  // 0: none
        const char* names;
    } cases[] = {
        {8, 0, "Ann Smith,Cy Young"},
        {16, 0, "Di Khan"},
        {32, 0, "Ed Ray"},
        {56, 0, "Ann Smith,Cy Young,Di Khan,Ed Ray"},
        {8 | 128, 3, "Cy Young,Ann Smith"},
        // A member outside the groups joins the list and takes first place;
        // the former first takes his.
        {8 | 128, 5, "Ed Ray,Cy Young,Ann Smith"},
        {56 | 128, 4, "Di Khan,Cy Young,Ann Smith,Ed Ray"},
        {128, 5, "Ed Ray"},
        {128, 2, ""},       // no address: nobody to collect
        {8 | 128, 6, "Ann Smith,Cy Young"},
        {128, 0, ""},
        {64, 0, ""},        // contacts come from the address book only
        {4, 0, ""},         // players belong to gamble reports
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        TStringList names, addresses;
        // The lists start non-empty, so the expected results prove that the collector clears both
        // outputs before filling them.
        names.Add("stale");
        addresses.Add("stale");
        s->CollectReportRecipients(names, addresses, static_cast<uint8_t>(c.bits), c.member ? Member(c.member) : nullptr);
        EXPECT_EQ(Joined(names), c.names) << c.bits << " " << c.member;
        // Names and addresses must stay parallel, one address for each name at the same index.
        ASSERT_EQ(names.Count(), addresses.Count());
        // Each address must be the address of the member whose full name stands at the same index.
        for (int i = 0; i < names.Count(); ++i) {
            const vorn::TMember* m = nullptr;
            for (const vorn::TMember& x : s->GetMembers())
                if (x.GetFullName() == names[i]) m = &x;
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(addresses[i], m->GetEmail());
        }
    }
}

TEST_F(EmailTest, GambleRecipientsMergePlayersAndGroups) {
    const int lotto = GambleIndex(*s, "Lotto");  // players 5, 2, 1, 6: addresses for 5 and 1
    // With bit 4 alone, the players come in player order: 5 before 1. Once any group bit is added,
    // the whole list is in ascending number and a player who is also in a group appears once.
    // Contacts (64) add nothing, and 128 without a member adds nobody.
    struct Case {
        int bits;
        const char* names;
    } cases[] = {
        {4, "Ed Ray,Ann Smith"},  // players in player order
        {4 | 8, "Ann Smith,Cy Young,Ed Ray"},  // ascending numbers, Ann once
        {4 | 16, "Ann Smith,Di Khan,Ed Ray"},
        {4 | 8 | 16 | 32, "Ann Smith,Cy Young,Di Khan,Ed Ray"},  // the three groups in their order
        {8, "Ann Smith,Cy Young"},
        {16 | 32, "Di Khan,Ed Ray"},
        {4 | 64, "Ed Ray,Ann Smith"},
        {64, ""},
        {128, ""},
        {0, ""},
    };
    for (const Case& c : cases) {
        TStringList names, addresses;
        // The gamble index is passed, not a member, so bit 128 has nothing to add.
        s->CollectGambleRecipients(names, addresses, static_cast<uint8_t>(c.bits), lotto);
        EXPECT_EQ(Joined(names), c.names) << c.bits;
        EXPECT_EQ(names.Count(), addresses.Count());
    }

    // The players bit makes the collector look up player 9, which fails with the exact
    // synchronisation message below.
    TStringList names, addresses;
    try {
        s->CollectGambleRecipients(names, addresses, 4, GambleIndex(*s, "Broken"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, AnsiString("Member with number '9' is missing from the syndicate, synchronisation failure."));
    }
    // With every group the players are not looked up at all.
    EXPECT_NO_THROW(s->CollectGambleRecipients(names, addresses, 4 | 56, GambleIndex(*s, "Broken")));
}

// In both cases a group flag is expected true when that group holds an addressed member who is not
// already a player. In Lotto, member 3 is active and does not play, so the active flag is set.
// Member 5 is the only addressed leaver and plays, so the leaving flag stays clear.
TEST_F(EmailTest, GroupsAGambleReportMayOffer) {
    struct Case {
        const char* gamble;
        bool participants, active, suspended, leaving;
    } cases[] = {
        {"Lotto", true, true, true, false},     // Ed, the only leaver with an address, plays
        {"Actives", true, false, true, true},   // every active member with an address plays
    };
    for (const Case& c : cases) {
        bool p = false, a = false, su = false, l = false;
        s->GetGambleEmailGroups(GambleIndex(*s, c.gamble), p, a, su, l);
        EXPECT_EQ(p, c.participants) << c.gamble;
        EXPECT_EQ(a, c.active) << c.gamble;
        EXPECT_EQ(su, c.suspended) << c.gamble;
        EXPECT_EQ(l, c.leaving) << c.gamble;
    }
    // All four flags start true, so the check proves that a gamble index with no gamble clears
    // them rather than leaving them as they were.
    bool p = true, a = true, su = true, l = true;
    s->GetGambleEmailGroups(7, p, a, su, l);
    EXPECT_FALSE(p || a || su || l);
    // Working out the groups needs the player list, so the missing player 9 throws here too.
    EXPECT_THROW(s->GetGambleEmailGroups(GambleIndex(*s, "Broken"), p, a, su, l), Exception);

    EXPECT_TRUE(s->HasActiveMemberWithEmail());
    EXPECT_TRUE(s->HasSuspendedMemberWithEmail());
    EXPECT_TRUE(s->HasLeavingMemberWithEmail());
    // The only active member's address is "0" and the leaver's address is empty, and there is no
    // suspended member, so all three checks are expected false.
    SyndicateSpec spec;
    spec.members = {{1, "Ann", "Smith", {}, 0, Status::Active, "0"}, {2, "Bob", "Jones", {}, 0, Status::Leaving, ""}};
    auto none = MakeSyndicate(spec);
    EXPECT_FALSE(none->HasActiveMemberWithEmail());
    EXPECT_FALSE(none->HasSuspendedMemberWithEmail());
    EXPECT_FALSE(none->HasLeavingMemberWithEmail());
}

TEST_F(EmailTest, ReportMailHandsTheBodyAndRecipientsOver) {
    TRichEdit report;
    report.Lines().Add("Line one");
    // A byte above 127 goes through to the body unchanged and is logged escaped as \xA3.
    report.Lines().Add("Costs \xA3" "5.00");
    // The address-book pick returns one entry, which is what bit 64 draws on. It adds one "address
    // " call and a third recipient next to the two addressed actives.
    setenv("FAKEMAPI_PICK", "Hal Fox|hal@example.org", 1);
    EXPECT_TRUE(s->EmailReport("Report", &report, 8 | 64, nullptr, true));
    std::vector<std::string> log = MailLog();
    ASSERT_EQ(LinesStarting(log, "send ").size(), 1u);
    // The body is the preamble placeholder, a blank line and a dashed rule, then each report line
    // ending CR LF. The log writes control bytes as \xNN.
    EXPECT_NE(LinesStarting(log, "send ")[0].find(
                  "flags=8 subject=Report body=<Manager's comments here>\\x0A\\x0A--------------------------------"
                  "\\x0ALine one\\x0D\\x0ACosts \\xA35.00\\x0D\\x0A reserved=0"),
              std::string::npos)
        << LinesStarting(log, "send ")[0];
    EXPECT_EQ(LinesStarting(log, "address ").size(), 1u);
    EXPECT_EQ(LinesStarting(log, "recip ").size(), 3u);

    // Without the preamble and without a control the body is empty.
    std::filesystem::remove(mailLog);
    unsetenv("FAKEMAPI_PICK");
    // With the preamble off and no control, the body is empty. Bit 64 is not set, so the address
    // book is never opened.
    EXPECT_TRUE(s->EmailReport("Note", nullptr, 16, nullptr, false));
    log = MailLog();
    EXPECT_NE(LinesStarting(log, "send ")[0].find("subject=Note body= reserved=0"), std::string::npos);
    EXPECT_TRUE(LinesStarting(log, "address ").empty());

    // Only the players bit, or nothing at all: no mail, the library not even loaded.
    std::filesystem::remove(mailLog);
    // Bit 4 belongs to gamble reports, and 1|2 names no group here, so both calls return before
    // the library is loaded and no log file is created.
    EXPECT_FALSE(s->EmailReport("Report", &report, 4, nullptr, true));
    EXPECT_FALSE(s->EmailReport("Report", &report, 1 | 2, nullptr, true));
    EXPECT_FALSE(std::filesystem::exists(mailLog));

    // A transport that fails is not reported as sent.
    setenv("FAKEMAPI_SEND_RESULT", "2", 1);
    // A send result of 2 makes the transport fail, and the report must not count as sent.
    EXPECT_FALSE(s->EmailReport("Report", &report, 8, nullptr, true));
    // Nobody to send to: refused.
    unsetenv("FAKEMAPI_SEND_RESULT");
    // Member 2 has no address, so bit 128 alone yields no recipient.
    EXPECT_FALSE(s->EmailReport("Report", &report, 128, Member(2), true));
}

TEST_F(EmailTest, GambleReportMailAlwaysCarriesThePreamble) {
    TRichEdit report;
    report.Lines().Add("Gamble");
    // The function has no preamble flag, and the body still opens with the placeholder and rule.
    EXPECT_TRUE(s->EmailGambleReport("Club gamble report.", &report, 4 | 8, GambleIndex(*s, "Lotto")));
    const std::vector<std::string> log = MailLog();
    EXPECT_NE(LinesStarting(log, "send ")[0].find("subject=Club gamble report. body=<Manager's comments "
                                             "here>\\x0A\\x0A--------------------------------\\x0AGamble\\x0D\\x0A "),
              std::string::npos);
    const std::vector<std::string> recips = LinesStarting(log, "recip ");
    ASSERT_EQ(recips.size(), 3u);
    // The first recipient's display name sums up the list as the first name plus the count of the
    // rest: three recipients give "plus 2 others".
    EXPECT_NE(recips[0].find("name=Ann Smith plus 2 others. address=ann@example.org"), std::string::npos);

    std::filesystem::remove(mailLog);
    // Index 99 names no gamble, and bits 1|2 name no group, so neither call reaches the library.
    EXPECT_FALSE(s->EmailGambleReport("S", &report, 4, 99));
    EXPECT_FALSE(s->EmailGambleReport("S", &report, 1 | 2, 0));
    EXPECT_FALSE(std::filesystem::exists(mailLog));
}

TEST_F(EmailTest, MessageToOneMember) {
    // The argument is a position in the member list, not a member number: 0 reaches member 1 and 1
    // reaches member 2.
    s->EmailMember(0);
    const std::vector<std::string> log = MailLog();
    ASSERT_EQ(LinesStarting(log, "send ").size(), 1u);
    // The body opens with the recipient's first name, a comma, CR LF and a tab. Flag 8 is the same
    // value the report mails pass.
    EXPECT_NE(LinesStarting(log, "send ")[0].find("flags=8 subject=Syndicate message from Jo Bloggs body=Ann,\\x0D\\x0A\\x09 "),
              std::string::npos)
        << LinesStarting(log, "send ")[0];
    EXPECT_EQ(LinesStarting(log, "recip "),
              (std::vector<std::string>{"recip class=1 name=Ann Smith address=ann@example.org reserved=0 eid=0"}));
    // A message to one member goes straight to that member's address without opening the address
    // book.
    EXPECT_TRUE(LinesStarting(log, "address ").empty());

    std::filesystem::remove(mailLog);
    s->EmailMember(1);  // Bob has no address
    s->EmailMember(5);  // Fay's "0" is none
    // There are seven members, at positions 0 to 6, so 7 and -1 reach no member. Like the members
    // without an address, they produce neither a mail nor a message.
    s->EmailMember(7);
    s->EmailMember(-1);
    EXPECT_FALSE(std::filesystem::exists(mailLog));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EmailTest, MessageToTheSyndicate) {
    bool active = false, suspended = false, leavers = false, contacts = false;
    // The handler runs when the options form is shown. It records which boxes are enabled, then
    // clicks the suspended and leavers boxes and presses Next.
    WhenShown<TEmailOptionsForm>([&](TEmailOptionsForm* f) {
        active = f->EmailActiveCheckBox->isEnabled();
        suspended = f->EmailSuspendedCheckBox->isEnabled();
        leavers = f->EmailLeaversCheckBox->isEnabled();
        contacts = f->EmailContactsCheckBox->isEnabled();
        f->EmailSuspendedCheckBox->click();
        f->EmailLeaversCheckBox->click();
        f->NextButton->click();
    });
    s->EmailSyndicate();
    // Every box is enabled because the club has an addressed member in each status.
    EXPECT_TRUE(active && suspended && leavers && contacts);
    const std::vector<std::string> log = MailLog();
    ASSERT_EQ(LinesStarting(log, "send ").size(), 1u);
    // The subject quotes the syndicate's name and the body is empty.
    EXPECT_NE(LinesStarting(log, "send ")[0].find("flags=8 subject=Message for syndicate 'Club'. body= reserved=0"),
              std::string::npos);
    const std::vector<std::string> recips = LinesStarting(log, "recip ");
    // Only the suspended and leaving members receive the mail: member 4 first, then member 5.
    ASSERT_EQ(recips.size(), 2u);
    EXPECT_NE(recips[0].find("address=di@example.org"), std::string::npos);
    EXPECT_NE(recips[1].find("address=ed@example.org"), std::string::npos);

    // Cancelled: nothing goes out.
    std::filesystem::remove(mailLog);
    // Cancel ends the operation with no mail and no message shown.
    WhenShown<TEmailOptionsForm>([](TEmailOptionsForm* f) { f->CancelButton->click(); });
    s->EmailSyndicate();
    EXPECT_FALSE(std::filesystem::exists(mailLog));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EmailTest, MessageToTheSyndicateWithoutAMailSystemSaysSoFirst) {
    // Availability is checked before the options form, so the operation ends with one information
    // message and one beep.
    vornavail::SetMapiAvailableSource([] { return false; });
    s->EmailSyndicate();  // no dialog may show: it would wait for ever
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              AnsiString("E-mail is not available: no mail system was found for Vorn to hand the message to."));
    EXPECT_EQ(messages.shown[0].type, mtInformation);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_FALSE(std::filesystem::exists(mailLog));
}
