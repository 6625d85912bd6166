// The Euro Millions texts: a line with its matched balls and stars in bold,
// the tier words after a winning line, the details of an entry's winning
// lines by tier as runs of the rich-edit control, and the summary.
#include <gtest/gtest.h>

#include <string>

#include "platform/RichEdit.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/DrawTexts.h"
#include "tests/plugins/support/RichEditRuns.h"

namespace {

using namespace twopool;
using vorntest::Runs;

const TGameDef& Euro() { return euro::EuroGame(); }
TLine Line(TMainBalls main, TSecondBalls stars) { return TLine(Euro().Pools, main, stars); }

// The size in points that a height in pixels becomes.
std::string Pt(int pixels) {
    TRichEdit edit;
    edit.SelAttributes().SetHeight(pixels);
    return std::to_string(edit.SelAttributes().Size());
}

TEST(EuroTextsTest, AMatchedLineShowsTheDrawsBallsAndStarsInBold) {
    TRichEdit edit;
    edit.SelAttributes().SetHeight(14);
    const TDraw draw(50, Line({5, 11, 20, 31, 41}, {8, 9}));
    RenderMatchedLine(Line({5, 10, 20, 30, 40}, {3, 8}), &edit, draw);
    const std::string b = "{" + Pt(14) + "B}", p = "{" + Pt(14) + "}";
    EXPECT_EQ(Runs(edit), b + "05 " + p + "10 " + b + "20 " + p + "30 40 - 3  " + b + "8");
    EXPECT_EQ(edit.Text(), Line({5, 10, 20, 30, 40}, {3, 8}).ToText());
}

TEST(EuroTextsTest, AWinningLineIsFollowedByItsTierWords) {
    const TDraw draw(50, Line({1, 2, 3, 4, 5}, {1, 2}));
    const struct {
        TLine line;
        const char* words;
    } cases[] = {
        {Line({1, 2, 10, 11, 12}, {3, 4}), ""},
        {Line({1, 2, 3, 4, 12}, {1, 2}), "  (FOUR MAIN BALLS AND TWO STAR BALLS)"},
        {Line({1, 2, 3, 4, 12}, {1, 3}), "  (Four main balls and One Star ball)"},
        {Line({1, 20, 30, 40, 41}, {2, 1}), "  (One main ball and Two Star balls)"},
        {Line({1, 2, 3, 4, 5}, {1, 2}), "  (FIVE MAIN BALLS AND TWO STAR BALLS)"},
    };
    for (const auto& c : cases) {
        TRichEdit edit;
        RenderLineTier(Euro(), c.line, &edit, draw);
        EXPECT_EQ(edit.Text(), c.line.ToText() + c.words);
    }
}

TEST(EuroTextsTest, TheDetailsListTheWinningLinesUnderTheirTiersHighestFirst) {
    const TDraw draw(50, Line({1, 2, 3, 4, 5}, {1, 2}));
    std::vector<TLine> lines(9, Line({30, 31, 32, 33, 34}, {8, 9}));
    lines[1] = Line({1, 2, 3, 4, 5}, {1, 2});     // line 2: five and two stars
    lines[2] = Line({1, 2, 3, 40, 41}, {1, 9});   // line 3: three and one star
    lines[8] = Line({3, 4, 5, 40, 41}, {2, 7});   // line 9: three and one star
    const TEntry entry(Euro(), lines, 1, 1, 0, "E", Currency());
    TRichEdit edit;
    edit.SetText("old text");
    WriteDrawMatchDetails(entry, draw, &edit);
    const std::string h = "{" + Pt(16) + "BU}", p = "{" + Pt(14) + "}", b = "{" + Pt(14) + "B}";
    // Each label is the number in five places and a blank; each block ends
    // with two paragraphs of one blank in the style the line left.
    EXPECT_EQ(Runs(edit), h + "Matched Five and Two Stars\r\n" + p + " Line 2     " + b + "01 02 03 04 05" + p + " - " + b +
                              "1  2\r\n \r\n " + h + "Matched Three and One Star\r\n" + p + " Line 3     " + b +
                              "01 02 03 " + p + "40 41 - " + b + "1  " + p + "9\r\n Line 9     " + b + "03 04 05 " + p +
                              "40 41 - " + b + "2  " + p + "7\r\n \r\n ");

    bool found = false;
    EXPECT_EQ(MatchSummaryText(entry, draw, found),
              AnsiString("You have 1 match for five main balls and two star balls.\r\n"
                         "You have 2 matches for three main balls and one star ball.\r\n"));
    EXPECT_TRUE(found);
}

TEST(EuroTextsTest, NoWinningLines) {
    const TEntry entry(Euro(), {Line({30, 31, 32, 33, 34}, {8, 9})}, 1, 1, 0, "E", Currency());
    TRichEdit edit;
    edit.SetText("old text");
    const TDraw draw(50, Line({1, 2, 3, 4, 5}, {1, 2}));
    WriteDrawMatchDetails(entry, draw, &edit);
    EXPECT_EQ(Runs(edit), "{" + Pt(14) + "BU}No Winning Lines.\r\n");
    bool found = true;
    EXPECT_EQ(MatchSummaryText(entry, draw, found), AnsiString("Your entry had no matches.\r\n"));
    EXPECT_FALSE(found);
    // A draw without a result matches nothing.
    WriteDrawMatchDetails(entry, TDraw(Euro().Pools, 51), &edit);
    EXPECT_EQ(edit.Text(), AnsiString("No Winning Lines.\r\n"));
}

TEST(EuroTextsTest, EverySummaryLineCarriesItsOwnTiersCount) {
    const TDraw draw(50, Line({1, 2, 3, 4, 5}, {1, 2}));
    const TEntry entry(Euro(),
                       {Line({1, 2, 3, 4, 40}, {5, 6}), Line({1, 2, 3, 5, 41}, {5, 6}), Line({1, 2, 3, 4, 5}, {5, 6})}, 1,
                       1, 0, "E", Currency());
    bool found = false;
    EXPECT_EQ(MatchSummaryText(entry, draw, found),
              AnsiString("You have 1 match for five main balls.\r\nYou have 2 matches for four main balls.\r\n"));
}

}  // namespace
