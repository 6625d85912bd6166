// The Lotto play slip: where each mark goes, and an entry's lines as the
// slip's boards (all lines numbered 1 to N, the Lotto-only lines first).
#pragma once

#include <vector>

#include "plugins/lotto/LottoEntry.h"
#include "plugins/drawgame/SlipPrinter.h"

namespace lotto {

const vorn::plugin::TSlipGeometry& LottoSlipGeometry();

// The marks of every slip for the entry's lines first..last.
std::vector<std::vector<vorn::plugin::TSlipPoint>> LottoSlipMarks(const TBasicEntry& entry, int first, int last);

}  // namespace lotto
