/*
 * Prices an entry at the cached ticket price per play, with the play count computed in 64 bits.
 */
#include "plugins/twopool/EntryCost.h"

#include "plugins/twopool/Settings.h"

namespace twopool {

Currency PlaysCost(const TBasicEntry& entry) {
    const TGameDef& game = entry.Game();
    // For example 3 lines for 2 weeks on 2 days make 12 plays.
    const int64_t plays =
        static_cast<int64_t>(entry.Lines.size()) * int64_t{entry.Weeks} * int64_t{game.Entry.PlayDays(entry)};
    return CachedTicketPrice(game) * plays;
}

Currency EntryCost(const TEntry& entry) {
    return entry.Game().Entry.StoresValue ? entry.GetValue() : PlaysCost(entry);
}

}  // namespace twopool
