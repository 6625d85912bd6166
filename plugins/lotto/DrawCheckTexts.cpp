/*
 * Writes match reports into a rich-edit control by moving the caret to the end, setting the
 * selection font and appending text, so each write takes the style last set. The entry sorts its
 * lines by prize tier, and the tier blocks follow kTiersInReportOrder, each line with its matched
 * balls in bold. Tier wordings are looked up by the tier's enum value, and the summaries give one
 * short text per draw.
 */
#include "plugins/lotto/DrawCheckTexts.h"

#include "common/EditText.h"
#include "platform/RichEdit.h"
#include "plugins/drawgame/LineText.h"
#include "plugins/drawgame/ReportTexts.h"

namespace lotto {

namespace {

// The three wordings of one tier: the block heading, the suffix after a line and the summary
// phrase.
struct TTierTexts {
    const char* heading;
    const char* line;
    const char* summary;
};

// In TLottoTier order: six, five and bonus, five, four, three.
constexpr TTierTexts kTierTexts[] = {
    {"Matched all six balls", "  (JACKPOT WIN)", "SIX BALL JACKPOT."},
    {"Matched five and bonus ball", "  (FIVE AND BONUS BALL)", "FIVE BALLS AND THE BONUS BALL."},
    {"Matched five balls", "  (FIVE BALLS)", "FIVE BALLS."},
    {"Matched four balls", "  (Four Balls)", "four balls."},
    {"Matched three balls", "  (Three Balls)", "three balls."},
};

using vorn::plugin::SetSelectionFont;

constexpr TFontStyles kHeading = fsBold | fsUnderline;
constexpr TFontStyles kPlain = 0;

// Puts the caret past the last character so that the font set next applies to the appended text.
void CaretToEnd(TRichEdit* edit) { edit->SetSelStart(edit->GetTextLen()); }

using vorn::plugin::TwoDigits;

// Appends spaces up to width, and longer text comes back unchanged; for example, "7" with width 15
// gains 14 spaces.
AnsiString PaddedRight(AnsiString text, int width) {
    while (text.Length() < width) text += ' ';
    return text;
}

// tiers holds one index list per tier, indexed by the tier's value; a tier with an empty list gets
// no block.
void WriteTierBlocks(const std::array<std::vector<int32_t>, 5>& tiers, const TLottoDraw& draw,
                     const std::vector<TLine>& lines, TRichEdit* edit) {
    for (TLottoTier tier : kTiersInReportOrder) {
        const std::vector<int32_t>& indexes = tiers[static_cast<size_t>(tier)];
        if (!indexes.empty()) WriteTierLines(TierHeadingText(tier), draw, indexes, lines, edit);
    }
}

bool AnyIn(const std::array<std::vector<int32_t>, 5>& tiers) {
    for (const auto& indexes : tiers)
        if (!indexes.empty()) return true;
    return false;
}

}  // namespace

// Indexing by the enum value needs the rows of kTierTexts to stay in TLottoTier order.
const char* TierHeadingText(TLottoTier tier) { return kTierTexts[static_cast<int>(tier)].heading; }
const char* TierLineText(TLottoTier tier) { return kTierTexts[static_cast<int>(tier)].line; }
const char* TierSummaryText(TLottoTier tier) { return kTierTexts[static_cast<int>(tier)].summary; }

void ShowDrawCheck(const TEntry& entry, const TLottoDraw& draw, const TExtraDraw& extraDraw, TRichEdit* edit) {
    edit->Clear();
    if (draw.IsValid()) WriteDrawMatchDetails(entry, draw, edit);
    if (extraDraw.IsValid()) WriteExtraDrawMatchDetails(entry, extraDraw, edit);
}

void WriteDrawMatchDetails(const TEntry& entry, const TLottoDraw& draw, TRichEdit* edit) {
    CaretToEnd(edit);
    SetSelectionFont(edit, 18, kHeading);
    edit->Lines().Add("Lotto Draw");
    TClassifiedLines classified;
    // With no winning line, the section ends after one notice. Otherwise each list gets a section
    // only when one of its tiers is non-empty, and its indexes refer to that list.
    if (!entry.ClassifyLines(draw, classified).AnyWin()) {
        SetSelectionFont(edit, 14, kHeading);
        edit->Lines().Add("No Winning Lotto Lines.");
        return;
    }
    if (AnyIn(classified.LottoOnly)) {
        SetSelectionFont(edit, 16, kHeading);
        edit->Lines().Add("Winning Lotto Only Lines.\r\n");
        WriteTierBlocks(classified.LottoOnly, draw, entry.LottoOnlyLines, edit);
    }
    if (AnyIn(classified.PlayBoth)) {
        SetSelectionFont(edit, 16, kHeading);
        edit->Lines().Add("Winning Play Both Lines.\r\n\r\n");
        WriteTierBlocks(classified.PlayBoth, draw, entry.PlayBothLines, edit);
    }
}

void WriteTierLines(const AnsiString& heading, const TLottoDraw& draw, const std::vector<int32_t>& indexes,
                    const std::vector<TLine>& lines, TRichEdit* edit) {
    SetSelectionFont(edit, 14, kHeading);
    AppendEditText(edit, heading);
    SetSelectionFont(edit, 12, kPlain);
    for (int32_t index : indexes) {
        if (index < 0 || static_cast<size_t>(index) >= lines.size()) continue;
        edit->SelAttributes().SetStyle(kPlain);
        edit->Lines().Add(" Line " + PaddedRight(IntToStr(int64_t{index} + 1), 15) + " ");
        RenderMatchedLine(draw, edit, lines[static_cast<size_t>(index)]);
    }
    // Two blank lines part this block from the next.
    edit->Lines().Add(" ");
    edit->Lines().Add(" ");
}

void RenderMatchedLine(const TLottoDraw& draw, TRichEdit* edit, const TLine& line) {
    for (int i = 0; i < kBallsPerLine; ++i) {
        // Bold for each ball the draw contains and plain for the rest; a space separates balls,
        // but none follows the last.
        edit->SelAttributes().SetStyle(draw.Contains(line.Balls[i]) ? TFontStyles{fsBold} : kPlain);
        AppendEditText(edit, TwoDigits(line.Balls[i]) + (i + 1 < kBallsPerLine ? " " : ""));
    }
    const TLottoMatchResult match = draw.Match(line);
    // The bonus is shown only for five main balls plus the bonus, for example " (8)" after the
    // balls.
    if (match.Main == 5 && match.Bonus) {
        edit->SelAttributes().SetStyle(fsBold);
        AppendEditText(edit, " (" + IntToStr(draw.Bonus) + ")");
    }
}

void RenderLineTier(const TLottoDraw& draw, TRichEdit* edit, const TLine& line) {
    RenderMatchedLine(draw, edit, line);
    // TierOf gives no tier below three matched balls, so such a line gets no suffix.
    if (const auto tier = TierOf(draw.Match(line))) {
        edit->SelAttributes().SetStyle(kPlain);
        AppendEditText(edit, TierLineText(*tier));
    }
}

void WriteExtraDrawMatchDetails(const TEntry& entry, const TExtraDraw& draw, TRichEdit* edit) {
    CaretToEnd(edit);
    SetSelectionFont(edit, 18, kHeading);
    edit->Lines().Add("Extra Draw");
    std::vector<int32_t> winners;
    // The count decides between the notice and the list, and each index is shown one-based.
    if (entry.ExtraWinningLines(draw, winners) == 0) {
        SetSelectionFont(edit, 14, kHeading);
        edit->Lines().Add("No Winning Extra Lines.");
        return;
    }
    SetSelectionFont(edit, 14, kHeading);
    edit->Lines().Add("Winning Extra Lines.");
    SetSelectionFont(edit, 10, kPlain);
    for (int32_t index : winners) edit->Lines().Add("Line " + IntToStr(int64_t{index} + 1));
}

AnsiString DrawResultText(const TLottoDraw& draw) {
    if (!draw.IsValid()) return "(No Draw Result)";
    // The six balls in TLine's text form, then the bonus as two digits.
    return TLine(draw.Balls).ToText() + " - " + TwoDigits(draw.Bonus);
}

AnsiString MatchSummaryText(const TEntry& entry, const TLottoDraw& draw, bool& anyMatch) {
    const TLottoWinTypeCount wins = entry.WinsAgainstDraw(draw);
    AnsiString text;
    for (TLottoTier tier : kTiersInReportOrder) {
        const uint32_t count = wins.Of(tier);
        // Two four-ball wins and one three-ball win, for example, give two lines.
        if (count > 0) text += MatchCountText(static_cast<int32_t>(count)) + TierSummaryText(tier) + "\r\n";
    }
    // anyMatch follows from whether any tier wrote text.
    anyMatch = !text.IsEmpty();
    return anyMatch ? text : AnsiString("Your entry had no matches.\r\n");
}

AnsiString ExtraMatchSummaryText(const TEntry& entry, const TExtraDraw& draw, bool* won) {
    const int32_t count = entry.ExtraWinCount(draw);
    if (won) *won = count > 0;
    // The count phrase comes even for zero, so the text is never empty.
    return MatchCountText(count) + "the Extra JACKPOT.";
}

}  // namespace lotto
