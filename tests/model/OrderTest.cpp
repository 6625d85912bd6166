// The member and gamble orders: every criterion and direction, sorted
// insertion after equal keys, and indexed access.
#include <gtest/gtest.h>

#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "quillet/Quillet.h"
#include "tests/support/ModelTestSupport.h"

using vorn::GAMBLEDATA;
using vorn::TGamble;
using vorn::TMember;
using vorn::TSyndicate;

namespace {

// Input for one member; Make applies plays and status after construction.
struct M {
    int32_t number;
    const char* name;
    const char* surname;
    int32_t plays;
    int64_t credit;  // whole units
    int status;      // 0 active, 1 suspended, 2 leaving
};

// Plays come before the flags because IncPlayCount refuses suspended and leaving members.
TMember Make(const M& m) {
    TMember member(m.number, TDateTime(45000.0), m.name, m.surname, Currency::FromUnits(m.credit), "", "", "", "", "",
                   "", "", "");
    for (int i = 0; i < m.plays; ++i) member.IncPlayCount();
    if (m.status == 1) member.SetSuspended(true);
    if (m.status == 2) member.SetLeaving(true);
    return member;
}

// The syndicate with these members, stored and read back so that nothing is
// modified.
std::unique_ptr<TSyndicate> With(const std::vector<M>& members) {
    // Fixes the clock so the history lines written while adding members have a known time.
    vorntest::TFixedClock clock(TDateTime(45296.5));
    TSyndicate built("Club", "Jo", "Bloggs", 1, "");
    for (const M& m : members) built.AddMember(Make(m));
    TMemoryStream stream;
    // Storing and reading back clears every modified flag and leaves the members in number order,
    // which criterion 2 ascending matches.
    built.Store(&stream);
    stream.SetPosition(0);
    return std::make_unique<TSyndicate>(&stream);
}

std::vector<int32_t> Numbers(const TSyndicate& s) {
    std::vector<int32_t> out;
    for (const TMember& m : s.GetMembers()) out.push_back(m.GetNumber());
    return out;
}

std::vector<AnsiString> GambleNames(const TSyndicate& s) {
    std::vector<AnsiString> out;
    for (const TGamble& g : s.GetGambles()) out.push_back(g.GetName());
    return out;
}

// Players are numbered 1 to n with an empty GAMBLEDATA, and the clock fixes the created date that
// the date criterion sorts on.
TGamble Gamble(const char* plugin, const char* name, int64_t stake, int players, double created) {
    vorntest::TFixedClock clock{TDateTime(created)};
    std::vector<int32_t> numbers;
    for (int i = 0; i < players; ++i) numbers.push_back(i + 1);
    return TGamble(plugin, name, numbers, Currency::FromUnits(stake), Currency(), new GAMBLEDATA{}, 0, 0);
}

// Members whose every key differs in a way the criteria tell apart.
const std::vector<M> kMembers = {
    {3, "Ann", "lee", 2, 10, 0},   // lower-case surname
    {-1, "Bob", "Lee", 0, -5, 1},  // number 0xFFFFFFFF
    {7, "Al", "Lee", 5, 0, 2},
    {1, "Cy", "Zed", 1, 20, 0},
};

class OrderTest : public ::testing::Test {
protected:
    vorntest::TProgramFolder folder;  // no plug-ins: gambles are built silently
    ScriptedMessages messages;
};

}  // namespace

TEST_F(OrderTest, EveryMemberCriterionInBothDirections) {
    // From the expected orders: 1 sorts by surname then name, comparing bytes, so lower-case lee
    // follows Zed; 2 sorts by unsigned number, 3 by play count, 4 by status and 5 by credit.
    struct Case {
        uint8_t criterion;
        bool ascending;
        std::vector<int32_t> order;
    } cases[] = {
        {1, true, {7, -1, 1, 3}},    // Al Lee, Bob Lee, Cy Zed, Ann lee
        {1, false, {3, 1, -1, 7}},
        {2, true, {1, 3, 7, -1}},    // unsigned: 0xFFFFFFFF last
        {2, false, {-1, 7, 3, 1}},
        {3, true, {-1, 1, 3, 7}},
        {3, false, {7, 3, 1, -1}},
        {4, true, {3, 1, -1, 7}},    // active (file order kept here), suspended, leaving
        {5, true, {-1, 7, 3, 1}},
        {5, false, {1, 3, 7, -1}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TSyndicate> s = With(kMembers);
        ASSERT_FALSE(s->IsModified());
        // Sorting by the order already in place returns false and leaves the syndicate unmarked.
        const bool current = c.criterion == 2 && c.ascending;  // the order the members are in
        EXPECT_EQ(s->SortMembers(c.criterion, c.ascending), !current);
        std::vector<int32_t> got = Numbers(*s);
        // Ann and Cy are both active, so their relative order is not fixed.
        if (c.criterion == 4) std::sort(got.begin(), got.begin() + 2);  // two active members: either order
        std::vector<int32_t> want = c.order;
        if (c.criterion == 4) std::sort(want.begin(), want.begin() + 2);
        EXPECT_EQ(got, want) << "criterion " << int(c.criterion) << (c.ascending ? " ascending" : " descending");
        EXPECT_EQ(s->GetMemberSortCriterion(), c.criterion);
        EXPECT_EQ(s->GetMemberSortAscending(), c.ascending);
        EXPECT_EQ(s->IsModified(), !current);
        for (const TMember& m : s->GetMembers()) EXPECT_FALSE(m.IsModified()) << "sorting changes no member";
    }
}

TEST_F(OrderTest, SortingByTheCurrentOrderChangesNothingAndZeroKeepsTheCriterion) {
    std::unique_ptr<TSyndicate> s = With(kMembers);
    EXPECT_FALSE(s->SortMembers(2, true));
    // Criterion 0 keeps the current criterion; with the same direction nothing changes.
    EXPECT_FALSE(s->SortMembers(0, true));
    EXPECT_FALSE(s->IsModified());

    // Criterion 0 with a new direction reverses the number order.
    EXPECT_TRUE(s->SortMembers(0, false));
    EXPECT_EQ(s->GetMemberSortCriterion(), 2);
    EXPECT_EQ(Numbers(*s), (std::vector<int32_t>{-1, 7, 3, 1}));
}

TEST_F(OrderTest, MembersWithBothFlagsSortAfterLeavingMembers) {
    std::unique_ptr<TSyndicate> s = With({{1, "A", "A", 0, 0, 2}, {2, "B", "B", 0, 0, 0}});
    // Both flags can only come from a file: set the suspended byte of the
    // leaving member's record.
    TMemoryStream stream;
    s->Store(&stream);
    std::vector<uint8_t> bytes = stream.Bytes();
    // Member 1 is first (number order), followed by member 2's record of 54
    // bytes and the gamble count; its record's last byte is Suspended.
    const size_t firstMemberEnd = bytes.size() - 4 - 54;
    ASSERT_EQ(bytes[firstMemberEnd - 2], 1) << "the leaving byte";
    // Sets the suspended byte so member 1 carries both flags.
    bytes[firstMemberEnd - 1] = 1;
    TMemoryStream changed;
    changed.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    changed.SetPosition(0);
    TSyndicate both(&changed);
    // The status order puts the both-flags member after the active one.
    both.SortMembers(4, true);
    EXPECT_EQ(Numbers(both), (std::vector<int32_t>{2, 1}));
    // A new leaving member is inserted before the both-flags member, so both flags rank after
    // leaving.
    both.AddMember(Make({3, "C", "C", 0, 0, 2}));
    EXPECT_EQ(Numbers(both), (std::vector<int32_t>{2, 3, 1}));
}

TEST_F(OrderTest, ANewMemberGoesAfterEveryMemberWithAnEqualKey) {
    std::unique_ptr<TSyndicate> s = With({{5, "A", "X", 0, 0, 0}, {5, "B", "X", 0, 0, 0}, {9, "C", "X", 0, 0, 0}});
    vorntest::TFixedClock clock(TDateTime(45300.75));
    // Number 5 matches two members, and the new one goes after both, at index 2.
    EXPECT_EQ(s->AddMember(Make({5, "New", "Member", 0, 3, 0})), 2);
    EXPECT_EQ(s->GetMember(2).GetName(), AnsiString("New"));
    // Number 4 sorts before all; 12 goes after all five members so far, at index 5.
    EXPECT_EQ(s->AddMember(Make({4, "Low", "Member", 0, 0, 0})), 0);
    EXPECT_EQ(s->AddMember(Make({12, "High", "Member", 0, 0, 0})), 5);
    EXPECT_TRUE(s->IsModified());
    // Three additions each write one history line, so the first of them is third from the end; the
    // clock's 45300.75 gives the 18:00:00 time.
    EXPECT_EQ(s->GetHistory()[s->GetHistoryCount() - 3],
              AnsiString("09/01/2024 18:00:00 - Member 'New Member'(5), joined the syndicate. Initial Credit of \xA3"
                         "3.00"));

    std::unique_ptr<TSyndicate> byName = With({{1, "Ann", "Lee", 0, 0, 0}, {2, "Ann", "Lee", 0, 0, 0}});
    // Descending by name, an equal key still goes after its equals.
    byName->SortMembers(1, false);
    EXPECT_EQ(byName->AddMember(Make({3, "Ann", "Lee", 0, 0, 0})), 2);
    EXPECT_EQ(byName->AddMember(Make({4, "Bea", "Lee", 0, 0, 0})), 0) << "descending: greater names first";
}

TEST_F(OrderTest, MembershipNumbersInTheHistoryAreUnsigned) {
    std::unique_ptr<TSyndicate> s = With({});
    // -2 read as unsigned 32-bit is 4294967294.
    s->AddMember(Make({-2, "Neg", "Ative", 0, 0, 0}));
    const AnsiString line = s->GetHistory()[s->GetHistoryCount() - 1];
    EXPECT_NE(line.Pos("'Neg Ative'(4294967294), joined"), 0) << line.c_str();
}

TEST_F(OrderTest, ResortingUsesTheSettingsAndChangesNoFlag) {
    std::unique_ptr<TSyndicate> s = With(kMembers);
    // Sorts by credit ascending, then stores to clear every flag.
    s->SortMembers(5, true);
    TMemoryStream sink;
    s->Store(&sink);
    // Member 0 had the lowest credit, -5; adding 100 makes 95, the most.
    s->GetMember(0).AddCredit(Currency::FromUnits(100));  // now the richest
    // ResortMembers reuses the stored criterion and direction, and only the member whose credit
    // changed stays marked.
    s->ResortMembers();
    EXPECT_EQ(s->GetMembers().back().GetNumber(), -1);
    EXPECT_TRUE(s->GetMembers().back().IsModified());
    int modified = 0;
    for (const TMember& m : s->GetMembers()) modified += m.IsModified();
    EXPECT_EQ(modified, 1);
}

TEST_F(OrderTest, IndexesOutsideTheVectorsAreRefused) {
    std::unique_ptr<TSyndicate> s = With(kMembers);
    try {
        // With four members, index 4 is one past the end.
        s->GetMember(4);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, AnsiString("Indexing an out of range Member"));
    }
    // -1 cast to unsigned is the largest index and must be refused.
    EXPECT_THROW(s->GetMember(static_cast<unsigned>(-1)), Exception);
    try {
        // There are no gambles, so even index 0 is out of range.
        s->GetGamble(0);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, AnsiString("Indexing an out of range Gamble"));
    }
}

TEST_F(OrderTest, GamblesByDateGameAndStake) {
    std::unique_ptr<TSyndicate> s = With({});
    // The default gamble order is by created date ascending, whatever the insertion order.
    s->InsertGamble(Gamble("Lotto.dll", "late", 1, 2, 45010.0));    // total 2
    s->InsertGamble(Gamble("Euro.dll", "early", 5, 1, 45001.0));    // total 5
    s->InsertGamble(Gamble("Cash.dll", "middle", 1, 1, 45005.0));   // total 1
    EXPECT_EQ(GambleNames(*s), (std::vector<AnsiString>{"early", "middle", "late"}));

    // Criterion 2 orders by plug-in file: Cash, Euro, Lotto.
    EXPECT_TRUE(s->SortGambles(2, true));
    EXPECT_EQ(GambleNames(*s), (std::vector<AnsiString>{"middle", "early", "late"}));
    // Criterion 3 descending orders by total stake: 5, 2, 1.
    EXPECT_TRUE(s->SortGambles(3, false));
    EXPECT_EQ(GambleNames(*s), (std::vector<AnsiString>{"early", "late", "middle"}));
    EXPECT_TRUE(s->SortGambles(1, false));
    EXPECT_EQ(GambleNames(*s), (std::vector<AnsiString>{"late", "middle", "early"}));
    // The gambles are already in this order, so the call returns false.
    EXPECT_FALSE(s->SortGambles(1, false));

    // Equal dates: the new gamble goes after the one it equals.
    EXPECT_EQ(s->InsertGamble(Gamble("Lotto.dll", "same", 1, 1, 45005.0)), 2);
}

TEST_F(OrderTest, GambleCriterionZeroIsStoredAndInsertsAtTheEnd) {
    std::unique_ptr<TSyndicate> s = With({});
    s->InsertGamble(Gamble("B.dll", "b", 1, 1, 45002.0));
    s->InsertGamble(Gamble("A.dll", "a", 1, 1, 45001.0));
    // Criterion 0 is stored for gambles too, and it differs from the current criterion, so the
    // call returns true.
    EXPECT_TRUE(s->SortGambles(0, true));
    EXPECT_EQ(s->GetGambleSortCriterion(), 0);
    // With criterion 0 a new gamble is appended, even one that would sort first under any key.
    EXPECT_EQ(s->InsertGamble(Gamble("A.dll", "first by every key", 0, 0, 44000.0)), 2);
}
