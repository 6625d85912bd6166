// Two Thunderball gambles' whole life through the real program with the
// real Kestrel plug-in, the clock moved as the week passes: a Saturday-only
// and a both-days gamble composed on Sunday, bought on Monday, the
// Wednesday and Saturday results entered on Saturday night, both collected
// on Sunday at the standard prize values, reported on, their tickets
// printed, and the syndicate saved and read back to the byte. After every
// step nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "model/Syndicate.h"
#include "plugin-api/PluginApi.h"
#include "plugins/kestrel/KestrelGame.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/e2e/TwoPoolRoadFixture.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace gs = GambleStatus;
using vorntest::Cents;
using vorntest::Child;
using vorntest::Credit;

// Saturday 1 June 2024 holds draw 2432; Wednesday 5 June draw 2433,
// Saturday 8 June draw 2434.
constexpr double kSaturday = 45444.0;
constexpr double kSundayMorning = kSaturday + 1 + 10.0 / 24.0;
constexpr double kMondayMorning = kSaturday + 2 + 10.0 / 24.0;
constexpr double kNextSaturdayNight = kSaturday + 7 + 21.0 / 24.0;
constexpr double kNextSundayMorning = kSaturday + 8 + 10.0 / 24.0;
constexpr int32_t kWednesdayDraw = 2433;
constexpr int32_t kSaturdayDraw = 2434;

// The ball edits, the same in the entry dialog and in the update dialog.
const std::vector<const char*> kEdits = {"Ball1Edit", "Ball2Edit", "Ball3Edit",
                                          "Ball4Edit", "Ball5Edit", "ThunderballEdit"};
const std::vector<int> kWednesdayResult = {2, 11, 17, 25, 33, 12};
const std::vector<int> kSaturdayResult = {4, 9, 16, 23, 30, 7};

// Saturday only: four and the Thunderball (250.00) and three balls
// (10.00) on Saturday; the last line would win four and the Thunderball on
// Wednesday, a draw it does not play.
const std::vector<std::vector<int>> kSaturdayLines = {
    {4, 9, 16, 23, 31, 7}, {1, 2, 4, 9, 16, 3}, {1, 2, 11, 17, 25, 12}};
// Both days: three and the Thunderball on Wednesday (20.00); one and the
// Thunderball (5.00) and two and the Thunderball (10.00) on Saturday.
const std::vector<std::vector<int>> kBothLines = {
    {1, 2, 3, 11, 17, 12}, {4, 5, 6, 7, 8, 7}, {9, 16, 20, 21, 22, 7}};

struct TGambleCase {
    const char* name;
    const std::vector<std::vector<int>>* lines;
    bool wednesday, saturday;
    const char* value;  // in the entry dialog, UTF-8
    Currency stake;
    int32_t firstDraw;
    QStringList wonDraws;  // as the collection window lists them
    const char* collected;
    int32_t nextDrawToCheck;
    std::vector<const char*> reportParts;  // UTF-8, CR LF line ends
};

const TGambleCase kSaturdayOnly{"Saturday", &kSaturdayLines, false, true, "\xC2\xA3" "3.00", Cents(100), kSaturdayDraw,
                                {"Draw 2434 Sat 8 Jun 2024"}, "260.00", kSaturdayDraw + 2,
                                {"Thunderball Entry Information",
                                 "The lines are entered for Saturday draws only. The first played draw was Draw 2434 "
                                 "(Sat 8 Jun 2024), and the last draw was Draw 2434 (Sat 8 Jun 2024). The total number "
                                 "of draws played by this entry is 1.",
                                 "04 09 16 23 31 - 07   (Line 1)\r\n  01 02 04 09 16 - 03   (Line 2)",
                                 "Collected on Sun 9 Jun 2024\r\n(Collected \xC2\xA3" "260.00)\r\n \r\n"
                                 "Draw 2434's Winning Lines\r\n(Draw winnings \xC2\xA3" "260.00)\r\n"
                                 "Four Balls And Thunderball\r\nWinning Line : 1.\r\nThree Balls\r\nWinning Line : 2."}};
const TGambleCase kBothDays{"Both days", &kBothLines, true, true, "\xC2\xA3" "6.00", Cents(200), kWednesdayDraw,
                            {"Draw 2433 Wed 5 Jun 2024", "Draw 2434 Sat 8 Jun 2024"}, "35.00", kSaturdayDraw + 1,
                            {"Thunderball Entry Information",
                             "The lines are entered for both Saturday and Wednesday draws. The first played draw was "
                             "Draw 2433 (Wed 5 Jun 2024), and the last draw was Draw 2434 (Sat 8 Jun 2024). The total "
                             "number of draws played by this entry is 2.",
                             "01 02 03 11 17 - 12   (Line 1)\r\n  04 05 06 07 08 - 07   (Line 2)",
                             "Collected on Sun 9 Jun 2024\r\n(Collected \xC2\xA3" "35.00)",
                             "Draw 2433's Winning Lines\r\n(Draw winnings \xC2\xA3" "20.00)\r\n"
                             "Three Balls And Thunderball\r\nWinning Line : 1.",
                             "Draw 2434's Winning Lines\r\n(Draw winnings \xC2\xA3" "15.00)\r\n"
                             "Two Balls And Thunderball\r\nWinning Line : 3.\r\n"
                             "One Ball And Thunderball\r\nWinning Line : 2."}};

class KestrelWholeRoadTest : public vorntest::TTwoPoolRoadTest {
protected:
    KestrelWholeRoadTest() : TTwoPoolRoadTest("Kestrel.dll", ":/kestrel/1004", kestrel::KestrelGame(),
                                                   "kestrel::TCreateTBGambleForm", kSundayMorning) {}

    // The gamble played for one week on its days.
    void PlayCase(TvornForm& f, const TGambleCase& c) {
        SCOPED_TRACE(c.name);
        Play(f, "Create Thunderball Entry", [&c](QDialog& d) {
            vorntest::AddTypedLines(d, kEdits, *c.lines);
            EXPECT_EQ(Child<QListWidget>(d, "ChosenLinesListBox")->count(), 3);
            Child<QCheckBox>(d, "PlayWednesdayCheckBox")->setChecked(c.wednesday);
            Child<QCheckBox>(d, "PlaySaturdayCheckBox")->setChecked(c.saturday);
            Child<QLineEdit>(d, "WeeksToPlayEdit")->setText("1");
            // One week, three lines at 1.00 a draw.
            EXPECT_EQ(Child<QLineEdit>(d, "ValueOfSelectionEdit")->text().toStdString(), c.value);
            Child<QLineEdit>(d, "GambleNameEdit")->setText(c.name);
        });
    }

    // The row of the gamble of that name in the main window.
    static int RowOf(TvornForm& f, const char* name) {
        for (int row = 0; row < f.GambleListBox->count(); ++row)
            if (f.Syndicate->GetGamble(row).GetName() == AnsiString(name)) return row;
        ADD_FAILURE() << "no gamble " << name;
        return -1;
    }
};

TEST_F(KestrelWholeRoadTest, PlayBothKindsBuyEnterResultsCollectAtStandardValuesReportPrintSaveAndReopen) {
    // ---- 1: the club, members 100, 101 and 102 with 20.00, 30.00 and 40.00 ----
    auto f = OpenedClub({2000, 3000, 4000});
    ASSERT_NE(f->Syndicate, nullptr);
    vorn::TSyndicate* s = f->Syndicate;
    const Currency kittyAtStart = vorntest::Kitty(*s);

    // ---- 2: a Saturday-only and a both-days gamble, three lines each, one week ----
    for (const TGambleCase* c : {&kSaturdayOnly, &kBothDays}) PlayCase(*f, *c);
    ASSERT_EQ(s->GetGambleCount(), 2);
    for (const TGambleCase* c : {&kSaturdayOnly, &kBothDays}) {
        SCOPED_TRACE(c->name);
        const vorn::TGamble& g = s->GetGamble(RowOf(*f, c->name));
        EXPECT_EQ(g.GetStake(), c->stake);
        EXPECT_EQ(g.GetStatus(), 0);
        const twopool::TEntry entry = EntryOf(g);
        EXPECT_EQ(entry.Lines.size(), 3u);
        EXPECT_EQ(entry.PlaysWednesday != 0, c->wednesday);
        EXPECT_EQ(entry.PlaysSaturday != 0, c->saturday);
        EXPECT_EQ(entry.Weeks, 1);
        EXPECT_FALSE(entry.IsPurchased);
    }
    for (int32_t member : {100, 101, 102}) EXPECT_EQ(Credit(*s, member), Cents(1700 + 1000 * (member - 100)));

    // ---- 3: both bought on Monday, each for the first draw on its days ----
    At(kMondayMorning);
    for (const TGambleCase* c : {&kSaturdayOnly, &kBothDays}) {
        SCOPED_TRACE(c->name);
        const int row = RowOf(*f, c->name);
        Purchase(*f, row, c->firstDraw);
        const vorn::TGamble& g = s->GetGamble(row);
        EXPECT_EQ(g.GetStatus(), gs::Purchased);
        const twopool::TEntry entry = EntryOf(g);
        EXPECT_TRUE(entry.IsPurchased);
        EXPECT_EQ(entry.FirstDraw, c->firstDraw);
        EXPECT_EQ(entry.NextDrawToCheck, c->firstDraw);
    }

    // ---- 4: Wednesday's and Saturday's results, entered on Saturday night ----
    At(kNextSaturdayNight);
    EnterResults(*f, kSaturdayDraw, kEdits,
                 {{kWednesdayDraw, kWednesdayResult}, {kSaturdayDraw, kSaturdayResult}});
    EXPECT_EQ(vorntest::ReadFileBytes(DataFolder() + "Kestrel.hist"),
              vorntest::HistoryWith(kestrel::KestrelGame(), kSaturdayDraw,
                                    {{kWednesdayDraw, kWednesdayResult}, {kSaturdayDraw, kSaturdayResult}}));
    for (const TGambleCase* c : {&kSaturdayOnly, &kBothDays})
        EXPECT_EQ(s->GetGamble(RowOf(*f, c->name)).GetStatus(), gs::Purchased | gs::HasWinnings) << c->name;

    // ---- 5: both collected on Sunday at the standard prize values, no prize dialog ----
    At(kNextSundayMorning);
    for (const TGambleCase* c : {&kSaturdayOnly, &kBothDays}) {
        SCOPED_TRACE(c->name);
        const int row = RowOf(*f, c->name);
        f->SelectGamble(row);
        const std::vector<AnsiString> asked = Collect(*f, c->wonDraws, {}, [](QDialog& d) {
            auto* collect = Child<QPushButton>(d, "CollectButton");
            EXPECT_FALSE(collect->isEnabled());
            Child<QRadioButton>(d, "StandardRadioBtn")->click();
        });
        EXPECT_EQ(asked, std::vector<AnsiString>{"The collected amount is \xA3" + AnsiString(c->collected) +
                                                 ". Do you confirm this as correct?"});
        EXPECT_EQ(s->GetGamble(row).GetStatus(), gs::Purchased | gs::Finished);
        EXPECT_EQ(EntryOf(s->GetGamble(row)).NextDrawToCheck, c->nextDrawToCheck);
        EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());
    }

    // ---- 6: 260.00 among three is 86.66 each, 0.02 into the cash sum; then
    // 35.00 joined by those 0.02 is 11.67 each, 0.01 left in the cash sum ----
    vorntest::ExpectMoney(*s, {Cents(1700 + 8666 + 1167), Cents(2700 + 8666 + 1167), Cents(3700 + 8666 + 1167)},
                          Cents(1), kittyAtStart - Cents(900) + Cents(29500));

    // ---- 7: each gamble's report, saved as text ----
    for (const TGambleCase* c : {&kSaturdayOnly, &kBothDays}) {
        SCOPED_TRACE(c->name);
        const int row = RowOf(*f, c->name);
        f->SelectGamble(row);
        const std::string text = SavedReportText(*f, program.DataFolder() + "Reports/" + c->name + ".txt");
        // The text file is UTF-8 with CR LF line ends.
        for (const char* part : c->reportParts)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << ::testing::PrintToString(text);
        // A draw the gamble does not play is never reported.
        EXPECT_EQ(text.find("Draw 2433's") != std::string::npos, c->wednesday);
        EXPECT_EQ(s->GetGamble(row).GetStatus(),
                  gs::Purchased | gs::Finished | gs::ReportProduced | gs::FinalReportProduced);
    }

    // ---- 8: the tickets of each, printed to PDF: three lines on one slip ----
    for (const TGambleCase* c : {&kSaturdayOnly, &kBothDays}) {
        f->SelectGamble(RowOf(*f, c->name));
        EXPECT_EQ(TicketPagesPrinted(*f), 1) << c->name;
    }

    // ---- 9: saved; a new window reads everything back, the blobs to the byte ----
    auto g = ReopenedAsSaved(std::move(f), clubPath);
    ASSERT_NE(g->Syndicate, nullptr);
    EXPECT_EQ(g->Syndicate->GetGambleCount(), 2);
}

}  // namespace
