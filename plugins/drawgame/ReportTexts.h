// Report texts the draw-game plug-ins share word for word, and how they set
// the font of what they write.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"

class TRichEdit;

namespace vorn::plugin {

// The start of a summary sentence, before the words of the tier:
// "You have no matches for ", "You have 1 match for ", "You have 7 matches for ".
AnsiString MatchCountText(int32_t count);

// The font height (pixels) and style set that the next text written at the
// selection takes.
void SetSelectionFont(TRichEdit* edit, int height, uint8_t style);

}  // namespace vorn::plugin
