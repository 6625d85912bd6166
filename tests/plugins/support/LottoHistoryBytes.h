// The bytes of Lotto and Extra history files, built the way the file layout
// states them, for the tests and the benchmark: the identifier in the
// stream form of a text (count 33, 32 characters, a zero byte), an empty
// header block, the record count, then the records in draw order. A Lotto
// record is six ball bytes, the int32 draw number and the bonus byte; an
// Extra record has no bonus byte. Header only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lottotest {

constexpr const char* kLottoId = "4BF22F40227511D7A184A2E19646012C";
constexpr const char* kExtraId = "E0518B4027C511D7A184DA1FA0FA322C";

using TBallBytes = std::array<uint8_t, 6>;

struct TLottoResult {
    TBallBytes Balls;
    uint8_t Bonus;
};

inline void PutInt32(std::vector<uint8_t>& bytes, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
}

// The 45 bytes before the records.
inline std::vector<uint8_t> HistoryHead(const std::string& identifier, int32_t count) {
    std::vector<uint8_t> bytes;
    PutInt32(bytes, static_cast<int32_t>(identifier.size()) + 1);
    bytes.insert(bytes.end(), identifier.begin(), identifier.end());
    bytes.push_back(0);
    PutInt32(bytes, 0);
    PutInt32(bytes, count);
    return bytes;
}

// The file of count records, record n written by put(bytes, n).
template <typename Put>
std::vector<uint8_t> History(const std::string& identifier, int32_t count, Put&& put) {
    std::vector<uint8_t> bytes = HistoryHead(identifier, count);
    for (int32_t n = 1; n <= count; ++n) put(bytes, n);
    return bytes;
}

// Records 1..count; a draw without an entry in results has no result.
inline std::vector<uint8_t> LottoHistory(int32_t count, const std::map<int32_t, TLottoResult>& results = {},
                                         const std::string& identifier = kLottoId) {
    return History(identifier, count, [&](std::vector<uint8_t>& bytes, int32_t n) {
        const auto found = results.find(n);
        const TLottoResult result = found == results.end() ? TLottoResult{} : found->second;
        bytes.insert(bytes.end(), result.Balls.begin(), result.Balls.end());
        PutInt32(bytes, n);
        bytes.push_back(result.Bonus);
    });
}

inline std::vector<uint8_t> ExtraHistory(int32_t count, const std::map<int32_t, TBallBytes>& results = {},
                                         const std::string& identifier = kExtraId) {
    return History(identifier, count, [&](std::vector<uint8_t>& bytes, int32_t n) {
        const auto found = results.find(n);
        const TBallBytes balls = found == results.end() ? TBallBytes{} : found->second;
        bytes.insert(bytes.end(), balls.begin(), balls.end());
        PutInt32(bytes, n);
    });
}

}  // namespace lottotest
