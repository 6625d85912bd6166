// The collection and report exports the draw games share, on each built
// library, their real dialogs answered as a manager would: every way of not
// finishing a collection leaves the blob as it was, nothing to collect or a
// damaged blob opens no dialog, and the report follows its options page.
// Each game gives its entry, its histories and how its prize dialogs are
// answered; the tests keep each game's suite name.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/CollectCall.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

namespace gs = GambleStatus;
using vorntest::Child;
using vorntest::TCollected;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;
using vorntest::WriteFileBytes;
using TDriver = std::unique_ptr<TModalDriver>;
using TBytes = std::vector<uint8_t>;

// What a game brings to the shared cases.
struct TCollectGame {
    const char* Suite;
    const char* Plugin;
    // Settings, clock and draw histories, in the games folder given.
    std::function<void(vorntest::TempDir& data)> Prepare;
    std::function<void()> Finish;
    // The entry, bought or not, from its first draw: from FirstWin it has
    // wins to collect; from Held + 1 its draws are not drawn yet.
    std::function<TBytes(bool purchased, int32_t firstDraw)> Entry;
    int32_t FirstWin;
    int32_t Held;
    // Arms the drivers of the prize dialogs one collection opens; with
    // closeOne, one of them is closed instead of answered.
    std::function<void(bool closeOne, TDriver& first, TDriver& second)> ArmPrizes;
    BYTE UnfinishedStatus;
    // The stored entry's report marks: produced, final report produced.
    std::function<std::pair<bool, bool>(const TBytes&)> ReportMarks;
    const char* FirstLineText;
};

// ---- Lotto: one week on both days ----

constexpr double kSaturdayNoon = 45444.5;  // Saturday 1 June 2024; the latest draws 2967 and Extra 2457
constexpr int32_t kLottoHeld = 2967;
const lotto::TLine kLottoOnly({3, 11, 19, 27, 36, 44});
const lotto::TLine kBoth({1, 2, 3, 4, 5, 6});


TCollectGame Lotto() {
    TCollectGame game;
    game.Suite = "LottoCollectExportsTest";
    game.Plugin = "Lotto.dll";
    game.Prepare = [](vorntest::TempDir& data) {
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\REZudiv");
        vclock::SetFixedNow(TDateTime(kSaturdayNoon));
        // Draw 2965 (Wed 22 May): three balls for the Lotto-only line and the
        // play-both line; its Extra draw 2455 is the play-both line. 2966
        // wins nothing.
        WriteFileBytes(data.File("Lotto.hist"),
                       lottotest::LottoHistory(kLottoHeld, {{2965, {{1, 2, 3, 11, 19, 40}, 41}},
                                                            {2966, {{40, 41, 42, 43, 45, 46}, 47}}}));
        WriteFileBytes(data.File("Extra.hist"), lottotest::ExtraHistory(kLottoHeld - 510, {{2455, {1, 2, 3, 4, 5, 6}},
                                                                                          {2456, {7, 8, 9, 10, 11, 12}}}));
    };
    game.Finish = [] {};
    game.Entry = [](bool purchased, int32_t firstDraw) {
        lotto::TEntry entry({kLottoOnly}, {kBoth}, 1, true, true, "Syndicate");
        entry.IsPurchased = purchased;
        entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
        return vorntest::BytesOf(entry);
    };
    game.FirstWin = 2965;
    game.Held = kLottoHeld;
    // The prize dialog, then the Extra jackpot's.
    game.ArmPrizes = [](bool closeOne, TDriver& first, TDriver& second) {
        first = std::make_unique<TModalDriver>([closeOne, &second](QDialog& prizes) {
            if (closeOne) return static_cast<void>(prizes.close());
            second = std::make_unique<TModalDriver>([](QDialog& jackpot) {
                Child<QLineEdit>(jackpot, "JackpotEdit")->setText("5");
                Child<QPushButton>(jackpot, "OkButton")->click();
            });
            Child<QPushButton>(prizes, "OkButton")->click();
        });
    };
    // The Extra jackpot is a big win.
    game.UnfinishedStatus = gs::Purchased | gs::HasWinnings | gs::BigWin;
    game.ReportMarks = [](const TBytes& bytes) {
        const auto stored = vorntest::ReadOf<lotto::TEntry>(bytes);
        return std::make_pair(stored.ReportProduced, stored.FinalReportProduced);
    };
    game.FirstLineText = "03 11 19 27 36 44   (Line 1)";
    return game;
}

// ---- Euro Millions: two weeks ----

const twopool::TGameDef& EuroDef() { return euro::EuroGame(); }
// Friday 6 January 2006 (draw 100) at noon: 99 draws held.
constexpr double kDraw100Noon = 38030 + 7 * 99 + 0.5;
constexpr int32_t kEuroHeld = 99;

twopool::TLine EuroLine(twopool::TMainBalls main, twopool::TSecondBalls stars) {
    return twopool::TLine(EuroDef().Pools, main, stars);
}

TCollectGame Euro() {
    TCollectGame game;
    game.Suite = "EuroCollectExportsTest";
    game.Plugin = "Euro.dll";
    game.Prepare = [](vorntest::TempDir& data) {
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\Euro");
        twopool::ForgetCachedDrawTime();
        vclock::SetFixedNow(TDateTime(kDraw100Noon));
        // Draw 97: three main balls for both lines; draw 98: four and one
        // star for the first line, three for the second.
        WriteFileBytes(data.File("Euro.hist"),
                       twopooltest::HistoryBytes(EuroDef(), kEuroHeld, {{97, {1, 2, 3, 20, 21, 8, 9}},
                                                                        {98, {1, 2, 3, 4, 30, 1, 9}}}));
    };
    game.Finish = [] { twopool::ForgetCachedDrawTime(); };
    game.Entry = [](bool purchased, int32_t firstDraw) {
        twopool::TEntry entry(EuroDef(), {EuroLine({1, 2, 3, 4, 5}, {1, 2}), EuroLine({1, 2, 3, 40, 41}, {3, 4})}, 2,
                              0, 0, "Club", Currency::FromRaw(60000));
        entry.IsPurchased = purchased;
        entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
        return vorntest::BytesOf(entry);
    };
    game.FirstWin = 97;
    game.Held = kEuroHeld;
    // A prize dialog for each winning draw.
    game.ArmPrizes = [](bool closeOne, TDriver& first, TDriver& second) {
        first = std::make_unique<TModalDriver>([closeOne, &second](QDialog& prizes) {
            second = std::make_unique<TModalDriver>([closeOne](QDialog& next) {
                if (closeOne) return static_cast<void>(next.close());
                Child<QLineEdit>(next, "ThreeAnd0Edit")->setText("1");
                Child<QLineEdit>(next, "FourAnd1Edit")->setText("5");
                Child<QPushButton>(next, "OkButton")->click();
            });
            Child<QLineEdit>(prizes, "ThreeAnd0Edit")->setText("3");
            Child<QPushButton>(prizes, "OkButton")->click();
        });
    };
    game.UnfinishedStatus = gs::Purchased | gs::HasWinnings;
    game.ReportMarks = [](const TBytes& bytes) {
        TMemoryStream stream = vorntest::StreamOf(bytes);
        const twopool::TEntry stored(EuroDef(), &stream);
        return std::make_pair(stored.ReportProduced, stored.FinalReportProduced);
    };
    game.FirstLineText = "01 02 03 04 05 - 1  2   (Line 1)";
    return game;
}

class CollectExportsTest : public vorntest::PluginHostTest {
public:
    explicit CollectExportsTest(TCollectGame game) : game_(std::move(game)) {}

protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        plugin_ = AddPlugin(game_.Plugin);
        gamesFolder_ = data_.Folder();
        game_.Prepare(data_);
    }
    void TearDown() override {
        game_.Finish();
        PluginHostTest::TearDown();
    }

    TCollected Collect(TGambleRecord& record) { return vorntest::CallCollectWinnings(plugin_, record); }
    int32_t Report(TGambleRecord& record, TRichEdit& edit) {
        return vorntest::CallExport<CreateGambleReportFn>(plugin_, ExportName::CreateGambleReport, record.Get(),
                                                          &edit);
    }

    TCollectGame game_;
    AnsiString plugin_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;
    TDriver first_, second_;
};

class EveryUnfinishedCollectionLeavesTheBlobAsItWas : public CollectExportsTest {
public:
    using CollectExportsTest::CollectExportsTest;
    void TestBody() override {
        const TBytes bytes = game_.Entry(true, game_.FirstWin);
        const struct {
            const char* what;
            bool cancelWindow;
            bool closePrizes;
            int amountAnswer;
            bool failStore;
        } cases[] = {
            {"window cancelled", true, false, mrYes, false},
            {"a prize dialog closed", false, true, mrYes, false},
            {"amount refused", false, false, mrNo, false},
            {"the blob cannot be stored", false, false, mrYes, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            TGambleRecord record(bytes);
            TModalDriver window([&](QDialog& dialog) {
                if (c.cancelWindow) return Child<QPushButton>(dialog, "CancelButton")->click();
                game_.ArmPrizes(c.closePrizes, first_, second_);
                Child<QPushButton>(dialog, "CollectButton")->click();
            });
            messages_.answers = {c.amountAnswer};
            if (c.failStore) vorntest::FailConversions(1);
            const TCollected result = Collect(record);
            vorntest::FailConversions(0);
            EXPECT_TRUE(window.Ran());
            EXPECT_EQ(first_ != nullptr && first_->Ran(), !c.cancelWindow);
            EXPECT_FALSE(result.answer);
            EXPECT_EQ(result.dataChanged, 0);
            EXPECT_EQ(result.amount, Currency());
            EXPECT_EQ(result.gambleStatus, game_.UnfinishedStatus);
            EXPECT_EQ(record.Bytes(), bytes);
            EXPECT_EQ(messages_.Saw("The collection could not be recorded in the gamble. Nothing was collected."),
                      c.failStore);
            messages_.shown.clear();
            first_.reset();
            second_.reset();
        }
    }
};

class NothingToCollectOrADamagedBlobAnswersFalseWithoutADialog : public CollectExportsTest {
public:
    using CollectExportsTest::CollectExportsTest;
    void TestBody() override {
        const struct {
            TBytes bytes;
            BYTE gambleStatus;
        } cases[] = {
            {game_.Entry(false, game_.FirstWin), 0},
            // Bought for tonight's draw, which is not drawn yet: only purchased.
            {game_.Entry(true, game_.Held + 1), gs::Purchased},
            // Damaged: no status is known, so none is written over the program's.
            {{1, 2, 3}, 0xEE},
        };
        for (const auto& k : cases) {
            TGambleRecord record(k.bytes);
            TModalDriver none([](QDialog&) {});
            const TCollected c = Collect(record);
            EXPECT_FALSE(c.answer);
            EXPECT_EQ(c.dataChanged, 0);
            EXPECT_EQ(c.amount, Currency());
            EXPECT_EQ(c.gamesUpdated, 0);
            EXPECT_EQ(c.gambleStatus, k.gambleStatus);
            EXPECT_FALSE(none.Ran());
            EXPECT_EQ(record.Bytes(), k.bytes);
        }
        EXPECT_TRUE(messages_.shown.empty());
    }
};

class TheReportFollowsItsOptionsPageAndStoresItsFlags : public CollectExportsTest {
public:
    using CollectExportsTest::CollectExportsTest;
    void TestBody() override {
        const TBytes bytes = game_.Entry(true, game_.FirstWin);
        const struct {
            const char* button;
            int32_t answer;
            bool failStore;
            bool stored;
        } cases[] = {
            {"NextButton", 1, false, true},
            {"BackButton", 4, false, false},
            {"CancelButton", 2, false, false},
            {"NextButton", 2, true, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            TGambleRecord record(bytes);
            TRichEdit edit;
            bool historyEnabled = true;
            TModalDriver page([&](QDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), "Report Options");
                historyEnabled = Child<QCheckBox>(dialog, "CollectHistoryCheckBox")->isEnabled();
                Child<QCheckBox>(dialog, "ShowLinesCheckBox")->setChecked(true);
                Child<QPushButton>(dialog, c.button)->click();
            });
            if (c.failStore) vorntest::FailConversions(1);
            EXPECT_EQ(Report(record, edit), c.answer);
            vorntest::FailConversions(0);
            EXPECT_TRUE(page.Ran());
            EXPECT_FALSE(historyEnabled);
            const auto [produced, finalProduced] = game_.ReportMarks(record.Bytes());
            EXPECT_EQ(produced, c.stored);
            EXPECT_FALSE(finalProduced);  // winnings still to collect
            EXPECT_EQ(record.Bytes() == bytes, !c.stored);
            EXPECT_EQ(edit.Text().Pos(game_.FirstLineText) != 0, c.button == std::string("NextButton"));
        }
        TGambleRecord damaged({1, 2, 3});
        TRichEdit edit;
        EXPECT_EQ(Report(damaged, edit), 2);
    }
};

// Each case over each game, under the game's suite.
template <typename Case>
void RegisterOverGames(const char* name, int line) {
    for (TCollectGame (*game)() : {&Lotto, &Euro}) {
        ::testing::RegisterTest(game().Suite, name, nullptr, nullptr, __FILE__, line,
                                [game]() -> CollectExportsTest* { return new Case(game()); });
    }
}

[[maybe_unused]] const bool registered = [] {
    RegisterOverGames<EveryUnfinishedCollectionLeavesTheBlobAsItWas>("EveryUnfinishedCollectionLeavesTheBlobAsItWas",
                                                                      __LINE__);
    RegisterOverGames<NothingToCollectOrADamagedBlobAnswersFalseWithoutADialog>(
        "NothingToCollectOrADamagedBlobAnswersFalseWithoutADialog", __LINE__);
    RegisterOverGames<TheReportFollowsItsOptionsPageAndStoresItsFlags>(
        "TheReportFollowsItsOptionsPageAndStoresItsFlags", __LINE__);
    return true;
}();

}  // namespace
