// The report of a single-line check over a run of draws: each draw is
// looked at by the game, which writes a winning draw's paragraph; then the
// count of winning draws, or that there were none, and the count of draws
// without a stored result.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/AnsiString.h"
#include "plugins/drawgame/DrawGameStatus.h"

class TRichEdit;

namespace vorn::plugin {

// The sentence on draws without a result, after their count.
struct TMissingDrawTexts {
    const char* One;   // " draw checked against, does not have the draw result stored."
    const char* Many;  // " draws checked against, do not have the draw results stored."
};

// Runs checkDraw for the draws from..to (the caller has checked that they
// are held), then appends in plain style "\r\n\r\nThe line had winning
// matches with " and the count of winning draws, " line." or " lines.", or
// "There were no winning matches."; and when some draws had no result
// "\r\n\r\n", their count and the missing text.
void CheckDrawsForLine(TRichEdit* edit, int32_t from, int32_t to, const TMissingDrawTexts& missingTexts,
                       const std::function<TDrawOutcome(int32_t draw)>& checkDraw);

// Adds a winning draw's line in bold: "(Draw " and the number with ")",
// filled with blanks to seven characters, the draw's result text and
// " -> ", after which the game writes the line that won.
void AddWinningDrawLine(TRichEdit* edit, int32_t draw, const AnsiString& resultText);

}  // namespace vorn::plugin
