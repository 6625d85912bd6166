// The Thunderball entry report (its heading, the sentence on the draw days
// and the number of draws) and the Thunderball slip (where the numbers, the
// Thunderball and the day and weeks boxes land, five lines a slip).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"
#include "plugins/twopool/CollectWindow.h"
#include "plugins/twopool/EntryReport.h"
#include "tests/plugins/kestrel/KestrelCollectFixture.h"
#include "tests/plugins/support/RichEditRuns.h"

namespace {

using namespace twopool;
using vorn::plugin::TReportChoice;
using vorn::plugin::TSlipPoint;

using kestreltest::Kestrel;
using kestreltest::Line;

// Formats draw n's moment as short weekday, day without a leading zero, short month and four-digit
// year, the form the expected paragraph puts in brackets after each draw number.
AnsiString Day(int32_t n) { return FormatDateTime("ddd d mmm yyyy", kestreltest::MomentOf(n)); }

// lines copies of one line.
TEntry Bought(size_t lines, uint8_t weeks, bool wednesday, bool saturday, int32_t firstDraw) {
    // Every line is the same 1–5 line with Thunderball 1, because the report only counts the
    // lines. The helper takes the first draw before the weeks, so the arguments are reordered
    // here.
    return kestreltest::Bought(std::vector<TLine>(lines, Line({1, 2, 3, 4, 5}, 1)), firstDraw, weeks, wednesday,
                               saturday);
}

using KestrelEntryReport = kestreltest::TKestrelTest;

TEST_F(KestrelEntryReport, TheParagraphNamesTheDrawDaysAndCountsWeeksTimesDays) {
    // Each case's draw count is weeks times draw days, for example 3 weeks × 2 days = 6 over draws
    // 298 to 303. The Saturday-only case spans 298 to 304, so its 4 draws are every second number.
    const struct {
        size_t lines;
        uint8_t weeks;
        bool wednesday, saturday;
        int32_t first, last;
        // The exact text between "The entry consists of " and " played draw was", which holds the
        // singular or plural line wording and the draw-day sentence.
        const char* middle;  // from the weeks to the first draw
        int draws;
    } cases[] = {
        {2, 3, true, true, 298, 303, "2 lines, which are played over 3 weeks. The lines are entered for both Saturday "
                                     "and Wednesday draws. The first",
         6},
        {1, 4, false, true, 298, 304, "1 line, which is played over 4 weeks. The line is entered for Saturday draws "
                                      "only. The first",
         4},
        {3, 1, true, false, 299, 299, "3 lines, which are played over 1 week. The lines are entered for Wednesday "
                                      "draws only. The first",
         1},
        {1, 4, true, true, 298, 305, "1 line, which is played over 4 weeks. The line is entered for both Saturday "
                                     "and Wednesday draws. The first",
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middle);
        TEntry entry = Bought(c.lines, c.weeks, c.wednesday, c.saturday, c.first);
        // Checks the helper's last draw first, since the expected paragraph takes its number from
        // the case and not from the entry.
        ASSERT_EQ(entry.LastDraw(), c.last);
        TRichEdit edit;
        bool changed = false;
        // The page callback ignores its argument and returns the same choice on every call, so
        // building the report needs no input.
        const auto page = [](bool) { return TReportChoice{1, false, false}; };
        // The moment passed is that of draw 400, later than every case's last draw of 305 at most.
        ASSERT_EQ(CreateEntryReport(entry, &edit, changed, GambleStatus::Purchased, page,
                                    DrawMomentOf(Kestrel(), 400)),
                  1);
        const std::string paragraph =
            ("   The entry consists of " + AnsiString(c.middle) + " played draw was Draw " + IntToStr(c.first) + " (" +
             Day(c.first) + "), and the last draw was Draw " + IntToStr(c.last) + " (" + Day(c.last) +
             "). The total number of draws played by this entry is " + IntToStr(c.draws) + ".")
                .ToUtf8();
        // The heading run is tagged 14, bold and underlined and the paragraph run 10. Each run
        // ends in CR LF, so any extra paragraph or style change fails the comparison.
        EXPECT_EQ(vorntest::Runs(edit), "{14BU}Thunderball Entry Information\r\n{10}" + paragraph + "\r\n");
    }
}

// ---- the slip ----

bool Has(const std::vector<TSlipPoint>& marks, TSlipPoint p) {
    // A linear search, so the expected marks may sit anywhere in a slip, in any order.
    return std::find(marks.begin(), marks.end(), p) != marks.end();
}

TEST(KestrelSlip, SixLinesMakeTwoSlipsEachWithItsDayAndWeeksMarks) {
    std::vector<TLine> lines(6, Line({1, 2, 3, 4, 5}, 1));
    lines[0] = Line({1, 7, 8, 28, 29}, 13);
    lines[1] = Line({2, 3, 4, 5, 6}, 14);
    lines[4] = Line({30, 31, 32, 33, 34}, 12);
    TEntry entry = Bought(6, 3, true, false, 299);
    entry.Lines = lines;
    const auto slips = EntrySlipMarks(entry, 1, 6);
    ASSERT_EQ(slips.size(), 2u);
    // Each line gives six marks, five balls and its Thunderball, so 5 × 6 + 2 = 32. The second
    // slip's one line gives 6 + 2 = 8; the 2 are the day and weeks marks.
    EXPECT_EQ(slips[0].size(), 5u * 6 + 2);
    EXPECT_EQ(slips[1].size(), 6u + 2);
    // On board 1, whose Y offset is 13325, balls 1 and 8 share X 6900 with Y 1500 and 1125. Ball
    // 29, three rows of 375 further, reaches Y 0. Board 5's offset is 2275.
    const TSlipPoint expected[] = {
        {1800, 13325},         // Thunderball 13 on board 1
        {6900, 1500 + 13325},  // 1 on board 1
        {6900, 1125 + 13325},  // 8
        {3075, 1500 + 13325},  // 7
        {3075, 375 + 13325},   // 28
        {6900, 0 + 13325},     // 29
        {1175, 10575},         // Thunderball 14 on board 2
        {3725, 2275},          // 34 on board 5
        {525, 375 + 2275},     // Thunderball 12 on board 5
    };
    for (const TSlipPoint& p : expected) EXPECT_TRUE(Has(slips[0], p)) << p.X << ", " << p.Y;
    // Wednesdays only, three weeks: both slips end in the day and weeks marks.
    for (const auto& slip : slips) {
        ASSERT_GE(slip.size(), 2u);
        // For a Wednesdays-only entry over three weeks, the day mark at (6250, 1200) comes next to
        // last and the weeks mark at (3725, 1200) comes last.
        EXPECT_EQ(slip[slip.size() - 2], (TSlipPoint{6250, 1200}));
        EXPECT_EQ(slip.back(), (TSlipPoint{3725, 1200}));
    }
    EXPECT_TRUE(Has(slips[1], {2450, 1125 + 13325}));  // line 6's Thunderball 1 on board 1 of the second slip
}

TEST(KestrelSlip, TheDayAndWeeksBoxesFollowTheEntry) {
    const struct {
        bool wednesday, saturday;
        uint8_t weeks;
        // Day marks are 6900 for both days, 5625 for Saturday only and 6250 for Wednesday only.
        // Weeks marks are 4350 for 2, 2450 for 5 and 525 for 8.
        std::vector<TSlipPoint> boxes;  // after the board's marks
    } cases[] = {
        {true, true, 2, {{6900, 1200}, {4350, 1200}}},
        {false, true, 8, {{5625, 1200}, {525, 1200}}},
        {true, false, 5, {{6250, 1200}, {2450, 1200}}},
        {false, true, 1, {{5625, 1200}}},  // one week: no weeks mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.weeks));
        const TEntry entry = Bought(1, c.weeks, c.wednesday, c.saturday, 298);
        const auto slips = EntrySlipMarks(entry, 1, 1);
        ASSERT_EQ(slips.size(), 1u);
        // Skipping 6 passes over the single line's five balls and Thunderball, which leaves only
        // the day and weeks marks.
        EXPECT_EQ(std::vector<TSlipPoint>(slips[0].begin() + 6, slips[0].end()), c.boxes);
    }
    // Values off the slip land on the table's fallbacks.
    const vorn::plugin::TSlipGeometry& slip = Kestrel().Collect.Slip();
    // Both out-of-range Thunderballs, 15 and 0, land on the same point. The test assumes the
    // second pool's geometry is present.
    EXPECT_EQ(slip.Main.Of(35), (TSlipPoint{3075, 0}));
    EXPECT_EQ(slip.Second->Of(15), (TSlipPoint{525, 0}));
    EXPECT_EQ(slip.Second->Of(0), (TSlipPoint{525, 0}));
    EXPECT_EQ(slip.CalibrationCross, (TSlipPoint{6350, 3400}));
}

}  // namespace
