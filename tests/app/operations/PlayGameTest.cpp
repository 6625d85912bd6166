// Playing a gamble against the test plug-in, with the real player selection
// answered on its widgets: the equal charge of the cost with the cash sum
// taking what shares cannot, the name check, and every way a play is refused
// or fails without changing anything.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <random>

#include "app/MemberPlaySelUnit.h"
#include "model/EqualShare.h"
#include "model/Game.h"
#include "model/PluginBinding.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"

using vorn::GAMBLEDATA;
using vorn::TGamble;
using vorn::TGame;
using vorn::TMember;
using vorn::TSyndicate;
using vorntest::Cents;
using vorntest::Pound;
using vorntest::THistoryMark;
using vorntest::TStatus;
using Events = std::vector<std::string>;

namespace {

// The blobs freed through Quillet while an observer is installed, with the
// size each had.
std::vector<int32_t> g_freed;
void NoteFreed(const GAMBLEDATA* data) { g_freed.push_back(data->Size); }

class TFreeWatch {
public:
    TFreeWatch() {
        g_freed.clear();
        vorn::SetGambleDataFreeObserver(&NoteFreed);
    }
    ~TFreeWatch() { vorn::SetGambleDataFreeObserver(nullptr); }
    const std::vector<int32_t>& Freed() const { return g_freed; }
};

// Everything a failed play must leave as it was.
struct TSnapshot {
    explicit TSnapshot(const TSyndicate& s)
        : cash(s.GetIndivisibleCashSum()), gambles(s.GetGambleCount()), history(s.GetHistoryCount()) {
        for (const TMember& m : s.GetMembers()) members.push_back({m.GetNumber(), m.GetCredit().Val, m.GetPlayCount()});
    }
    bool operator==(const TSnapshot& o) const {
        return cash == o.cash && gambles == o.gambles && history == o.history && members == o.members;
    }
    Currency cash;
    int gambles;
    int history;
    std::vector<std::tuple<int32_t, int64_t, int32_t>> members;
};

using TSelectionStep = std::function<void(TMemberPlaySelForm&)>;

void ClickNext(TMemberPlaySelForm& d) {
    EXPECT_TRUE(d.NextButton->isEnabled());
    d.NextButton->click();
}

class PlayGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Install("Test", "Test.dll");
        game = std::make_unique<TGame>(vorn::PluginPath("Test.dll"), 0x01020301u);
        folder.ClearLog();
    }

    // A play whose player selection (when it is shown) is answered by the
    // step; the play's result.
    bool Play(const TSelectionStep& step = ClickNext) {
        vorntest::TDialogScript script;
        script.Then<TMemberPlaySelForm>(step);
        const bool played = s->PlayGame(game.get());
        problems = script.Problems();
        selectionShown = script.Remaining() == 0;
        return played;
    }

    // The numbers CreateGamble was called with, from the plug-in's log.
    std::string CreateGambleLine() const {
        for (const std::string& line : folder.Log())
            if (line.rfind("CreateGamble ", 0) == 0) return line;
        return std::string();
    }

    vorntest::TProgramFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<TSyndicate> s = vorntest::NewSyndicate();
    std::unique_ptr<TGame> game;
    QStringList problems;
    bool selectionShown = false;
};

// ---- the equal charge ----

TEST_F(PlayGameTest, TheCostIsChargedInEqualSharesWithTheCashSumTakingTheRest) {
    struct Case {
        int digits;
        int64_t cost;        // ten-thousandths, as the plug-in answers it
        int players;
        int64_t cash;        // before
        int64_t stake;       // expected
        int64_t fromCashSum; // expected
        int64_t cashAfter;   // expected
    };
    const Case cases[] = {
        {2, 60000, 3, 0, 20000, 0, 0},            // divisible: the cash sum is untouched
        {2, 100000, 3, 0, 33400, -200, 200},      // raised to 3.34, 0.02 into the cash sum
        {2, 100000, 3, 100, 33300, 100, 0},       // the cash sum's 0.01 makes up 9.99
        {0, 100000, 3, 0, 40000, -20000, 20000},  // whole units: 3 raised to 4, 2 kept
        {1, 100000, 3, 0, 34000, -2000, 2000},
        {3, 100000, 3, 0, 33340, -20, 20},
        {4, 100000, 3, 0, 33334, -2, 2},          // four digits: no cut at all
        {2, 10000, 7, 500, 1400, 200, 300},       // 0.98 and 0.02 of the cash sum's 0.05
        {2, 77700, 1, 1234, 77700, 0, 1234},      // one player pays everything
        {2, 100, 4, 0, 100, -300, 300},           // 0.01 for four: each pays a whole step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("digits " + std::to_string(c.digits) + " cost " + std::to_string(c.cost) + " players " +
                     std::to_string(c.players) + " cash " + std::to_string(c.cash));
        vorntest::TCurrencyDigits digits(c.digits);
        s = vorntest::NewSyndicate();
        std::vector<int32_t> numbers;
        for (int i = 0; i < c.players; ++i) numbers.push_back(vorntest::AddMember(*s, Cents(2000)));
        vorn::TSyndicateTestAccess::SetCashSum(*s, Currency::FromRaw(c.cash));
        folder.Configure("cost", std::to_string(c.cost));
        folder.Configure("minimum", "1");
        const Currency kitty = vorntest::Kitty(*s);

        ASSERT_TRUE(Play());
        ASSERT_EQ(s->GetGambleCount(), 1);
        const TGamble& g = s->GetGamble(0);
        EXPECT_EQ(g.GetStake().Val, c.stake);
        EXPECT_EQ(g.GetFromCashSum().Val, c.fromCashSum);
        EXPECT_EQ(s->GetIndivisibleCashSum().Val, c.cashAfter);
        // Nothing lost or created: the stakes and what the cash sum bore make
        // the cost, and the kitty went down by exactly the cost.
        EXPECT_EQ(g.GetStake().Val * c.players + g.GetFromCashSum().Val, c.cost);
        EXPECT_EQ(g.GetTotalStake().Val, c.cost);
        EXPECT_EQ((kitty - vorntest::Kitty(*s)).Val, c.cost);
        EXPECT_EQ(g.GetPlayers(), numbers);
        for (int32_t number : numbers) {
            EXPECT_EQ(vorntest::MemberNumbered(*s, number).GetCredit().Val, Cents(2000).Val - c.stake);
            EXPECT_EQ(vorntest::MemberNumbered(*s, number).GetPlayCount(), 1);
        }
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    }
}

TEST_F(PlayGameTest, AWholePlayHandsThePlugInTheBudgetAndKeepsWhatItAnswers) {
    vorntest::TFixedClock clock(TDateTime(45300.5));
    for (int64_t pence : {1250, 300, 725}) vorntest::AddMember(*s, Cents(pence));
    vorntest::AddMember(*s, Cents(100), TStatus::Suspended);
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(40));
    folder.Configure("cost", "90000");
    folder.Configure("gambleName", "Friday");
    folder.Configure("gambleStatus", "0x10");
    folder.Configure("gambleCaps", "0x13");
    THistoryMark mark(*s);

    ASSERT_TRUE(Play([](TMemberPlaySelForm& d) {
        // The active members only; 3.00 each and the cash sum: 9.40.
        EXPECT_EQ(d.ActiveMembersListView->topLevelItemCount(), 3);
        EXPECT_EQ(d.MaximumSum(), Cents(940));
        d.NextButton->click();
    }));
    // The budget, the program's currency symbol and a fresh empty record.
    EXPECT_NE(CreateGambleLine().find("budget=94000 symbol=a3 data=0:"), std::string::npos) << CreateGambleLine();
    const TGamble& g = s->GetGamble(0);
    EXPECT_EQ(g.GetName(), AnsiString("Friday"));
    EXPECT_EQ(g.GetPluginFile(), AnsiString("Test.dll"));
    EXPECT_EQ(g.GetStatus(), 0x10);
    EXPECT_EQ(g.GetCaps(), 0x13);
    EXPECT_EQ(g.GetCreated().Val, 45300.5);
    EXPECT_EQ(g.GetData()->Size, 1);
    EXPECT_TRUE(s->IsModified());
    EXPECT_EQ(mark.Events(),
              (Events{"Gamble 'Friday' created for 'Test Game' game. All active members are playing in a combined " +
                      Pound("9.00") + " stake."}));
    // No play in progress any more, the library unloaded.
    EXPECT_EQ(vorn::ActiveSyndicate, nullptr);
    EXPECT_EQ(vorn::PluginCallDepth(), 0);
    EXPECT_FALSE(IsLibraryLoaded(vorn::PluginPath("Test.dll")));
}

TEST_F(PlayGameTest, ASelectionOfMembersPlaysAloneAndTheMembersAreSortedAgain) {
    const int32_t a = vorntest::AddMember(*s, Cents(500));
    const int32_t b = vorntest::AddMember(*s, Cents(900));
    const int32_t c = vorntest::AddMember(*s, Cents(700));
    ASSERT_TRUE(s->SortMembers(5, true));  // by credit: a, c, b
    folder.Configure("cost", "40000");
    THistoryMark mark(*s);
    ASSERT_TRUE(Play([](TMemberPlaySelForm& d) {
        d.SelectedMembersRadioButton->click();
        // Rows in the syndicate's order: a (5.00), c (7.00), b (9.00).
        d.ActiveMembersListView->topLevelItem(1)->setSelected(true);
        d.ActiveMembersListView->topLevelItem(2)->setSelected(true);
        EXPECT_EQ(d.MaximumSum(), Cents(1400));
        d.NextButton->click();
    }));
    EXPECT_EQ(s->GetGamble(0).GetPlayers(), (std::vector<int32_t>{c, b}));
    EXPECT_EQ(vorntest::MemberNumbered(*s, a).GetCredit(), Cents(500));
    // c and b now hold 5.00 and 7.00: the members are in credit order again.
    std::vector<Currency> credits;
    for (const TMember& m : s->GetMembers()) credits.push_back(m.GetCredit());
    EXPECT_TRUE(std::is_sorted(credits.begin(), credits.end()));
    ASSERT_EQ(mark.Events().size(), 1u);
    EXPECT_NE(mark.Events()[0].find("game. A selection of members are playing in a combined " + Pound("4.00")),
              std::string::npos)
        << mark.Events()[0];
}

TEST_F(PlayGameTest, GeneratedPlaysNeverLoseOrCreateMoney) {
    std::mt19937_64 random(7331);
    int played = 0;
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        const int digits = static_cast<int>(random() % 5);
        vorntest::TCurrencyDigits pinned(digits);
        s = vorntest::NewSyndicate();
        const int n = 1 + static_cast<int>(random() % 6);
        int64_t lowest = INT64_MAX;
        for (int i = 0; i < n; ++i) {
            const int64_t credit = 1 + static_cast<int64_t>(random() % 1'000'000'000);  // up to 100,000.0000
            lowest = std::min(lowest, credit);
            vorntest::AddMember(*s, Currency::FromRaw(credit));
        }
        const int64_t cash = static_cast<int64_t>(random() % 20'000);
        vorn::TSyndicateTestAccess::SetCashSum(*s, Currency::FromRaw(cash));
        // Any cost the budget allows, down to one ten-thousandth.
        const int64_t budget = lowest * n + cash;
        const int64_t cost = 1 + static_cast<int64_t>(random() % static_cast<uint64_t>(std::max<int64_t>(budget, 1)));
        folder.Configure("cost", std::to_string(cost));
        folder.Configure("minimum", "1");
        const Currency kitty = vorntest::Kitty(*s);
        const TSnapshot before(*s);
        messages.shown.clear();
        SCOPED_TRACE("digits " + std::to_string(digits) + " n " + std::to_string(n) + " cost " +
                     std::to_string(cost) + " cash " + std::to_string(cash));

        if (Play()) {
            ++played;
            const TGamble& g = s->GetGamble(0);
            ASSERT_EQ(g.GetStake().Val * n + g.GetFromCashSum().Val, cost);
            ASSERT_EQ((kitty - vorntest::Kitty(*s)).Val, cost);
            ASSERT_EQ(cash - s->GetIndivisibleCashSum().Val, g.GetFromCashSum().Val);
            ASSERT_EQ(g.GetStake().Val % vorn::ShareStep(digits), 0);
            ASSERT_GE(s->GetIndivisibleCashSum().Val, 0);
        } else {
            // Only the raise by one step can lift the stake above the lowest
            // credit: then nothing at all changed.
            ++refused;
            ASSERT_TRUE(TSnapshot(*s) == before);
            ASSERT_EQ(messages.shown.size(), 1u);
            ASSERT_EQ(messages.shown[0].text.SubString(1, 36), AnsiString("Syndicate failed to play the game : "));
        }
    }
    EXPECT_GT(played, 20);
}

// ---- a play that fails ----

TEST_F(PlayGameTest, APlayerWhoCannotPayFailsThePlayAndNothingChanges) {
    // Cash sum 1.00, credits 1.00 and 5.00: the budget is 3.00; a gamble of
    // 3.00 costs each 1.50, which the first cannot pay.
    const int32_t poor = vorntest::AddMember(*s, Cents(100));
    vorntest::AddMember(*s, Cents(500));
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(100));
    folder.Configure("cost", "30000");
    const TSnapshot before(*s);
    const bool wasModified = s->IsModified();
    TFreeWatch watch;

    EXPECT_FALSE(Play([](TMemberPlaySelForm& d) {
        EXPECT_EQ(d.MaximumSum(), Cents(300));
        d.NextButton->click();
    }));
    EXPECT_NE(CreateGambleLine().find("budget=30000"), std::string::npos);
    // The member's own refusal, after the play's prefix.
    TMember copy = vorntest::MemberNumbered(*s, poor);
    AnsiString refusal;
    try {
        copy.PlayNewGamble(Cents(150));
    } catch (const Exception& e) {
        refusal = e.Message;
    }
    ASSERT_FALSE(refusal.IsEmpty());
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{"Syndicate failed to play the game : " + refusal});
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_TRUE(TSnapshot(*s) == before);
    EXPECT_EQ(s->IsModified(), wasModified);
    // The new gamble went, and with it the data the plug-in made.
    EXPECT_EQ(watch.Freed(), std::vector<int32_t>{1});
}

TEST_F(PlayGameTest, APlayerMissingFromTheMembersIsASynchronisationFailure) {
    const int32_t a = vorntest::AddMember(*s, Cents(500));
    std::vector<TMember> members = s->GetMembers();
    EXPECT_THROW(TSyndicate::StakePlayers({a, 999}, Cents(100), members), Exception);
    // The walk stops at the missing number; the ones before stay charged.
    EXPECT_EQ(members[0].GetCredit(), Cents(400));
    try {
        TSyndicate::StakePlayers({999}, Cents(100), members);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message,
                  AnsiString("Member with number '999' is missing from the syndicate, synchronisation failure."));
    }
    EXPECT_EQ(s->GetMember(0).GetCredit(), Cents(500));
}

TEST_F(PlayGameTest, PlayersInAnyOrderAreChargedAsTheFirstMemberOfTheirNumber) {
    // Members 5, 3 and another 5 (two of a number come only from a damaged
    // file): the search by number has always found the first.
    auto member = [](int32_t number) {
        return TMember(number, TDateTime(45000.0), "N", "S", Cents(1000), "", "", "", "", "", "", "", "");
    };
    std::vector<TMember> members = {member(5), member(3), member(5)};
    TSyndicate::StakePlayers({3, 5}, Cents(250), members);
    EXPECT_EQ(members[0].GetCredit(), Cents(750));
    EXPECT_EQ(members[1].GetCredit(), Cents(750));
    EXPECT_EQ(members[2].GetCredit(), Cents(1000));
    EXPECT_EQ(members[0].GetPlayCount(), 1);
    EXPECT_EQ(members[2].GetPlayCount(), 0);
}

TEST_F(PlayGameTest, ACostOfNothingOrLessIsRefusedAndChargesNobody) {
    vorntest::AddMember(*s, Cents(500));
    vorntest::AddMember(*s, Cents(500));
    for (const char* cost : {"0", "-10000"}) {
        SCOPED_TRACE(cost);
        folder.Configure("cost", cost);
        messages.shown.clear();
        const TSnapshot before(*s);
        TFreeWatch watch;
        EXPECT_FALSE(Play());
        EXPECT_TRUE(TSnapshot(*s) == before);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text.SubString(1, 36), AnsiString("Syndicate failed to play the game : "));
        EXPECT_EQ(watch.Freed(), std::vector<int32_t>{1});
        EXPECT_EQ(vorn::ActiveSyndicate, nullptr);
    }
}

TEST_F(PlayGameTest, ANegativeMinimumStillNeedsAPlayer) {
    vorntest::AddMember(*s, Cents(500));
    folder.Configure("minimum", "-10000");
    const TSnapshot before(*s);
    EXPECT_FALSE(Play([](TMemberPlaySelForm& d) {
        // No row chosen: a maximum of 0 is still above the minimum.
        d.SelectedMembersRadioButton->click();
        EXPECT_TRUE(d.NextButton->isEnabled());
        d.NextButton->click();
    }));
    EXPECT_EQ(messages.Texts(),
              std::vector<AnsiString>{AnsiString("Syndicate failed to play the game : no members were chosen to play.")});
    EXPECT_TRUE(CreateGambleLine().empty());
    EXPECT_TRUE(TSnapshot(*s) == before);
}

TEST_F(PlayGameTest, AnExceptionFromCreateGambleLeavesNothingBehind) {
    vorntest::AddMember(*s, Cents(500));
    struct Case {
        const char* key;
        std::vector<int32_t> freed;  // sizes of the blobs freed
    };
    // Raised before the plug-in made data, and after it had made some.
    const Case cases[] = {{"throw.CreateGamble", {0}}, {"throwafter.CreateGamble", {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        folder.Unconfigure("throw.CreateGamble");
        folder.Unconfigure("throwafter.CreateGamble");
        folder.Configure(c.key, "the entry broke");
        const TSnapshot before(*s);
        TFreeWatch watch;
        try {
            Play();
            ADD_FAILURE() << "the plug-in's error was not passed on";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, AnsiString("the entry broke"));
        }
        EXPECT_EQ(vorn::ActiveSyndicate, nullptr);
        EXPECT_EQ(vorn::PluginCallDepth(), 0);
        EXPECT_FALSE(IsLibraryLoaded(vorn::PluginPath("Test.dll")));
        EXPECT_EQ(watch.Freed(), c.freed);
        EXPECT_TRUE(TSnapshot(*s) == before);
        // The next play works as ever.
        folder.Unconfigure(c.key);
        ASSERT_TRUE(Play());
        s = vorntest::NewSyndicate();
        vorntest::AddMember(*s, Cents(500));
    }
}

TEST_F(PlayGameTest, PlaysThatEndEarlyChangeNothingAndSayNothing) {
    vorntest::AddMember(*s, Cents(500));
    struct Case {
        const char* what;
        std::function<void(vorntest::TProgramFolder&)> setUp;
        bool selectionShown;
        bool createCalled;
    };
    const Case cases[] = {
        {"minimum 0", [](vorntest::TProgramFolder& f) { f.Configure("minimum", "0"); }, false, false},
        {"minimum call false", [](vorntest::TProgramFolder& f) { f.Configure("result.GetMinimumGambleSum", "0"); },
         false, false},
        {"plug-in declines", [](vorntest::TProgramFolder& f) { f.Configure("result.CreateGamble", "0"); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Unconfigure("minimum");
        folder.Unconfigure("result.GetMinimumGambleSum");
        folder.Unconfigure("result.CreateGamble");
        c.setUp(folder);
        folder.ClearLog();
        const TSnapshot before(*s);
        EXPECT_FALSE(Play());
        EXPECT_EQ(selectionShown, c.selectionShown);
        EXPECT_EQ(!CreateGambleLine().empty(), c.createCalled);
        EXPECT_TRUE(TSnapshot(*s) == before);
        EXPECT_TRUE(messages.shown.empty());
        if (!c.selectionShown) problems.clear();
    }
    // Cancel in the player selection: the plug-in is not asked to compose.
    folder.Unconfigure("result.CreateGamble");
    folder.ClearLog();
    EXPECT_FALSE(Play([](TMemberPlaySelForm& d) { d.CancelButton->click(); }));
    EXPECT_TRUE(CreateGambleLine().empty());
    EXPECT_EQ(s->GetGambleCount(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PlayGameTest, APlugInWithoutThePlayExportsOrItsLibraryCannotPlay) {
    vorntest::AddMember(*s, Cents(500));
    folder.Install("VersionOnly", "Bare.dll");
    TGame bare(vorn::PluginPath("Bare.dll"), 1);
    vorntest::TDialogScript script;
    EXPECT_FALSE(s->PlayGame(&bare));
    EXPECT_TRUE(messages.shown.empty());

    folder.Remove("Test.dll");
    EXPECT_FALSE(s->PlayGame(game.get()));
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{vorn::kGambleLoadFailurePrefix + vorn::PluginPath("Test.dll") +
                                                        "."});
    EXPECT_EQ(script.Shown(), 0);
    EXPECT_EQ(s->GetGambleCount(), 0);
}

// ---- the name check ----

TEST_F(PlayGameTest, TheNameCheckAnswersOnlyDuringAPlay) {
    AnsiString name("Alpha");
    EXPECT_FALSE(vorn::CheckGambleName(&name));
    EXPECT_FALSE(vorn::CheckGambleName(nullptr));
    EXPECT_TRUE(messages.shown.empty());

    // A taken name is refused with its warning, another letter case is free.
    vorntest::AddMember(*s, Cents(500));
    folder.Configure("gambleName", "Alpha");
    ASSERT_TRUE(Play());
    vorn::ActiveSyndicate = s.get();
    EXPECT_FALSE(vorn::CheckGambleName(&name));
    EXPECT_EQ(name, AnsiString("Alpha"));
    AnsiString other("alpha");
    EXPECT_TRUE(vorn::CheckGambleName(&other));
    AnsiString blank("Alpha ");
    EXPECT_TRUE(vorn::CheckGambleName(&blank));
    vorn::ActiveSyndicate = nullptr;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AnsiString("A gamble with the name \"Alpha\" already exists."));
    EXPECT_EQ(messages.shown[0].type, static_cast<int>(mtWarning));
    EXPECT_EQ(messages.beeps, 1);
}

TEST_F(PlayGameTest, TheEntryDialogIsKeptOpenUntilAFreeNameIsGiven) {
    vorntest::AddMember(*s, Cents(2000));
    folder.Configure("cost", "10000");
    folder.Configure("gambleName", "Alpha");
    ASSERT_TRUE(Play());
    folder.Unconfigure("gambleName");
    folder.Configure("gambleNames", "Alpha|Alpha|alpha");
    folder.ClearLog();
    ASSERT_TRUE(Play());
    std::vector<std::string> checks;
    for (const std::string& line : folder.Log())
        if (line.rfind("CheckGambleName", 0) == 0) checks.push_back(line);
    // The callback never changes the name it is handed.
    EXPECT_EQ(checks, (std::vector<std::string>{"CheckGambleName Alpha -> 0", "CheckGambleName Alpha -> 0",
                                                "CheckGambleName alpha -> 1"}));
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(s->GetGambleCount(), 2);
    EXPECT_GE(s->FindGambleByName("alpha"), 0);

    // No free name at all: the plug-in gives up and nothing is played.
    folder.Configure("gambleNames", "Alpha|alpha");
    const TSnapshot before(*s);
    EXPECT_FALSE(Play());
    EXPECT_TRUE(TSnapshot(*s) == before);
}

}  // namespace
