// The Lotto plug-in's settings, under the program's settings key followed
// by "\REZudiv": one reader and one writer each, every access opening the
// key afresh (PluginSettings.h). ClearRegistry deletes them all.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"
#include "plugins/drawgame/PluginSettings.h"

namespace lotto {

using vorn::plugin::TPrintDelta;

// The default ignore date: 8 January 2003, the start of the current draw
// counts.
constexpr double kDefaultIgnoreDate = 37629.0;
// The line filters chosen until the user chooses others.
constexpr int32_t kDefaultFilterOptions = 14;

// Lotto draws before the draw of this date are not reported as missing.
TDateTime RegGetIgnoreDate();
bool RegSetIgnoreDate(TDateTime date);
// The same for Extra draws: the later of its own value and the Lotto one.
TDateTime RegGetExtraIgnoreDate();
bool RegSetExtraIgnoreDate(TDateTime date);
// Missing Extra results are not reported at all.
bool RegGetExtraIgnoreFlag();
bool RegSetExtraIgnoreFlag(bool flag);
// The single-line check also checks the Extra draws.
bool RegGetExtraCheckSingleFlag();
bool RegSetExtraCheckSingleFlag(bool flag);
// The play slips' print offset that the print calibration gave.
TPrintDelta RegGetPrintDelta();
bool RegSetPrintDelta(TPrintDelta delta);
// The line editor's filter options word; a failed read is silent.
int32_t RegGetLottoFilterOptions();
bool RegSetLottoFilterOptions(int32_t options);
// Deletes every value, then the key; true when there was no key.
bool RegClearAll();

}  // namespace lotto
