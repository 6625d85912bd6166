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
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/lotto/LottoHistoryBytes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using vorntest::Settle;

// Saturday 1 June 2024 at noon: Lotto draw 2967 is the latest held.
constexpr double kSaturday = 45444.0;
constexpr double kNoon = 0.5;
constexpr int32_t kHeld = 2967;
const lotto::TLine kLine({3, 11, 19, 27, 36, 44});

template <typename T>
T* Child(QDialog& dialog, const QString& name) {
    T* child = dialog.findChild<T*>(name);
    if (!child) throw std::runtime_error("no control " + name.toStdString());
    return child;
}

class LottoViewRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        fs::copy_file(vorntest::RuntimeDir() + "/Games/Lotto.dll", program.GamesFolder() + "Lotto.dll");
        lotto = program.GamePath("Lotto.dll");
        fs::create_directories(program.DataFolder() + "Syndicates");
        vclock::SetFixedNow(TDateTime(kSaturday + kNoon));
    }

    void TearDown() override {
        vregistry::SetStoreFile(AnsiString());
        vclock::SetFixedNow(std::nullopt);
    }

    // Two members playing "Weekly": one Lotto line on both days for one
    // week, made on Friday at noon and not bought yet.
    std::string WriteClub() {
        auto s = vorntest::NewSyndicate();
        const int32_t a = vorntest::AddMember(*s, Currency::FromUnits(20));
        const int32_t b = vorntest::AddMember(*s, Currency::FromUnits(20));
        lotto::TEntry entry({kLine}, {}, 1, true, true, "Weekly");
        entry.Created = TDateTime(kSaturday - 1 + kNoon);
        TMemoryStream stream;
        entry.Write(&stream);
        stream.SetPosition(0);
        auto* data = new vorn::GAMBLEDATA{};
        EXPECT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(data, &stream));
        s->InsertGamble(vorn::TGamble("Lotto.dll", "Weekly", {a, b}, Currency::FromUnits(1), Currency(), data, 0, 0x17));
        const std::string path = program.DataFolder() + "Syndicates/Club.syn";
        s->SaveToFile(AnsiString::FromUtf8(path));
        return path;
    }

    static lotto::TEntry EntryOf(const vorn::TGamble& gamble) {
        const vorn::GAMBLEDATA* data = gamble.GetData();
        TMemoryStream stream;
        stream.WriteBuffer(data->Data, data->Size);
        stream.SetPosition(0);
        return lotto::TEntry(&stream);
    }

    void ExpectNothingOfThePlugInLeft(const char* step) {
        SCOPED_TRACE(step);
        vorntest::ExpectPlugInGone(lotto, ":/lotto/1004", messages, script);
        EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), topLevels);
    }

    void ThenPlugInDialog(const char* className, std::function<void(QDialog&)> step) {
        vorntest::ThenPlugInDialog(script, className, ":/lotto/1004", std::move(step));
    }

    vorntest::TProgramFolder program;
    AnsiString lotto;
    ScriptedMessages messages;
    vorntest::TDialogScript script;
    int topLevels = 0;
};

TEST_F(LottoViewRoadTest, BuyTheEntryAndEnterAResult) {
    const std::string synPath = WriteClub();
    auto f = std::make_unique<TvornForm>();
    Settle();
    ASSERT_EQ(f->GameListBox->count(), 1);
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(synPath)), prGoOn);
    ASSERT_NE(f->Syndicate, nullptr);
    ASSERT_EQ(f->Syndicate->GetGambleCount(), 1);
    QInputDevice::primaryKeyboard();
    Settle();
    topLevels = static_cast<int>(QApplication::topLevelWidgets().size());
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
