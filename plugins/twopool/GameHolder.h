// The game of this load of a two-pool plug-in: made by its first user (which
// reads the history file), shared by every export and dialog of the load,
// released (its history written back) when the load ends.
#pragma once

#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/PointerProvider.h"
#include "plugins/twopool/Game.h"

namespace twopool {

// The game of ThisGame(), as the holder makes it.
using TThisGame = TGameOf<&ThisGame>;

vorn::TPointerProvider<TThisGame>& GameHolder();

// The entry's status against the load's game. A history that cannot be
// read must not keep the syndicate from opening: the entry then answers
// its own bits, until the next refresh.
uint8_t EntryStatus(const TEntry& entry);

// The gamble's entry; raises the stream reader's errors for a damaged blob.
TEntry LoadEntry(const vorn::GAMBLEDATA* data);

}  // namespace twopool
