// History lines and the pruning that bounds them when a syndicate is stored.
#include <gtest/gtest.h>

#include "model/History.h"
#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "tests/support/ModelTestSupport.h"

using vorn::THistoryPruningSettings;
using vorn::TSyndicate;

namespace {

// Every moment below is a day count from this value, with the fraction giving the time of day.
const double kToday = 45296.0;  // 05/01/2024

// A syndicate, read back from its file so that it is not modified, whose
// history holds a line for each of the given moments (oldest first).
std::unique_ptr<TSyndicate> WithLinesAt(const std::vector<double>& moments) {
    std::unique_ptr<TSyndicate> built;
    {
        // The constructor writes the first history line, so it runs under the first moment's
        // clock, or under kToday when no moments are given.
        vorntest::TFixedClock clock{TDateTime(moments.empty() ? kToday : moments.front())};
        built = std::make_unique<TSyndicate>("Club", "Jo", "Bloggs", 1, "");
    }
    // Each further moment adds one line under its own fixed clock, so the lines after the first
    // read event 1, event 2 and so on.
    for (size_t i = 1; i < moments.size(); ++i) {
        vorntest::TFixedClock clock{TDateTime(moments[i])};
        built->AddHistory("event " + AnsiString::FromInt(static_cast<int64_t>(i)));
    }
    // Stored without pruning, so every line reaches the file.
    vorn::SetHistoryPruningSettings([] { return THistoryPruningSettings{false, 0, 1000000}; });
    TMemoryStream stream;
    built->Store(&stream);
    // Restores the default provider so later pruning uses the defaults.
    vorn::SetHistoryPruningSettings(nullptr);
    stream.SetPosition(0);
    // Reading back gives a syndicate whose modified flag is clear, so tests can see what sets it.
    return std::make_unique<TSyndicate>(&stream);
}

class HistoryTest : public ::testing::Test {
protected:
    // Resets the provider even when a test fails before resetting it itself.
    ~HistoryTest() override { vorn::SetHistoryPruningSettings(nullptr); }
    // PruneHistory compares the line dates with the fixed clock's now.
    void Prune(TSyndicate& s, double now) {
        vorntest::TFixedClock clock{TDateTime(now)};
        s.PruneHistory();
    }
    vorntest::TProgramFolder folder;
};

}  // namespace

TEST_F(HistoryTest, LinesCarryTheDateAndTimeAndStayOneLine) {
    std::unique_ptr<TSyndicate> s = WithLinesAt({kToday + 0.5});
    ASSERT_FALSE(s->IsModified());
    {
        vorntest::TFixedClock clock{TDateTime(kToday + 0.75)};
        // A moment off midnight shows the time after the date, and adding a line marks the
        // syndicate.
        s->AddHistory("Paid in.");
    }
    EXPECT_TRUE(s->IsModified());
    {
        vorntest::TFixedClock clock{TDateTime(kToday + 1)};
        // CRLF, LF and CR breaks must each become one blank, so the stored line stays single.
        s->AddHistory("Notes:\r\nline two\nline three\rend");
    }
    ASSERT_EQ(s->GetHistoryCount(), 3);
    EXPECT_EQ(s->GetHistory()[1], AnsiString("05/01/2024 18:00:00 - Paid in."));
    EXPECT_EQ(s->GetHistory()[2], AnsiString("06/01/2024 - Notes: line two line three end"))
        << "midnight shows the date alone; line breaks become blanks";
}

TEST_F(HistoryTest, ByAgeWithTheDefaults) {
    // The lines are 250 and 150 days old, plus one from today. The default limit of 200 days
    // removes only the 250-day line, so the first kept line is the 150-day one.
    std::unique_ptr<TSyndicate> s = WithLinesAt({kToday - 250 + 0.5, kToday - 150 + 0.5, kToday + 0.25});
    Prune(*s, kToday + 0.5);
    ASSERT_EQ(s->GetHistoryCount(), 2);
    EXPECT_EQ(s->GetHistory()[0].SubString(1, 10), AnsiString("08/08/2023"));
    EXPECT_FALSE(s->IsModified()) << "pruning sets no flag";
}

TEST_F(HistoryTest, ByAgeALineDaysToKeepOldRemainsAtAnyTimeOfDay) {
    const double d = 200;
    std::unique_ptr<TSyndicate> s = WithLinesAt({
        kToday - d - 1 + 0.999,  // d + 1 days ago, late in the evening: removed
        kToday - d,              // d days ago at midnight: kept
        kToday - d + 0.999,
    });
    // The line from d days ago at midnight is d + 0.9 days old, yet it stays. The line from d + 1
    // days ago goes. So age is counted in calendar dates, not elapsed time.
    Prune(*s, kToday + 0.9);
    EXPECT_EQ(s->GetHistoryCount(), 2);
}

TEST_F(HistoryTest, ALineAddedLateStaysNextMorning) {
    // A line written at 23:59 the day before.
    std::unique_ptr<TSyndicate> s = WithLinesAt({kToday - 1 + 23.0 / 24 + 59.0 / 1440});
    vorn::SetHistoryPruningSettings([] { return THistoryPruningSettings{true, 1, 250}; });
    // Next morning the line is one day old by date and stays under a one-day limit; a day later it
    // is two days old and goes.
    Prune(*s, kToday + 0.3);
    EXPECT_EQ(s->GetHistoryCount(), 1);
    Prune(*s, kToday + 1.3);
    EXPECT_EQ(s->GetHistoryCount(), 0);
}

TEST_F(HistoryTest, ByAgeStopsAtTheFirstYoungLineOrAtAnUnreadableOne) {
    // Pruning removes lines from the front only while they are old, so the third old line survives
    // behind the 10-day line.
    std::unique_ptr<TSyndicate> s = WithLinesAt({kToday - 300, kToday - 10, kToday - 300});
    Prune(*s, kToday);
    EXPECT_EQ(s->GetHistoryCount(), 2) << "an old line after a young one stays";

    // A line whose start is no date (written under another date format, or
    // an old undated line) stops the pruning and never fails it.
    std::unique_ptr<TSyndicate> t = WithLinesAt({kToday - 300, kToday - 300, kToday - 300});
    TMemoryStream stream;
    vorn::SetHistoryPruningSettings([] { return THistoryPruningSettings{false, 0, 1000000}; });
    t->Store(&stream);
    std::vector<uint8_t> bytes = stream.Bytes();
    // The second line's date "11/03/2023" becomes "2023-03-11".
    const std::string text(bytes.begin(), bytes.end());
    // Searching past the first match lands on the second line's date.
    const size_t second = text.find("11/03/2023", text.find("11/03/2023") + 1);
    ASSERT_NE(second, std::string::npos);
    const std::string other = "2023-03-11";
    std::copy(other.begin(), other.end(), bytes.begin() + static_cast<long>(second));
    TMemoryStream changed;
    changed.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    changed.SetPosition(0);
    TSyndicate damaged(&changed);
    vorn::SetHistoryPruningSettings(nullptr);
    // The first line is old and is removed. The second no longer starts with a date that parses,
    // so pruning stops there and keeps it and the third.
    Prune(damaged, kToday);
    ASSERT_EQ(damaged.GetHistoryCount(), 2);
    EXPECT_EQ(damaged.GetHistory()[0].SubString(1, 10), AnsiString("2023-03-11"));
    vorntest::TFixedClock clock{TDateTime(kToday)};
    TMemoryStream again;
    // Store prunes again with the defaults and must not throw on the unreadable line.
    EXPECT_NO_THROW(damaged.Store(&again));
}

TEST_F(HistoryTest, ByCountKeepsTheNewestLines) {
    // WithLinesAt turns 300 moments into the constructor's line plus event 1 to event 299, all 400
    // days old.
    std::vector<double> moments(300, kToday - 400);
    std::unique_ptr<TSyndicate> s = WithLinesAt(moments);
    vorn::SetHistoryPruningSettings([] { return THistoryPruningSettings{false, 1, 250}; });
    Prune(*s, kToday);
    // Keeping the newest 250 of 300 removes 50 lines: the constructor's line and events 1 to 49,
    // so event 50 comes first.
    ASSERT_EQ(s->GetHistoryCount(), 250);
    EXPECT_NE(s->GetHistory()[0].Pos(" - event 50"), 0);
    Prune(*s, kToday);
    EXPECT_EQ(s->GetHistoryCount(), 250) << "250 lines are left alone";

    // A negative line limit removes every line.
    vorn::SetHistoryPruningSettings([] { return THistoryPruningSettings{false, 1, -5}; });
    Prune(*s, kToday);
    EXPECT_EQ(s->GetHistoryCount(), 0);
}

TEST_F(HistoryTest, TheSettingsAreAskedAtEveryPruningAndAFailingProviderMeansDefaults) {
    // The lines are 250, 100, 10 and 0 days old.
    std::unique_ptr<TSyndicate> s = WithLinesAt({kToday - 250, kToday - 100, kToday - 10, kToday});
    int asked = 0;
    int days = 150;
    vorn::SetHistoryPruningSettings([&] {
        ++asked;
        return THistoryPruningSettings{true, days, 250};
    });
    // A limit of 150 days removes only the 250-day line; changing it to 50 makes the next pruning
    // remove the 100-day line too.
    Prune(*s, kToday);
    EXPECT_EQ(s->GetHistoryCount(), 3);
    days = 50;
    Prune(*s, kToday);
    EXPECT_EQ(s->GetHistoryCount(), 2);
    EXPECT_EQ(asked, 2);

    std::unique_ptr<TSyndicate> t = WithLinesAt({kToday - 250, kToday - 100});
    // The exception must not escape PruneHistory; the defaults then remove only the 250-day line.
    vorn::SetHistoryPruningSettings([]() -> THistoryPruningSettings { throw std::runtime_error("settings lost"); });
    Prune(*t, kToday);
    EXPECT_EQ(t->GetHistoryCount(), 1) << "the defaults: 200 days";
}

TEST_F(HistoryTest, StoreWritesThePrunedHistory) {
    std::unique_ptr<TSyndicate> s = WithLinesAt({kToday - 250, kToday - 1});
    vorntest::TFixedClock clock{TDateTime(kToday)};
    TMemoryStream stream;
    // Store prunes with the default provider before writing, so both the object and the written
    // file lose the 250-day line.
    s->Store(&stream);
    EXPECT_EQ(s->GetHistoryCount(), 1);
    stream.SetPosition(0);
    EXPECT_EQ(TSyndicate(&stream).GetHistoryCount(), 1);
}

TEST_F(HistoryTest, TheManagersOwnItem) {
    std::unique_ptr<TSyndicate> s = WithLinesAt({kToday});
    ScriptedMessages messages;
    // A cancelled query adds no line and leaves the flag clear, but the prompt is still shown
    // once.
    messages.AnswerQuery(false, "ignored");
    s->AddHistItem();
    EXPECT_EQ(s->GetHistoryCount(), 1);
    EXPECT_FALSE(s->IsModified());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, AnsiString("Add History item..."));
    EXPECT_EQ(messages.shown[0].text, AnsiString("Give your event description, the date will be added."));

    vorntest::TFixedClock clock{TDateTime(kToday + 0.5)};
    // An accepted empty answer still adds a line, with nothing after the colon.
    messages.AnswerQuery(true, "");
    s->AddHistItem();
    messages.AnswerQuery(true, "Bought a round.");
    s->AddHistItem();
    ASSERT_EQ(s->GetHistoryCount(), 3);
    EXPECT_EQ(s->GetHistory()[1], AnsiString("05/01/2024 12:00:00 - Manager entered a History Item : "));
    EXPECT_EQ(s->GetHistory()[2], AnsiString("05/01/2024 12:00:00 - Manager entered a History Item : Bought a round."));
    EXPECT_TRUE(s->IsModified());
}
