// The value types of a two-pool game: a line (five main balls and the
// balls of the second pool), a draw (a line that is the draw's result, with
// its number), the match of a line against a draw, and the counters of the
// game's prize tiers. A line keeps the rules of its game.
//
// Stream forms: a line is its first main ball, then only when that is not
// 0 the other four main balls and the second-pool balls (1 byte, or 6 or 7);
// a draw is its line form and the int32 draw number.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"
#include "plugins/drawgame/BallMask.h"
#include "plugins/twopool/GameDef.h"

class TStream;

namespace twopool {

using TMainBalls = std::array<uint8_t, kMainBalls>;
using TSecondBalls = std::array<uint8_t, kMostSecondBalls>;

class TDraw;

struct TMatchResult {
    uint8_t Main = 0;    // main balls matched
    uint8_t Second = 0;  // second-pool balls matched
};

class TLine {
public:
    // The empty line (all numbers 0): a draw without a result holds it.
    explicit TLine(const TPoolRules& rules) : rules_(&rules) {}
    // The validating constructor: main and second-pool numbers in range
    // (both pools tested before duplicates), no two equal within a pool;
    // stored ascending. Raises Exception with "Ball number out of range" or
    // "Ball Number duplicated". Second-pool numbers beyond the game's count
    // are ignored.
    TLine(const TPoolRules& rules, const TMainBalls& main, const TSecondBalls& second);
    // Reads a typed or pasted line (LineText.h), then validates it.
    TLine(const TPoolRules& rules, const AnsiString& text);
    // Reads the stream form; the numbers are taken as they stand.
    TLine(const TPoolRules& rules, TStream* stream);
    void Write(TStream* stream) const;

    friend bool operator==(const TLine& a, const TLine& b) { return a.Main == b.Main && a.Second == b.Second; }

    // Main: the draw's main balls that are among the line's; Second: the
    // draw's second-pool balls among the line's. Each of the draw's balls
    // counts as often as the draw holds it.
    TMatchResult Match(const TDraw& draw) const;
    // The numbers would pass the validating constructor, in any order.
    bool IsValid() const;
    bool Contains(int number) const;        // among the main balls
    bool ContainsSecond(int number) const;  // among the second-pool balls
    bool IsEmpty() const { return Main[0] == 0; }
    // "03 12 25 38 49 - 2  7": the main balls two-digit, " - ", then the
    // second pool as the game writes it.
    AnsiString ToText() const;
    const TPoolRules& Rules() const { return *rules_; }

    TMainBalls Main{};
    TSecondBalls Second{};

private:
    const TPoolRules* rules_;
};

class TDraw : public TLine {
public:
    // Draw n without a result.
    TDraw(const TPoolRules& rules, int32_t drawNumber) : TLine(rules), DrawNumber(drawNumber) {}
    // Draw n with the line's numbers as they stand.
    TDraw(int32_t drawNumber, const TLine& line) : TLine(line), DrawNumber(drawNumber) {}
    TDraw(const TPoolRules& rules, TStream* stream);
    void Write(TStream* stream) const;

    friend bool operator==(const TDraw& a, const TDraw& b) {
        return static_cast<const TLine&>(a) == static_cast<const TLine&>(b) && a.DrawNumber == b.DrawNumber;
    }

    int32_t DrawNumber = 0;
};

// A line and a draw of one game, bound to its pools: the classes a game
// gives its own names (euro::TLine, kestrel::TDraw).
template <const TGameDef& (*Game)()>
class TGameLine : public TLine {
public:
    TGameLine() : TLine(Game().Pools) {}
    TGameLine(const TMainBalls& main, const TSecondBalls& second) : TLine(Game().Pools, main, second) {}
    explicit TGameLine(const AnsiString& text) : TLine(Game().Pools, text) {}
    explicit TGameLine(TStream* stream) : TLine(Game().Pools, stream) {}
};

template <const TGameDef& (*Game)()>
class TGameDraw : public TDraw {
public:
    explicit TGameDraw(int32_t drawNumber) : TDraw(Game().Pools, drawNumber) {}
    TGameDraw(int32_t drawNumber, const TLine& line) : TDraw(drawNumber, line) {}
    explicit TGameDraw(TStream* stream) : TDraw(Game().Pools, stream) {}
};

// The line's text when the draw holds a valid result, else "(No Draw Result)".
AnsiString DrawResultText(const TDraw& draw);

// A line's or a draw's balls as masks (BallMask.h), one for each pool.
struct TPoolMasks {
    vorn::plugin::TBallMask Main = 0;
    vorn::plugin::TBallMask Second = 0;
};

// The masks of the line's balls; balls of 64 or more are left out.
inline TPoolMasks MasksOf(const TLine& line) {
    return {vorn::plugin::BallMaskOf(line.Main),
            vorn::plugin::BallMaskOf(line.Second, static_cast<size_t>(line.Rules().SecondCount))};
}

// The masks of a draw whose balls are distinct within each pool and below
// 64, as every valid result's are: then a line matches it with
// MatchMasks. False, masks untouched, for any other draw.
inline bool DistinctMasksOf(const TLine& draw, TPoolMasks& masks) {
    TPoolMasks distinct;
    if (!vorn::plugin::DistinctBallMask(draw.Main, distinct.Main) ||
        !vorn::plugin::DistinctBallMask(draw.Second, distinct.Second, static_cast<size_t>(draw.Rules().SecondCount)))
        return false;
    masks = distinct;
    return true;
}

// The match of a line (MasksOf) against a draw (DistinctMasksOf): the same
// as TLine::Match.
inline TMatchResult MatchMasks(const TPoolMasks& line, const TPoolMasks& drawn) {
    return {static_cast<uint8_t>(vorn::plugin::BallCount(line.Main & drawn.Main)),
            static_cast<uint8_t>(vorn::plugin::BallCount(line.Second & drawn.Second))};
}

// The game's tier that a match wins, or -1: a match wins exactly when its
// (main, second) pair is in the tier table.
int TierOf(const TGameDef& game, const TMatchResult& match);
bool IsWin(const TGameDef& game, const TMatchResult& match);

// TierOf looked up at once: the tier of every match a line can make
// against a draw, made from the game's tiers.
class TTierTable {
public:
    explicit TTierTable(const TGameDef& game);
    int Of(const TMatchResult& match) const {
        if (match.Main > kMainBalls || match.Second > kMostSecondBalls) return -1;
        return tiers_[static_cast<size_t>(match.Main * (kMostSecondBalls + 1) + match.Second)];
    }

private:
    std::array<int8_t, (kMainBalls + 1) * (kMostSecondBalls + 1)> tiers_;
};

// One counter for each tier of the game, in tier order.
class TWinTypeCount {
public:
    explicit TWinTypeCount(const TGameDef& game) : game_(&game), tiers_(game) {}
    // Counts a winning match in its tier; others change nothing.
    void Add(const TMatchResult& match) {
        const int tier = tiers_.Of(match);
        if (tier >= 0) ++Counts[static_cast<size_t>(tier)];
    }
    TWinTypeCount& operator+=(const TWinTypeCount& other);
    bool AnyWin() const;
    bool AnyBigWin() const;
    int TierCount() const { return static_cast<int>(game_->Tiers.size()); }

    std::array<uint32_t, kMostTiers> Counts{};

private:
    const TGameDef* game_;
    TTierTable tiers_;
};

}  // namespace twopool
