#include "model/Money.h"

namespace {

// Ten-thousandths per step of the last kept digit; 0 when digits is out of range.
int64_t Step(int32_t digits) {
    if (static_cast<uint32_t>(digits) > 3) return 0;
    int64_t f = 1;
    for (int32_t i = digits; i < 4; ++i) f *= 10;
    return f;
}

}  // namespace

Currency CurrencyTruncate(Currency value, int32_t digits) {
    const int64_t f = Step(digits);
    if (f == 0) return value;
    return Currency::FromRaw(value.Val / f * f);
}

Currency CurrencyRoundUp(Currency value, int32_t digits) {
    const int64_t f = Step(digits);
    if (f == 0) return value;
    if (value.Val / f * f == value.Val) return value;
    // Adding the step can only overflow within one step of the top; saturate there.
    if (value.Val > INT64_MAX - f) return Currency::FromRaw(INT64_MAX / f * f);
    return Currency::FromRaw((value.Val + f) / f * f);
}
