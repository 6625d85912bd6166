// The check of one typed line against a run of a two-pool game's held
// draws, written into a rich-edit control: each winning draw with its
// result and the line with its matched balls and tier words, then how many
// draws it won and how many had no result stored.
#pragma once

#include <cstdint>

#include "plugins/twopool/Game.h"
#include "plugins/twopool/Lines.h"

class TRichEdit;

namespace twopool {

// Clears the control; writes nothing more unless 1 <= first <= last <=
// the held draws. The heading "Matches for " and the line's text comes
// before the first winning draw only.
void CheckSingleLine(TGame& game, TRichEdit* edit, const TLine& line, int32_t first, int32_t last);

}  // namespace twopool
