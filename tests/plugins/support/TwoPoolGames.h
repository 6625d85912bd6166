// The two-pool games the shared rules are checked over, and the bytes of
// their history files built the way the file layout states them (the
// identifier as a text, an empty header block, the record count, then each
// record: the first main ball, the other main balls and the second pool
// only when it is not 0, and the int32 draw number). For the tests, the
// fuzz targets and the benchmark. Header only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "plugins/euro/EuroGame.h"
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/twopool/GameDef.h"

namespace twopooltest {

struct TGameCase {
    const char* Name;
    const twopool::TGameDef& (*Def)();
};

// How a test's name shows the game.
inline void PrintTo(const TGameCase& game, std::ostream* out) { *out << game.Name; }

// Every two-pool game of the program.
inline std::vector<TGameCase> AllGames() { return {{"Euro", &euro::EuroGame}, {"Kestrel", &kestrel::KestrelGame}}; }

inline void PutInt32(std::vector<uint8_t>& bytes, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
}

// A result as its numbers: five main balls, then the second pool.
using TResult = std::vector<uint8_t>;

// The history file of records 1..count; a draw not in results has none.
inline std::vector<uint8_t> HistoryBytes(const twopool::TGameDef& game, int32_t count,
                                         const std::map<int32_t, TResult>& results = {},
                                         const std::string& identifier = "") {
    const std::string id = identifier.empty() ? game.History.Format.Identifier : identifier;
    std::vector<uint8_t> bytes;
    PutInt32(bytes, static_cast<int32_t>(id.size()) + 1);
    bytes.insert(bytes.end(), id.begin(), id.end());
    bytes.push_back(0);
    PutInt32(bytes, 0);
    PutInt32(bytes, count);
    for (int32_t n = 1; n <= count; ++n) {
        const auto found = results.find(n);
        if (found == results.end())
            bytes.push_back(0);
        else
            bytes.insert(bytes.end(), found->second.begin(), found->second.end());
        PutInt32(bytes, n);
    }
    return bytes;
}

}  // namespace twopooltest
