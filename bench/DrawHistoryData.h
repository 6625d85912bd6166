// The Lotto data of the benchmarks: thirty years of Lotto and Extra draws,
// each with a result whose balls move from draw to draw, written into a games
// folder; lines that move likewise; the clock the benchmarks stand at.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoLines.h"
#include "tests/plugins/support/LottoHistoryBytes.h"

namespace vornbench {

// Tuesday 19 November 2024, noon: thirty years after the first Lotto draw.
constexpr double kThirtyYearsOn = 45615.5;

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Six distinct balls that move from draw to draw, ascending.
inline lottotest::TBallBytes MovingBalls(int32_t n) {
    lottotest::TBallBytes six;
    for (int k = 0; k < 6; ++k) six[static_cast<size_t>(k)] = static_cast<uint8_t>(1 + (n * 5 + k * 7) % 49);
    std::sort(six.begin(), six.end());
    return six;
}

// Line i of the benchmarks' entries: six balls that move with i.
inline lotto::TLine MovingLine(int i) {
    lotto::TBalls balls;
    for (int b = 0; b < lotto::kBallsPerLine; ++b)
        balls[static_cast<size_t>(b)] = static_cast<uint8_t>(1 + (i + b * 7) % 49);
    return lotto::TLine(balls);
}

// "Lotto.hist" and "Extra.hist" in folder (ending in '/'), every draw up to
// the clock with a result; the Lotto bonus is none of the six.
inline void WriteLottoHistories(const std::string& folder) {
    std::map<int32_t, lottotest::TLottoResult> lotto;
    for (int32_t n = 1; n <= lotto::CurrentDrawCount(); ++n)
        lotto[n] = {MovingBalls(n), static_cast<uint8_t>(1 + (n * 5 + 48) % 49)};
    std::map<int32_t, lottotest::TBallBytes> extra;
    for (int32_t n = 1; n <= lotto::CurrentExtraDrawCount(); ++n) extra[n] = MovingBalls(n + 3);
    WriteBytes(folder + "Lotto.hist", lottotest::LottoHistory(lotto::CurrentDrawCount(), lotto));
    WriteBytes(folder + "Extra.hist", lottotest::ExtraHistory(lotto::CurrentExtraDrawCount(), extra));
}

}  // namespace vornbench
