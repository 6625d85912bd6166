/*
 * Tests for the member record TMember: the byte layout of kAnnLee, version checks, the ten detail
 * lines, the credit and play-count rules, and the suspended and leaving flags. They also check
 * which operations set the modified flag. Members come from MakeMember, or from bytes through
 * ReadMember, and Written stores a member, which clears its modified flag. MessageOf turns an
 * expected Exception into its text, so each refusal is checked against its exact message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/Member.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "tests/support/ModelTestSupport.h"

using vorn::TMember;
using vorntest::Hex;

namespace {

// Raw ten-thousandths rounded half away from zero, so negative amounts come out right:
// Money(-3.75) gives -37500, where adding +0.5 would give -37499.
Currency Money(double units) { return Currency::FromRaw(static_cast<int64_t>(units * 10000 + (units < 0 ? -0.5 : 0.5))); }

// The joined date is fixed, and the eight strings after the credit are the remaining detail lines,
// all empty.
TMember MakeMember(int32_t number = 12, Currency credit = Money(5)) {
    return TMember(number, TDateTime(45296.0), "Ann", "Lee", credit, "", "", "", "", "", "", "", "");
}

// The worked example of the member record: Ann Lee, number 12, play count
// 1, joined 45296.0, credit 5.00, active.
const std::string kAnnLee =
    "01 | 1B 00 00 00 41 6E 6E 0D 0A 4C 65 65 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 00 |"
    "0C 00 00 00 | 01 00 00 00 | 00 00 00 00 00 1E E6 40 | 50 C3 00 00 00 00 00 00 | 00 | 00";

TMember ReadMember(const std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    // Rewinding is needed because the constructor reads from the current position.
    return TMember(&stream);
}

// Storing clears the member's modified flag, so this takes a non-const member.
std::vector<uint8_t> Written(TMember& member) {
    TMemoryStream stream;
    member.Store(&stream);
    return stream.Bytes();
}

// Returns a marker text when nothing is thrown, so a missing refusal fails the comparison.
AnsiString MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message;
    }
    return "<no exception>";
}

}  // namespace

TEST(MemberRecord, WritesTheWorkedExampleToTheByteAndReadsItBack) {
    TMember member = MakeMember();
    // The play count must be 1 to match the record, and incrementing also sets the modified flag.
    member.IncPlayCount();
    ASSERT_TRUE(member.IsModified());
    EXPECT_EQ(Written(member), Hex(kAnnLee));
    EXPECT_FALSE(member.IsModified());

    TMember back = ReadMember(Hex(kAnnLee));
    EXPECT_EQ(back.GetName(), AnsiString("Ann"));
    EXPECT_EQ(back.GetSurname(), AnsiString("Lee"));
    // Name and surname plus eight empty lines make 10.
    EXPECT_EQ(back.GetDetails().Count(), 10);
    EXPECT_EQ(back.GetNumber(), 12);
    EXPECT_EQ(back.GetPlayCount(), 1);
    EXPECT_EQ(back.GetJoined().Val, 45296.0);
    EXPECT_EQ(back.GetCredit(), Money(5));
    EXPECT_TRUE(back.IsActive());
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(Written(back), Hex(kAnnLee));
}

TEST(MemberRecord, VersionByteIsComparedUnsigned) {
    std::vector<uint8_t> bytes = Hex(kAnnLee);
    // Versions 2 and up are refused. 0x80 and 0xFF would read as negative if the byte were signed,
    // and would then pass the check.
    for (uint8_t version : {uint8_t{2}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
        bytes[0] = version;
        EXPECT_EQ(MessageOf([&] { ReadMember(bytes); }),
                  AnsiString("Attempting to load a file from a later version of Vorn"))
            << "version " << int(version);
    }
    // Version 0 is older than 1 and is still read.
    bytes[0] = 0;
    EXPECT_EQ(ReadMember(bytes).GetNumber(), 12);
}

TEST(MemberRecord, ConstructorPutsTheCreditBetweenSurnameAndPhone) {
    // The credit is the fifth argument but is not a detail line; the other ten strings become
    // lines in argument order.
    TMember m(7, TDateTime(1.0), "n", "s", Money(2.5), "p", "m", "e", "a", "t", "c", "pc", "no");
    EXPECT_EQ(m.GetDetails().Text(), AnsiString("n\r\ns\r\np\r\nm\r\ne\r\na\r\nt\r\nc\r\npc\r\nno\r\n"));
    EXPECT_EQ(m.GetCredit(), Money(2.5));
    EXPECT_EQ(m.GetPlayCount(), 0);
    EXPECT_FALSE(m.IsModified());
    EXPECT_EQ(m.GetFullName(), AnsiString("n s"));
}

TEST(MemberRecord, NotesWithALineBreakComeBackSplitAfterTheTenthLine) {
    TMember m = MakeMember();
    // Notes holding CRLF are written as one text. On reading, the text splits in two: the notes
    // keep the first line and an eleventh line gets the rest.
    m.SetNotes("first\r\nsecond");
    TMember back = ReadMember(Written(m));
    EXPECT_EQ(back.GetNotes(), AnsiString("first"));
    ASSERT_EQ(back.GetDetails().Count(), 11);
    EXPECT_EQ(back.GetDetails()[10], AnsiString("second"));
    // The extra line is stored again with the list.
    EXPECT_EQ(ReadMember(Written(back)).GetDetails().Count(), 11);
}

TEST(MemberRecord, ARecordWithFewerDetailLinesReadsThemAsEmpty) {
    // Detail text "Ann\r\n" only: a damaged or foreign record.
    std::vector<uint8_t> bytes = Hex("01 06 00 00 00 41 6E 6E 0D 0A 00 05 00 00 00 00 00 00 00"
                                     "00 00 00 00 00 1E E6 40 00 00 00 00 00 00 00 00 00 00");
    // Only the name line is present; the missing lines read as empty instead of failing.
    TMember m = ReadMember(bytes);
    EXPECT_EQ(m.GetName(), AnsiString("Ann"));
    EXPECT_EQ(m.GetNotes(), AnsiString());
    EXPECT_FALSE(m.HasEmail());
    // Setting the postcode grows the list to the postcode's position, the ninth line, and no
    // further.
    m.SetPostcode("AB1");
    EXPECT_EQ(m.GetPostcode(), AnsiString("AB1"));
    EXPECT_EQ(m.GetDetails().Count(), 9);
}

TEST(MemberCredit, ChangesAndTheirModifiedFlag) {
    TMember m = MakeMember();
    // AddCredit returns the new credit.
    EXPECT_EQ(m.AddCredit(Currency()), Money(5));
    EXPECT_FALSE(m.IsModified()) << "adding 0 changes nothing";
    m.SetCredit(Money(5));
    EXPECT_FALSE(m.IsModified()) << "setting the same credit changes nothing";
    // Unlike AddCredit and SetCredit, SubtractCredit marks the member even for zero.
    EXPECT_EQ(m.SubtractCredit(Currency()), Money(5));
    EXPECT_TRUE(m.IsModified()) << "subtracting 0 marks the member";

    TMember n = MakeMember();
    EXPECT_EQ(n.AddCredit(Money(1.25)), Money(6.25));
    EXPECT_TRUE(n.IsModified());
    // Credit may go negative: 6.25 - 10 = -3.75.
    EXPECT_EQ(n.SubtractCredit(Money(10)), Money(-3.75));
}

TEST(MemberCredit, PlayingWithCreditEqualToTheStake) {
    TMember m = MakeMember(12, Money(2));
    // Credit equal to the stake is enough and leaves 0.
    m.PlayNewGamble(Money(2));
    EXPECT_EQ(m.GetCredit(), Currency());
    EXPECT_EQ(m.GetPlayCount(), 1);
}

TEST(MemberCredit, RefusedPlaysNameCreditStakeAndFlagsAndChangeNothing) {
    // Each message holds credit minus stake, then one digit for suspended and one for leaving. For
    // example, 1.5 - 2.0 gives -0.5, and suspended only gives 10.
    struct Case {
        double credit;
        double stake;
        bool suspended;
        bool leaving;
        const char* message;
    } cases[] = {
        {1.5, 2.0, true, false, "Member:PlayNewGamble, Stake,Sus,Leave:-0.5:10"},
        {1.5, 2.0, false, false, "Member:PlayNewGamble, Stake,Sus,Leave:-0.5:00"},
        {10.0, 2.0, true, false, "Member:PlayNewGamble, Stake,Sus,Leave:8:10"},
        {10.0, 2.0, false, true, "Member:PlayNewGamble, Stake,Sus,Leave:8:01"},
    };
    for (const Case& c : cases) {
        TMember m = MakeMember(12, Money(c.credit));
        m.SetSuspended(c.suspended);
        m.SetLeaving(c.leaving);
        EXPECT_EQ(MessageOf([&] { m.PlayNewGamble(Money(c.stake)); }), AnsiString(c.message));
        // A refused play changes neither the credit nor the play count.
        EXPECT_EQ(m.GetCredit(), Money(c.credit));
        EXPECT_EQ(m.GetPlayCount(), 0);
    }
}

TEST(MemberCredit, PlayCountRules) {
    TMember leaving = MakeMember();
    leaving.SetLeaving(true);
    EXPECT_EQ(MessageOf([&] { leaving.IncPlayCount(); }), AnsiString("Increasing gamble count when member is Leaving."));
    TMember suspended = MakeMember();
    suspended.SetSuspended(true);
    EXPECT_EQ(MessageOf([&] { suspended.IncPlayCount(); }),
              AnsiString("Increasing gamble count when member is Suspended."));

    TMember m = MakeMember();
    // A fresh member has play count 0, which cannot be lowered.
    EXPECT_EQ(MessageOf([&] { m.DecPlayCount(); }), AnsiString("Decreasing gamble count to -ve value"));
    // GambleFinished needs a play count to close.
    EXPECT_EQ(MessageOf([&] { m.GambleFinished(Money(3)); }), AnsiString("Member:GambleFinished, No play count."));
    EXPECT_EQ(m.GetCredit(), Money(5)) << "finishing without a play count adds no credit";

    m.IncPlayCount();
    // Closing the play adds the 3.00 passed to the 5.00 credit and lowers the count back to 0.
    m.GambleFinished(Money(3));
    EXPECT_EQ(m.GetCredit(), Money(8));
    EXPECT_EQ(m.GetPlayCount(), 0);
}

TEST(MemberCredit, ANegativePlayCountFromAFileIsNeverLowered) {
    std::vector<uint8_t> bytes = Hex(kAnnLee);
    // Play count -1.
    bytes[36] = bytes[37] = bytes[38] = bytes[39] = 0xFF;
    TMember m = ReadMember(bytes);
    ASSERT_EQ(m.GetPlayCount(), -1);
    // Counts of 0 and -1 are both refused, so -1 from a file is never lowered to -2, and
    // GambleFinished is refused as well.
    EXPECT_EQ(MessageOf([&] { m.DecPlayCount(); }), AnsiString("Decreasing gamble count to -ve value"));
    EXPECT_EQ(MessageOf([&] { m.GambleFinished(Money(1)); }), AnsiString("Member:GambleFinished, No play count."));
    EXPECT_EQ(m.GetPlayCount(), -1);
}

TEST(MemberStatus, SettersNeverLeaveBothFlagsSet) {
    TMember m = MakeMember();
    m.SetLeaving(true);
    // Suspending clears the leaving flag.
    m.SetSuspended(true);
    EXPECT_TRUE(m.IsSuspended());
    EXPECT_FALSE(m.IsLeaving());

    TMember n = MakeMember();
    n.SetLeaving(true);
    // SetSuspended(false) changes nothing unless the member is suspended.
    n.SetSuspended(false);
    EXPECT_TRUE(n.IsLeaving()) << "clearing a suspension that is not set changes nothing";

    TMember active = MakeMember();
    // Reinstate returns whether anything changed; an active member is neither changed nor marked.
    EXPECT_FALSE(active.Reinstate());
    EXPECT_FALSE(active.IsModified());
    EXPECT_TRUE(n.Reinstate());
    EXPECT_TRUE(n.IsActive());
}

TEST(MemberStatus, BothFlagsFromAFileMakeAnInactiveMemberUntilReinstated) {
    std::vector<uint8_t> bytes = Hex(kAnnLee);
    // Sets both status bytes, a state the setters never produce.
    bytes[56] = 1;
    bytes[57] = 1;
    TMember m = ReadMember(bytes);
    EXPECT_FALSE(m.IsActive());
    EXPECT_TRUE(m.IsLeaving());
    EXPECT_TRUE(m.IsSuspended());
    // Reinstate clears both flags at once.
    EXPECT_TRUE(m.Reinstate());
    EXPECT_TRUE(m.IsActive());
}

TEST(MemberDetails, SettersMarkEvenTheSameTextAndTestsIgnoreZero) {
    TMember m = MakeMember();
    // Setting the same name still marks the member, unlike SetCredit.
    m.SetName("Ann");
    EXPECT_TRUE(m.IsModified());
    // A phone of "0" counts as none.
    m.SetPhone("0");
    m.SetMobile("07700 900123");
    EXPECT_FALSE(m.HasPhone());
    EXPECT_TRUE(m.HasMobile());
    EXPECT_FALSE(m.HasEmail());
}

TEST(MemberCopy, CopyKeepsModifiedAssignmentSetsIt) {
    TMember source = MakeMember(3);
    // Copy construction keeps the source's clear flag.
    TMember copy = source;
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.GetNumber(), 3);

    TMember target = MakeMember(9, Money(1));
    // Assignment marks the target and copies its number and credit.
    target = source;
    EXPECT_TRUE(target.IsModified());
    EXPECT_EQ(target.GetNumber(), 3);
    EXPECT_EQ(target.GetCredit(), Money(5));

    TMember self = MakeMember();
    TMember& alias = self;
    self = alias;
    EXPECT_FALSE(self.IsModified()) << "assigning a member to itself does nothing";
}
