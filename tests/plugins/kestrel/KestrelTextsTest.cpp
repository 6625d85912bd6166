// The Thunderball texts: a line with its matched balls and Thunderball in
// bold, the tier words after a winning line (none for a Thunderball alone),
// the details of an entry's winning lines by tier and the summary.
#include <gtest/gtest.h>

#include <string>

#include "platform/RichEdit.h"
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/twopool/DrawTexts.h"
#include "tests/plugins/support/RichEditRuns.h"

namespace {

using namespace twopool;
using vorntest::Runs;

const TGameDef& Kestrel() { return kestrel::KestrelGame(); }
// The second-pool pair carries the Thunderball first and 0 in its other slot.
TLine Line(TMainBalls main, uint8_t thunderball) { return TLine(Kestrel().Pools, main, {thunderball, 0}); }

// Converts a pixel height into the point size the control reports, so expected run tags need no
// hard-coded conversion.
std::string Pt(int pixels) {
    TRichEdit edit;
    edit.SelAttributes().SetHeight(pixels);
    return std::to_string(edit.SelAttributes().Size());
}

// The line shares no main ball with the draw and matches only Thunderball 7. That match is shown
// in bold, yet no tier words follow, and the control's text is exactly the line's own text.
TEST(KestrelTextsTest, AThunderballAloneIsBoldButWinsNoWords) {
    TRichEdit edit;
    edit.SelAttributes().SetHeight(14);
    const TDraw draw(200, Line({10, 11, 12, 13, 14}, 7));
    const TLine line = Line({1, 2, 3, 4, 5}, 7);
    RenderLineTier(Kestrel(), line, &edit, draw);
    // Bold and plain runs at the same size. Only the matched Thunderball takes the bold tag.
    const std::string b = "{" + Pt(14) + "B}", p = "{" + Pt(14) + "}";
    EXPECT_EQ(Runs(edit), p + "01 02 03 04 05 - " + b + "07");
    EXPECT_EQ(edit.Text(), line.ToText());
}

TEST(KestrelTextsTest, AWinningLineIsFollowedByItsTierWords) {
    const TDraw draw(200, Line({1, 2, 3, 4, 5}, 7));
    const struct {
        TLine line;
        const char* words;
    } cases[] = {
        {Line({1, 20, 21, 22, 23}, 7), "  (One and TB)"},
        {Line({1, 2, 21, 22, 23}, 8), ""},
        {Line({1, 2, 3, 22, 23}, 8), "  (Three balls)"},
        {Line({1, 2, 3, 4, 23}, 7), "  (Four and TB)"},
        {Line({1, 2, 3, 4, 5}, 8), "  (FIVE BALLS)"},
        {Line({1, 2, 3, 4, 5}, 7), "  (FIVE AND TB)"},
    };
    for (const auto& c : cases) {
        TRichEdit edit;
        RenderLineTier(Kestrel(), c.line, &edit, draw);
        EXPECT_EQ(edit.Text(), c.line.ToText() + c.words);
    }
}

TEST(KestrelTextsTest, TheDetailsAndTheSummaryListTheTiersHighestFirst) {
    const TDraw draw(200, Line({1, 2, 3, 4, 5}, 7));
    const TEntry entry(Kestrel(),
                       {Line({1, 2, 3, 30, 31}, 7), Line({20, 21, 22, 23, 24}, 7), Line({1, 2, 3, 4, 5}, 9),
                        Line({2, 3, 4, 30, 31}, 7)},
                       1, 1, 1, "K", Currency());
    TRichEdit edit;
    WriteDrawMatchDetails(entry, draw, &edit);
    const std::string text = edit.Text().ToUtf8();
    const size_t five = text.find("Matched Five Balls"), three = text.find("Matched Three and Thunderball");
    ASSERT_NE(five, std::string::npos);
    ASSERT_NE(three, std::string::npos);
    // The higher tier, five balls, must come before three and the Thunderball in the details.
    EXPECT_LT(five, three);
    EXPECT_NE(text.find(" Line 1     01 02 03 30 31 - 07"), std::string::npos) << text;
    EXPECT_NE(text.find(" Line 4     02 03 04 30 31 - 07"), std::string::npos) << text;
    EXPECT_EQ(text.find(" Line 2 "), std::string::npos) << text;

    bool found = false;
    EXPECT_EQ(MatchSummaryText(entry, draw, found),
              AnsiString("You have 1 match for five balls.\r\nYou have 2 matches for three balls and the Thunderball.\r\n"));
    EXPECT_TRUE(found);
}

}  // namespace
