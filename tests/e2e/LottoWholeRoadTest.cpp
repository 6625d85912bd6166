// A Lotto gamble's whole life through the real program with the real Lotto
// plug-in, the clock moved as the week passes: played with a Lotto-only and
// a Lotto & Extra line on Saturday night, bought on Sunday, its Wednesday
// result entered that night through Game > Update, collected on Thursday
// with typed prizes and the Extra jackpot, reported on, its tickets printed,
// and the syndicate saved and read back to the byte. After every step
// nothing of the plug-in is left.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GambleReportOptionsUnit.h"
#include "app/MainForm.h"
#include "app/MemberPlaySelUnit.h"
#include "app/SaveReport.h"
#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "tests/e2e/LottoRoadFixture.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using vorntest::BlobBytes;
using vorntest::Cents;
using vorntest::Child;
using vorntest::Credit;
using vorntest::Settle;
using vorntest::Trigger;

// Saturday 1 June 2024: Lotto draw 2968 and Extra draw 2458 that evening;
// Wednesday 5 June: Lotto 2969, Extra 2459.
constexpr double kSaturday = 45444.0;
constexpr double kSaturdayNight = kSaturday + 21.0 / 24.0;
constexpr double kSundayMorning = kSaturday + 1 + 10.0 / 24.0;
constexpr double kWednesdayNight = kSaturday + 4 + 21.0 / 24.0;
constexpr double kThursdayMorning = kSaturday + 5 + 10.0 / 24.0;

const lotto::TLine kLottoOnly({3, 11, 19, 27, 36, 44});
const lotto::TLine kBoth({1, 2, 3, 4, 5, 6});

// The line typed into the ball edits and added as that play type (0 Lotto
// only, 1 Lotto & Extra).
void AddTypedLine(QDialog& d, const lotto::TLine& line, int playType) {
    for (int i = 0; i < 6; ++i) {
        QLineEdit* edit = Child<QLineEdit>(d, QStringLiteral("Ball%1Edit").arg(i + 1));
        edit->clear();
        QTest::keyClicks(edit, QString::number(line.Balls[static_cast<size_t>(i)]));
    }
    Child<QRadioButton>(d, QStringLiteral("SingleRandPlayTypeRadioGroup%1").arg(playType))->click();
    QPushButton* add = Child<QPushButton>(d, "AddLineButton");
    ASSERT_TRUE(add->isEnabled());
    add->click();
}

// The balls into the edits named prefix + "Ball1Edit"..., then stored.
void StoreResult(QDialog& d, const QString& prefix, const std::vector<int>& balls, int bonus) {
    for (size_t i = 0; i < balls.size(); ++i)
        Child<QLineEdit>(d, prefix + QStringLiteral("Ball%1Edit").arg(i + 1))->setText(QString::number(balls[i]));
    if (bonus) Child<QLineEdit>(d, prefix + "BonusBallEdit")->setText(QString::number(bonus));
    QPushButton* store = Child<QPushButton>(d, prefix + "AddNumbersButton");
    ASSERT_TRUE(store->isEnabled());
    store->click();
    EXPECT_FALSE(store->isEnabled());
}

class LottoWholeRoadTest : public vorntest::TLottoRoadTest {
protected:
    LottoWholeRoadTest() : TLottoRoadTest(kSaturdayNight) {}
};

TEST_F(LottoWholeRoadTest, PlayBuyEnterTheResultCollectReportPrintSaveAndReopen) {
    // ---- 1: the club, members 100, 101 and 102 with 20.00, 30.00 and 40.00 ----
    auto f = OpenedClub({2000, 3000, 4000});
    ASSERT_NE(f->Syndicate, nullptr);
    vorn::TSyndicate* s = f->Syndicate;
    EXPECT_EQ(Credit(*s, 100), Cents(2000));
    const Currency kittyAtStart = vorntest::Kitty(*s);

    // ---- 2: play one Lotto-only and one Lotto & Extra line on Wednesday, one week ----
    f->GameListBox->setCurrentRow(0);
    script.Then<TMemberPlaySelForm>([](TMemberPlaySelForm& d) {
        d.AllActiveMembersRadioButton->click();
        d.NextButton->click();
    });
    ThenPlugInDialog("lotto::TCreateLottoEntryForm", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Create Lotto Entry");
        AddTypedLine(d, kLottoOnly, 0);
        AddTypedLine(d, kBoth, 1);
        EXPECT_EQ(Child<QListWidget>(d, "LottoLinesListBox")->count(), 1);
        EXPECT_EQ(Child<QListWidget>(d, "ExtraLinesListBox")->count(), 1);
        Child<QCheckBox>(d, "PlayWednesdayCheckBox")->click();
        Child<QLineEdit>(d, "WeeksToPlayEdit")->setText("1");
        // One week, one day: 1.00 for the Lotto line, 2.00 for the other.
        EXPECT_EQ(Child<QLineEdit>(d, "ValueOfSelectionEdit")->text(), QString::fromUtf8("£3.00"));
        Child<QLineEdit>(d, "GambleNameEdit")->setText("Wednesday");
        QPushButton* ok = Child<QPushButton>(d, "OkButton");
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    });
    Trigger(*f, "GamePlayAction");
    ExpectNothingOfThePlugInLeft("play");
    ASSERT_EQ(s->GetGambleCount(), 1);
    {
        const vorn::TGamble& g = s->GetGamble(0);
        EXPECT_EQ(g.GetName(), AnsiString("Wednesday"));
        EXPECT_EQ(g.GetStake(), Cents(100));
        const lotto::TEntry entry = EntryOf(g);
        EXPECT_EQ(entry.LottoOnlyLines, std::vector<lotto::TLine>{kLottoOnly});
        EXPECT_EQ(entry.PlayBothLines, std::vector<lotto::TLine>{kBoth});
        EXPECT_TRUE(entry.PlaysWednesday);
        EXPECT_FALSE(entry.PlaysSaturday);
        EXPECT_FALSE(entry.IsPurchased);
    }
    for (int32_t member : {100, 101, 102}) EXPECT_EQ(Credit(*s, member), Cents(1900 + 1000 * (member - 100)));

    // ---- 3: bought on Sunday morning, for Wednesday's draw ----
    At(kSundayMorning);
    f->SelectGamble(0);
    ThenPlugInDialog("lotto::TPurchaseLottoForm", [](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "NextLottoDrawEdit")->text(), "2969");
        Child<QPushButton>(d, "OkButton")->click();
    });
    Trigger(*f, "GamblePurchaseAction");
    ExpectNothingOfThePlugInLeft("purchase");
    {
        const vorn::TGamble& g = s->GetGamble(0);
        EXPECT_EQ(g.GetStatus() & GambleStatus::Purchased, GambleStatus::Purchased);
        const lotto::TEntry entry = EntryOf(g);
        EXPECT_TRUE(entry.IsPurchased);
        EXPECT_EQ(entry.FirstDraw, 2969);
        EXPECT_EQ(entry.NextDrawToCheck, 2969);
        EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());
    }

    // ---- 4: Wednesday night's results through Game > Update ----
    // Lotto: four balls of the Lotto-only line; Extra: the other line.
    At(kWednesdayNight);
    f->GameListBox->setCurrentRow(0);
    Settle();
    ThenPlugInDialog("lotto::TGamesUpdateForm", [](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "LottoDrawNumberEdit")->text(), "2969");
        StoreResult(d, "Lotto", {3, 11, 19, 27, 40, 41}, 42);
        EXPECT_EQ(Child<QLineEdit>(d, "ExtraDrawNumberEdit")->text(), "2459");
        StoreResult(d, "Extra", {1, 2, 3, 4, 5, 6}, 0);
        Child<QPushButton>(d, "Button1")->click();
    });
    Trigger(*f, "GameUpdateAction");
    ExpectNothingOfThePlugInLeft("update");
    const std::string data = vorntest::GamesDataFolder();
    EXPECT_EQ(vorntest::ReadFileBytes(data + "Lotto.hist"),
              lottotest::LottoHistory(2969, {{2969, {{3, 11, 19, 27, 40, 41}, 42}}}));
    EXPECT_EQ(vorntest::ReadFileBytes(data + "Extra.hist"), lottotest::ExtraHistory(2459, {{2459, {1, 2, 3, 4, 5, 6}}}));
    EXPECT_EQ(s->GetGamble(0).GetStatus() & GambleStatus::HasWinnings, GambleStatus::HasWinnings);

    // ---- 5: collected on Thursday: four balls at 62.50, the Extra jackpot of 1,000.00 ----
    At(kThursdayMorning);
    f->SelectGamble(0);
    ThenPlugInDialog("TCollectLottoWinForm", [](QDialog& d) {
        auto* list = Child<QListWidget>(d, "WinningDrawsListBox");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "Lotto draw 2969 Wed 5 Jun 2024");
        EXPECT_TRUE(list->item(1)->text().startsWith("Extra draw 2459")) << list->item(1)->text().toStdString();
        auto* collect = Child<QPushButton>(d, "CollectButton");
        ASSERT_TRUE(collect->isEnabled());
        collect->click();
    });
    ThenPlugInDialog("TLottoDrawPrizeValueForm", [](QDialog& d) {
        Child<QLineEdit>(d, "FourEdit")->setText("62.50");
        Child<QPushButton>(d, "OkButton")->click();
    });
    ThenPlugInDialog("TExtraDrawJackpotValueForm", [](QDialog& d) {
        Child<QLineEdit>(d, "JackpotEdit")->setText("1,000");
        Child<QPushButton>(d, "OkButton")->click();
    });
    messages.Answer(mrYes);
    Trigger(*f, "GambleCollectAction");
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{"The collected amount is \xA3" "1,062.50. Do you confirm this "
                                                        "as correct?"});
    messages.shown.clear();
    ExpectNothingOfThePlugInLeft("collect");

    // ---- 6: 1,062.50 among three is 354.16 each, 0.02 into the cash sum ----
    vorntest::ExpectMoney(*s, {Cents(1900 + 35416), Cents(2900 + 35416), Cents(3900 + 35416)}, Cents(2),
                          kittyAtStart - Cents(300) + Cents(106250));
    EXPECT_EQ(s->GetGamble(0).GetStatus(), GambleStatus::Purchased | GambleStatus::Finished);
    // Checked up to the next Wednesday draw, past the entry's one week.
    EXPECT_EQ(EntryOf(s->GetGamble(0)).NextDrawToCheck, 2971);
    EXPECT_FALSE(f->Action("GambleCollectAction")->isEnabled());

    // ---- 7: the report with its options page, saved as text ----
    {
        const std::string text = SavedReportText(*f, program.DataFolder() + "Reports/Wednesday.txt");
        for (const char* part : {"Lotto Entry Information", "03 11 19 27 36 44   (Line 1)", "Collected on Thu 6 Jun 2024",
                                 "Lotto draw 2969's Winning Lines", "Extra draw 2459's Winning Lines"})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        EXPECT_EQ(s->GetGamble(0).GetStatus() & GambleStatus::FinalReportProduced, GambleStatus::FinalReportProduced);
    }

    // ---- 8: the tickets, printed to PDF ----
    EXPECT_EQ(TicketPagesPrinted(*f), 1);

    // ---- 9: saved; a new window reads everything back, the blob to the byte ----
    auto g = ReopenedAsSaved(std::move(f), clubPath);
    ASSERT_NE(g->Syndicate, nullptr);
    ASSERT_EQ(g->Syndicate->GetGambleCount(), 1);
    EXPECT_EQ(g->Syndicate->GetGamble(0).GetName(), AnsiString("Wednesday"));
    EXPECT_EQ(EntryOf(g->Syndicate->GetGamble(0)).NextDrawToCheck, 2971);
}

}  // namespace
