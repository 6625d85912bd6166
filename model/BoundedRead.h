// Checks that keep the record readers bounded: a count read from a file is
// refused before anything is allocated when the bytes left in the stream
// cannot hold that many items.
#pragma once

#include <cstdint>

#include "platform/Exception.h"
#include "platform/Streams.h"

namespace vorn {

inline void CheckCountFits(TStream* stream, uint64_t count, int64_t leastBytesEach) {
    const int64_t remaining = stream->Remaining();
    if (remaining < 0 || count > static_cast<uint64_t>(remaining / leastBytesEach))
        throw EReadError("Stream read error: a count in the file is larger than the data that follows it");
}

// Sums of amounts read from a file must not be undefined: they wrap as the
// 64-bit count does, which only absurd amounts ever reach.
inline Currency WrappingAdd(Currency a, Currency b) {
    return Currency::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(a.Val) + static_cast<uint64_t>(b.Val)));
}

inline Currency WrappingMul(Currency a, uint64_t n) {
    return Currency::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(a.Val) * n));
}

}  // namespace vorn
