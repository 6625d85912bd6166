// Cutting amounts to the system's currency digits: every equal share of
// money goes through CurrencyTruncate.
#pragma once

#include <cstdint>

#include "platform/Currency.h"

// Cut toward zero to a multiple of one step of the last kept digit; digits
// outside 0..3 leave the value unchanged.
Currency CurrencyTruncate(Currency value, int32_t digits);
// A value that is not already a multiple of the step gets one step added and
// is then cut toward zero (so negative values move up by a step too).
Currency CurrencyRoundUp(Currency value, int32_t digits);
