// The texts that show a two-pool game's lines and how they match a draw:
// a line with its matched balls in bold, the same followed by the words of
// the tier it won, an entry's winning lines grouped under tier headings,
// and the one-sentence-per-tier summary. Fixed English texts; heights are
// the control's font heights in pixels.
#pragma once

#include <vector>

#include "platform/AnsiString.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Lines.h"

class TRichEdit;

namespace twopool {

// Appends the line's text at the end of the control, each main ball the
// draw holds among its main balls and each second-pool ball it holds among
// its second pool in bold (a ball's following blanks take its style).
void RenderMatchedLine(const TLine& line, TRichEdit* edit, const TDraw& draw);
// RenderMatchedLine, then the tier's words when the line wins the draw.
void RenderLineTier(const TGameDef& game, const TLine& line, TRichEdit* edit, const TDraw& draw);
// Clears the control and writes the entry's winning lines against the
// draw under the headings of their tiers, highest tier first, or "No
// Winning Lines.".
void WriteDrawMatchDetails(const TEntry& entry, const TDraw& draw, TRichEdit* edit);
// One tier's block: the heading, then " Line " with each line's number and
// the line itself, then two lines of one blank. Indexes beyond the entry's
// lines are passed over.
void WriteTierLines(const TEntry& entry, const AnsiString& heading, const TDraw& draw,
                    const std::vector<uint32_t>& indexes, TRichEdit* edit);
// One sentence per tier won, highest first, each ended by CR LF, or "Your
// entry had no matches." and CR LF; found tells whether any line won.
AnsiString MatchSummaryText(const TEntry& entry, const TDraw& draw, bool& found);

}  // namespace twopool
