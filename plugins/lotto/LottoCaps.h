// What every Lotto gamble can do, as the plug-in answers it when the gamble
// is made and when the program asks for a gamble's caps.
#pragma once

#include "plugin-api/PluginApi.h"

namespace lotto {

// Print tickets, report, final report, template from the gamble.
constexpr BYTE kLottoGambleCaps = GambleCaps::CanPrintTickets | GambleCaps::CanReport | GambleCaps::CanFinalReport |
                                  GambleCaps::CanTemplateFromGamble;
static_assert(kLottoGambleCaps == 0x17);

}  // namespace lotto
