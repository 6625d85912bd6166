/*
 * Validates, sorts, streams, prints and matches the lines and draws of a two-pool game, and maps
 * matches to prize tiers. The text constructor parses the numbers and then passes them through the
 * validating constructor, so both paths raise the same exceptions; the stream constructor takes
 * the bytes as they stand. Match counts through ball masks when the draw allows it, and otherwise
 * ball by ball. TierOf scans the game's tier list. TTierTable stores the same answers in an array
 * that TWinTypeCount::Add reads to count wins by tier.
 */
#include "plugins/twopool/Lines.h"

#include <algorithm>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugins/drawgame/LineText.h"

namespace twopool {

namespace {

using vorn::plugin::TwoDigits;

// Only the first count entries are compared, pair by pair, so the zero slots past the game's
// second-pool count are never seen as repeats.
template <size_t N>
bool HasDuplicate(const std::array<uint8_t, N>& numbers, size_t count) {
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (numbers[i] == numbers[j]) return true;
    return false;
}

// Zero fails the test, so an unfilled slot within count counts as out of range.
template <size_t N>
bool InRange(const std::array<uint8_t, N>& numbers, size_t count, uint8_t highest) {
    return std::all_of(numbers.begin(), numbers.begin() + count, [&](uint8_t n) { return n >= 1 && n <= highest; });
}

// Bubble passes over the main balls, stopping after a pass without a swap.
void SortMain(TMainBalls& main) {
    // At most kMainBalls - 1 passes; {25,3,49,12,38} becomes 3 25 12 38 49, then 3 12 25 38 49,
    // and the third pass makes no swap and stops.
    for (int pass = 0; pass < kMainBalls - 1; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < kMainBalls; ++i) {
            if (main[i] > main[i + 1]) {
                std::swap(main[i], main[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

// The game's count as a size_t, for use as a bound on the fixed arrays.
size_t SecondCount(const TPoolRules& rules) { return static_cast<size_t>(rules.SecondCount); }

}  // namespace

TLine::TLine(const TPoolRules& rules, const TMainBalls& main, const TSecondBalls& second) : rules_(&rules) {
    const size_t seconds = SecondCount(rules);
    // Ranges are tested before duplicates, so a line holding both a 0 and a repeated ball raises
    // the out-of-range text.
    if (!InRange(second, seconds, rules.SecondHighest) || !InRange(main, kMainBalls, rules.MainHighest))
        throw Exception(vorn::plugin::kBallOutOfRangeText);
    if (HasDuplicate(main, kMainBalls) || HasDuplicate(second, seconds))
        throw Exception(vorn::plugin::kBallDuplicatedText);
    // The arguments are checked before anything is stored. Second keeps its zero default past the
    // game's count, because only the used part is copied and sorted.
    Main = main;
    SortMain(Main);
    std::copy_n(second.begin(), seconds, Second.begin());
    std::sort(Second.begin(), Second.begin() + static_cast<long>(seconds));
}

TLine::TLine(const TPoolRules& rules, const AnsiString& text) : rules_(&rules) {
    // One highest value per typed position: kMainBalls copies of MainHighest, then SecondCount
    // copies of SecondHighest.
    std::vector<int> highest(kMainBalls, rules.MainHighest);
    highest.insert(highest.end(), SecondCount(rules), rules.SecondHighest);
    const std::vector<int> typed = vorn::plugin::TypedLineNumbers(text, highest);
    TMainBalls main{};
    TSecondBalls second{};
    // The first kMainBalls parsed numbers go to the main pool and the rest to the second pool. The
    // whole line is then rebuilt through the validating constructor and assigned.
    std::copy_n(typed.begin(), kMainBalls, main.begin());
    std::copy(typed.begin() + kMainBalls, typed.end(), second.begin());
    *this = TLine(rules, main, second);
}

// A first byte of 0 marks the empty line; nothing else of it is in the stream, and Main and Second
// stay zero.
TLine::TLine(const TPoolRules& rules, TStream* stream) : rules_(&rules) {
    Main[0] = stream->ReadUInt8();
    if (Main[0] == 0) return;
    stream->ReadBuffer(&Main[1], kMainBalls - 1);
    stream->ReadBuffer(Second.data(), rules.SecondCount);
}

// Mirrors the stream constructor: the empty line writes its single 0 byte, and a full line writes
// 1 + 4 + SecondCount bytes.
void TLine::Write(TStream* stream) const {
    stream->WriteUInt8(Main[0]);
    if (Main[0] == 0) return;
    stream->WriteBuffer(&Main[1], kMainBalls - 1);
    stream->WriteBuffer(Second.data(), rules_->SecondCount);
}

TMatchResult TLine::Match(const TDraw& draw) const {
    TPoolMasks drawn;
    if (DistinctMasksOf(draw, drawn)) return MatchMasks(MasksOf(*this), drawn);
    // Repeated balls, or balls beyond every bit: ball by ball.
    TMatchResult result;
    // All of the draw's main slots are walked, so a repeated drawn ball counts once per
    // occurrence.
    for (uint8_t ball : draw.Main)
        if (Contains(ball)) ++result.Main;
    for (size_t i = 0; i < SecondCount(*rules_); ++i)
        if (ContainsSecond(draw.Second[i])) ++result.Second;
    return result;
}

// Unlike the validating constructor, this neither sorts nor needs sorted numbers. The empty line
// fails because 0 is out of range.
bool TLine::IsValid() const {
    const size_t seconds = SecondCount(*rules_);
    return InRange(Main, kMainBalls, rules_->MainHighest) && InRange(Second, seconds, rules_->SecondHighest) &&
           !HasDuplicate(Main, kMainBalls) && !HasDuplicate(Second, seconds);
}

bool TLine::Contains(int number) const { return std::find(Main.begin(), Main.end(), number) != Main.end(); }

bool TLine::ContainsSecond(int number) const {
    const auto end = Second.begin() + static_cast<long>(SecondCount(*rules_));
    return std::find(Second.begin(), end, number) != end;
}

// The main balls come two-digit with a blank after each, and " - " after the last; the second-pool
// balls follow, joined by the game's separator.
AnsiString TLine::ToText() const {
    AnsiString text;
    for (int i = 0; i < kMainBalls; ++i) text += TwoDigits(Main[i]) + (i + 1 < kMainBalls ? " " : " - ");
    for (size_t i = 0; i < SecondCount(*rules_); ++i) {
        if (i > 0) text += rules_->SecondSeparator;
        text += rules_->SecondTwoDigits ? TwoDigits(Second[i]) : IntToStr(Second[i]);
    }
    return text;
}

// The base reads the line bytes first, and then DrawNumber is initialised, so the int32 is read
// after the line, even after an empty line's single byte.
TDraw::TDraw(const TPoolRules& rules, TStream* stream) : TLine(rules, stream), DrawNumber(stream->ReadInt32()) {}

void TDraw::Write(TStream* stream) const {
    TLine::Write(stream);
    stream->WriteInt32(DrawNumber);
}

AnsiString DrawResultText(const TDraw& draw) { return draw.IsValid() ? draw.ToText() : AnsiString("(No Draw Result)"); }

// The first tier in list order whose pair equals the match wins.
int TierOf(const TGameDef& game, const TMatchResult& match) {
    for (size_t i = 0; i < game.Tiers.size(); ++i)
        if (game.Tiers[i].Main == match.Main && game.Tiers[i].Second == match.Second) return static_cast<int>(i);
    return -1;
}

bool IsWin(const TGameDef& game, const TMatchResult& match) { return TierOf(game, match) >= 0; }

// Every pair starts at -1, so a match no tier names gives no tier. A tier's pair is stored at Main
// * (kMostSecondBalls + 1) + Second, the same index Of computes; tiers whose counts exceed the
// table are left out.
TTierTable::TTierTable(const TGameDef& game) {
    tiers_.fill(-1);
    // From the highest index down, so that where two tiers name one match
    // the first holds it, as TierOf finds it.
    for (size_t i = game.Tiers.size(); i-- > 0;) {
        const TTier& tier = game.Tiers[i];
        if (tier.Main <= kMainBalls && tier.Second <= kMostSecondBalls)
            tiers_[static_cast<size_t>(tier.Main * (kMostSecondBalls + 1) + tier.Second)] = static_cast<int8_t>(i);
    }
}

// All kMostTiers counters are added, including those past the game's tier count.
TWinTypeCount& TWinTypeCount::operator+=(const TWinTypeCount& other) {
    for (size_t i = 0; i < Counts.size(); ++i) Counts[i] += other.Counts[i];
    return *this;
}

bool TWinTypeCount::AnyWin() const {
    return std::any_of(Counts.begin(), Counts.end(), [](uint32_t c) { return c != 0; });
}

// Only the game's own tiers are looked at, and only those marked BigWin.
bool TWinTypeCount::AnyBigWin() const {
    for (size_t i = 0; i < game_->Tiers.size(); ++i)
        if (game_->Tiers[i].BigWin && Counts[i] != 0) return true;
    return false;
}

}  // namespace twopool
