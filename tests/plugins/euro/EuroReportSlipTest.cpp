// The Euro Millions entry report (its words and styles, what the options
// page decides, the report flags it sets) and the Euro Millions slip (where
// the numbers, stars and weeks land, four lines a slip).
#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Collect.h"
#include "plugins/twopool/CollectWindow.h"
#include "plugins/twopool/EntryReport.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/RichEditRuns.h"

namespace {

using namespace twopool;
using vorn::plugin::TReportChoice;
using vorn::plugin::TReportOptionsPage;
using vorn::plugin::TSlipPoint;

const TGameDef& Euro() { return euro::EuroGame(); }
TLine Line(TMainBalls main, TSecondBalls stars) { return TLine(Euro().Pools, main, stars); }

// Makes an entry already bought, named "Club" with no value, whose first draw and next draw to
// check are both firstDraw.
TEntry Bought(std::vector<TLine> lines, uint8_t weeks, int32_t firstDraw) {
    TEntry entry(Euro(), std::move(lines), weeks, 0, 0, "Club", Currency());
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
    return entry;
}

// Stands in for the options page: it counts calls, records whether the report offered the history
// choice, and returns a fixed answer.
struct TPage {
    // The default answer is 1 with both flags off, so the report writes only its heading and
    // paragraph.
    TReportChoice Answer{1, false, false};
    int Calls = 0;
    bool HistoryOffered = false;
    TReportOptionsPage Page() {
        return [this](bool history) {
            ++Calls;
            HistoryOffered = history;
            return Answer;
        };
    }
};

// Formats a draw's moment the way the report prints it, so expected sentences follow the game's
// draw days.
AnsiString Day(int32_t n) { return FormatDateTime("ddd d mmm yyyy", DrawMomentOf(Euro(), n)); }

class EuroEntryReport : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        // The Euro settings key is deleted and the cached draw time forgotten so each report sees
        // default draw times, not ones a previous test stored; TearDown forgets the cache again
        // for the next test.
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\Euro");
        ForgetCachedDrawTime();
    }
    void TearDown() override {
        ForgetCachedDrawTime();
        PluginHostTest::TearDown();
    }
    ScriptedMessages messages_;
    const TEntry threeLines_ = Bought({Line({1, 2, 3, 4, 10}, {1, 9}), Line({5, 6, 7, 8, 9}, {2, 3}),
                                       Line({11, 12, 13, 14, 15}, {4, 5})},
                                      1, 52);
};

TEST_F(EuroEntryReport, APastEntryOfThreeLinesReadsInThePluralAndPastTense) {
    TEntry entry = threeLines_;
    TPage page;
    TRichEdit edit;
    bool changed = false;
    const TDateTime later = DrawMomentOf(Euro(), 60);
    // The clock given is draw 60, after the single draw 52, so the paragraph is in the past tense;
    // 1 is the page's answer returned.
    ASSERT_EQ(CreateEntryReport(entry, &edit, changed, GambleStatus::Purchased, page.Page(), later), 1);
    // The page was asked without the history choice, since the entry has no collection history
    // yet.
    EXPECT_FALSE(page.HistoryOffered);
    const std::string paragraph = ("   The entry consists of 3 lines, which are played over 1 week.  The first played draw "
                                   "was Draw 52 (" + Day(52) + "), and the last draw was Draw 52 (" + Day(52) +
                                   "). The total number of draws played by this entry is 1.")
                                      .ToUtf8();
    // Runs writes each run's size and style flags in braces: the heading is 14 bold underlined,
    // the paragraph 10 plain.
    EXPECT_EQ(vorntest::Runs(edit), "{14BU}Euro Millions Entry Information\r\n{10}" + paragraph + "\r\n");
    // The first report sets changed and ReportProduced; FinalReportProduced stays false while the
    // status is only Purchased.
    EXPECT_TRUE(changed);
    EXPECT_TRUE(entry.ReportProduced);
    EXPECT_FALSE(entry.FinalReportProduced);
}

TEST_F(EuroEntryReport, LinesHistoryAndTheNoWinsLineFollowTheOptionsAndTheStatus) {
    TEntry entry = Bought({Line({1, 2, 3, 4, 10}, {1, 9})}, 2, 52);
    TPage page;
    page.Answer = {1, true, true};
    TRichEdit edit;
    bool changed = false;
    const TDateTime before = DrawMomentOf(Euro(), 50);
    // Now is draw 50, before the first draw, so every sentence is in the future tense; two weeks
    // from draw 52 end at 53.
    ASSERT_EQ(CreateEntryReport(entry, &edit, changed, GambleStatus::Finished, page.Page(), before), 1);
    const std::string runs = vorntest::Runs(edit);
    EXPECT_NE(runs.find("1 line, which is played over 2 weeks."), std::string::npos) << runs;
    EXPECT_NE(runs.find("first played draw will be Draw 52"), std::string::npos) << runs;
    EXPECT_NE(runs.find("last draw will be Draw 53"), std::string::npos) << runs;
    EXPECT_NE(runs.find("played by this entry is 2."), std::string::npos) << runs;
    EXPECT_NE(runs.find("   The line for the entry is...\r\n  01 02 03 04 10 - 1  9   (Line 1)"), std::string::npos)
        << runs;
    EXPECT_EQ(runs.find("Collection history"), std::string::npos);  // none to show
    // With the Finished status and no win the no-wins line appears and the final flag is set.
    EXPECT_NE(runs.find("   *** This play had no wins. ***"), std::string::npos) << runs;
    EXPECT_TRUE(entry.FinalReportProduced);

    // A second report changes no flag; a collection's history is rendered.
    entry.History.AddLine("Collected on a day", fsBold, 16);
    TRichEdit again;
    ASSERT_EQ(CreateEntryReport(entry, &again, changed, GambleStatus::Finished, page.Page(), before), 1);
    // Both flags were already set by the first report, so nothing changes and changed comes back
    // false.
    EXPECT_FALSE(changed);
    EXPECT_TRUE(page.HistoryOffered);
    const std::string second = vorntest::Runs(again);
    EXPECT_NE(second.find("The Collection history is as follows...\r\n{16B}Collected on a day"), std::string::npos)
        << second;
    // Once the history holds a line the no-wins sentence is not written.
    EXPECT_EQ(second.find("no wins"), std::string::npos);
}

TEST_F(EuroEntryReport, BackAndCancelWriteNothingAndChangeNothing) {
    // The page answers 4, 2 and 0 in turn; 4 comes back as 4, the other two as 2, and each time
    // the edit and both flags stay as they were while changed, preset true, is reset to false.
    for (const int result : {4, 2, 0}) {
        SCOPED_TRACE(result);
        TEntry entry = threeLines_;
        TPage page;
        page.Answer = {result, true, true};
        TRichEdit edit;
        edit.Lines().Add("The syndicate's part");
        const std::string before = vorntest::Runs(edit);
        bool changed = true;
        EXPECT_EQ(CreateEntryReport(entry, &edit, changed, GambleStatus::Finished, page.Page(), Now()),
                  result == 4 ? 4 : 2);
        EXPECT_FALSE(changed);
        EXPECT_EQ(vorntest::Runs(edit), before);
        EXPECT_FALSE(entry.ReportProduced);
        EXPECT_FALSE(entry.FinalReportProduced);
    }
}

// ---- the slip ----

bool Has(const std::vector<TSlipPoint>& marks, TSlipPoint p) {
    // Marks are searched linearly; their order within a slip is checked only for the last one.
    return std::find(marks.begin(), marks.end(), p) != marks.end();
}

TEST(EuroSlip, FiveLinesMakeTwoSlipsEachWithItsWeeksMark) {
    // Four lines fill a slip, so five lines make two: seven marks per line plus one weeks mark
    // gives 4 * 7 + 1 = 29 and 7 + 1 = 8.
    std::vector<TLine> lines(5, Line({1, 2, 3, 4, 50}, {1, 2}));
    lines[3] = Line({9, 17, 25, 33, 41}, {8, 9});
    TEntry entry = Bought(lines, 1, 10);
    const auto slips = EntrySlipMarks(entry, 1, 5);
    ASSERT_EQ(slips.size(), 2u);
    EXPECT_EQ(slips[0].size(), 4u * 7 + 1);
    EXPECT_EQ(slips[1].size(), 7u + 1);
    // Each y adds a board offset to a row position: 10225 for board 1 and 1200 for board 4, with
    // the same row positions (375, 1875, 2250) reused on both boards.
    EXPECT_TRUE(Has(slips[0], {6875, 10225}));        // 50 on board 1
    EXPECT_TRUE(Has(slips[0], {7500, 2250 + 10225}));  // 1 on board 1
    EXPECT_TRUE(Has(slips[0], {7500, 1875 + 1200}));   // 9 on board 4
    EXPECT_TRUE(Has(slips[0], {7500, 375 + 1200}));    // 41 on board 4
    EXPECT_TRUE(Has(slips[0], {525, 1575}));           // star 9 on board 4
    EXPECT_TRUE(Has(slips[0], {1175, 375 + 1200}));    // star 8 on board 4
    EXPECT_TRUE(Has(slips[1], {1800, 1875 + 10225}));  // star 1 on board 1 of the second slip
    // The weeks mark is last on every slip; one week puts it at x 2450.
    EXPECT_EQ(slips[0].back(), (TSlipPoint{2450, 13225}));
    EXPECT_EQ(slips[1].back(), (TSlipPoint{2450, 13225}));

    const struct {
        uint8_t weeks;
        int x;
    } weeks[] = {{1, 2450}, {2, 1800}, {3, 1175}, {4, 525}, {7, 2450}};
    for (const auto& w : weeks) {
        entry.Weeks = w.weeks;
        EXPECT_EQ(EntrySlipMarks(entry, 2, 2)[0].back(), (TSlipPoint{w.x, 13225})) << int(w.weeks);
    }
}

}  // namespace
