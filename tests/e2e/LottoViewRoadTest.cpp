// A Lotto purchase and a result entry through the real program: the main
// window in a program folder of its own with the real Lotto plug-in, a
// syndicate holding a Lotto gamble, the gamble bought through the plug-in's
// purchase dialog and a result stored through its update dialog. After every
// step nothing of the plug-in is left; the blob and the history file hold
// what was done.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QInputDevice>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>

#include "app/MainForm.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "quillet/Quillet.h"
#include "tests/e2e/LottoRoadFixture.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Settle;

// Saturday 1 June 2024 at noon: Lotto draw 2967 is the latest held.
constexpr double kSaturday = 45444.0;
constexpr double kNoon = 0.5;
constexpr int32_t kHeld = 2967;
const lotto::TLine kLine({3, 11, 19, 27, 36, 44});

using vorntest::Child;

class LottoViewRoadTest : public vorntest::TLottoRoadTest {
protected:
    LottoViewRoadTest() : TLottoRoadTest(kSaturday + kNoon) {}

    // Two members playing "Weekly": one Lotto line on both days for one
    // week, made on Friday at noon and not bought yet.
    std::string WriteClub() {
        auto s = vorntest::NewSyndicate();
        const int32_t a = vorntest::AddMember(*s, Currency::FromUnits(20));
        const int32_t b = vorntest::AddMember(*s, Currency::FromUnits(20));
        lotto::TEntry entry({kLine}, {}, 1, true, true, "Weekly");
        entry.Created = TDateTime(kSaturday - 1 + kNoon);
        s->InsertGamble(vorn::TGamble("Lotto.dll", "Weekly", {a, b}, Currency::FromUnits(1), Currency(),
                                      vorntest::GambleDataOf(vorntest::BytesOf(entry)), 0, 0x17));
        return SaveClub(*s);
    }
};

TEST_F(LottoViewRoadTest, BuyTheEntryAndEnterAResult) {
    const std::string synPath = WriteClub();
    auto f = OpenedWindow(synPath);
    ASSERT_NE(f->Syndicate, nullptr);
    ASSERT_EQ(f->Syndicate->GetGambleCount(), 1);
    Baseline();
    ExpectNothingOfThePlugInLeft("the scan and the opening");

    // ---- purchase: the moment of creation, the next draw Saturday's ----
    f->SelectGamble(0);
    ThenPlugInDialog("lotto::TPurchaseLottoForm", [](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "NextLottoDrawEdit")->text(), "2968");
        Child<QPushButton>(d, "OkButton")->click();
    });
    vorntest::Trigger(*f, "GamblePurchaseAction");
    ExpectNothingOfThePlugInLeft("purchase");
    {
        const vorn::TGamble& g = f->Syndicate->GetGamble(0);
        EXPECT_EQ(g.GetStatus() & GambleStatus::Purchased, GambleStatus::Purchased);
        EXPECT_DOUBLE_EQ(g.GetPurchaseTime().Val, kSaturday - 1 + kNoon);
        const lotto::TEntry entry = EntryOf(g);
        EXPECT_TRUE(entry.IsPurchased);
        EXPECT_EQ(entry.FirstDraw, 2968);
        EXPECT_EQ(entry.NextDrawToCheck, 2968);
        EXPECT_FALSE(f->Action("GamblePurchaseAction")->isEnabled());
    }

    // ---- a result for the latest draw, through Game -> Update ----
    f->GameListBox->setCurrentRow(0);
    Settle();
    ThenPlugInDialog("lotto::TGamesUpdateForm", [](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "LottoDrawNumberEdit")->text(), "2967");
        const int balls[] = {5, 12, 19, 26, 33, 40, 47};
        for (int i = 0; i < 6; ++i)
            Child<QLineEdit>(d, QStringLiteral("LottoBall%1Edit").arg(i + 1))->setText(QString::number(balls[i]));
        Child<QLineEdit>(d, "LottoBonusBallEdit")->setText("47");
        auto* store = Child<QPushButton>(d, "LottoAddNumbersButton");
        ASSERT_TRUE(store->isEnabled());
        store->click();
        EXPECT_FALSE(store->isEnabled());
        Child<QPushButton>(d, "Button1")->click();
    });
    vorntest::Trigger(*f, "GameUpdateAction");
    ExpectNothingOfThePlugInLeft("update");
    EXPECT_EQ(vorntest::ReadFileBytes(vorntest::GamesDataFolder() + "Lotto.hist"),
              lottotest::LottoHistory(kHeld, {{kHeld, {{5, 12, 19, 26, 33, 40}, 47}}}));
}

}  // namespace
