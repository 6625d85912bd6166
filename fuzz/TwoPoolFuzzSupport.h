// What the two-pool readers' fuzz targets share: the first byte of an input
// chooses the game whose definition reads the rest, so that every two-pool
// game runs through the same targets; and the check that whatever a reader
// accepts survives its own rewrite.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Exception.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"

namespace twopoolfuzz {

struct TInput {
    const twopool::TGameDef& Game;
    const uint8_t* Data;
    size_t Size;
};

// The game the first byte names (modulo the number of games), and the
// bytes after it.
inline TInput Split(const uint8_t* data, size_t size) {
    static const std::vector<twopooltest::TGameCase> games = twopooltest::AllGames();
    const size_t choice = size > 0 ? data[0] % games.size() : 0;
    return {games[choice].Def(), size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0};
}

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// The value read by read(stream), or false when the reader refused the bytes
// with the framework's exception.
template <typename T, typename Read>
bool TryRead(const uint8_t* data, size_t size, Read&& read, std::vector<T>& out) {
    TMemoryStream stream = vorntest::StreamOf(data, size);
    try {
        out.push_back(read(&stream));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Aborts unless the value's stream reads back, to its end, into a value
// with the very same stream.
template <typename T, typename Read>
void CheckRewrite(const T& value, Read&& read) {
    const std::vector<uint8_t> once = vorntest::BytesOf(value);
    TMemoryStream stream = vorntest::StreamOf(once);
    const T again = read(&stream);
    Require(stream.Remaining() == 0 && vorntest::BytesOf(again) == once);
}

}  // namespace twopoolfuzz
