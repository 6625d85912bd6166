// Helpers of the tests of the syndicate's operations: a syndicate with
// members in given states and a hand on the figures that only long runs of
// operations reach (the event texts of its history: ModelTestSupport.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Syndicate.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/ModelTestSupport.h"

namespace vorn {

// Reaches the syndicate's own fields for test set-ups.
struct TSyndicateTestAccess {
    static void SetCashSum(TSyndicate& syndicate, Currency cashSum) { syndicate.IndivisibleCashSum = cashSum; }
    static std::vector<TMember>& Members(TSyndicate& syndicate) { return syndicate.Members; }
    static std::vector<TGamble>& Gambles(TSyndicate& syndicate) { return syndicate.Gambles; }
};

}  // namespace vorn

namespace vorntest {

enum class TStatus { Active, Suspended, Leaving, Both };

// Amounts from hundredths: Cents(1050) is 10.50.
inline Currency Cents(int64_t hundredths) { return Currency::FromRaw(hundredths * 100); }

// A new syndicate "Club" whose first membership number is 100, its history
// emptied so that tests see only their own events.
std::unique_ptr<vorn::TSyndicate> NewSyndicate();

// Adds a member (numbers 100, 101, ... in the order of adding) and returns
// its number. Its detail lines are "F<number>" and "S<number>".
int32_t AddMember(vorn::TSyndicate& syndicate, Currency credit, TStatus status = TStatus::Active,
                  const std::string& email = "");

// The index of the member with that number; -1 when there is none.
int IndexOf(const vorn::TSyndicate& syndicate, int32_t number);
const vorn::TMember& MemberNumbered(const vorn::TSyndicate& syndicate, int32_t number);

}  // namespace vorntest
