// The texts that show how an entry fared in one draw: the detailed check of
// an entry against a Lotto draw and the Extra draw held with it, written
// into a rich-edit control; the one-paragraph summaries; and the pieces the
// single-line check reuses (a line with its matched balls in bold, the tier
// text of a line, the result text of a draw). Fixed English texts; heights
// are in pixels, as the control's font height.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoLines.h"
#include "plugins/drawgame/ReportTexts.h"

class TRichEdit;

namespace lotto {

using vorn::plugin::MatchCountText;

// The words of each prize tier where the texts show them.
const char* TierHeadingText(TLottoTier tier);   // "Matched all six balls", ...
const char* TierLineText(TLottoTier tier);      // "  (JACKPOT WIN)", ...
const char* TierSummaryText(TLottoTier tier);   // "SIX BALL JACKPOT.", ...

// Clears the control, then writes the Lotto details when the Lotto draw
// holds a valid result and the Extra details when the Extra draw does.
void ShowDrawCheck(const TEntry& entry, const TLottoDraw& draw, const TExtraDraw& extraDraw, TRichEdit* edit);
void WriteDrawMatchDetails(const TEntry& entry, const TLottoDraw& draw, TRichEdit* edit);
void WriteExtraDrawMatchDetails(const TEntry& entry, const TExtraDraw& draw, TRichEdit* edit);
// One tier block: the heading, then " Line " with each line's number within
// its list and the line itself. Indexes outside lines are passed over.
void WriteTierLines(const AnsiString& heading, const TLottoDraw& draw, const std::vector<int32_t>& indexes,
                    const std::vector<TLine>& lines, TRichEdit* edit);
// The line at the end of the control, its balls among the draw's in bold,
// with the bonus ball in brackets after a match of five and the bonus.
void RenderMatchedLine(const TLottoDraw& draw, TRichEdit* edit, const TLine& line);
// The rendered line, then the tier text when it matched three balls or more.
void RenderLineTier(const TLottoDraw& draw, TRichEdit* edit, const TLine& line);

// "03 11 19 27 36 44 - 08", or "(No Draw Result)" for an invalid draw.
AnsiString DrawResultText(const TLottoDraw& draw);
// One line per tier won, each ended by CR LF; anyMatch tells whether any
// line won.
AnsiString MatchSummaryText(const TEntry& entry, const TLottoDraw& draw, bool& anyMatch);
// How many play-both lines won the Extra jackpot; won (when given) tells
// whether any did.
AnsiString ExtraMatchSummaryText(const TEntry& entry, const TExtraDraw& draw, bool* won = nullptr);

}  // namespace lotto
