// The draw-check texts: the details of an entry against a Lotto and an
// Extra draw as runs of the rich-edit control (sizes and styles), the
// summaries, and the pieces the single-line check reuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/RichEdit.h"
#include "plugins/lotto/DrawCheckTexts.h"
#include "tests/plugins/support/RichEditRuns.h"

namespace {

using namespace lotto;
using vorntest::Runs;

TLine Line(TBalls balls) { return TLine(balls); }

// The size in points that a height in pixels becomes.
std::string Pt(int pixels) {
    TRichEdit edit;
    edit.SelAttributes().SetHeight(pixels);
    return std::to_string(edit.SelAttributes().Size());
}

const TLottoDraw kDraw(1000, {3, 11, 19, 27, 36, 44}, 8);

TEST(DrawCheckTextsTest, TheDetailsListEachListsWinnersByTier) {
    // Three-ball wins in both lists, numbered within their own list; a
    // five-and-bonus win with the bonus in brackets; a five without it.
    const TEntry entry({Line({1, 2, 4, 5, 6, 7}), Line({3, 11, 19, 20, 21, 22}), Line({3, 8, 11, 19, 27, 36})},
                       {Line({3, 11, 19, 40, 41, 42}), Line({3, 11, 19, 27, 36, 45})}, 1, true, true, "E");
    TRichEdit edit;
    edit.SetText("old text");
    ShowDrawCheck(entry, kDraw, TExtraDraw(490), &edit);
    const std::string h = "{" + Pt(18) + "BU}", h14 = "{" + Pt(14) + "BU}", h16 = "{" + Pt(16) + "BU}";
    const std::string b = "{" + Pt(12) + "B}", p = "{" + Pt(12) + "}";
    // Each tier block ends with two paragraphs of one blank (in the style
    // the line left), and the next heading follows the last blank.
    EXPECT_EQ(Runs(edit),
              h + "Lotto Draw\r\n" + h16 + "Winning Lotto Only Lines.\r\n\r\n" +
                  h14 + "Matched five and bonus ball\r\n" + p + " Line 3               " + b + "03 " + p + "08 " + b +
                  "11 19 27 36 (8)\r\n \r\n " +
                  h14 + "Matched three balls\r\n" + p + " Line 2               " + b + "03 11 19 " + p + "20 21 22\r\n \r\n \r\n" +
                  h16 + "Winning Play Both Lines.\r\n\r\n" +
                  h14 + "Matched five balls\r\n" + p + " Line 2               " + b + "03 11 19 27 36 " + p + "45\r\n \r\n " +
                  h14 + "Matched three balls\r\n" + p + " Line 1               " + b + "03 11 19 " + p + "40 41 42\r\n \r\n ");
}

TEST(DrawCheckTextsTest, NoWinsAndTheExtraSection) {
    const TEntry entry({Line({1, 2, 4, 5, 6, 7})}, {Line({5, 10, 15, 20, 25, 30}), Line({1, 2, 4, 5, 6, 7}), Line({5, 10, 15, 20, 25, 30})},
                       1, true, true, "E");
    TRichEdit edit;
    ShowDrawCheck(entry, kDraw, TExtraDraw(490, {5, 10, 15, 20, 25, 30}), &edit);
    EXPECT_EQ(Runs(edit), "{" + Pt(18) + "BU}Lotto Draw\r\n{" + Pt(14) + "BU}No Winning Lotto Lines.\r\n{" + Pt(18) +
                              "BU}Extra Draw\r\n{" + Pt(14) + "BU}Winning Extra Lines.\r\n{" + Pt(10) + "}Line 1\r\nLine 3\r\n");
    // An invalid Lotto draw: the control is cleared and shows only Extra.
    ShowDrawCheck(entry, TLottoDraw(1000), TExtraDraw(490, {1, 2, 3, 4, 5, 6}), &edit);
    EXPECT_EQ(Runs(edit), "{" + Pt(18) + "BU}Extra Draw\r\n{" + Pt(14) + "BU}No Winning Extra Lines.\r\n");
    ShowDrawCheck(entry, TLottoDraw(1000), TExtraDraw(490), &edit);
    EXPECT_EQ(edit.Text(), AnsiString());
}

TEST(DrawCheckTextsTest, ALineWithItsTierText) {
    const struct {
        TBalls line;
        const char* text;
    } cases[] = {
        {{3, 11, 19, 27, 36, 44}, "03 11 19 27 36 44  (JACKPOT WIN)"},
        {{3, 8, 11, 19, 27, 36}, "03 08 11 19 27 36 (8)  (FIVE AND BONUS BALL)"},
        {{3, 11, 19, 27, 36, 45}, "03 11 19 27 36 45  (FIVE BALLS)"},
        {{3, 8, 11, 19, 27, 45}, "03 08 11 19 27 45  (Four Balls)"},  // four and the bonus: no bracket
        {{3, 11, 19, 20, 21, 22}, "03 11 19 20 21 22  (Three Balls)"},
        {{3, 8, 11, 20, 21, 22}, "03 08 11 20 21 22"},  // two and the bonus: no win
    };
    for (const auto& c : cases) {
        TRichEdit edit;
        RenderLineTier(kDraw, &edit, Line(c.line));
        EXPECT_EQ(edit.Text(), AnsiString(c.text));
    }
    TRichEdit edit;
    RenderLineTier(TLottoDraw(5, {1, 2, 3, 4, 5, 6}, 7), &edit, Line({1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(Runs(edit), "{10B}01 02 03 04 05 {10}07{10B} (7){10}  (FIVE AND BONUS BALL)");
}

TEST(DrawCheckTextsTest, ResultAndSummaryTexts) {
    EXPECT_EQ(DrawResultText(kDraw), AnsiString("03 11 19 27 36 44 - 08"));
    EXPECT_EQ(DrawResultText(TLottoDraw(2, {1, 2, 3, 4, 5, 6}, 7)), AnsiString("01 02 03 04 05 06 - 07"));
    EXPECT_EQ(DrawResultText(TLottoDraw(2)), AnsiString("(No Draw Result)"));
    EXPECT_EQ(DrawResultText(TLottoDraw(2, {1, 2, 3, 4, 5, 6}, 50)), AnsiString("(No Draw Result)"));

    EXPECT_EQ(MatchCountText(0), AnsiString("You have no matches for "));
    EXPECT_EQ(MatchCountText(1), AnsiString("You have 1 match for "));
    EXPECT_EQ(MatchCountText(12), AnsiString("You have 12 matches for "));

    bool any = false;
    const TEntry fours({Line({3, 11, 19, 27, 1, 2}), Line({3, 11, 19, 27, 4, 5}), Line({3, 11, 19, 4, 5, 6})},
                       {Line({3, 11, 19, 27, 36, 44})}, 1, true, true, "S");
    EXPECT_EQ(MatchSummaryText(fours, kDraw, any),
              AnsiString("You have 1 match for SIX BALL JACKPOT.\r\nYou have 2 matches for four balls.\r\n"
                         "You have 1 match for three balls.\r\n"));
    EXPECT_TRUE(any);
    const TEntry none({Line({1, 2, 4, 5, 6, 7})}, {}, 1, true, true, "S");
    EXPECT_EQ(MatchSummaryText(none, kDraw, any), AnsiString("Your entry had no matches.\r\n"));
    EXPECT_FALSE(any);
    const TEntry five({Line({3, 8, 11, 19, 27, 36}), Line({3, 11, 19, 27, 36, 45})}, {}, 1, true, true, "S");
    EXPECT_EQ(MatchSummaryText(five, kDraw, any),
              AnsiString("You have 1 match for FIVE BALLS AND THE BONUS BALL.\r\nYou have 1 match for FIVE BALLS.\r\n"));

    bool won = true;
    const TExtraDraw extra(490, {3, 11, 19, 27, 36, 44});
    EXPECT_EQ(ExtraMatchSummaryText(fours, extra, &won), AnsiString("You have 1 match for the Extra JACKPOT."));
    EXPECT_TRUE(won);
    EXPECT_EQ(ExtraMatchSummaryText(none, extra, &won), AnsiString("You have no matches for the Extra JACKPOT."));
    EXPECT_FALSE(won);
    EXPECT_EQ(ExtraMatchSummaryText(none, extra), AnsiString("You have no matches for the Extra JACKPOT."));
}

}  // namespace
