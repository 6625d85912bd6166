// The Thunderball play slip: five boards of five main numbers and a
// Thunderball, and the draw-day and number-of-weeks boxes.
#pragma once

#include "plugins/drawgame/SlipPrinter.h"

namespace kestrel {

const vorn::plugin::TSlipGeometry& KestrelSlipGeometry();

}  // namespace kestrel
