// Report texts the draw-game plug-ins share word for word.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"

namespace vorn::plugin {

// The start of a summary sentence, before the words of the tier:
// "You have no matches for ", "You have 1 match for ", "You have 7 matches for ".
AnsiString MatchCountText(int32_t count);

}  // namespace vorn::plugin
