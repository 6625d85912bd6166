// The value types of the Lotto game: a line of six balls, the results of
// Lotto and Lotto Extra draws, the match of a line against a Lotto draw,
// its prize tier, and the counters of prize tiers. Plain values, copied by
// value; their stream forms are parts of the draw histories, entries and
// templates.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/AnsiString.h"
#include "plugins/drawgame/BallMask.h"

class TStream;

namespace lotto {

constexpr int kBallsPerLine = 6;
constexpr int kHighestBall = 49;
using TBalls = std::array<uint8_t, kBallsPerLine>;

// The messages of the validating constructors and the text reader.
extern const char* const kBallOutOfRangeText;   // "Ball number out of range"
extern const char* const kBallDuplicatedText;   // "Ball Number duplicated"
extern const char* const kBonusMatchesText;     // "Bonus ball matches regular number"
extern const char* const kLineTooShortText;     // "Line too short"

class TLine {
public:
    // The empty line: six zeros.
    TLine() = default;
    // The validating constructor: six distinct numbers from 1 to 49, stored
    // ascending whatever their order. Raises Exception with
    // kBallOutOfRangeText or kBallDuplicatedText.
    explicit TLine(const TBalls& balls);
    // Reads a typed or pasted line (blanks, tabs, "-", ",", "/", "\", "(",
    // ")" separate the numbers; decimal digits only). Raises Exception: "Line
    // too short", an empty message for a missing number or one above 49, the
    // conversion error for a number that is no decimal, or the validating
    // constructor's messages.
    explicit TLine(const AnsiString& text);
    // Reads the stream form: one byte, and five more when it is not 0. The
    // bytes are taken as they stand.
    explicit TLine(TStream* stream);
    void Write(TStream* stream) const;

    friend bool operator==(const TLine& a, const TLine& b) { return a.Balls == b.Balls; }
    friend bool operator!=(const TLine& a, const TLine& b) { return !(a == b); }

    // Six two-digit numbers separated by single blanks: "01 07 13 22 40 49".
    AnsiString ToText() const;
    bool Contains(int number) const;
    bool IsEmpty() const { return Balls[0] == 0; }
    // What the validating constructor makes: six distinct balls from 1 to
    // 49 in ascending order.
    bool IsValid() const;

    // The line filters' patterns (each answers true for a line the filter
    // rejects), over a line in ascending order.
    bool HasRegularSpacing() const;
    bool IsBunchedByTens() const;
    bool IsBunchedByTwelves() const;
    // How many of the numbers a ball touches on the play slip's rows of
    // twelve (to its right and on the row below) the line holds.
    int NeighbourCount(int ball) const;

    TBalls Balls{};
};

// The result of one draw: six balls ascending (all 0 while no result is
// entered) and the number of the draw in its game. Stream form: the six
// ball bytes, then the int32 draw number.
class TBasicDraw {
public:
    explicit TBasicDraw(int32_t drawNumber = 0) : DrawNumber(drawNumber) {}
    // The balls through the validating line constructor (its messages).
    TBasicDraw(int32_t drawNumber, const TBalls& balls);
    explicit TBasicDraw(TStream* stream);
    void Write(TStream* stream) const;

    friend bool operator==(const TBasicDraw& a, const TBasicDraw& b) {
        return a.Balls == b.Balls && a.DrawNumber == b.DrawNumber;
    }
    bool Contains(int number) const;

    TBalls Balls{};
    int32_t DrawNumber = 0;
};

struct TLottoMatchResult {
    uint8_t Main = 0;    // the line's balls among the draw's six
    bool Bonus = false;  // the line holds the draw's bonus ball
};

// A Lotto draw: the basic draw and the bonus ball (0 while no result).
// Stream form: the basic draw's 10 bytes, then the bonus byte.
class TLottoDraw : public TBasicDraw {
public:
    explicit TLottoDraw(int32_t drawNumber = 0) : TBasicDraw(drawNumber) {}
    // Raises kBonusMatchesText when the bonus is one of the balls; the bonus
    // itself is not range-tested here.
    TLottoDraw(int32_t drawNumber, const TBalls& balls, uint8_t bonus);
    explicit TLottoDraw(TStream* stream);
    void Write(TStream* stream) const;

    friend bool operator==(const TLottoDraw& a, const TLottoDraw& b) {
        return static_cast<const TBasicDraw&>(a) == static_cast<const TBasicDraw&>(b) && a.Bonus == b.Bonus;
    }
    // A complete result: six valid balls and a bonus from 1 to 49 not among them.
    bool IsValid() const;
    // Main: the line's balls among the draw's six, each as often as the line
    // holds it; Bonus: the line holds the bonus ball.
    TLottoMatchResult Match(const TLine& line) const;

    uint8_t Bonus = 0;

private:
    // Match for a line whose balls repeat or reach 64: ball by ball.
    TLottoMatchResult MatchEachBall(const TLine& line) const;
};

// A Lotto Extra draw: no bonus ball, one prize for all six balls.
class TExtraDraw : public TBasicDraw {
public:
    using TBasicDraw::TBasicDraw;
    friend bool operator==(const TExtraDraw& a, const TExtraDraw& b) {
        return static_cast<const TBasicDraw&>(a) == static_cast<const TBasicDraw&>(b);
    }
    bool IsValid() const;
    // The line wins: its six balls equal the draw's, position by position.
    bool Match(const TLine& line) const;
};

// The Lotto prize tiers, in the order the reports list them.
enum class TLottoTier { Six, FiveAndBonus, Five, Four, Three };
constexpr std::array<TLottoTier, 5> kTiersInReportOrder = {TLottoTier::Six, TLottoTier::FiveAndBonus,
                                                          TLottoTier::Five, TLottoTier::Four, TLottoTier::Three};
// The tier a match wins; none below three balls. A line wins a Lotto draw
// with three balls or more; five, five and the bonus, and six are big wins.
constexpr std::optional<TLottoTier> TierOf(const TLottoMatchResult& match) {
    switch (match.Main) {
        case 3: return TLottoTier::Three;
        case 4: return TLottoTier::Four;
        case 5: return match.Bonus ? TLottoTier::FiveAndBonus : TLottoTier::Five;
        case 6: return TLottoTier::Six;
        default: return std::nullopt;
    }
}
bool IsBigWin(TLottoTier tier);

struct TLottoWinTypeCount {
    // Counts the match in its tier; a match below three balls counts nowhere.
    void Add(const TLottoMatchResult& match) {
        if (const auto tier = TierOf(match)) ++Of(*tier);
    }
    TLottoWinTypeCount& operator+=(const TLottoWinTypeCount& other);
    bool AnyWin() const;
    bool AnyBigWin() const;
    uint32_t& Of(TLottoTier tier) {
        switch (tier) {
            case TLottoTier::Six: return Six;
            case TLottoTier::FiveAndBonus: return FiveAndBonus;
            case TLottoTier::Five: return Five;
            case TLottoTier::Four: return Four;
            case TLottoTier::Three: break;
        }
        return Three;
    }
    uint32_t Of(TLottoTier tier) const { return const_cast<TLottoWinTypeCount*>(this)->Of(tier); }

    uint32_t Three = 0;
    uint32_t Four = 0;
    uint32_t Five = 0;
    uint32_t FiveAndBonus = 0;
    uint32_t Six = 0;
};

// ---- matching through masks ----

// The mask of a line's balls (BallMask.h) when they are distinct and below
// 64, as every line the validating constructor makes: then the line matches
// a draw through the draw's mask. False for any other line.
inline bool LineBallMask(const TLine& line, vorn::plugin::TBallMask& mask) {
    return vorn::plugin::AscendingBallMask(line.Balls, mask) || vorn::plugin::DistinctBallMask(line.Balls, mask);
}

// A Lotto draw as matching reads it: its balls as a mask (BallMask.h) and
// its bonus ball, made once for the many lines matched against it. A line
// with a mask (LineBallMask) matches with an AND and a count of bits,
// exactly as TLottoDraw::Match.
struct TLottoDrawMask {
    TLottoDrawMask() = default;
    TLottoDrawMask(vorn::plugin::TBallMask balls, uint8_t bonus) : Balls(balls), Bonus(bonus) {}
    explicit TLottoDrawMask(const TLottoDraw& draw)
        : Balls(vorn::plugin::BallMaskOf(draw.Balls)), Bonus(draw.Bonus) {}

    TLottoMatchResult Match(vorn::plugin::TBallMask lineBalls) const {
        return {static_cast<uint8_t>(vorn::plugin::BallCount(lineBalls & Balls)),
                (lineBalls & vorn::plugin::BallBit(Bonus)) != 0};
    }
    // Counts the line's match in its tier (TLottoWinTypeCount::Add). Fewer
    // than three shared balls win nothing, so most lines cost an AND and two
    // subtractions.
    void CountIn(TLottoWinTypeCount& wins, vorn::plugin::TBallMask lineBalls) const {
        if (vorn::plugin::HasThreeOrMore(lineBalls & Balls)) wins.Add(Match(lineBalls));
    }

    vorn::plugin::TBallMask Balls = 0;
    uint8_t Bonus = 0;
};

inline TLottoMatchResult TLottoDraw::Match(const TLine& line) const {
    vorn::plugin::TBallMask lineBalls = 0;
    if (!LineBallMask(line, lineBalls)) return MatchEachBall(line);
    return TLottoDrawMask(*this).Match(lineBalls);
}

}  // namespace lotto
