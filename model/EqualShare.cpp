/*
 * Splits an amount equally between n members at the share step of the currency digits, with every
 * figure checked so that overflow raises EOverflow instead of wrapping; the checked helpers are
 * the arithmetic both splits use.
 */
#include "model/EqualShare.h"

#include <limits>

#include "model/Money.h"
#include "platform/Exception.h"

namespace vorn {

namespace {
constexpr const char* kOverflowMessage = "Amount out of range";
}

int64_t ShareStep(int32_t digits) {
    if (static_cast<uint32_t>(digits) > 3) return 1;
    int64_t step = 1;
    for (int32_t i = digits; i < 4; ++i) step *= 10;
    return step;
}

Currency CheckedAdd(Currency a, Currency b) {
    Currency result;
    if (!CurrencyCheckedAdd(a, b, result)) throw EOverflow(kOverflowMessage);
    return result;
}

Currency CheckedSub(Currency a, Currency b) {
    // Negating the smallest value would itself overflow, so it is refused before -b is formed.
    if (b.Val == std::numeric_limits<int64_t>::min()) throw EOverflow(kOverflowMessage);
    return CheckedAdd(a, -b);
}

Currency CheckedMul(Currency a, int64_t n) {
    Currency result;
    if (!CurrencyCheckedMul(a, n, result)) throw EOverflow(kOverflowMessage);
    return result;
}

TEqualShare PayOutEqually(Currency amount, Currency cashSum, int64_t n, int32_t digits) {
    const Currency pool = CheckedAdd(amount, cashSum);
    if (n <= 0) return TEqualShare{Currency(), pool};
    const Currency share = CurrencyTruncate(pool / n, digits);
    // share x n never exceeds the pool in size, so neither figure overflows.
    return TEqualShare{share, CheckedSub(pool, CheckedMul(share, n))};
}

TEqualShare ChargeEqually(Currency amount, Currency cashSum, int64_t n, int32_t digits) {
    if (n < 1) throw Exception("An amount cannot be charged to no member");
    Currency share = CurrencyTruncate(amount / n, digits);
    // With 10.0000 charged to 3 members at 2 digits and no cash sum, 3.33 x 3 = 9.99 falls short,
    // so the share rises to 3.34 and the cash sum keeps 0.02.
    if (CheckedAdd(CheckedMul(share, n), cashSum) < amount) share = CheckedAdd(share, Currency::FromRaw(ShareStep(digits)));
    return TEqualShare{share, CheckedSub(CheckedAdd(cashSum, CheckedMul(share, n)), amount)};
}

}  // namespace vorn
