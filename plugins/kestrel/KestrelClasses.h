// The Thunderball names of the two-pool classes: its lines and draws bound
// to its pools, its game, its entries and their report store. Header only.
#pragma once

#include "plugins/kestrel/KestrelGame.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/ReportStore.h"

namespace kestrel {

using TLine = twopool::TGameLine<&KestrelGame>;
using TDraw = twopool::TGameDraw<&KestrelGame>;
using TTBGame = twopool::TGameOf<&KestrelGame>;
using TBasicEntry = twopool::TBasicEntry;
using TEntry = twopool::TEntry;
using TReportStorer = twopool::TReportStorer;

}  // namespace kestrel
