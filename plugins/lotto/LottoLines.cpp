/*
 * Implements the game's line and draw values. Lines and draws built from numbers go through
 * ValidatedBalls, which rejects out-of-range and repeated balls and sorts the rest. Stream readers
 * take the bytes as they stand, so IsValid checks them afterwards; BallBits lets that check run
 * over whole histories without throwing. The pattern filters count gaps and groups of a sorted
 * line on play-slip rows of ten, five and twelve. The win counters map each prize tier to its own
 * field.
 */
#include "plugins/lotto/LottoLines.h"

#include <algorithm>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugins/drawgame/LineText.h"

namespace lotto {

// The shared draw-game messages under this game's names; only the bonus message belongs to this
// game.
const char* const kBallOutOfRangeText = vorn::plugin::kBallOutOfRangeText;
const char* const kBallDuplicatedText = vorn::plugin::kBallDuplicatedText;
const char* const kBonusMatchesText = "Bonus ball matches regular number";
const char* const kLineTooShortText = vorn::plugin::kLineTooShortText;

namespace {

// One bit for each ball of six balls from 1 to 49, no two equal, in any
// order (what the validating constructor takes); 0 for any other balls.
// Asked of every draw a history scan meets, so it throws nothing.
uint64_t BallBits(const TBalls& balls) {
    uint64_t bits = 0;
    for (uint8_t ball : balls) {
        // The shift is masked to 0..63 so it stays defined for any byte; a ball above 49 is then
        // rejected on the next line anyway.
        const uint64_t bit = uint64_t{1} << (ball & 63);
        // A repeated ball finds its bit already set, so 1 2 3 4 5 5 gives 0.
        if (ball == 0 || ball > kHighestBall || (bits & bit)) return 0;
        bits |= bit;
    }
    return bits;
}

// Ranges are tested before repeats, so {50, 50, ...} raises the out-of-range message.
TBalls ValidatedBalls(TBalls balls) {
    for (uint8_t ball : balls)
        if (ball == 0 || ball > kHighestBall) throw Exception(kBallOutOfRangeText);
    for (int i = 0; i < kBallsPerLine; ++i)
        for (int j = i + 1; j < kBallsPerLine; ++j)
            if (balls[i] == balls[j]) throw Exception(kBallDuplicatedText);
    // A bubble sort that stops after a pass without a swap; five passes
    // always sort six numbers.
    for (int pass = 0; pass < kBallsPerLine - 1; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < kBallsPerLine; ++i) {
            if (balls[i] > balls[i + 1]) {
                std::swap(balls[i], balls[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
    return balls;
}

using vorn::plugin::TwoDigits;

// The number of equal pairs among the values.
template <size_t N>
int EqualPairs(const std::array<uint8_t, N>& values) {
    int pairs = 0;
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (values[i] == values[j]) ++pairs;
    return pairs;
}

// Empty places among the first `places` of counts.
template <size_t N>
int EmptyAmong(const std::array<int, N>& counts, size_t places) {
    return static_cast<int>(std::count(counts.begin(), counts.begin() + places, 0));
}

// Zero-based group of a ball in groups of `size` (a ball 0 counts in the first).
int GroupOf(int ball, int size) { return ball > 0 ? (ball - 1) / size : 0; }

}  // namespace

TLine::TLine(const TBalls& balls) : Balls(ValidatedBalls(balls)) {}

// Each typed number is limited to 49, then the six go through the same validation as the balls
// constructor.
TLine::TLine(const AnsiString& source) {
    constexpr std::array<int, kBallsPerLine> kHighest = {kHighestBall, kHighestBall, kHighestBall,
                                                         kHighestBall, kHighestBall, kHighestBall};
    const std::vector<int> typed = vorn::plugin::TypedLineNumbers(source, kHighest);
    TBalls numbers{};
    std::copy(typed.begin(), typed.end(), numbers.begin());
    Balls = ValidatedBalls(numbers);
}

TLine::TLine(TStream* stream) {
    // A leading 0 is the empty line's one-byte form; any other first byte is followed by five
    // more.
    Balls[0] = stream->ReadUInt8();
    if (Balls[0] != 0) stream->ReadBuffer(&Balls[1], kBallsPerLine - 1);
}

void TLine::Write(TStream* stream) const {
    // Any line whose first ball is 0 is written as that single byte, matching the reader.
    if (Balls[0] == 0) {
        stream->WriteUInt8(0);
        return;
    }
    stream->WriteBuffer(Balls.data(), kBallsPerLine);
}

AnsiString TLine::ToText() const {
    AnsiString text;
    for (int i = 0; i < kBallsPerLine; ++i) {
        if (i > 0) text += ' ';
        // Each ball is padded to two digits, so 7 becomes "07".
        text += TwoDigits(Balls[i]);
    }
    return text;
}

bool TLine::Contains(int number) const { return std::find(Balls.begin(), Balls.end(), number) != Balls.end(); }

bool TLine::IsValid() const {
    for (int i = 0; i < kBallsPerLine; ++i) {
        if (Balls[i] == 0 || Balls[i] > kHighestBall) return false;
        // Requiring strictly ascending balls also rules out repeats.
        if (i > 0 && Balls[i] <= Balls[i - 1]) return false;
    }
    return true;
}

bool TLine::HasRegularSpacing() const {
    const auto& b = Balls;
    // With balls 05 10 15 20 25 30 all five gaps are 5, giving 10 equal pairs, so the line is
    // rejected. With 01 02 04 05 07 08 the gaps 1 2 1 2 1 give 3+1 = 4 pairs, also rejected. With
    // 01 03 05 10 20 30 there are 2 pairs and the two-step distances 4 7 15 20 add none, so the
    // line passes.
    const std::array<uint8_t, 5> gaps = {uint8_t(b[1] - b[0]), uint8_t(b[2] - b[1]), uint8_t(b[3] - b[2]),
                                         uint8_t(b[4] - b[3]), uint8_t(b[5] - b[4])};
    const int equal = EqualPairs(gaps);
    if (equal >= 4) return true;
    if (equal <= 1) return false;
    const std::array<uint8_t, 4> twoSteps = {uint8_t(b[2] - b[0]), uint8_t(b[3] - b[1]), uint8_t(b[4] - b[2]),
                                             uint8_t(b[5] - b[3])};
    return equal + EqualPairs(twoSteps) >= 4;
}

bool TLine::IsBunchedByTens() const {
    std::array<int, 26> tens{};   // (255 - 1) / 10 = 25 is the highest group of a byte
    std::array<int, 51> fives{};
    for (uint8_t ball : Balls) {
        ++tens[GroupOf(ball, 10)];
        ++fives[GroupOf(ball, 5)];
    }
    // Tens 0 to 4 cover 1 to 50; more than two of them empty means the balls lie in three tens or
    // fewer. For example, 01 02 03 11 12 13 leaves three tens empty.
    if (EmptyAmong(tens, 5) > 2) return true;
    // The first ten groups of five cover 1 to 50; more than six empty means the balls use three
    // groups or fewer.
    if (EmptyAmong(fives, 10) > 6) return true;
    int neighbours = 0;
    // Only the first five balls are counted: NeighbourCount looks only at higher numbers, so the
    // highest ball of a sorted line adds nothing.
    for (int i = 0; i < kBallsPerLine - 1; ++i) neighbours += NeighbourCount(Balls[i]);
    return neighbours > 3;
}

bool TLine::IsBunchedByTwelves() const {
    std::array<int, 22> rows{};
    std::array<int, 12> columns{};
    for (uint8_t ball : Balls) {
        ++rows[GroupOf(ball, 12)];
        ++columns[ball > 0 ? (ball - 1) % 12 : 0];
    }
    const int emptyRows = EmptyAmong(rows, 4);
    // Rows 0 to 3 hold 1 to 48, and 49 is alone in row 4. Without 49, two empty rows puts all six
    // balls in two rows and rejects the line; with 49 the other five may share two rows.
    if (emptyRows > 2 || (emptyRows == 2 && !Contains(kHighestBall))) return true;
    // More than eight empty columns means the balls use three columns or fewer.
    if (EmptyAmong(columns, 12) > 8) return true;
    int neighbours = 0;
    for (int i = 0; i < kBallsPerLine - 1; ++i) neighbours += NeighbourCount(Balls[i]);
    return neighbours > 3;
}

int TLine::NeighbourCount(int ball) const {
    // Ball 49 has no neighbours counted.
    if (ball == kHighestBall) return 0;
    // Column 0 is a row's right end (12, 24, 36, 48) and column 1 its left end (1, 13, 25, 37).
    // For ball 14 in a line holding 15, 25 and 26, the checks of +1, +11 and +12 find all three
    // and +13 finds nothing, giving 3.
    const int column = ball % 12;
    int count = 0;
    if (column != 0 && Contains(ball + 1)) ++count;
    if (column != 1 && ball <= 36) count += Contains(ball + 11) + Contains(ball + 12);
    if (column != 0 && ball <= 36 && Contains(ball + 13)) ++count;
    return count;
}

TBasicDraw::TBasicDraw(int32_t drawNumber, const TBalls& balls)
    : Balls(ValidatedBalls(balls)), DrawNumber(drawNumber) {}

// The bytes are taken unchecked; IsValid tells whether they form a stored result.
TBasicDraw::TBasicDraw(TStream* stream) {
    stream->ReadBuffer(Balls.data(), kBallsPerLine);
    DrawNumber = stream->ReadInt32();
}

void TBasicDraw::Write(TStream* stream) const {
    stream->WriteBuffer(Balls.data(), kBallsPerLine);
    stream->WriteInt32(DrawNumber);
}

bool TBasicDraw::Contains(int number) const {
    return std::find(Balls.begin(), Balls.end(), number) != Balls.end();
}

TLottoDraw::TLottoDraw(int32_t drawNumber, const TBalls& balls, uint8_t bonus)
    : TBasicDraw(drawNumber, balls), Bonus(bonus) {
    // Tested after the base constructor, so ball errors are raised first.
    if (Contains(bonus)) throw Exception(kBonusMatchesText);
}

TLottoDraw::TLottoDraw(TStream* stream) : TBasicDraw(stream) { Bonus = stream->ReadUInt8(); }

void TLottoDraw::Write(TStream* stream) const {
    TBasicDraw::Write(stream);
    stream->WriteUInt8(Bonus);
}

bool TLottoDraw::IsValid() const {
    const uint64_t bits = BallBits(Balls);
    // The bonus range is tested before the shift, which keeps it below 64. A bonus of 0, as in a
    // draw with no result entered, makes the draw invalid.
    return bits != 0 && Bonus >= 1 && Bonus <= kHighestBall && !(bits & (uint64_t{1} << Bonus));
}

// Each line ball counts every time it occurs, so a line holding 7 twice against a draw with 7 gets
// Main 2.
TLottoMatchResult TLottoDraw::MatchEachBall(const TLine& line) const {
    TLottoMatchResult result;
    for (uint8_t ball : line.Balls) {
        if (Contains(ball)) ++result.Main;
        result.Bonus = result.Bonus || ball == Bonus;
    }
    return result;
}

bool TExtraDraw::IsValid() const { return BallBits(Balls) != 0; }

// Because validated lines and draws are stored ascending, comparing by position is the same as
// comparing the sets for them.
bool TExtraDraw::Match(const TLine& line) const { return line.Balls == Balls; }

bool IsBigWin(TLottoTier tier) {
    return tier == TLottoTier::Five || tier == TLottoTier::FiveAndBonus || tier == TLottoTier::Six;
}

TLottoWinTypeCount& TLottoWinTypeCount::operator+=(const TLottoWinTypeCount& other) {
    // Adds tier by tier through Of, so a new tier needs a case in Of and a place in
    // kTiersInReportOrder.
    for (TLottoTier tier : kTiersInReportOrder) Of(tier) += other.Of(tier);
    return *this;
}

bool TLottoWinTypeCount::AnyWin() const { return Three || Four || Five || FiveAndBonus || Six; }
bool TLottoWinTypeCount::AnyBigWin() const { return Five || FiveAndBonus || Six; }

}  // namespace lotto
