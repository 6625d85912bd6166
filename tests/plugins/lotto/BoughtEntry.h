// A purchased Lotto entry for the tests of collections and reports: its
// first draw is also the next draw to check.
#pragma once

#include <utility>
#include <vector>

#include "plugins/lotto/LottoEntry.h"

namespace lottotest {

inline lotto::TEntry BoughtEntry(std::vector<lotto::TLine> lottoOnly, std::vector<lotto::TLine> playBoth,
                                 uint8_t weeks, bool wednesday, bool saturday, int32_t firstDraw) {
    lotto::TEntry entry(std::move(lottoOnly), std::move(playBoth), weeks, wednesday, saturday, "Syndicate");
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
    return entry;
}

}  // namespace lottotest
