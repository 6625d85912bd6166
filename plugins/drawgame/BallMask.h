// Balls as bit masks: ball b is bit b of a 64-bit word. A draw game keeps
// its draws' balls this way, so that matching a line against a draw is an
// AND and a count of the bits left, and the draws a line is matched against
// lie in one block of words. Header only: the matching loops inline it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorn::plugin {

using TBallMask = uint64_t;

// The bit of a ball; none for a ball of 64 or more.
constexpr TBallMask BallBit(unsigned ball) { return ball < 64 ? TBallMask{1} << ball : 0; }

// The mask of the first count balls; balls of 64 or more are left out.
template <size_t N>
constexpr TBallMask BallMaskOf(const std::array<uint8_t, N>& balls, size_t count = N) {
    TBallMask mask = 0;
    for (size_t i = 0; i < count; ++i) mask |= BallBit(balls[i]);
    return mask;
}

// The mask of the first count balls when they are distinct and each below
// 64: then every ball is one bit of it, and the balls two such sets share
// are counted by the bits they share. False, mask untouched, otherwise.
template <size_t N>
constexpr bool DistinctBallMask(const std::array<uint8_t, N>& balls, TBallMask& mask, size_t count = N) {
    TBallMask bits = 0;
    for (size_t i = 0; i < count; ++i) {
        const TBallMask bit = BallBit(balls[i]);
        if (bit == 0 || (bits & bit)) return false;
        bits |= bit;
    }
    mask = bits;
    return true;
}

// The same for balls in strictly ascending order (as every validated line
// holds them), without a branch for each ball: false for balls in any
// other order, which DistinctBallMask may still take.
template <size_t N>
constexpr bool AscendingBallMask(const std::array<uint8_t, N>& balls, TBallMask& mask) {
    static_assert(N > 0);
    bool ascending = balls[N - 1] < 64;
    TBallMask bits = TBallMask{1} << (balls[0] & 63u);
    for (size_t i = 1; i < N; ++i) {
        ascending &= balls[i - 1] < balls[i];
        bits |= TBallMask{1} << (balls[i] & 63u);
    }
    if (!ascending) return false;
    mask = bits;
    return true;
}

// The number of balls in the mask, on any processor (a plain population
// count would be a library call without the processor's own instruction).
constexpr int BallCount(TBallMask mask) {
#if defined(__POPCNT__)
    return __builtin_popcountll(mask);
#else
    mask -= (mask >> 1) & 0x5555555555555555u;
    mask = (mask & 0x3333333333333333u) + ((mask >> 2) & 0x3333333333333333u);
    mask = (mask + (mask >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((mask * 0x0101010101010101u) >> 56);
#endif
}

// The mask without its two lowest balls: none left unless it held three
// or more, which this tells without counting.
constexpr TBallMask BeyondTwo(TBallMask mask) {
    mask &= mask - 1;
    return mask & (mask - 1);
}
constexpr bool HasThreeOrMore(TBallMask mask) { return BeyondTwo(mask) != 0; }

}  // namespace vorn::plugin
