// The status rules every draw game shares: the game's status byte, and the
// game's part of an entry's status over the draws the entry plays.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/DateTime.h"

namespace vorn::plugin {

// A win can be claimed for this many days after its draw.
constexpr int32_t kClaimDays = 180;
// The claim is ending soon when this many days or fewer, but at least one,
// are left of it.
constexpr int32_t kClaimEndingSoonDays = 10;

// GameStatus: results missing (0x01), today a draw day (0x02).
uint8_t GameStatusOf(bool resultsMissing, bool drawDay);

// What one draw tells of the entry's lines.
enum class TDrawOutcome : uint8_t { NoResult, NoWin, Win, BigWin };

// The draws an entry still has to settle: from Next to Last, every Step-th.
struct TEntryDraws {
    int32_t Next = 0;
    int32_t Last = 0;
    int32_t Step = 1;
};

// The game's part of a purchased entry's GambleStatus. The walk starts at
// the first draw of the entry's steps that is 1 or later; with fewer draws
// held than that, 0. Every draw up to Last that is held gives its outcome:
// no result (ResultOutstanding 0x10), a win (HasWinnings 0x04), a big win
// (HasWinnings and BigWin 0x08). Finished (0x02) alone when Last is held,
// no result is missing and nothing won. ClaimEndingSoon (0x80) when the
// claim on the first winning draw (its draw day plus kClaimDays) ends 1 to
// kClaimEndingSoonDays days after today.
uint8_t EntryStatusOverDraws(const TEntryDraws& draws, int32_t heldDraws,
                             const std::function<TDrawOutcome(int32_t draw)>& outcomeOf,
                             const std::function<TDateTime(int32_t draw)>& drawDateOf, TDateTime now);

}  // namespace vorn::plugin
