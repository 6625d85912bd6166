// What a two-pool entry costs: the game's line price for every line in each
// draw it plays (lines x weeks x play days a week), or, where the game keeps
// the entry's value as made, that value.
#pragma once

#include "platform/Currency.h"
#include "plugins/twopool/Entries.h"

namespace twopool {

// The line price times the lines, the weeks and the play days a week.
Currency PlaysCost(const TBasicEntry& entry);
// The entry's stored value where the game keeps one, else PlaysCost.
Currency EntryCost(const TEntry& entry);

}  // namespace twopool
