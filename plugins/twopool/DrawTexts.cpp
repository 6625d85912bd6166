/*
 * Each function writes into a rich-edit control by setting the selection's style or font first and
 * then appending text, so the new text takes that style. RenderMatchedLine is the base writer, and
 * RenderLineTier and WriteTierLines both call it. WriteDrawMatchDetails gets each winning line's
 * tier from entry.ClassifyLines and hands one tier's indexes at a time to WriteTierLines.
 * MatchSummaryText uses the per-tier counts from WinsAgainstDraw instead and returns plain text
 * rather than writing to a control.
 */
#include "plugins/twopool/DrawTexts.h"

#include "common/EditText.h"
#include "platform/RichEdit.h"
#include "platform/StringList.h"
#include "plugins/drawgame/LineText.h"
#include "plugins/drawgame/ReportTexts.h"

namespace twopool {

namespace {

using vorn::plugin::TwoDigits;

using vorn::plugin::SetSelectionFont;

// Used for the tier headings and for the "No Winning Lines." notice.
constexpr TFontStyles kHeading = fsBold | fsUnderline;
constexpr TFontStyles kPlain = 0;
constexpr int kLineNumberWidth = 5;

// The style is set on the selection before the append, so only the text of this call is bold or
// plain, never a mix of the two.
void AppendStyled(TRichEdit* edit, bool bold, const AnsiString& text) {
    edit->SelAttributes().SetStyle(bold ? TFontStyles{fsBold} : kPlain);
    AppendEditText(edit, text);
}

// Writes the second-pool ball as two digits when the game's rules ask for that, and as a plain
// number otherwise.
AnsiString SecondText(const TLine& line, int i) {
    return line.Rules().SecondTwoDigits ? TwoDigits(line.Second[i]) : IntToStr(line.Second[i]);
}

}  // namespace

void RenderMatchedLine(const TLine& line, TRichEdit* edit, const TDraw& draw) {
    // A ball and its following blank go out in one append, so the blank takes the ball's bold or
    // plain style; the last main ball gets no blank.
    for (int i = 0; i < kMainBalls; ++i)
        AppendStyled(edit, draw.Contains(line.Main[i]), TwoDigits(line.Main[i]) + (i + 1 < kMainBalls ? " " : ""));
    // The separator between the two pools is always written plain.
    AppendStyled(edit, false, " - ");
    const int seconds = line.Rules().SecondCount;
    for (int i = 0; i < seconds; ++i)
        AppendStyled(edit, draw.ContainsSecond(line.Second[i]),
                     SecondText(line, i) + (i + 1 < seconds ? line.Rules().SecondSeparator : ""));
}

void RenderLineTier(const TGameDef& game, const TLine& line, TRichEdit* edit, const TDraw& draw) {
    RenderMatchedLine(line, edit, draw);
    // TierOf gives a negative tier for a match that wins nothing; such a line ends after its
    // balls, with no tier words.
    const int tier = TierOf(game, line.Match(draw));
    if (tier < 0) return;
    // Resets the style so the tier words do not stay bold after a matched last ball.
    edit->SelAttributes().SetStyle(kPlain);
    AppendEditText(edit, game.Tiers[static_cast<size_t>(tier)].LineWords);
}

void WriteDrawMatchDetails(const TEntry& entry, const TDraw& draw, TRichEdit* edit) {
    // After clearing, the caret goes to the end with an empty selection, so the fonts set below
    // apply to the text appended after them.
    edit->Clear();
    edit->SetSelStart(edit->GetTextLen());
    edit->SetSelLength(0);
    TTierLines lines;
    // An invalid draw is never classified; a valid draw with no winning line also gets the notice
    // in place of any tier blocks.
    if (!draw.IsValid() || !entry.ClassifyLines(draw, lines).AnyWin()) {
        SetSelectionFont(edit, 14, kHeading);
        edit->Lines().Add("No Winning Lines.");
        return;
    }
    const auto& tiers = entry.Game().Tiers;
    // The condition tier-- > 0 counts down without going below zero: with three tiers it visits 2,
    // 1, 0, so the highest index comes first and empty tiers are skipped.
    for (size_t tier = tiers.size(); tier-- > 0;)
        if (!lines[tier].empty()) WriteTierLines(entry, tiers[tier].Heading, draw, lines[tier], edit);
}

void WriteTierLines(const TEntry& entry, const AnsiString& heading, const TDraw& draw,
                    const std::vector<uint32_t>& indexes, TRichEdit* edit) {
    SetSelectionFont(edit, 16, kHeading);
    AppendEditText(edit, heading);
    SetSelectionFont(edit, 14, kPlain);
    for (uint32_t index : indexes) {
        // An index beyond the entry's lines is skipped rather than read.
        if (index >= entry.Lines.size()) continue;
        // The label is 1-based, and the 64-bit sum cannot overflow even for the largest uint32
        // index.
        AnsiString label = IntToStr(int64_t{index} + 1);
        while (label.Length() < kLineNumberWidth) label += ' ';
        edit->SelAttributes().SetStyle(kPlain);
        edit->Lines().Add(" Line " + label + " ");
        RenderMatchedLine(entry.Lines[index], edit, draw);
    }
    // Two single-blank lines separate this tier's block from the next.
    edit->Lines().Add(" ");
    edit->Lines().Add(" ");
}

AnsiString MatchSummaryText(const TEntry& entry, const TDraw& draw, bool& found) {
    const TWinTypeCount wins = entry.WinsAgainstDraw(draw);
    const auto& tiers = entry.Game().Tiers;
    TStringList list;
    // Same countdown as in WriteDrawMatchDetails, so the sentences also run from the highest tier
    // down.
    for (size_t tier = tiers.size(); tier-- > 0;)
        if (wins.Counts[tier] != 0)
            list.Add(vorn::plugin::MatchCountText(static_cast<int32_t>(wins.Counts[tier])) + tiers[tier].SummaryWords);
    // found is true only when some tier's count is nonzero.
    found = list.Count() > 0;
    // SetText replaces the empty list with the single notice line.
    if (!found) list.SetText("Your entry had no matches.");
    return list.Text();
}

}  // namespace twopool
