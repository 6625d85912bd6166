// What the Lotto readers' fuzz targets share: the input as a stream, and the
// check that whatever a reader accepts survives its own rewrite: writing
// what was read, reading that and writing it again gives the same bytes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Streams.h"

namespace lottofuzz {

inline TMemoryStream StreamOf(const uint8_t* data, size_t size) {
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    return stream;
}

template <typename T>
std::vector<uint8_t> BytesOf(const T& value) {
    TMemoryStream stream;
    value.Write(&stream);
    return stream.Bytes();
}

// Aborts unless the value's stream reads back, to its end, into a value
// with the very same stream.
template <typename T>
void CheckRewrite(const T& value) {
    const std::vector<uint8_t> once = BytesOf(value);
    TMemoryStream stream = StreamOf(once.data(), once.size());
    const T again(&stream);
    if (stream.Remaining() != 0 || BytesOf(again) != once) std::abort();
}

}  // namespace lottofuzz
