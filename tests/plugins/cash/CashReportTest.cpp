// The texts of the report on a cash wager, run by run, with their style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EditText.h"
#include "platform/Currency.h"
#include "platform/RichEdit.h"
#include "plugins/cash/CashReportEdit.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "tests/plugins/support/RichEditRuns.h"

namespace {

// Records what the report writes: "H:" headings, "L:" lines, "B:" bold and
// "P:" plain appended text.
class TRecordingWriter : public cashG::TWagerReportWriter {
public:
    // Each override adds one entry whose prefix marks the kind of run, so a test compares the
    // whole report as one list and sees order, kind and boldness at once.
    void AddHeading(const AnsiString& text) override { runs.push_back("H:" + text.ToUtf8()); }
    void AddLine(const AnsiString& text) override { runs.push_back("L:" + text.ToUtf8()); }
    void Append(const AnsiString& text, bool bold) override { runs.push_back((bold ? "B:" : "P:") + text.ToUtf8()); }
    std::vector<std::string> runs;
};

constexpr double kNow = 45444.5;                  // Saturday 1 June 2024, noon
constexpr double kDerbyTime = 45444.625;          // the same day, 15:00
constexpr double kYesterdayEvening = 45443.8125;  // Friday 31 May 2024, 19:30

class CashReportTest : public ::testing::Test {
protected:
    // The clock is fixed so each report sees the same now; TearDown clears it so later tests run
    // on the real clock.
    void SetUp() override { vclock::SetFixedNow(TDateTime(kNow)); }
    void TearDown() override { vclock::SetFixedNow(std::nullopt); }

    // Builds a 10.00 stake on the Derby with the given time, status and winnings and returns what
    // the report wrote; digits sets the decimal places of the winnings, 2 giving 1,234.50 and 0
    // giving 1,235 in the won case below.
    std::vector<std::string> Report(double eventTime, uint8_t status, Currency winnings, int digits = 2) {
        cashG::TWager wager(Currency::FromUnits(10), TDateTime(eventTime), "Derby");
        wager.Status = status;
        wager.Winnings = winnings;
        TRecordingWriter writer;
        cashG::WriteWagerReport(wager, writer, digits);
        return writer.runs;
    }

    const std::vector<std::string> head_ = {"H:Cash Gamble Information", "L:\r\n   The gamble's description is : ",
                                            "L:Derby"};
    std::vector<std::string> With(std::vector<std::string> tail) {
        std::vector<std::string> all = head_;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    }
};

TEST_F(CashReportTest, AnEventStillToCome) {
    EXPECT_EQ(Report(kDerbyTime, 0x01, Currency()),
              With({"P:   The event will occur at : ", "B:15:00 on Sat 1 Jun 2024"}));
}

TEST_F(CashReportTest, AnEventPastWithItsResultOutstanding) {
    EXPECT_EQ(Report(kYesterdayEvening, 0x11, Currency()),
              With({"P:   The event occurred at : ", "B:19:30 on Fri 31 May 2024"}));
}

TEST_F(CashReportTest, ALostWager) {
    // Status 0x03 adds the runs " on " and "." after the time and then the result line; with zero
    // winnings that line says the gamble was not successful.
    EXPECT_EQ(Report(kYesterdayEvening, 0x03, Currency()),
              With({"P:   The event occurred at : ", "B:19:30 on Fri 31 May 2024", "P: on ", "P:.",
                    "P:\r\n   The gamble was not successful."}));
}

TEST_F(CashReportTest, AWonWagerShowsItsWinningsInTheLocaleDigits) {
    // Raw 12345000 prints as 1,234.50, so the raw scale carries four decimal places: 12345000 /
    // 10000 = 1234.5.
    EXPECT_EQ(Report(kYesterdayEvening, 0x03, Currency::FromRaw(12345000)),
              With({"P:   The event occurred at : ", "B:19:30 on Fri 31 May 2024", "P: on ", "P:.",
                    "P:\r\n   The gamble won ", "B:\xC2\xA3" "1,234.50", "P:."}));
    // Entry 8 is the winnings run: the three head runs, the time caption, the time, " on ", "."
    // and the won line come first; with 0 digits 1,234.50 rounds to 1,235.
    EXPECT_EQ(Report(kYesterdayEvening, 0x03, Currency::FromRaw(12345000), 0).at(8), "B:\xC2\xA3" "1,235");
}

// The same report written into a real rich-edit control, as the plug-in
// writes it after the syndicate's part.
struct ControlCase {
    // name becomes the test name through the naming lambda of the instantiation, so it must be
    // unique and made only of letters, digits and underscores.
    const char* name;
    double eventTime;
    uint8_t status;
    int64_t winningsRaw;
    const char* tail;  // what follows the description line
};

class CashReportControlTest : public CashReportTest, public ::testing::WithParamInterface<ControlCase> {};

// In the expected text a brace gives the style of the runs after it, the point size then B for
// bold and U for underline, written only where the style changes: a 14-point bold underlined
// heading, then 10-point body.
const char* const kHead =
    "{14BU}Cash Gamble Information\r\n\r\n{10}   The gamble's description is : \r\nDerby\r\n";

TEST_P(CashReportControlTest, RunByRun) {
    const ControlCase& c = GetParam();
    cashG::TWager wager(Currency::FromUnits(10), TDateTime(c.eventTime), "Derby");
    wager.Status = c.status;
    wager.Winnings = Currency::FromRaw(c.winningsRaw);
    TRichEdit report;
    // This writer puts each heading, line and run into the control with its formatting, so the
    // styles the recording writer only marks are checked here.
    cashG::TRichEditWagerWriter writer(&report);
    cashG::WriteWagerReport(wager, writer, 2);
    EXPECT_EQ(vorntest::Runs(report), std::string(kHead) + c.tail);
}

// WonAndCollected uses status 0x63 and still reports the winnings as won, with the same text the
// recording test gives for 0x03.
INSTANTIATE_TEST_SUITE_P(
    Wagers, CashReportControlTest,
    ::testing::Values(
        ControlCase{"EventToCome", kDerbyTime, 0x01, 0,
                    "   The event will occur at : {10B}15:00 on Sat 1 Jun 2024"},
        ControlCase{"ResultOutstanding", kYesterdayEvening, 0x11, 0,
                    "   The event occurred at : {10B}19:30 on Fri 31 May 2024"},
        ControlCase{"Lost", kYesterdayEvening, 0x03, 0,
                    "   The event occurred at : {10B}19:30 on Fri 31 May 2024{10} on .\r\n"
                    "   The gamble was not successful."},
        ControlCase{"WonAndCollected", kYesterdayEvening, 0x63, 12345000,
                    "   The event occurred at : {10B}19:30 on Fri 31 May 2024{10} on .\r\n"
                    "   The gamble won {10B}\xC2\xA3" "1,234.50{10}."}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// The host's part is built with the control's own calls, then the report appended; the report must
// set its own sizes and styles while leaving the runs already there unchanged.
TEST_F(CashReportTest, TheHeadingRestylesOnlyItsOwnLineAfterTheSyndicatesPart) {
    TRichEdit report;
    // The syndicate's part as the host leaves it: a 16-point heading, body
    // text in 14 points with a bold run, ending with a line break.
    report.SelAttributes().SetSize(16);
    report.SelAttributes().SetStyle(fsBold | fsUnderline);
    report.Lines().Add("Syndicate : Club");
    report.SetSelStart(report.GetTextLen());
    report.SelAttributes().SetSize(14);
    report.SelAttributes().SetStyle(0);
    AppendEditText(&report, "Gamble : ");
    report.SelAttributes().SetStyle(fsBold);
    AppendEditText(&report, "G");
    report.SelAttributes().SetStyle(0);
    report.Lines().Add("\r\n");
    const std::string host = vorntest::Runs(report);
    ASSERT_EQ(host, "{16BU}Syndicate : Club\r\n{14}Gamble : {14B}G\r\n\r\n");

    cashG::TWager wager(Currency::FromUnits(10), TDateTime(kDerbyTime), "Derby");
    wager.Status = 0x01;
    cashG::TRichEditWagerWriter writer(&report);
    cashG::WriteWagerReport(wager, writer, 2);
    EXPECT_EQ(vorntest::Runs(report), host + kHead + "   The event will occur at : {10B}15:00 on Sat 1 Jun 2024");
    // The control's text as a saved plain report has it.
    EXPECT_EQ(report.Text().ToUtf8(),
              "Syndicate : Club\r\nGamble : G\r\n\r\nCash Gamble Information\r\n\r\n"
              "   The gamble's description is : \r\nDerby\r\n   The event will occur at : 15:00 on Sat 1 Jun 2024");
}

}  // namespace
