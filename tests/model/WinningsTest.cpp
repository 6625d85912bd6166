// Sharing a gamble's collected winnings between its players: equal shares
// cut to the currency's digits with the remainder in the cash sum, the
// history line, and winnings that cannot be shared kept by the syndicate.
// The model shows nothing while it shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/ReportTestSupport.h"

using namespace vorntest;
using Events = std::vector<std::string>;

namespace {

constexpr int kMembers = 4;

class WinningsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallTestPlugin(folder); }
    void TearDown() override { EXPECT_TRUE(messages.shown.empty()); }

    // Members 1 to 4 with 10.00 each and one gamble in play, and the
    // gamble G played by the given numbers.
    static std::unique_ptr<vorn::TSyndicate> Club(const std::vector<int32_t>& players, Currency cashSum,
                                                  Currency secondCredit = Pounds(10)) {
        SyndicateSpec spec;
        spec.cashSum = cashSum;
        for (int32_t n = 1; n <= kMembers; ++n)
            spec.members.push_back({.number = n, .credit = n == 2 ? secondCredit : Pounds(10), .plays = 1});
        GambleSpec gamble;
        gamble.players = players;
        gamble.stake = Pounds(2);
        gamble.status = 0x01;
        spec.gambles = {gamble};
        return MakeSyndicate(spec);
    }

    static Currency CreditOf(const vorn::TSyndicate& s, int32_t number) {
        return s.GetMembers()[static_cast<size_t>(number - 1)].GetCredit();
    }

    TProgramFolder folder;
    ScriptedMessages messages;
};

}  // namespace

TEST_F(WinningsTest, EachPlayerReceivesAnEqualShareAndTheCashSumTheRest) {
    struct Case {
        std::vector<int32_t> players;
        int64_t amount;  // hundredths, as every figure here
        int64_t cashSum;
        int64_t each;
        int64_t cashAfter;
        const char* event;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1000, 0, 333, 1, "collected \xA3" "10.00 between its 3 playing members, each receiving \xA3" "3.33."},
        {{1, 2, 3}, 1000, 2, 334, 0, "collected \xA3" "10.00 between its 3 playing members, each receiving \xA3" "3.34."},
        {{1, 2, 3}, 0, 5, 1, 2, "collected \xA3" "0.00 between its 3 playing members, each receiving \xA3" "0.01."},
        {{4}, 600, 3, 603, 0, "collected \xA3" "6.00 between its 1 playing members, each receiving \xA3" "6.03."},
        // Without players the whole pool stays in the cash sum.
        {{}, 123400, 7, 0, 123407, "collected \xA3" "1,234.00 between its 0 playing members, each receiving \xA3" "0.00."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        auto s = Club(c.players, Pounds(0, c.cashSum));
        const Currency before = Kitty(*s);
        THistoryMark mark(*s);
        EXPECT_EQ(s->ShareWinnings(s->GetGamble(0), Pounds(0, c.amount)), std::nullopt);
        for (int32_t n = 1; n <= kMembers; ++n) {
            const bool plays = std::find(c.players.begin(), c.players.end(), n) != c.players.end();
            EXPECT_EQ(CreditOf(*s, n), Pounds(10, plays ? c.each : 0)) << n;
            EXPECT_EQ(s->GetMembers()[static_cast<size_t>(n - 1)].GetPlayCount(), 1) << n;
        }
        EXPECT_EQ(s->GetIndivisibleCashSum(), Pounds(0, c.cashAfter));
        EXPECT_EQ(Kitty(*s), before + Pounds(0, c.amount));
        EXPECT_EQ(mark.Events(), (Events{std::string("Gamble 'G' ") + c.event}));
        EXPECT_TRUE(s->IsModified());
        EXPECT_EQ(s->GetGambleCount(), 1);
    }
}

TEST_F(WinningsTest, WinningsThatCannotBeSharedChangeNoMemberAndStayWithTheSyndicate) {
    struct Case {
        const char* what;
        std::vector<int32_t> players;
        Currency secondCredit;
        const char* reason;
    };
    // The second player's credit cannot take its share: the first player,
    // already paid on the way, keeps its old credit too.
    const Currency highest = Currency::FromRaw(std::numeric_limits<int64_t>::max() - 1000);
    const Case cases[] = {
        {"a player without a member", {1, 9}, Pounds(10),
         "Member with number '9' is missing from the syndicate, synchronisation failure."},
        {"a credit out of range", {1, 2}, highest, "Member credit overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Club(c.players, Pounds(0, 4), c.secondCredit);
        THistoryMark mark(*s);
        EXPECT_EQ(s->ShareWinnings(s->GetGamble(0), Pounds(50)), std::optional<AnsiString>(c.reason));
        EXPECT_EQ(CreditOf(*s, 1), Pounds(10));
        EXPECT_EQ(CreditOf(*s, 2), c.secondCredit);
        EXPECT_EQ(s->GetIndivisibleCashSum(), Pounds(50, 4));
        EXPECT_TRUE(mark.Events().empty());
        EXPECT_TRUE(s->IsModified());
    }
}

TEST_F(WinningsTest, APoolBeyondTheAmountTypeIsRefusedWithNothingChanged) {
    const Currency highest = Currency::FromRaw(std::numeric_limits<int64_t>::max() - 1000);
    auto s = Club({1, 2}, highest);
    THistoryMark mark(*s);
    EXPECT_EQ(s->ShareWinnings(s->GetGamble(0), Pounds(50)), std::optional<AnsiString>("Amount out of range"));
    EXPECT_EQ(CreditOf(*s, 1), Pounds(10));
    EXPECT_EQ(CreditOf(*s, 2), Pounds(10));
    EXPECT_EQ(s->GetIndivisibleCashSum(), highest);
    EXPECT_TRUE(mark.Events().empty());
}
