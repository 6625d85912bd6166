// The Lotto entry report: its words and styles, what the options page
// decides, and the report flags it sets in the entry.
#include <gtest/gtest.h>

#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoEntryReport.h"
#include "tests/plugins/lotto/BoughtEntry.h"
#include "plugins/lotto/LottoGames.h"
#include "tests/plugins/support/RichEditRuns.h"

namespace {

using namespace lotto;

// Passed to every CreateEntryReport call as the current moment. Draw 2967 is then in the past and
// reads "was", while draw 2968 and later read "will be", as the first two tests expect.
constexpr double kSaturdayNoon = 45444.5;  // Saturday 1 June 2024; Lotto draw 2968 that evening

// The games answer a fixed part of the status.
class TFixedGames : public TEntryStatusSource {
public:
    // Both games answer the same Status, which is 0 unless a test sets it. With 0, the finished
    // entry in the last test is reported as having no wins.
    uint8_t LottoEntryStatus(const TEntry&) override { return Status; }
    uint8_t ExtraEntryStatus(const TEntry&) override { return Status; }
    uint8_t Status = 0;
};

// Records how the report uses its options page. Every call returns Answer, adds one to Calls and
// keeps the history flag of the latest call in HistoryOffered.
struct TPage {
    TReportChoice Answer{1, false, false};
    int Calls = 0;
    bool HistoryOffered = false;
    TReportOptionsPage Page() {
        // The lambda captures this, so the TPage must outlive the CreateEntryReport call it is
        // handed to.
        return [this](bool history) {
            ++Calls;
            HistoryOffered = history;
            return Answer;
        };
    }
};

constexpr auto Bought = lottotest::BoughtEntry;

TEST(LottoEntryReport, OneLineOneWeekOnWednesdaysReadsInTheSingular) {
    // First draw 2967, one week, Wednesday only: exactly one draw, which is both the first and the
    // last draw in the expected text.
    TEntry entry = Bought({TLine({1, 7, 13, 22, 40, 49})}, {}, 1, true, false, 2967);  // Wed 29 May
    TFixedGames games;
    TPage page;
    TRichEdit edit;
    bool changed = false;
    // The default Answer carries result 1, which CreateEntryReport returns when it writes a
    // report.
    ASSERT_EQ(CreateEntryReport(entry, &edit, changed, games, page.Page(), kSaturdayNoon), 1);
    // No history line is added to this entry, so the page is not offered the history. The next
    // test adds a line and sees the flag set.
    EXPECT_FALSE(page.HistoryOffered);
    // Runs renders each formatting run as {size and style letters} before its text. The {16BU} run
    // in the next test matches a history line added at 16 points with fsBold | fsUnderline.
    EXPECT_EQ(vorntest::Runs(edit),
              "{14BU}Lotto Entry Information\r\n"
              "{10}   The entry consists of 1 line, of which 0 play Lotto Extra. The line is played over 1 week. "
              "The line is entered for Wednesday draws only. The first played lotto draw was Draw 2967 "
              "(Wed 29 May 2024), and the last lotto draw was Draw 2967 (Wed 29 May 2024). "
              "The total number of draws played by this entry is 1.\r\n");
    EXPECT_TRUE(changed);
    // This is the entry's first report, so setting ReportProduced is the change that makes changed
    // true. The final flag stays clear here; only the finished entry in the last test takes it.
    EXPECT_TRUE(entry.ReportProduced);
    EXPECT_FALSE(entry.FinalReportProduced);
}

TEST(LottoEntryReport, LinesAndHistoryInTheirSectionsAndTheFutureTense) {
    // Two weeks on both days from draw 2968 gives draws 2968, 2969, 2970 and 2971, four in all.
    // Draw 2968 falls on the evening of kSaturdayNoon's day, so every sentence is in the future
    // tense.
    TEntry entry = Bought({}, {TLine({1, 2, 3, 4, 5, 6}), TLine({7, 8, 9, 10, 11, 12})}, 2, true, true, 2968);
    entry.History.AddLine("Collected on Sat 1 Jun 2024", fsBold | fsUnderline, 16);
    entry.ReportProduced = true;
    TFixedGames games;
    TPage page;
    page.Answer = {1, true, true};
    TRichEdit edit;
    // changed starts true to show that the call clears it rather than leaving it as it was.
    bool changed = true;
    ASSERT_EQ(CreateEntryReport(entry, &edit, changed, games, page.Page(), kSaturdayNoon), 1);
    EXPECT_TRUE(page.HistoryOffered);
    EXPECT_FALSE(changed);  // the report was produced before and the entry is not finished
    const std::string runs = vorntest::Runs(edit);
    EXPECT_NE(runs.find("of which 2 play Lotto Extra. The lines are played over 2 weeks. The lines are entered for "
                        "both Saturday and Wednesday draws. The first played lotto draw will be Draw 2968 "
                        "(Sat 1 Jun 2024), and the last lotto draw will be Draw 2971 (Wed 12 Jun 2024). "
                        "The total number of draws played by this entry is 4.\r\n"
                        "\r\n   The lines for the entry are...\r\n"
                        "{14B}Lines for Lotto only\r\n"
                        "{10}(None)\r\n \r\n"
                        "{14B}Lines for Lotto and Lotto Extra\r\n"
                        "{10}01 02 03 04 05 06   (Line 1)\r\n07 08 09 10 11 12   (Line 2)\r\n"
                        "\r\n   The Collection history is as follows...\r\n"
                        "{16BU}Collected on Sat 1 Jun 2024"),
              std::string::npos)
        << runs;
}

TEST(LottoEntryReport, BackAndCancelWriteNothingAndChangeNothing) {
    // Result 4 comes back as 4, while 2 and 0 both come back as 2. In all three cases the edit
    // stays empty and ReportProduced stays clear.
    for (int result : {4, 2, 0}) {
        SCOPED_TRACE(result);
        TEntry entry = Bought({TLine({1, 2, 3, 4, 5, 6})}, {}, 1, true, true, 2968);
        TFixedGames games;
        TPage page;
        page.Answer = {result, true, true};
        TRichEdit edit;
        bool changed = true;
        EXPECT_EQ(CreateEntryReport(entry, &edit, changed, games, page.Page(), kSaturdayNoon), result == 4 ? 4 : 2);
        EXPECT_FALSE(changed);
        EXPECT_EQ(edit.GetTextLen(), 0);
        EXPECT_FALSE(entry.ReportProduced);
    }
}

TEST(LottoEntryReport, AFinishedEntryWithoutWinsSaysSoAndTakesTheFinalReportFlag) {
    TEntry entry = Bought({TLine({1, 2, 3, 4, 5, 6})}, {}, 1, true, true, 2960);
    entry.NextDrawToCheck = entry.LastDraw() + 1;  // every draw collected
    entry.ReportProduced = true;
    TFixedGames games;
    TPage page;
    TRichEdit edit;
    // ReportProduced is already set, so taking the final flag is the only change, and that alone
    // makes changed true.
    bool changed = false;
    ASSERT_EQ(CreateEntryReport(entry, &edit, changed, games, page.Page(), kSaturdayNoon), 1);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(entry.FinalReportProduced);
    const AnsiString text = edit.Text();
    const AnsiString end("\r\n   *** This play had no wins. ***\r\n");
    // SubString is 1-based, so starting at Length - end.Length + 1 takes exactly the last
    // end.Length characters.
    EXPECT_EQ(text.SubString(text.Length() - end.Length() + 1, end.Length()), end);

    // A second report of the finished entry changes nothing more.
    ASSERT_EQ(CreateEntryReport(entry, &edit, changed, games, page.Page(), kSaturdayNoon), 1);
    // FinalReportProduced is now set, so the same report on the same entry reports no change.
    EXPECT_FALSE(changed);
}

}  // namespace
