// The rule of equal sharing: every division of money between members goes
// through one of these two forms, so what equal shares cannot carry stays in
// (or comes from) the syndicate's indivisible cash sum and nothing is lost or
// created.
#pragma once

#include <cstdint>

#include "platform/Currency.h"

namespace vorn {

// One step of the last kept currency digit, in ten-thousandths: 10000 for 0
// digits, 1000 for 1, 100 for 2, 10 for 3; 1 when the digits are outside
// 0..3 (shares are then not cut at all).
int64_t ShareStep(int32_t digits);

struct TEqualShare {
    Currency Share;    // what each member pays or receives
    Currency CashSum;  // the indivisible cash sum afterwards
};

// Paying an amount out to n members: the cash sum joins the amount, each
// member receives the pool divided by n cut to the share step, and the
// remainder is the new cash sum. With no member at all (n <= 0) nobody
// receives anything and the whole pool becomes the cash sum.
// Raises EOverflow when the pool does not fit the amount type.
TEqualShare PayOutEqually(Currency amount, Currency cashSum, int64_t n, int32_t digits);

// Charging an amount to n members (n >= 1): the amount divided by n cut to
// the share step, raised by one step when the shares and the cash sum would
// fall short; the cash sum pays what truncation lost or keeps the surplus of
// the raise. Raises EOverflow when a figure does not fit the amount type and
// Exception for n < 1.
TEqualShare ChargeEqually(Currency amount, Currency cashSum, int64_t n, int32_t digits);

// Checked amount arithmetic: EOverflow instead of a wrapped result.
Currency CheckedAdd(Currency a, Currency b);
Currency CheckedSub(Currency a, Currency b);
Currency CheckedMul(Currency a, int64_t n);

}  // namespace vorn
