// The game object of this load of the plug-in, made on first use by the
// module's holder (Exports.cpp) and released when the load ends.
#pragma once

#include "plugins/twopool/Game.h"

namespace twopool {

// Raises vorn::plugin::EHistoryUnavailable when the history cannot be read.
TGame& HeldGame();

}  // namespace twopool
