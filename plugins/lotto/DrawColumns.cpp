// Counting a line's prizes over the draws ball by ball, 64 draws at a time.
#include "plugins/lotto/DrawColumns.h"

#include <bit>

namespace lotto {

namespace {

using vorn::plugin::BallCount;
using vorn::plugin::TBallMask;

constexpr size_t kBallRows = 64;
constexpr size_t kDrawsPerWord = 64;

// The bit planes of a sum of three bits in each position.
struct TSum {
    uint64_t Ones;
    uint64_t Twos;
};

TSum AddThree(uint64_t a, uint64_t b, uint64_t c) {
    const uint64_t ab = a ^ b;
    return {ab ^ c, (a & b) | (ab & c)};
}

// Adds the number of draws whose bits are set.
void Count(uint32_t& counter, uint64_t draws) {
    if (draws != 0) counter += static_cast<uint32_t>(BallCount(draws));
}

}  // namespace

TDrawColumns::TDrawColumns(const std::vector<TBallMask>& balls, const std::vector<uint8_t>& bonus, size_t from)
    : words_(balls.size() > from ? (balls.size() - from + kDrawsPerWord - 1) / kDrawsPerWord : 0),
      holds_(kBallRows * words_),
      bonus_(kBallRows * words_) {
    for (size_t position = from; position < balls.size(); ++position) {
        if (balls[position] == 0) continue;
        const size_t word = (position - from) / kDrawsPerWord;
        const uint64_t bit = uint64_t{1} << ((position - from) % kDrawsPerWord);
        for (TBallMask rest = balls[position]; rest != 0; rest &= rest - 1)
            holds_[static_cast<size_t>(std::countr_zero(rest)) * words_ + word] |= bit;
        if (bonus[position] < kBallRows) bonus_[bonus[position] * words_ + word] |= bit;
    }
}

TLottoWinTypeCount TDrawColumns::WinsOf(const TLine& line) const {
    const uint64_t* holds[kBallsPerLine];
    const uint64_t* bonus[kBallsPerLine];
    for (size_t i = 0; i < kBallsPerLine; ++i) {
        holds[i] = holds_.data() + line.Balls[i] * words_;
        bonus[i] = bonus_.data() + line.Balls[i] * words_;
    }
    TLottoWinTypeCount wins;
    for (size_t w = 0; w < words_; ++w) {
        // How many of the line's balls each draw holds: 0 to 6, in three planes.
        const TSum first = AddThree(holds[0][w], holds[1][w], holds[2][w]);
        const TSum second = AddThree(holds[3][w], holds[4][w], holds[5][w]);
        const uint64_t ones = first.Ones ^ second.Ones;
        const TSum twos = AddThree(first.Twos, second.Twos, first.Ones & second.Ones);
        const uint64_t fours = twos.Twos;
        // Fewer than three balls win nothing.
        if ((fours | (twos.Ones & ones)) == 0) continue;
        Count(wins.Three, ~fours & twos.Ones & ones);
        Count(wins.Four, fours & ~twos.Ones & ~ones);
        Count(wins.Six, fours & twos.Ones);
        const uint64_t five = fours & ~twos.Ones & ones;
        if (five == 0) continue;
        const uint64_t heldBonus = bonus[0][w] | bonus[1][w] | bonus[2][w] | bonus[3][w] | bonus[4][w] | bonus[5][w];
        Count(wins.Five, five & ~heldBonus);
        Count(wins.FiveAndBonus, five & heldBonus);
    }
    return wins;
}

}  // namespace lotto
