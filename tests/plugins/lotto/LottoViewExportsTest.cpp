// The exports that show the Lotto games and an entry, called on the built
// plug-in as the program calls them: the dialog each opens, what each
// answers and writes back, and what is on disk once the library is freed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>
#include <filesystem>

#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "tests/plugins/lotto/LottoViewFixture.h"
#include "tests/plugins/support/StreamBytes.h"

namespace {

namespace fs = std::filesystem;
using namespace lottotest;
using vorntest::TGambleRecord;
using vorntest::TModalDriver;

// Sentinel put into every out-byte before a call. A byte that still equals it afterwards shows the
// export wrote nothing, which a zero it did write cannot show.
constexpr uint8_t kUntouched = 0xEE;
const lotto::TLine kLine({3, 11, 19, 27, 36, 44});

// Calls the exports of the built Lotto library through CallExport. It runs on top of
// LottoViewTest's own games folder, fixed clock and scripted messages.
class LottoViewExportsTest : public LottoViewTest {
protected:
    void SetUp() override {
        LottoViewTest::SetUp();
        // AddPlugin's answer is kept as the handle that Call passes to CallExport, so the library
        // must be added before any test calls an export.
        lotto_ = AddPlugin("Lotto.dll");
    }
    // Fn is the export's function type and has to be given explicitly, because nothing in the name
    // string lets it be deduced.
    template <typename Fn, typename... Args>
    auto Call(const char* name, Args&&... args) {
        return vorntest::CallExport<Fn>(lotto_, name, std::forward<Args>(args)...);
    }
    // An entry created the day before the fixed clock's noon.
    static lotto::TEntry NewEntry() {
        // The name is what the Purchase and DisplayGamble dialog titles quote.
        lotto::TEntry entry({kLine}, {}, 2, true, true, "Syndicate");
        // Created is overwritten after construction, so the first-draw rule sees this fixed moment
        // and not the clock at construction.
        entry.Created = TDateTime(kSaturday - 1 + kNoon);
        return entry;
    }

    AnsiString lotto_;
};

TEST_F(LottoViewExportsTest, UpdateGameAnswersWhetherResultsChangedAndLeavesThemOnDisk) {
    BYTE status = kUntouched;
    {
        std::string title;
        // The braces end this driver before the next one is made, so each call meets only its own
        // dialog script.
        TModalDriver close([&](QDialog& dialog) {
            title = dialog.windowTitle().toStdString();
            Find<QPushButton>(dialog, "Button1")->click();
        });
        // Closing with Button1 without typing anything makes UpdateGame answer false, because no
        // results changed.
        EXPECT_FALSE(Call<UpdateGameFn>("UpdateGame", &status));
        EXPECT_EQ(title, "Update Lotto and Extra Games");
    }
    // The status is written even though nothing changed. At the fixed Saturday noon it reports the
    // draw day with its results missing.
    EXPECT_EQ(status, GameStatus::ResultsMissing | GameStatus::DrawDay);
    // Nothing typed: nothing written.
    EXPECT_FALSE(fs::exists(File("Lotto.hist")));
    EXPECT_FALSE(fs::exists(File("Extra.hist")));

    // Typing an Extra draw number and six balls, then adding them before closing, is what makes
    // the next call answer true.
    TModalDriver store([](QDialog& dialog) {
        Find(dialog, "ExtraDrawNumberEdit")->setText("2400");
        // The balls are i times 7 for i from 1 to 6: 7, 14, 21, 28, 35, 42.
        for (int i = 1; i <= 6; ++i) Find(dialog, QStringLiteral("ExtraBall%1Edit").arg(i))->setText(QString::number(i * 7));
        Find<QPushButton>(dialog, "ExtraAddNumbersButton")->click();
        Find<QPushButton>(dialog, "Button1")->click();
    });
    EXPECT_TRUE(Call<UpdateGameFn>("UpdateGame", &status));
    // The Extra history keeps its held draw and gains draw 2400. No Lotto history appears, because
    // only the Extra half was filled in.
    EXPECT_EQ(Bytes("Extra.hist"), ExtraHistory(kExtraHeldAtNoon, {{2400, {7, 14, 21, 28, 35, 42}}}));
    EXPECT_FALSE(fs::exists(File("Lotto.hist")));
}

TEST_F(LottoViewExportsTest, TheGameWindowShowsTheLottoAndExtraHalvesLevel) {
    // A Lotto result for the draw held at noon gives the Lotto half content before its layout is
    // compared with the Extra half.
    WriteHistories({{kHeldAtNoon, {{4, 9, 17, 23, 31, 45}, 12}}});
    BYTE status = kUntouched;
    bool shown = false;
    TModalDriver driver([&](QDialog& dialog) {
        shown = true;
        ExpectHalvesLevel(dialog, "game window");
        Find<QPushButton>(dialog, "OKButton")->click();
    });
    // Closing with OK and no edits answers false, even with histories on disk.
    EXPECT_FALSE(Call<DisplayGameFn>("DisplayGame", &status));
    EXPECT_TRUE(shown);
}

TEST_F(LottoViewExportsTest, DisplayGameShowsTheGameAndItsFrameAndAnswersFalseWhenNothingChanged) {
    BYTE status = kUntouched;
    QString description;
    std::string title;
    bool scrollable = false, wheelSwallowed = false, stayedOpen = false, focusMoved = false;
    TModalDriver driver([&](QDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        auto* text = Find<QTextEdit>(dialog, "DescriptionRichEdit");
        description = text->toPlainText();
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Scrollability is read first, so an unmoved scroll bar is not mistaken for a text too
        // short to scroll.
        scrollable = text->verticalScrollBar()->maximum() > 0;
        const int before = text->verticalScrollBar()->value();
        QApplication::sendEvent(text->viewport(), &wheel);
        // An unchanged position means the description swallowed the wheel step. This only carries
        // weight together with scrollable.
        wheelSwallowed = text->verticalScrollBar()->value() == before;
        QLineEdit* ball = Find(dialog, "LottoBall1Edit");
        ball->setFocus();
        // Return in a ball edit has to move focus onward rather than trigger a default button that
        // would close the dialog.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(ball, &enter);
        stayedOpen = dialog.isVisible();
        focusMoved = QApplication::focusWidget() != ball;
        EXPECT_TRUE(Find<QPushButton>(dialog, "OperatorButton")->isVisible());
        Find<QPushButton>(dialog, "OKButton")->click();
    });
    EXPECT_FALSE(Call<DisplayGameFn>("DisplayGame", &status));
    EXPECT_EQ(title, "Lotto & Extra Games");
    EXPECT_TRUE(description.contains("Lotto Extra")) << description.toStdString();
    EXPECT_TRUE(scrollable);
    EXPECT_TRUE(wheelSwallowed);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focusMoved);
    EXPECT_EQ(status, GameStatus::ResultsMissing | GameStatus::DrawDay);
}

TEST_F(LottoViewExportsTest, CheckSingleTicketsOpensTheCheck) {
    std::string title;
    TModalDriver driver([&](QDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        Find<QPushButton>(dialog, "OKButton")->click();
    });
    Call<CheckSingleTicketsFn>("CheckSingleTickets");
    EXPECT_EQ(title, "Check Single Line");
    // ForcedClose stays false only if the OK button closed the dialog, not the driver.
    EXPECT_FALSE(driver.ForcedClose());
}

TEST_F(LottoViewExportsTest, PurchaseRecordsTheFirstDrawInTheBlob) {
    const lotto::TEntry entry = NewEntry();
    // TGambleRecord holds the entry's streamed bytes as the host's blob. Get hands the blob to the
    // export, and Bytes reads back whatever the export left in it.
    TGambleRecord record(vorntest::BytesOf(entry));
    BYTE status = kUntouched;
    // A purchase never writes -1, so a later equality proves the export filled the time in.
    TDateTime when(-1.0);
    {
        std::string title;
        TModalDriver ok([&](QDialog& dialog) {
            title = dialog.windowTitle().toStdString();
            Find<QPushButton>(dialog, "OkButton")->click();
        });
        EXPECT_TRUE(Call<PurchaseFn>("Purchase", &status, record.Get(), &when));
        EXPECT_EQ(title, "Purchase Entry \"Syndicate\"");
    }
    // The blob is read back through TEntry's stream constructor, so the checks cover the stored
    // fields and not merely that the bytes changed.
    TMemoryStream stream;
    const std::vector<uint8_t> stored = record.Bytes();
    stream.Write(stored.data(), static_cast<int>(stored.size()));
    stream.SetPosition(0);
    const lotto::TEntry bought(&stream);
    EXPECT_TRUE(bought.IsPurchased);
    // Created on Friday 31 May at noon: the next draw is Saturday's, 2968.
    EXPECT_EQ(bought.FirstDraw, 2968);
    EXPECT_EQ(bought.NextDrawToCheck, 2968);
    EXPECT_EQ(when.Val, bought.Purchased.Val);
    EXPECT_EQ(status & GambleStatus::Purchased, GambleStatus::Purchased);

    // Already purchased: no dialog, the stored state reported, nothing written.
    BYTE again = kUntouched;
    TDateTime whenAgain(-1.0);
    // Any dialog on the second call fails the test at once, and Ran confirms the callback never
    // fired.
    TModalDriver unexpected([](QDialog&) { ADD_FAILURE() << "a dialog"; });
    EXPECT_FALSE(Call<PurchaseFn>("Purchase", &again, record.Get(), &whenAgain));
    EXPECT_FALSE(unexpected.Ran());
    EXPECT_EQ(again, status);
    EXPECT_EQ(whenAgain.Val, when.Val);
    EXPECT_EQ(record.Bytes(), stored);
}

TEST_F(LottoViewExportsTest, ACancelledOrUnstorablePurchaseLeavesTheBlob) {
    const std::vector<uint8_t> bytes = vorntest::BytesOf(NewEntry());
    TGambleRecord record(bytes);
    BYTE status = kUntouched;
    TDateTime when(-1.0);
    {
        TModalDriver cancel([](QDialog& dialog) { Find<QPushButton>(dialog, "CancelButton")->click(); });
        EXPECT_FALSE(Call<PurchaseFn>("Purchase", &status, record.Get(), &when));
    }
    EXPECT_EQ(record.Bytes(), bytes);
    // A cancel writes zero to both outputs rather than leaving the sentinels.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(when.Val, 0.0);

    status = kUntouched;
    when = TDateTime(-1.0);
    // One conversion is made to fail, so the entry cannot be stored even though OK is clicked.
    vorntest::FailConversions(1);
    TModalDriver ok([](QDialog& dialog) { Find<QPushButton>(dialog, "OkButton")->click(); });
    EXPECT_FALSE(Call<PurchaseFn>("Purchase", &status, record.Get(), &when));
    EXPECT_EQ(record.Bytes(), bytes);
    // Unlike the cancel, this failure writes neither output: both still hold their sentinels.
    EXPECT_EQ(status, kUntouched);
    EXPECT_EQ(when.Val, -1.0);
}

TEST_F(LottoViewExportsTest, DisplayGambleShowsTheEntryAndNeverChangesItsData) {
    lotto::TEntry entry = NewEntry();
    entry.IsPurchased = true;
    // The entry is already purchased, with its first draw and next draw to check both at 2966.
    entry.FirstDraw = entry.NextDrawToCheck = 2966;
    const std::vector<uint8_t> bytes = vorntest::BytesOf(entry);
    TGambleRecord record(bytes);
    BYTE gambleStatus = kUntouched, gameStatus = kUntouched, gamesUpdated = kUntouched, statusChanged = kUntouched,
         dataChanged = kUntouched;
    std::string title;
    TModalDriver ok([&](QDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        Find<QPushButton>(dialog, "OKButton")->click();
    });
    Call<DisplayGambleFn>("DisplayGamble", record.Get(), &gambleStatus, &gameStatus, &gamesUpdated, &statusChanged,
                          &dataChanged);
    EXPECT_EQ(title, "Details For Entry 'Syndicate'");
    EXPECT_EQ(gambleStatus & GambleStatus::Purchased, GambleStatus::Purchased);
    EXPECT_EQ(gameStatus, GameStatus::ResultsMissing | GameStatus::DrawDay);
    // All three change flags are written as zero rather than left at the sentinel, since only
    // showing the entry changes nothing.
    EXPECT_EQ(gamesUpdated, 0);
    EXPECT_EQ(statusChanged, 0);
    EXPECT_EQ(dataChanged, 0);
    EXPECT_EQ(record.Bytes(), bytes);

    // A damaged blob shows nothing and writes no status.
    TGambleRecord damaged({1, 2, 3});
    gambleStatus = kUntouched;
    TModalDriver unexpected([](QDialog&) { ADD_FAILURE() << "a dialog"; });
    Call<DisplayGambleFn>("DisplayGamble", damaged.Get(), &gambleStatus, &gameStatus, &gamesUpdated, &statusChanged,
                          &dataChanged);
    EXPECT_FALSE(unexpected.Ran());
    EXPECT_EQ(gambleStatus, kUntouched);
    // dataChanged still holds the first call's zero because it was not reset to the sentinel, so
    // this only shows the damaged call set no change.
    EXPECT_EQ(dataChanged, 0);
}

}  // namespace
