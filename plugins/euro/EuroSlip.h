// The Euro Millions play slip: four boards of five main numbers and two
// stars, and a number-of-weeks box; no draw-day box.
#pragma once

#include "plugins/drawgame/SlipPrinter.h"

namespace euro {

const vorn::plugin::TSlipGeometry& EuroSlipGeometry();

}  // namespace euro
