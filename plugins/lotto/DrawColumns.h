// The draws a line's prizes are counted over (TLottoGame::WinsOfLine), kept
// ball by ball: for every ball number a row with a bit for each draw that
// holds it, and a row of the draws whose bonus ball it is. A line's prizes
// come from its six rows, 64 draws at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plugins/lotto/LottoLines.h"

namespace lotto {

// Each draw's count of the line's balls is added up in three planes of bits
// (ones, twos, fours) across the line's rows; each prize tier is then a
// pattern of the planes, and its draws are counted by their bits.
class TDrawColumns {
public:
    TDrawColumns() = default;
    // The draws at positions from `from` on of the draws' masks (balls and
    // bonus, BallMask.h); a draw without a valid result has no balls.
    TDrawColumns(const std::vector<vorn::plugin::TBallMask>& balls, const std::vector<uint8_t>& bonus, size_t from);

    // The prize tiers of a line whose balls are distinct and below 64
    // (LineBallMask) over the draws, each draw counted as
    // TLottoWinTypeCount::Add counts its match.
    TLottoWinTypeCount WinsOf(const TLine& line) const;

private:
    size_t words_ = 0;
    // Ball b's row at b * words_, for balls 0 to 63.
    std::vector<uint64_t> holds_;
    std::vector<uint64_t> bonus_;
};

}  // namespace lotto
