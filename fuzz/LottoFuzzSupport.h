// What the Lotto readers' fuzz targets share: the input read as a value,
// and the check that whatever a reader accepts survives its own rewrite:
// writing what was read, reading that and writing it again gives the same
// bytes.
#pragma once

#include <cstdlib>

#include "tests/plugins/support/StreamBytes.h"

namespace lottofuzz {

using vorntest::BytesOf;
using vorntest::StreamOf;
using vorntest::TryReadOf;

// Aborts unless the value's stream reads back, to its end, into a value
// with the very same stream.
template <typename T>
void CheckRewrite(const T& value) {
    const std::vector<uint8_t> once = BytesOf(value);
    int64_t left = -1;
    const T again = vorntest::ReadOf<T>(once, &left);
    if (left != 0 || BytesOf(again) != once) std::abort();
}

}  // namespace lottofuzz
