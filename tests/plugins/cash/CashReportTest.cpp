// The texts of the report on a cash wager, run by run, with their style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Currency.h"
#include "plugins/cash/CashReport.h"
#include "plugins/cash/Cashgambleclasses.h"

namespace {

// Records what the report writes: "H:" headings, "L:" lines, "B:" bold and
// "P:" plain appended text.
class TRecordingWriter : public cashG::TWagerReportWriter {
public:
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
    void SetUp() override { vclock::SetFixedNow(TDateTime(kNow)); }
    void TearDown() override { vclock::SetFixedNow(std::nullopt); }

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
    EXPECT_EQ(Report(kYesterdayEvening, 0x03, Currency()),
              With({"P:   The event occurred at : ", "B:19:30 on Fri 31 May 2024", "P: on ", "P:.",
                    "P:\r\n   The gamble was not successful."}));
}

TEST_F(CashReportTest, AWonWagerShowsItsWinningsInTheLocaleDigits) {
    EXPECT_EQ(Report(kYesterdayEvening, 0x03, Currency::FromRaw(12345000)),
              With({"P:   The event occurred at : ", "B:19:30 on Fri 31 May 2024", "P: on ", "P:.",
                    "P:\r\n   The gamble won ", "B:\xC2\xA3" "1,234.50", "P:."}));
    EXPECT_EQ(Report(kYesterdayEvening, 0x03, Currency::FromRaw(12345000), 0).at(8), "B:\xC2\xA3" "1,235");
}

}  // namespace
