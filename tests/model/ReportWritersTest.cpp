// The report writers: every text, size and style run by run, the singular
// and plural forms, money and dates, and the cases that break naive code (a
// gamble without players, a player without a member, a negative cash part).
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdio>
#include <fstream>

#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/ReportTestSupport.h"

using namespace vorntest;

namespace {

// Adds the day number from EncodeDate to the fraction of a day from EncodeTime, giving one
// date-time with zero milliseconds.
TDateTime At(int y, int mo, int d, int h, int mi, int s) { return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0); }

// Three members and two gambles, the first played by all three, the second
// (not purchased) by Bob alone.
SyndicateSpec Club() {
    SyndicateSpec spec;
    // The cash sum of 0.07 is counted in the manager's holding. In the syndicate report this gives
    // 12.50 + 3.00 + 0.00 + 0.07 = 15.57.
    spec.cashSum = Pounds(0, 7);
    // Only Ann has a join time. The other two members print 00:00:00 on Wednesday 15/3/23, and
    // Bob's email "0" never reaches a report, because the calls for him leave contact details out.
    spec.members = {
        {1, "Ann", "Smith", Pounds(12, 50), 1, Status::Active, "ann@example.org", "01234 567890", "07700 900001",
         At(2023, 2, 1, 18, 45, 30)},
        {2, "Bob", "Jones", Pounds(3), 2, Status::Suspended, "0", "", "07700 900002"},
        {3, "Cy", "Young", Pounds(0), 0, Status::Leaving, "cy@example.org"},
    };
    GambleSpec lotto;
    lotto.name = "Lotto 1";
    lotto.players = {1, 2, 3};
    lotto.stake = Pounds(5);
    // Three players at 5.00, plus 0.50 taken from the cash sum, give a total gamble stake of 3 ×
    // 5.00 + 0.50 = 15.50.
    lotto.fromCashSum = Pounds(0, 50);
    lotto.created = At(2024, 3, 2, 10, 11, 12);
    lotto.purchaseTime = At(2024, 3, 9, 19, 30, 0);
    lotto.purchaseConfirmed = At(2024, 3, 4, 8, 5, 9);
    lotto.status = 0x01;
    GambleSpec cash;
    cash.name = "Derby";
    // Derby is staked by Bob alone. The syndicate report's total is therefore 15.50 + 2.25 =
    // 17.75, and Bob's member report counts two gambles.
    cash.players = {2};
    cash.stake = Pounds(2, 25);
    cash.played = true;
    // Derby's purchase and confirmation times are never set. They print as the calendar's zero
    // day, and Bob's line for Derby carries the to-be-confirmed note.
    cash.created = At(2024, 4, 1, 12, 0, 0);
    spec.gambles = {lotto, cash};
    return spec;
}

class WriterTest : public ::testing::Test {
protected:
    // The test plug-in is installed before each test. TearDown then requires that no writer showed
    // a message.
    void SetUp() override { InstallTestPlugin(folder); }
    void TearDown() override { EXPECT_TRUE(messages.shown.empty()); }

    TProgramFolder folder;  // no plug-ins: the stored gamble figures stand
    ScriptedMessages messages;
    // Every "now" in the reports, such as the leaving time 06/05/2024 14:15:16, comes from this
    // fixed clock.
    TFixedClock clock{ReportNow()};
    TRichEdit report;
};

// Looks a gamble up by its name and throws when none matches, so a misspelt name fails the test
// instead of reporting on a wrong gamble.
const vorn::TGamble& GambleNamed(const vorn::TSyndicate& s, const char* name) {
    for (const vorn::TGamble& g : s.GetGambles())
        if (g.GetName() == AnsiString(name)) return g;
    throw Exception("no gamble");
}

}  // namespace

// ---- gamble report ----

TEST_F(WriterTest, GambleReportWithEverything) {
    auto s = MakeSyndicate(Club());
    // Content 15 sets all four parts: dates (1), stakes (2), member numbers (4) and member names
    // (8).
    s->WriteGambleReport(&report, GambleNamed(*s, "Lotto 1"), 15);
    EXPECT_EQ(Styled(report),
              "{16BU}Syndicate : Club\r\n"
              "{14}Gamble : Lotto 1\r\n"
              "{10}\r\n"
              "   This gamble was created on {10B}Sat 2/3/2024 at 10:11:12"
              "{10}, and its purchase date and time was confirmed as {10B}Sat 9/3/2024 at 19:30:00"
              "{10}. This date was confirmed by the manager on {10B}Mon 4/3/2024 at 08:05:09{10}."
              "\r\n   3 members are participating in this gamble. Each member is staking {10B}\xA3" "5.00"
              "{10}, with {10B}\xA3" "0.50{10} subtracted from the syndicate's indivisible cash sum. "
              "The total gamble stake is {10B}\xA3" "15.50{10}."
              "{10B}\r\n   Playing members : {10} (1) Ann Smith, (2) Bob Jones, (3) Cy Young."
              "\r\n\r\n");
    // The edit's plain text must equal the styled runs with their markers removed, so styling
    // neither drops nor adds characters.
    EXPECT_EQ(report.Text(), AnsiString(Plain(report)));
}

TEST_F(WriterTest, GambleReportPlayerListsAndCashPart) {
    SyndicateSpec spec = Club();
    // A negative cash part is written as an amount added to the cash sum. The total becomes 2.25 −
    // 1.25 = 1.00.
    spec.gambles[1].fromCashSum = Pounds(-1, 25);  // the stakes came to more than the cost
    spec.gambles[1].players = {3};
    GambleSpec none;
    none.name = "Empty";
    // A default gamble spec has no players and no stake, so every amount in its report is 0.00.
    spec.gambles.push_back(none);
    auto s = MakeSyndicate(spec);

    struct Case {
        const char* gamble;
        int content;
        std::string ending;  // the text from the player-count line on
    } cases[] = {
        {"Derby", 2,
         "   1 members are participating in this gamble.\r\n Each member is staking \xA3" "2.25, with \xA3" "1.25 added to "
         "the syndicates indivisible cash sum. The total gamble stake is \xA3" "1.00.\r\n\r\n"},
        {"Empty", 2,
         "   0 members are participating in this gamble.\r\n Each member is staking \xA3" "0.00, with \xA3" "0.00 "
         "subtracted from the syndicate's indivisible cash sum. The total gamble stake is \xA3" "0.00.\r\n\r\n"},
        {"Lotto 1", 4, "   3 members are participating in this gamble.\r\n   Playing members : \r\n (1), (2), (3).\r\n\r\n"},
        {"Lotto 1", 8,
         "   3 members are participating in this gamble.\r\n   Playing members : \r\n Ann Smith, Bob Jones, Cy Young."
         "\r\n\r\n"},
        {"Derby", 12, "   1 members are participating in this gamble.\r\n   Playing members : \r\n (3) Cy Young.\r\n\r\n"},
        // No players at all (a damaged file): the full stop alone.
        {"Empty", 12, "   0 members are participating in this gamble.\r\n   Playing members : \r\n.\r\n\r\n"},
        {"Empty", 0, "   0 members are participating in this gamble.\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        // The edit is cleared between cases, so each text starts with just the two header lines
        // and a blank line.
        report.Clear();
        // The content values 2, 4, 8 and 12 each pick out one part or a pair of parts. Content 0
        // leaves only the member count line.
        s->WriteGambleReport(&report, GambleNamed(*s, c.gamble), c.content);
        const std::string text = report.Text().str();
        const std::string head = std::string("Syndicate : Club\r\nGamble : ") + c.gamble + "\r\n\r\n";
        EXPECT_EQ(text, head + c.ending) << c.gamble << " " << c.content;
    }
}

TEST_F(WriterTest, GambleReportWithDatesOnlyAndAnUnpurchasedGamble) {
    auto s = MakeSyndicate(Club());
    // Content 1 alone gives the dates and the member count, with no stake sentence and no player
    // list.
    s->WriteGambleReport(&report, GambleNamed(*s, "Derby"), 1);
    // Neither purchase time was ever set: the zero day of the calendar.
    EXPECT_EQ(report.Text().str(),
              "Syndicate : Club\r\nGamble : Derby\r\n\r\n   This gamble was created on Mon 1/4/2024 at 12:00:00, and "
              "its purchase date and time was confirmed as Sat 30/12/1899 at 00:00:00. This date was confirmed by the "
              "manager on Sat 30/12/1899 at 00:00:00.\r\n   1 members are participating in this gamble.\r\n\r\n");
}

TEST_F(WriterTest, GambleReportRefusesAPlayerWithoutAMember) {
    SyndicateSpec spec = Club();
    // Member 7 is not in the syndicate, so any content that lists players has to look it up, and
    // the lookup fails.
    spec.gambles[0].players = {1, 7, 3};
    auto s = MakeSyndicate(spec);
    try {
        s->WriteGambleReport(&report, GambleNamed(*s, "Lotto 1"), 8);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, AnsiString("Member with number '7' is missing from the syndicate, synchronisation failure."));
    }
    // Without the member lists nobody is looked up.
    report.Clear();
    // Content 3 (dates and stakes) has no player list, so the missing member is never looked up.
    EXPECT_NO_THROW(s->WriteGambleReport(&report, GambleNamed(*s, "Lotto 1"), 3));
}

// ---- member report ----

TEST_F(WriterTest, MemberReportWithEverything) {
    auto s = MakeSyndicate(Club());
    // With all three flags set, the report gives the gamble lines, the email, and the phone and
    // mobile lines. The call with the last flag cleared still shows the email, and the call with
    // the last two cleared shows neither.
    s->WriteMemberReport(&report, true, true, true, s->GetMembers()[0]);
    EXPECT_EQ(Styled(report),
              "{16BU}Member Report : Ann Smith (1)\r\n"
              "{12}\r\n"
              "   This member of syndicate '{12B}Club{12}' joined at {12B}18:45:30 on Wednesday 1/2/23"
              "{12}, and is currently {12B}Active.{12} His/Her credit is {12B}\xA3" "12.50"
              "{12}, and he/she is currently involved in 1 gamble.\r\n\r\n"
              "   In the '{12B}Lotto 1{12}' gamble, the stake for the member is {12B}\xA3" "5.00."
              "{12}\r\n\r\nEmail : {12B}ann@example.org"
              "{12}\r\n\r\nPhone   : {12B}01234 567890"
              "{12}\r\n\r\nMobile  : {12B}07700 900001");
}

TEST_F(WriterTest, MemberReportStatesCountsAndUnconfirmedStakes) {
    auto s = MakeSyndicate(Club());
    report.Clear();
    // Bob plays two gambles, so the count is plural. Derby has no confirmed purchase, so its line
    // carries the note.
    s->WriteMemberReport(&report, true, false, false, s->GetMembers()[1]);
    EXPECT_EQ(report.Text().str(),
              "Member Report : Bob Jones (2)\r\n\r\n   This member of syndicate 'Club' joined at 00:00:00 on Wednesday "
              "15/3/23, and is currently Suspended. His/Her credit is \xA3" "3.00, and he/she is currently involved in "
              "2 gambles.\r\n\r\n   In the 'Lotto 1' gamble, the stake for the member is \xA3" "5.00.\r\n\r\n"
              "   In the 'Derby' gamble,(purchase to be confirmed,) the stake for the member is \xA3" "2.25.");

    report.Clear();
    // With the first flag cleared, no gamble lines follow the count. A count of 0 still takes the
    // plural "gambles".
    s->WriteMemberReport(&report, false, false, false, s->GetMembers()[2]);
    EXPECT_EQ(report.Text().str(),
              "Member Report : Cy Young (3)\r\n\r\n   This member of syndicate 'Club' joined at 00:00:00 on Wednesday "
              "15/3/23, and is currently Set as Leaving. His/Her credit is \xA3" "0.00, and he/she is currently "
              "involved in 0 gambles.");
}

// ---- syndicate report ----

TEST_F(WriterTest, SyndicateReportWithEveryDetail) {
    auto s = MakeSyndicate(Club());
    // The total 17.75 is the sum of both gambles' stakes. The holding 15.57 is all credits plus
    // the 0.07 cash sum.
    s->WriteSyndicateReport(&report, true, true, true);
    EXPECT_EQ(Styled(report),
              "{14BU}Syndicate Report for Club\r\n"
              "{10}\r\n"
              "   The syndicate currently has 3 members, of which 1 is Active, 1 is Suspended, and 1 is Leaving. "
              "The syndicate is playing 2 gambles, for a total of \xA3" "17.75. The manager (Jo Bloggs) is holding "
              "\xA3" "15.57.\r\n"
              "{10BU}\r\nActive Members{10}\r\n(1) Ann Smith \xA3" "12.50\r\n"
              "{10BU}\r\nSuspended Members{10}\r\n(2) Bob Jones \xA3" "3.00\r\n"
              "{10BU}\r\nLeaving Members{10}\r\n(3) Cy Young \xA3" "0.00\r\n"
              "\r\nThe indivisible cash sum amount is \xA3" "0.07.\r\n");
}

TEST_F(WriterTest, SyndicateReportCountsAndChoices) {
    SyndicateSpec spec = Club();
    // Members 1 and 4 take the default Active status and member 5 is suspended. This gives "2 are
    // Active, 1 is Suspended, and 0 are Leaving" and a holding of 1 + 2 + 3 + 0.07 = 6.07.
    spec.members = {{1, "Ann", "Smith", Pounds(1)}, {4, "Di", "Khan", Pounds(2)}, {5, "Ed", "Ray", Pounds(3),
                                                                                   0, Status::Suspended}};
    // Only Lotto 1 remains, at 15.50. Its players 2 and 3 are no longer members, which does not
    // matter because the syndicate report does not look players up.
    spec.gambles.resize(1);
    auto s = MakeSyndicate(spec);
    const std::string top = "Syndicate Report for Club\r\n\r\n   The syndicate currently has 3 members, of which 2 are "
                            "Active, 1 is Suspended, and 0 are Leaving. The syndicate is playing 1 gamble, for a "
                            "total of \xA3" "15.50. The manager (Jo Bloggs) is holding \xA3" "6.07.\r\n";
    // With the first flag cleared, the report stops after the summary paragraph: no member lists
    // and no cash sum line.
    s->WriteSyndicateReport(&report, false, true, true);
    EXPECT_EQ(report.Text().str(), top);

    report.Clear();
    // The member lists appear here, but the two cleared flags drop the numbers, the credits and
    // the closing cash sum line.
    s->WriteSyndicateReport(&report, true, false, false);
    EXPECT_EQ(report.Text().str(), top + "\r\nActive Members\r\nAnn Smith\r\nDi Khan\r\n\r\nSuspended Members\r\nEd Ray\r\n");
}

TEST_F(WriterTest, SyndicateReportOfOneMemberOrNone) {
    SyndicateSpec one;
    one.members = {{9, "Fay", "Lo", Pounds(4), 0, Status::Suspended}};
    auto s = MakeSyndicate(one);
    // One member is written in the singular, with its status. The holding of 4.00 is that member's
    // credit plus a cash sum of zero.
    s->WriteSyndicateReport(&report, true, true, true);
    EXPECT_EQ(report.Text().str(),
              "Syndicate Report for Club\r\n\r\n   The syndicate currently has 1 member, and the member is Suspended. "
              "The syndicate is playing 0 gambles, for a total of \xA3" "0.00. The manager (Jo Bloggs) is holding "
              "\xA3" "4.00.\r\n\r\nSuspended Members\r\n(9) Fay Lo \xA3" "4.00\r\n\r\n"
              "The indivisible cash sum amount is \xA3" "0.00.\r\n");

    // With no members, the counts are replaced by the number of history lines: "1 history item"
    // and "2 history items".
    for (int lines : {1, 2}) {
        SyndicateSpec empty;
        for (int i = 0; i < lines; ++i) empty.history.push_back("01/01/2024 10:00:00 - Syndicate created.");
        auto e = MakeSyndicate(empty);
        report.Clear();
        e->WriteSyndicateReport(&report, true, true, true);
        EXPECT_EQ(Styled(report), std::string("{14BU}Syndicate Report for Club\r\n{10}\r\n   The syndicate has no "
                                              "members. The syndicate file contains ") +
                                      (lines == 1 ? "1 history item." : "2 history items."));
    }
}

// ---- leaving report and confirmation ----

TEST_F(WriterTest, LeavingReportWithAndWithoutCredit) {
    auto s = MakeSyndicate(Club());
    // Index 0 is Ann. Her credit is returned "to Ann", using her first name alone.
    s->WriteLeavingReport(&report, 0);
    EXPECT_EQ(Styled(report),
              "{14BU}Ann Smith has left syndicate 'Club'\r\n"
              "{12}\r\n   Member :(1) Ann Smith, was confirmed as having left the syndicate at 06/05/2024 "
              "14:15:16   The credit of {12B}\xA3" "12.50{12}, will be (or has been) returned to Ann.");

    report.Clear();
    // Cy has zero credit, so the credit sentence becomes a line saying there was none to collect.
    s->WriteLeavingReport(&report, 2);
    EXPECT_EQ(report.Text().str(),
              "Cy Young has left syndicate 'Club'\r\n\r\n   Member :(3) Cy Young, was confirmed as having left the "
              "syndicate at 06/05/2024 14:15:16\r\n   The member had no credit to collect.");

    // Index 3 is past the last of the three members, and the writer throws.
    EXPECT_THROW(s->WriteLeavingReport(&report, 3), Exception);
}

TEST_F(WriterTest, LeavingConfirmation) {
    auto s = MakeSyndicate(Club());
    s->WriteLeavingConfirmation(&report, 0);
    // The date Mon 6/5/24 is the fixed clock's day, written in the short day/month/year form.
    const std::string claims =
        " The member also confirms that no claim will be made for a share of winnings that may be won, on gambles "
        "placed by the syndicate on or after Mon 6/5/24. The member confirms that he/she is not participating in any "
        "current gambles, (this form can not be printed by the syndicate management software if the member is "
        "participating in any current gambles.)";
    EXPECT_EQ(Styled(report),
              "{14BU}Member Leaving Syndicate Confirmation\r\n"
              "{12}\r\n   In this document, {12B}Ann Smith{12} (membership number - 1) shall be known as the member."
              "\r\n   The member confirms that he/she has left the syndicate {12B}Club{12}. The sum of \xA3" "12.50 is "
              "returned to the member, and the member confirms the amount was received." +
                  claims +
                  "\r\n\r\n\r\n\r\n{8}_________________/_____________________________________/\r\n"
                  "Date / Signed (Ann Smith)\r\n\r\n\r\n\r\n\r\n"
                  "_________________/_____________________________________/____________________________\r\n"
                  "Date / Signed (Non-Member Witness) / Print name\r\n{8B}\r\n\r\n"
                  "This document is to be kept by the syndicate manager.\r\n");

    report.Clear();
    // Cy has zero credit, so the sentence about the returned sum is replaced, and the claims text
    // follows unchanged.
    s->WriteLeavingConfirmation(&report, 2);
    EXPECT_NE(report.Text().str().find("left the syndicate Club. The member had no credit to be returned, and confirms "
                                       "this fact." + claims),
              std::string::npos)
        << report.Text().str();
}

// ---- agreement ----

TEST_F(WriterTest, AgreementListsEveryMemberNotLeaving) {
    SyndicateSpec spec = Club();
    spec.agreement = "We share.\r\nEqually.";
    auto s = MakeSyndicate(spec);
    // Cy is leaving and is not listed. Bob is suspended and still signs.
    s->WriteAgreement(&report);
    EXPECT_EQ(Styled(report),
              "{14BU}'Club' syndicate agreement.\r\n"
              "{10}\r\nWe share.\r\nEqually.\r\n\r\n\r\n\r\n"
              "{12BU}Member Signatures, {8BU}(date each signature.)"
              "{10}\r\n\r\n\r\n(1) Ann Smith\r\n\r\n\r\n(2) Bob Jones"
              "{10BU}\r\n\r\n\r\nIndependent Witness: Name, Date, Signature.");
}

// ---- rich text and plain text ----

TEST_F(WriterTest, ComposedReportAsRichTextAndPlainText) {
    auto s = MakeSyndicate(Club());
    s->WriteMemberReport(&report, true, true, false, s->GetMembers()[0]);
    const std::string rtf = report.RichText().str();
    // rfind at position 0 tests only the start of the text: the rich-text header with the
    // Windows-1252 code page.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << rtf.substr(0, 40);
    EXPECT_NE(rtf.find("\\fs32"), std::string::npos);  // the 16-point heading
    EXPECT_NE(rtf.find("\\ul"), std::string::npos);
    EXPECT_NE(rtf.find("\\b"), std::string::npos);
    EXPECT_NE(rtf.find("\\'a3"), std::string::npos);  // the pound sign as its byte

    // Another reader of rich text finds the same words.
    const std::string file = std::string(std::getenv("HOME")) + "/member.rtf";
    // Passing false saves rich text. unrtf then reads that file as an independent check of the
    // words.
    report.SaveToFile(AnsiString::FromUtf8(file), false);
    QProcess unrtf;
    unrtf.start("unrtf", {"--text", QString::fromStdString(file)});
    // The test waits at most 30 seconds for unrtf to finish before failing.
    ASSERT_TRUE(unrtf.waitForFinished(30000));
    // It writes the document's own bytes (Windows-1252).
    const QString text = QString::fromLatin1(unrtf.readAllStandardOutput());
    for (const char* words : {"Member Report : Ann Smith (1)", "This member of syndicate", "Club",
                              "is currently involved in 1 gamble.", "Email :", "ann@example.org"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
    // The pound sign must come back from unrtf as its single byte 0xA3.
    EXPECT_TRUE(text.contains(QString::fromLatin1("\xA3" "12.50"))) << text.toStdString();

    const std::string plainFile = std::string(std::getenv("HOME")) + "/member.txt";
    // Passing true saves plain text, which must be byte for byte the UTF-8 form of the edit's
    // text.
    report.SaveToFile(AnsiString::FromUtf8(plainFile), true);
    std::ifstream in(plainFile, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Plain text is saved in UTF-8: the pound sign as its two bytes.
    EXPECT_EQ(saved, report.Text().ToUtf8());
    EXPECT_EQ(saved.rfind("Member Report : Ann Smith (1)\r\n\r\n   This member", 0), 0u);
    EXPECT_NE(saved.find("\xC2\xA3" "12.50"), std::string::npos);
}
