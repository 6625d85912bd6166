// The Euro Millions names of the two-pool classes: its lines and draws,
// bound to its pools and knowing their stars, its entries and their report
// store, and its game. Header only.
#pragma once

#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/ReportStore.h"

namespace euro {

class TLine : public twopool::TGameLine<&EuroGame> {
public:
    using TGameLine::TGameLine;
    // The number is one of the two stars.
    bool ContainsStar(int number) const { return ContainsSecond(number); }
};

class TDraw : public twopool::TGameDraw<&EuroGame> {
public:
    using TGameDraw::TGameDraw;
    // The number is one of the draw's two stars.
    bool ContainsStar(int number) const { return ContainsSecond(number); }
};

using TEuroGame = twopool::TGameOf<&EuroGame>;
using TBasicEntry = twopool::TBasicEntry;
using TEntry = twopool::TEntry;
using TEntryTemplate = twopool::TEntryTemplate;
using TReportStorer = twopool::TReportStorer;

}  // namespace euro
