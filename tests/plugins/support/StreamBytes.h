// Values and the bytes of their stream forms, for the tests and fuzz
// targets of the plug-ins' readers: a memory stream over bytes, a value's
// bytes, and a value read from bytes. Header only, no test framework.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Exception.h"
#include "platform/Streams.h"

namespace vorntest {

// A memory stream holding the bytes, positioned at 0.
inline TMemoryStream StreamOf(const uint8_t* data, size_t size) {
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    return stream;
}
inline TMemoryStream StreamOf(const std::vector<uint8_t>& bytes) { return StreamOf(bytes.data(), bytes.size()); }

// The stream form of a value: value.Write(TStream*).
template <typename T>
std::vector<uint8_t> BytesOf(const T& value) {
    TMemoryStream stream;
    value.Write(&stream);
    return stream.Bytes();
}

// A value read from the start of the bytes: T(TStream*); left receives the
// bytes the reader did not take.
template <typename T>
T ReadOf(const std::vector<uint8_t>& bytes, int64_t* left = nullptr) {
    TMemoryStream stream = StreamOf(bytes);
    T value(&stream);
    if (left) *left = stream.Remaining();
    return value;
}

// As ReadOf, nothing when the reader refuses the bytes with the
// framework's exception.
template <typename T>
std::optional<T> TryReadOf(const uint8_t* data, size_t size) {
    TMemoryStream stream = StreamOf(data, size);
    try {
        return T(&stream);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

}  // namespace vorntest
