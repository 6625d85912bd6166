// A Euro Millions purchase and a result entry through the real program: the
// main window in a program folder of its own with the real Euro plug-in, a
// syndicate holding a Euro gamble whose blob is written with the two-pool
// entry stream, the gamble bought through the plug-in's purchase dialog and
// a result stored through its update dialog. After every step nothing of
// the plug-in is left; the blob and the history file hold what was done.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QInputDevice>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "app/MainForm.h"
#include "model/Syndicate.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/twopool/Entries.h"
#include "quillet/Quillet.h"
#include "tests/e2e/PluginRoadTest.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using vorntest::Settle;

// Friday 31 May 2024 at noon: Euro Millions draw 1060 is that evening's,
// 1059 the latest held.
constexpr double kFriday = 45443.0;
constexpr double kNoon = 0.5;
constexpr int32_t kHeld = 1059;

const twopool::TGameDef& Euro() { return euro::EuroGame(); }

template <typename T>
T* Child(QDialog& dialog, const QString& name) {
    T* child = dialog.findChild<T*>(name);
    if (!child) throw std::runtime_error("no control " + name.toStdString());
    return child;
}

class EuroViewRoadTest : public vorntest::TPluginRoadTest {
protected:
    EuroViewRoadTest() : TPluginRoadTest("Euro.dll", ":/euro/1004", kFriday + kNoon) {}

    // Two members playing "Weekly": one line for two weeks, made on
    // Thursday at noon and not bought yet.
    std::string WriteClub() {
        fs::create_directories(program.DataFolder() + "Syndicates");
        auto s = vorntest::NewSyndicate();
        const int32_t a = vorntest::AddMember(*s, Currency::FromUnits(20));
        const int32_t b = vorntest::AddMember(*s, Currency::FromUnits(20));
        twopool::TEntry entry(Euro(), {twopool::TLine(Euro().Pools, {3, 11, 19, 27, 36}, {2, 9})}, 2, 1, 0, "Weekly",
                              Currency::FromRaw(30000));
        entry.Created = TDateTime(kFriday - 1 + kNoon);
        TMemoryStream stream;
        entry.Write(&stream);
        stream.SetPosition(0);
        auto* data = new vorn::GAMBLEDATA{};
        EXPECT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(data, &stream));
        s->InsertGamble(vorn::TGamble("Euro.dll", "Weekly", {a, b}, Currency::FromUnits(3), Currency(), data, 0, 0x17));
        const std::string path = program.DataFolder() + "Syndicates/Club.syn";
        s->SaveToFile(AnsiString::FromUtf8(path));
        return path;
    }

    static twopool::TEntry EntryOf(const vorn::TGamble& gamble) {
        const vorn::GAMBLEDATA* data = gamble.GetData();
        TMemoryStream stream;
        stream.WriteBuffer(data->Data, data->Size);
        stream.SetPosition(0);
        return twopool::TEntry(Euro(), &stream);
    }

    void ThenPlugInDialog(const char* className, std::function<void(QDialog&)> step) {
        vorntest::ThenPlugInDialog(script, className, ":/euro/1004", std::move(step));
    }
};

TEST_F(EuroViewRoadTest, BuyTheEntryAndEnterAResult) {
    const std::string synPath = WriteClub();
    auto f = std::make_unique<TvornForm>();
    Settle();
    ASSERT_EQ(f->GameListBox->count(), 1);
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ASSERT_EQ(f->Syndicate->GetGambleCount(), 1);
    QInputDevice::primaryKeyboard();
    Settle();
    ExpectNothingOfThePlugInLeft("the scan and the opening");

    // ---- purchase: the moment of creation, the first draw that Friday's ----
    f->SelectGamble(0);
    ThenPlugInDialog("twopool::TPurchaseTimeSelectionForm", [](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "NextDrawEdit")->text(), "1060");
        Child<QPushButton>(d, "OkButton")->click();
    });
    vorntest::Trigger(*f, "GamblePurchaseAction");
    ExpectNothingOfThePlugInLeft("purchase");
    {
        const vorn::TGamble& g = f->Syndicate->GetGamble(0);
        EXPECT_EQ(g.GetStatus() & GambleStatus::Purchased, GambleStatus::Purchased);
        EXPECT_DOUBLE_EQ(g.GetPurchaseTime().Val, kFriday - 1 + kNoon);
        const twopool::TEntry entry = EntryOf(g);
        EXPECT_TRUE(entry.IsPurchased);
        EXPECT_EQ(entry.FirstDraw, 1060);
        EXPECT_EQ(entry.NextDrawToCheck, 1060);
        EXPECT_FALSE(f->Action("GamblePurchaseAction")->isEnabled());
    }

    // ---- a result for the latest draw, through Game -> Update ----
    f->GameListBox->setCurrentRow(0);
    Settle();
    ThenPlugInDialog("twopool::TGameUpdateForm", [](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "DrawNumberEdit")->text(), "1059");
        const char* names[] = {"Ball1Edit", "Ball2Edit", "Ball3Edit", "Ball4Edit", "Ball5Edit", "Star1Edit", "Star2Edit"};
        const int numbers[] = {5, 12, 19, 26, 33, 4, 8};
        for (int i = 0; i < 7; ++i) Child<QLineEdit>(d, names[i])->setText(QString::number(numbers[i]));
        auto* store = Child<QPushButton>(d, "AddNumbersButton");
        ASSERT_TRUE(store->isEnabled());
        store->click();
        EXPECT_FALSE(store->isEnabled());
        Child<QPushButton>(d, "Button1")->click();
    });
    vorntest::Trigger(*f, "GameUpdateAction");
    ExpectNothingOfThePlugInLeft("update");
    EXPECT_EQ(vorntest::ReadFileBytes(DataFolder() + "Euro.hist"),
              twopooltest::HistoryBytes(Euro(), kHeld, {{kHeld, {5, 12, 19, 26, 33, 4, 8}}}));
}

}  // namespace
