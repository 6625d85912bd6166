// The life of a gamble against the test plug-in: purchase, tickets, display,
// refresh of a library's gambles, collection with the winnings shared,
// cancellation with the refund, and confirmation.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

#include "app/GambleReportOptionsUnit.h"
#include "app/SaveReport.h"

#include "model/PluginBinding.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "quillet/Quillet.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestSupport.h"

using vorn::GAMBLEDATA;
using vorn::TGamble;
using vorn::TMember;
using vorn::TSyndicate;
using vorntest::Cents;
using vorntest::Pound;
using vorntest::THistoryMark;
using vorntest::TStatus;
using Events = std::vector<std::string>;
namespace St = GambleStatus;

namespace {

// The gamble data is made from a one-byte stream, so each gamble starts with non-empty data.
// EXPECT_TRUE only records a failed conversion and still returns the allocation.
GAMBLEDATA* Blob() {
    TMemoryStream stream;
    const uint8_t byte = 0x42;
    stream.WriteBuffer(&byte, 1);
    auto* data = new GAMBLEDATA{};
    EXPECT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(data, &stream));
    return data;
}

class LifecycleTest : public ::testing::Test {
protected:
    // The test plug-in is installed under two file names, so gambles can belong to two libraries
    // and a refresh can be checked against only one of them.
    void SetUp() override {
        folder.Install("Test", "Test.dll");
        folder.Install("Test", "Other.dll");
    }

    // Gives mutable access to a member by number. Callers pass only numbers that are present,
    // because a missing member's index of -1 is not checked here.
    TMember& Raw(int32_t number) {
        return vorn::TSyndicateTestAccess::Members(*s)[static_cast<size_t>(vorntest::IndexOf(*s, number))];
    }
    Currency CreditOf(int32_t number) const { return vorntest::MemberNumbered(*s, number).GetCredit(); }
    int PlayCountOf(int32_t number) const { return vorntest::MemberNumbered(*s, number).GetPlayCount(); }

    // A gamble as a play leaves it: every player charged the stake, the cash
    // sum lowered by what it bore.
    int AddGamble(const char* name, const std::vector<int32_t>& players, Currency stake, Currency fromCashSum,
                  uint8_t status, const char* plugin = "Test.dll") {
        // Numbers that are not members are skipped, so a gamble may list an absent player, such as
        // 555, without failing here.
        for (int32_t number : players)
            if (vorntest::IndexOf(*s, number) >= 0) Raw(number).PlayNewGamble(stake);
        // A negative fromCashSum raises the cash sum: Cents(-2) moves it from 0.00 to 0.02.
        vorn::TSyndicateTestAccess::SetCashSum(*s, s->GetIndivisibleCashSum() - fromCashSum);
        return s->InsertGamble(TGamble(plugin, name, players, stake, fromCashSum, Blob(), status, 0x17));
    }

    vorntest::TProgramFolder folder;
    ScriptedMessages messages;
    // Each AddMember call gives the next number from 100 up, which is why the tests name members
    // 100, 101 and so on.
    std::unique_ptr<TSyndicate> s = vorntest::NewSyndicate();
};

// ---- purchase and tickets ----

TEST_F(LifecycleTest, APurchaseThePlugInConfirmsIsRecorded) {
    // The fixed clock makes the confirmation time exactly the value the test compares.
    vorntest::TFixedClock clock(TDateTime(45300.25));
    vorntest::AddMember(*s, Cents(1000));
    // Member 100 starts at 10.00, and the stake of 2.00 leaves 8.00.
    const int g = AddGamble("G", {100}, Cents(200), Currency(), 0);
    // The mark sees only history events added after it is created.
    THistoryMark mark(*s);
    ASSERT_TRUE(s->PurchaseGamble(g));
    EXPECT_EQ(s->GetGamble(g).GetStatus() & St::Purchased, St::Purchased);
    EXPECT_EQ(s->GetGamble(g).GetPurchaseConfirmed().Val, 45300.25);
    EXPECT_EQ(mark.Events(), (Events{"Gamble 'G' purchased."}));

    // The plug-in's purchase result 0 is a refusal. Index 1 and -1 hold no gamble. None of the
    // three adds an event.
    folder.Configure("result.Purchase", "0");
    EXPECT_FALSE(s->PurchaseGamble(g));
    EXPECT_FALSE(s->PurchaseGamble(1));
    EXPECT_FALSE(s->PurchaseGamble(-1));
    EXPECT_EQ(mark.Events().size(), 1u);
}

TEST_F(LifecycleTest, TicketsArePrintedByThePlugIn) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), 0);
    // After the log is cleared, only one PrintTickets call shows, so index 5 (no gamble) never
    // reaches the plug-in.
    folder.ClearLog();
    s->PrintGambleTickets(0);
    s->PrintGambleTickets(5);
    EXPECT_EQ(folder.Calls(), (std::vector<std::string>{"PrintTickets"}));
}

// ---- display and refresh ----

TEST_F(LifecycleTest, DisplayWithoutAChangeLeavesTheSyndicateAlone) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), 0);
    folder.Configure("gameStatus", "0x01");
    THistoryMark mark(*s);
    // Changed starts at 9, so the test proves that DisplayGamble writes 0 when nothing changed.
    uint8_t changed = 9, gameStatus = 0;
    ASSERT_TRUE(s->DisplayGamble(0, changed, gameStatus));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(gameStatus, 0x01);
    EXPECT_TRUE(mark.Events().empty());
    EXPECT_FALSE(s->DisplayGamble(1, changed, gameStatus));
}

TEST_F(LifecycleTest, DisplayOfAGambleWhosePlugInIsGoneReportsTheLibrary) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), 0);
    // With the library gone, the message is the load-failure prefix, the full plug-in path and a
    // full stop, and changed is still cleared.
    folder.Remove("Test.dll");
    uint8_t changed = 9, gameStatus = 0;
    EXPECT_FALSE(s->DisplayGamble(0, changed, gameStatus));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(messages.Texts(), (std::vector<AnsiString>{vorn::kGambleLoadFailurePrefix +
                                                         vorn::PluginPath("Test.dll") + "."}));
}

TEST_F(LifecycleTest, DisplayThatChangedTheDataIsWrittenToTheHistory) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), 0);
    // The plug-in writes two bytes during display, so the one-byte data is replaced, the change is
    // recorded in the history and the syndicate becomes modified.
    folder.Configure("write.DisplayGamble", "0a0b");
    THistoryMark mark(*s);
    uint8_t changed = 0, gameStatus = 0;
    ASSERT_TRUE(s->DisplayGamble(0, changed, gameStatus));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(s->GetGamble(0).GetData()->Size, 2);
    EXPECT_EQ(mark.Events(), (Events{"Details were changed for gamble 'G'"}));
    EXPECT_TRUE(s->IsModified());
}

TEST_F(LifecycleTest, DisplayThatUpdatedTheGameRefreshesTheOtherGamblesOfItsLibrary) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("A", {100}, Cents(100), Currency(), 0x01);
    AddGamble("B", {100}, Cents(100), Currency(), 0x01);
    // A and B share Test.dll and C uses Other.dll, so the refresh that follows must reach only B.
    AddGamble("C", {100}, Cents(100), Currency(), 0x01, "Other.dll");
    const int a = s->FindGambleByName("A");
    const int b = s->FindGambleByName("B");
    const int c = s->FindGambleByName("C");
    // When the plug-in reports the games updated, the other gambles of the same library are asked
    // for their status, which is configured as 0x03.
    folder.Configure("gamesUpdated", "1");
    folder.Configure("gambleStatus", "0x03");
    uint8_t changed = 0, gameStatus = 0;
    folder.ClearLog();
    ASSERT_TRUE(s->DisplayGamble(a, changed, gameStatus));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(s->GetGamble(b).GetStatus(), 0x03);
    EXPECT_EQ(s->GetGamble(c).GetStatus(), 0x01);
    // The displayed gamble took its status from the display itself.
    EXPECT_EQ(folder.Calls(), (std::vector<std::string>{"DisplayGamble", "GetGambleStatus"}));

    // Nothing left to change: the flag stays clear.
    ASSERT_TRUE(s->DisplayGamble(a, changed, gameStatus));
    // The second display writes nothing, so the flag falls back to 0 even though it was 1 on
    // entry.
    EXPECT_EQ(changed, 0);
}

TEST_F(LifecycleTest, RefreshAsksOnlyTheGamblesOfThatLibrary) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("A", {100}, Cents(100), Currency(), 0x00);
    AddGamble("B", {100}, Cents(100), Currency(), 0x00, "Other.dll");
    folder.Configure("gambleStatus", "0x00");
    // The status the plug-in gives equals A's current status, so nothing changes and the call
    // returns false.
    EXPECT_FALSE(s->RefreshGamblesOfLibrary(vorn::PluginPath("Test.dll"), true, 0));
    folder.Configure("gambleStatus", "0x05");
    EXPECT_FALSE(s->RefreshGamblesOfLibrary(vorn::PluginPath("Test.dll"), false, 0));
    // This call still finds a change, so the call before it, with false, must have left A's status
    // as it was.
    EXPECT_TRUE(s->RefreshGamblesOfLibrary(vorn::PluginPath("Test.dll"), true, 0));
    EXPECT_EQ(s->GetGamble(s->FindGambleByName("A")).GetStatus(), 0x05);
    EXPECT_EQ(s->GetGamble(s->FindGambleByName("B")).GetStatus(), 0x00);
    try {
        // The except index 2 lies past the two gambles, so the call throws this exact message.
        s->RefreshGamblesOfLibrary(vorn::PluginPath("Test.dll"), false, 2);
        FAIL() << "an except index past the gambles was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Miss Index in Refresh gambles of libname is out of range!");
    }
}

TEST_F(LifecycleTest, FindGambleByNameIsExactAndCaseSensitive) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("A", {100}, Cents(100), Currency(), 0);
    AddGamble("a", {100}, Cents(100), Currency(), 0);
    EXPECT_EQ(s->GetGamble(s->FindGambleByName("A")).GetName(), "A");
    EXPECT_EQ(s->GetGamble(s->FindGambleByName("a")).GetName(), "a");
    // A trailing space is enough to miss: the match is exact.
    EXPECT_EQ(s->FindGambleByName("A "), -1);
}

// ---- collection ----

TEST_F(LifecycleTest, WinningsAreSharedEquallyWithTheRemainderInTheCashSum) {
    struct Case {
        int64_t amount;
        int64_t cashSum;
        int64_t each;
        int64_t cashAfter;
        const char* amountText;
        const char* eachText;
    };
    // Winnings plus the cash sum are split evenly in cents and the remainder stays in the cash
    // sum. Case 1: 1000 / 3 = 333 each, 1 left. Case 2: no winnings and 5 in the cash sum give 1
    // each and 2 left, though the event reports 0.00 collected. Case 3: 600 splits into 200 each
    // with nothing left.
    const Case cases[] = {{1000, 0, 333, 1, "10.00", "3.33"},
                          {0, 5, 1, 2, "0.00", "0.01"},
                          {600, 0, 200, 0, "6.00", "2.00"}};
    for (const Case& c : cases) {
        // A fresh syndicate for each case. Four members, but only 100 to 102 play, so 103 must
        // keep its 10.00.
        s = vorntest::NewSyndicate();
        for (int i = 0; i < 4; ++i) vorntest::AddMember(*s, Cents(1000));
        AddGamble("G", {100, 101, 102}, Cents(200), Currency(), St::Purchased | St::HasWinnings);
        // The cash sum is set after AddGamble, which had already changed it.
        vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(c.cashSum));
        // The plug-in's amount is configured in hundredths of a cent, so 1000 cents is written as
        // 100000.
        folder.Configure("amount", std::to_string(c.amount * 100));
        THistoryMark mark(*s);
        uint8_t gamesUpdated = 9, dataChanged = 9, gameStatus = 0;
        ASSERT_TRUE(s->CollectGambleWinnings(0, gamesUpdated, dataChanged, gameStatus));
        // Each player has 10.00 less the 2.00 stake, plus the share.
        for (int n = 100; n < 103; ++n) EXPECT_EQ(CreditOf(n), Cents(800 + c.each)) << c.amountText;
        EXPECT_EQ(CreditOf(103), Cents(1000));
        // Collecting does not finish the play: the play count stays 1 and the gamble stays listed.
        EXPECT_EQ(PlayCountOf(100), 1);
        EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(c.cashAfter));
        EXPECT_EQ(mark.Events(), (Events{"Gamble 'G' collected " + Pound(c.amountText) +
                                         " between its 3 playing members, each receiving " + Pound(c.eachText) + "."}));
        EXPECT_EQ(s->GetGambleCount(), 1);
        EXPECT_TRUE(s->IsModified());
    }
}

TEST_F(LifecycleTest, CollectionNeedsWinningsAndAPlugInThatCollects) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased);
    folder.Configure("amount", "50000");
    uint8_t gamesUpdated = 0, dataChanged = 0, gameStatus = 0;
    folder.ClearLog();
    // Without the HasWinnings flag the plug-in is not even called.
    EXPECT_FALSE(s->CollectGambleWinnings(0, gamesUpdated, dataChanged, gameStatus));
    EXPECT_TRUE(folder.Calls().empty());

    // The gamble is replaced by one with the winnings flag, so the refusal that follows comes from
    // the plug-in's result of 0.
    s->GetGamble(0) = TGamble("Test.dll", "G", {100}, Cents(200), Currency(), Blob(), St::Purchased | St::HasWinnings, 0x17);
    folder.Configure("result.CollectWinnings", "0");
    THistoryMark mark(*s);
    EXPECT_FALSE(s->CollectGambleWinnings(0, gamesUpdated, dataChanged, gameStatus));
    // The refused collection leaves member 100 at 8.00 and adds no event.
    EXPECT_EQ(CreditOf(100), Cents(800));
    EXPECT_TRUE(mark.Events().empty());
    EXPECT_FALSE(s->CollectGambleWinnings(1, gamesUpdated, dataChanged, gameStatus));
}

TEST_F(LifecycleTest, ACollectionThatChangedTheDataTakesTheStatusAndRefreshesTheLibrary) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased | St::HasWinnings);
    AddGamble("H", {100}, Cents(200), Currency(), St::Purchased);
    folder.Configure("write.CollectWinnings", "07");
    folder.Configure("gambleStatus", "0x03");
    folder.Configure("gamesUpdated", "1");
    folder.Configure("amount", "10000");
    const int g = s->FindGambleByName("G");
    uint8_t gamesUpdated = 0, dataChanged = 0, gameStatus = 0;
    ASSERT_TRUE(s->CollectGambleWinnings(g, gamesUpdated, dataChanged, gameStatus));
    EXPECT_EQ(gamesUpdated, 1);
    EXPECT_EQ(dataChanged, 1);
    EXPECT_EQ(s->GetGamble(g).GetStatus(), 0x03);
    EXPECT_EQ(s->GetGamble(s->FindGambleByName("H")).GetStatus(), 0x03);
    // Member 100 paid 2.00 into each of G and H, leaving 6.00, and gets the whole 1.00 collected,
    // ending at 7.00.
    EXPECT_EQ(CreditOf(100), Cents(700));
}

TEST_F(LifecycleTest, AFailingRefreshAfterACollectionIsReportedAndTheCollectionStands) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased | St::HasWinnings);
    AddGamble("H", {100}, Cents(200), Currency(), St::Purchased);
    folder.Configure("gamesUpdated", "1");
    folder.Configure("amount", "10000");
    // The status query throws during the refresh that follows the collection. Its text is appended
    // to the message, and the credit still shows the collected 1.00.
    folder.Configure("throw.GetGambleStatus", "no status");
    uint8_t gamesUpdated = 0, dataChanged = 0, gameStatus = 0;
    ASSERT_TRUE(s->CollectGambleWinnings(s->FindGambleByName("G"), gamesUpdated, dataChanged, gameStatus));
    EXPECT_TRUE(messages.Saw("Only the collected upon gamble has had its status updated :no status"));
    EXPECT_EQ(CreditOf(100), Cents(700));
}

TEST_F(LifecycleTest, AMissingPlayerStopsACollectionBeforeThePlugInIsCalled) {
    vorntest::AddMember(*s, Cents(1000));
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100, 101}, Cents(200), Currency(), St::Purchased | St::HasWinnings);
    // Member 101 is removed after the gamble charged it, so the player list no longer matches the
    // members.
    vorn::TSyndicateTestAccess::Members(*s).erase(vorn::TSyndicateTestAccess::Members(*s).begin() + vorntest::IndexOf(*s, 101));
    folder.ClearLog();
    uint8_t gamesUpdated = 0, dataChanged = 0, gameStatus = 0;
    EXPECT_FALSE(s->CollectGambleWinnings(0, gamesUpdated, dataChanged, gameStatus));
    // The collection stops on player 101 before the plug-in is called. Member 100 keeps its 8.00,
    // so the share already worked out for 100 is not applied.
    EXPECT_EQ(messages.Texts(), (std::vector<AnsiString>{
                                    "Collect Gamble Winnings Error, DE1 : Member with number '101' is missing from the "
                                    "syndicate, synchronisation failure."}));
    EXPECT_TRUE(folder.Calls().empty());
    EXPECT_EQ(CreditOf(100), Cents(800));
}

TEST_F(LifecycleTest, WinningsOfAGambleWithoutPlayersGoToTheCashSum) {
    vorntest::AddMember(*s, Cents(1000));
    // With no players and no stake, the cost comes wholly out of the cash sum.
    AddGamble("G", {}, Currency(), Cents(300), St::Purchased | St::HasWinnings);
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(7));
    folder.Configure("amount", "123400");
    uint8_t gamesUpdated = 0, dataChanged = 0, gameStatus = 0;
    ASSERT_TRUE(s->CollectGambleWinnings(0, gamesUpdated, dataChanged, gameStatus));
    // The 12.34 collected (123400 in the plug-in's units) goes wholly to the cash sum: 7 + 1234 =
    // 1241 cents.
    EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(1241));
    EXPECT_EQ(CreditOf(100), Cents(1000));
}

// ---- cancellation ----

TEST_F(LifecycleTest, CancellingRefundsTheCostAndTheCashSumToThePlayers) {
    for (int i = 0; i < 3; ++i) vorntest::AddMember(*s, Cents(1000));
    // Cost 10.00 for three: stake 3.34, the cash sum kept 0.02.
    AddGamble("G", {100, 101, 102}, Cents(334), Cents(-2), 0);
    ASSERT_EQ(s->GetIndivisibleCashSum(), Cents(2));
    THistoryMark mark(*s);
    // Each player gets the 3.34 stake back and the 0.02 leaves the cash sum, so the event reports
    // 10.02 - 0.02 = 10.00 returned. Play counts go back to 0 and the gamble is removed.
    ASSERT_TRUE(s->CancelGamble(0));
    for (int n = 100; n < 103; ++n) {
        EXPECT_EQ(CreditOf(n), Cents(1000));
        EXPECT_EQ(PlayCountOf(n), 0);
    }
    EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(0));
    EXPECT_EQ(s->GetGambleCount(), 0);
    EXPECT_EQ(mark.Events(), (Events{"Gamble 'G' Cancelled. It returned " + Pound("10.00") +
                                     " between its 3 playing members, each receiving " + Pound("3.34") + "."}));
}

TEST_F(LifecycleTest, CancellingReSortsTheMembers) {
    vorntest::AddMember(*s, Cents(500));
    vorntest::AddMember(*s, Cents(600));
    // Once the stakes are charged, member 100 has 3.00 and 101 has 6.00, and 100 sorts first.
    // After H, 101 has 0.00 and sorts first. The refund of H restores 6.00 and puts 100 first
    // again without a ResortMembers call.
    s->SortMembers(5, true);
    AddGamble("G", {100}, Cents(200), Currency(), 0);
    s->ResortMembers();
    ASSERT_EQ(s->GetMember(0).GetNumber(), 100);
    AddGamble("H", {101}, Cents(600), Currency(), 0);
    s->ResortMembers();
    ASSERT_EQ(s->GetMember(0).GetNumber(), 101);
    ASSERT_TRUE(s->CancelGamble(s->FindGambleByName("H")));
    EXPECT_EQ(s->GetMember(0).GetNumber(), 100);
}

TEST_F(LifecycleTest, APurchasedGambleCannotBeCancelled) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased);
    // A purchased gamble is refused silently and keeps its stake: member 100 stays at 8.00.
    EXPECT_FALSE(s->CancelGamble(0));
    EXPECT_FALSE(s->CancelGamble(1));
    EXPECT_EQ(s->GetGambleCount(), 1);
    EXPECT_EQ(CreditOf(100), Cents(800));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LifecycleTest, ACancelThatFailsHalfwayChangesNothing) {
    for (int i = 0; i < 3; ++i) vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100, 101, 102}, Cents(300), Cents(100), 0);
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(50));
    // The last player's play count was lost: the walk fails on it after the
    // first two were paid on the working copy.
    vorn::TSyndicateTestAccess::Members(*s)[vorntest::IndexOf(*s, 102)] =
        TMember(102, Now(), "F102", "S102", Cents(700), "", "", "", "", "", "", "", "");
    THistoryMark mark(*s);
    // None of the working copy's changes reach the syndicate. The credits stay at 7.00, member
    // 100's play count stays 1, the cash sum stays 0.50 and the gamble stays. The shown error is
    // the operation's prefix followed by the member's own failure text.
    EXPECT_FALSE(s->CancelGamble(0));
    EXPECT_EQ(messages.Texts(),
              (std::vector<AnsiString>{"Cancel Gamble Error, DE3 : Member:GambleFinished, No play count."}));
    EXPECT_EQ(CreditOf(100), Cents(700));
    EXPECT_EQ(PlayCountOf(100), 1);
    EXPECT_EQ(CreditOf(101), Cents(700));
    EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(50));
    EXPECT_EQ(s->GetGambleCount(), 1);
    EXPECT_TRUE(mark.Events().empty());
}

TEST_F(LifecycleTest, AMissingPlayerStopsACancel) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100, 555}, Currency(), Cents(100), 0);
    // The walk fails on 555, which AddGamble never charged, and member 100's play count stays as
    // it was.
    EXPECT_FALSE(s->CancelGamble(0));
    EXPECT_EQ(messages.Texts(), (std::vector<AnsiString>{"Cancel Gamble Error, DE3 : Member with number '555' is "
                                                         "missing from the syndicate, synchronisation failure."}));
    EXPECT_EQ(s->GetGambleCount(), 1);
    EXPECT_EQ(PlayCountOf(100), 1);
}

TEST_F(LifecycleTest, CancellingAGambleWithoutPlayersKeepsItsCostInTheCashSum) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {}, Currency(), Cents(300), 0);
    ASSERT_EQ(s->GetIndivisibleCashSum(), Cents(-300));
    vorn::TSyndicateTestAccess::SetCashSum(*s, Cents(5));
    ASSERT_TRUE(s->CancelGamble(0));
    // With no players, the 3.00 cost returns to the cash sum: 5 + 300 = 305.
    EXPECT_EQ(s->GetIndivisibleCashSum(), Cents(305));
    EXPECT_EQ(CreditOf(100), Cents(1000));
}

// ---- confirmation ----

TEST_F(LifecycleTest, ConfirmingAFinishedGambleLowersThePlayCounts) {
    vorntest::AddMember(*s, Cents(1000));
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100, 101}, Cents(200), Currency(), St::Purchased | St::Finished | St::FinalReportProduced);
    THistoryMark mark(*s);
    // Confirmation ends the play without a refund: play counts drop to 0 while credits keep the
    // stake deducted.
    ASSERT_TRUE(s->ConfirmGamble(0));
    EXPECT_EQ(PlayCountOf(100), 0);
    EXPECT_EQ(PlayCountOf(101), 0);
    EXPECT_EQ(CreditOf(100), Cents(800));
    EXPECT_EQ(s->GetGambleCount(), 0);
    EXPECT_EQ(mark.Events(), (Events{"Gamble 'G' Confirmed."}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LifecycleTest, WithoutAFinalReportTheManagerIsAsked) {
    const AnsiString question = "You have not produced a final report for this gamble, would you like to create one?";
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased | St::Finished);
    messages.Answer(mrCancel);
    // Cancel aborts the confirmation; No confirms without a report. The question is asked each
    // time, with a beep, because the final-report flag stays unset.
    EXPECT_FALSE(s->ConfirmGamble(0));
    EXPECT_EQ(s->GetGambleCount(), 1);
    EXPECT_EQ(PlayCountOf(100), 1);
    messages.Answer(mrNo);
    EXPECT_TRUE(s->ConfirmGamble(0));
    EXPECT_EQ(s->GetGambleCount(), 0);
    EXPECT_EQ(PlayCountOf(100), 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.text, question);
        EXPECT_EQ(shown.type, mtWarning);
        EXPECT_EQ(shown.buttons, static_cast<unsigned>(mbYes | mbNo | mbCancel));
    }
    EXPECT_EQ(messages.beeps, 2);
}

TEST_F(LifecycleTest, ConfirmationRefusesWhatIsNotFinishedOrStillHasWinnings) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased);
    // An unfinished gamble is refused without any message.
    EXPECT_FALSE(s->ConfirmGamble(0));
    EXPECT_TRUE(messages.shown.empty());
    s->GetGamble(0) = TGamble("Test.dll", "G", {100}, Cents(200), Currency(), Blob(),
                              St::Purchased | St::Finished | St::HasWinnings | St::FinalReportProduced, 0x17);
    // A finished gamble with uncollected winnings is refused with a message even though its final
    // report exists.
    EXPECT_FALSE(s->ConfirmGamble(0));
    EXPECT_EQ(messages.Texts(), (std::vector<AnsiString>{"The gamble 'G' still has winnings to collect. Collect "
                                                         "them before confirming the gamble."}));
    EXPECT_EQ(s->GetGambleCount(), 1);
    EXPECT_EQ(PlayCountOf(100), 1);
    EXPECT_FALSE(s->ConfirmGamble(3));
}

TEST_F(LifecycleTest, AConfirmationThatFailsHalfwayChangesNothing) {
    vorntest::AddMember(*s, Cents(1000));
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100, 101}, Cents(200), Currency(), St::Finished | St::FinalReportProduced);
    vorn::TSyndicateTestAccess::Members(*s)[vorntest::IndexOf(*s, 101)] =
        TMember(101, Now(), "F101", "S101", Cents(800), "", "", "", "", "", "", "", "");
    // Member 101 has lost its play count, so the walk fails and member 100's count stays 1. All
    // changes are kept back, as with cancellation.
    EXPECT_FALSE(s->ConfirmGamble(0));
    EXPECT_EQ(messages.Texts(),
              (std::vector<AnsiString>{"Confirm Gamble Error, DE4 : Member:GambleFinished, No play count."}));
    EXPECT_EQ(PlayCountOf(100), 1);
    EXPECT_EQ(s->GetGambleCount(), 1);

    messages.shown.clear();
    vorn::TSyndicateTestAccess::Members(*s).erase(vorn::TSyndicateTestAccess::Members(*s).begin() + vorntest::IndexOf(*s, 101));
    // Once member 101 is removed, the same operation reports the missing member with the
    // confirmation's prefix.
    EXPECT_FALSE(s->ConfirmGamble(0));
    EXPECT_EQ(messages.Texts(), (std::vector<AnsiString>{"Confirm Gamble Error, DE4 : Member with number '101' is "
                                                         "missing from the syndicate, synchronisation failure."}));
}

}  // namespace

// ---- the gamble's report ----

namespace {

class GambleReportTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        // The save dialog is replaced: while save is true it chooses gamble.txt in the temporary
        // folder as plain text, and when save is false it acts like a dialog that was cancelled.
        vornsave::SetSaveDialogSeam([this](const vornsave::TSaveDialogRequest&, vornsave::TSaveDialogChoice& choice) {
            if (!save) return false;
            saved = out.File("gamble.txt");
            choice.FileName = AnsiString::FromUtf8(saved);
            choice.FilterIndex = 1;  // plain text
            return true;
        });
    }
    void TearDown() override {
        vornsave::SetSaveDialogSeam({});
        // Every scripted dialog must have been shown and handled, with no complaint and no step
        // left over.
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join("; ").toStdString();
        EXPECT_EQ(dialogs.Remaining(), 0);
    }
    // Each handler sets the save-to-disk box and then presses Next.
    static std::function<void(TGambleReportOptionsForm&)> Next(bool toDisk) {
        return [toDisk](TGambleReportOptionsForm& d) {
            d.SaveToDiskCheckBox->setChecked(toDisk);
            d.NextButton->click();
        };
    }
    std::string SavedText() const {
        const auto bytes = vorntest::ReadFileBytes(saved);
        return std::string(bytes.begin(), bytes.end());
    }

    vorntest::TempDir out;
    vorntest::TDialogScript dialogs;
    bool save = true;
    std::string saved;
};

}  // namespace

TEST_F(GambleReportTest, TheSyndicatesPartAndThePlugInsPartAreSavedAndRecorded) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased);
    folder.ClearLog();
    dialogs.Then<TGambleReportOptionsForm>(Next(true));
    THistoryMark mark(*s);
    // Result 1 means the report was saved. The saved text holds both the syndicate's header and
    // the gamble's line.
    EXPECT_EQ(s->CreateGambleReport(0), 1);
    EXPECT_NE(SavedText().find("Syndicate : "), std::string::npos);
    EXPECT_NE(SavedText().find("Gamble : G"), std::string::npos);
    const auto calls = folder.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CreateGambleReport"), calls.end());
    // A report that reached its file keeps the final-report flag: the reset call is never made.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "ResetGambleHasProducedFinalReportFlag"), calls.end());
    EXPECT_EQ(mark.Events(), (Events{"Saved a report for Gamble : G"}));
}

TEST_F(GambleReportTest, BackShowsTheOptionsAgainAndCancelEndsWithoutAReport) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased);
    folder.Configure("result.CreateGambleReport", "4");
    folder.ClearLog();
    // Two option dialogs are scripted: the first goes on to disk and the second is cancelled. The
    // plug-in's report is made only once and nothing is saved.
    dialogs.Then<TGambleReportOptionsForm>(Next(true)).Then<TGambleReportOptionsForm>([](TGambleReportOptionsForm& d) {
        d.CancelButton->click();
    });
    EXPECT_EQ(s->CreateGambleReport(0), 2);
    const auto calls = folder.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CreateGambleReport"), 1);
    EXPECT_TRUE(saved.empty());
}

TEST_F(GambleReportTest, AFinalReportThatReachedNobodyIsUndone) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased | St::Finished);
    // The gamble is finished, so its report counts as final. Because it is never saved, the
    // plug-in is asked to reset the final-report flag.
    save = false;  // the save dialog is cancelled: the report goes nowhere
    folder.ClearLog();
    dialogs.Then<TGambleReportOptionsForm>(Next(true));
    EXPECT_EQ(s->CreateGambleReport(0), 2);
    const auto calls = folder.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ResetGambleHasProducedFinalReportFlag"), calls.end());
}

TEST_F(GambleReportTest, ConfirmingWithAFinalReportMadeFirst) {
    vorntest::AddMember(*s, Cents(1000));
    AddGamble("G", {100}, Cents(200), Currency(), St::Purchased | St::Finished);
    // Yes to the final-report question runs the report, which is saved before the confirmation
    // removes the gamble.
    messages.Answer(mrYes);
    dialogs.Then<TGambleReportOptionsForm>(Next(true));
    EXPECT_TRUE(s->ConfirmGamble(0));
    EXPECT_EQ(s->GetGambleCount(), 0);
    EXPECT_NE(SavedText().find("Gamble : G"), std::string::npos);
}

TEST_F(GambleReportTest, AGambleThatCannotReportIsNotAsked) {
    vorntest::AddMember(*s, Cents(1000));
    // Unlike the gambles added through AddGamble, this gamble passes 0x01 as its last argument.
    const int index = s->InsertGamble(TGamble("Test.dll", "NoReport", {100}, Cents(200), Currency(), Blob(), St::Purchased, 0x01));
    folder.ClearLog();
    // The result is 2 with no plug-in call and no options dialog; TearDown's check of the
    // remaining steps confirms the dialog never showed.
    EXPECT_EQ(s->CreateGambleReport(index), 2);
    EXPECT_TRUE(folder.Calls().empty());
}
