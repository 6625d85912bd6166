// The game of this load of a two-pool plug-in: made by its first user (which
// reads the history file), shared by every export and dialog of the load,
// released (its history written back) when the load ends.
#pragma once

#include "plugins/shared/PointerProvider.h"
#include "plugins/twopool/Game.h"

namespace twopool {

// The game of ThisGame(), as the holder makes it.
class TThisGame : public TGame {
public:
    TThisGame() : TGame(ThisGame()) {}
};

vorn::TPointerProvider<TThisGame>& GameHolder();

}  // namespace twopool
