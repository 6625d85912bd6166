// A Euro Millions gamble's whole life through the real program with the
// real Euro plug-in, the clock moved as the week passes: composed with two
// typed lines on Thursday, bought on Friday morning, that evening's result
// entered through Game > Update, collected on Saturday with typed prizes,
// reported on, its tickets printed, and the syndicate saved and read back
// to the byte. After every step nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "model/Syndicate.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/e2e/TwoPoolRoadFixture.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace gs = GambleStatus;
using vorntest::Cents;
using vorntest::Child;
using vorntest::Credit;

// Friday 31 May 2024: Euro Millions draw 1060 that evening, 1059 the week
// before.
constexpr double kFriday = 45443.0;
constexpr double kThursdayMorning = kFriday - 1 + 10.0 / 24.0;
constexpr double kFridayMorning = kFriday + 9.0 / 24.0;
constexpr double kFridayNight = kFriday + 21.0 / 24.0;
constexpr double kSaturdayMorning = kFriday + 1 + 10.0 / 24.0;

// The ball edits, the same in the entry dialog and in the update dialog.
const std::vector<const char*> kEdits = {"Ball1Edit", "Ball2Edit", "Ball3Edit", "Ball4Edit",
                                          "Ball5Edit", "Star1Edit", "Star2Edit"};
// Friday's result; the first line matches four balls and one star, the
// second three balls.
const std::vector<int> kResult = {5, 12, 19, 26, 33, 4, 8};
const std::vector<int> kFourAndOne = {26, 5, 19, 12, 40, 9, 4};
const std::vector<int> kThree = {5, 12, 19, 41, 42, 1, 2};

class EuroWholeRoadTest : public vorntest::TTwoPoolRoadTest {
protected:
    EuroWholeRoadTest() : TTwoPoolRoadTest("Euro.dll", ":/euro/1004", euro::EuroGame(),
                                                "euro::TCreateEuroGambleForm", kThursdayMorning) {}
};

TEST_F(EuroWholeRoadTest, PlayBuyEnterTheResultCollectReportPrintSaveAndReopen) {
    // ---- 1: the club, members 100, 101 and 102 with 20.00, 30.00 and 40.00 ----
    auto f = OpenedClub({2000, 3000, 4000});
    ASSERT_NE(f->Syndicate, nullptr);
    vorn::TSyndicate* s = f->Syndicate;
    const Currency kittyAtStart = vorntest::Kitty(*s);

    // ---- 2: two typed lines for one week, composed in the entry dialog ----
    Play(*f, "Create Euro Millions Entry", [](QDialog& d) {
        vorntest::AddTypedLines(d, kEdits, {kFourAndOne, kThree});
        EXPECT_EQ(Child<QListWidget>(d, "ChosenLinesListBox")->count(), 2);
        Child<QLineEdit>(d, "WeeksToPlayEdit")->setText("1");
        // One week, two lines at 1.50.
        EXPECT_EQ(Child<QLineEdit>(d, "ValueOfSelectionEdit")->text(), QString::fromUtf8("£3.00"));
        Child<QLineEdit>(d, "GambleNameEdit")->setText("Friday");
    });
    ASSERT_EQ(s->GetGambleCount(), 1);
    {
        const vorn::TGamble& g = s->GetGamble(0);
        EXPECT_EQ(g.GetName(), AnsiString("Friday"));
        EXPECT_EQ(g.GetStake(), Cents(100));
        EXPECT_EQ(g.GetStatus(), 0);
        const twopool::TEntry entry = EntryOf(g);
        ASSERT_EQ(entry.Lines.size(), 2u);
        EXPECT_EQ(entry.Lines[0].ToText(), AnsiString("05 12 19 26 40 - 4  9"));
        EXPECT_EQ(entry.Lines[1].ToText(), AnsiString("05 12 19 41 42 - 1  2"));
        EXPECT_EQ(entry.Weeks, 1);
        EXPECT_FALSE(entry.IsPurchased);
    }
    for (int32_t member : {100, 101, 102}) EXPECT_EQ(Credit(*s, member), Cents(1900 + 1000 * (member - 100)));

    // ---- 3: bought on Friday morning, for that evening's draw ----
    At(kFridayMorning);
    Purchase(*f, 0, 1060);
    {
        const vorn::TGamble& g = s->GetGamble(0);
        EXPECT_EQ(g.GetStatus(), gs::Purchased);
        const twopool::TEntry entry = EntryOf(g);
        EXPECT_TRUE(entry.IsPurchased);
        EXPECT_EQ(entry.FirstDraw, 1060);
        EXPECT_EQ(entry.NextDrawToCheck, 1060);
        EXPECT_FALSE(f->Action("GamblePurchaseAction")->isEnabled());
        EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());
    }

    // ---- 4: Friday night's result through Game > Update ----
    At(kFridayNight);
    EnterResults(*f, 1060, kEdits, {{1060, kResult}});
    EXPECT_EQ(vorntest::ReadFileBytes(DataFolder() + "Euro.hist"),
              vorntest::HistoryWith(euro::EuroGame(), 1060, {{1060, kResult}}));
    EXPECT_EQ(s->GetGamble(0).GetStatus(), gs::Purchased | gs::HasWinnings);

    // ---- 5: collected on Saturday: four and one star at 100.00, three at 6.01 ----
    At(kSaturdayMorning);
    f->SelectGamble(0);
    const std::vector<AnsiString> asked = Collect(*f, {"Draw 1060 Fri 31 May 2024"}, {[](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Prize Values");
        auto* ok = Child<QPushButton>(d, "OkButton");
        EXPECT_FALSE(ok->isEnabled());
        Child<QLineEdit>(d, "FourAnd1Edit")->setText("100");
        Child<QLineEdit>(d, "ThreeAnd0Edit")->setText("6.01");
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    }});
    EXPECT_EQ(asked, std::vector<AnsiString>{"The collected amount is \xA3" "106.01. Do you confirm this as correct?"});

    // ---- 6: 106.01 among three is 35.33 each, 0.02 into the cash sum ----
    vorntest::ExpectMoney(*s, {Cents(1900 + 3533), Cents(2900 + 3533), Cents(3900 + 3533)}, Cents(2),
                          kittyAtStart - Cents(300) + Cents(10601));
    EXPECT_EQ(s->GetGamble(0).GetStatus(), gs::Purchased | gs::Finished);
    EXPECT_EQ(EntryOf(s->GetGamble(0)).NextDrawToCheck, 1061);
    EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());

    // ---- 7: the report with its options page, saved as text ----
    {
        const std::string text = SavedReportText(*f, program.DataFolder() + "Reports/Friday.txt");
        // The text file is UTF-8 with CR LF line ends.
        for (const char* part : {"Euro Millions Entry Information",
                                 "The first played draw was Draw 1060 (Fri 31 May 2024)",
                                 "05 12 19 26 40 - 4  9   (Line 1)", "05 12 19 41 42 - 1  2   (Line 2)",
                                 "Collected on Sat 1 Jun 2024\r\n(Collected \xC2\xA3" "106.01)",
                                 "Draw 1060's Winning Lines\r\n(Draw winnings \xC2\xA3" "106.01)",
                                 "Four Main Balls And One Star\r\nWinning Line : 1.\r\nThree Main Balls\r\nWinning Line : 2."})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << ::testing::PrintToString(text);
        EXPECT_EQ(s->GetGamble(0).GetStatus(),
                  gs::Purchased | gs::Finished | gs::ReportProduced | gs::FinalReportProduced);
    }

    // ---- 8: the tickets, printed to PDF: both lines on one slip ----
    EXPECT_EQ(TicketPagesPrinted(*f), 1);

    // ---- 9: saved; a new window reads everything back, the blob to the byte ----
    auto g = ReopenedAsSaved(std::move(f), clubPath);
    ASSERT_NE(g->Syndicate, nullptr);
    ASSERT_EQ(g->Syndicate->GetGambleCount(), 1);
    EXPECT_EQ(EntryOf(g->Syndicate->GetGamble(0)).NextDrawToCheck, 1061);
}

}  // namespace
