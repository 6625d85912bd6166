// The Lotto plug-in's exports, called on the built library as the program
// calls them: loaded from the games folder, called once, freed. Every call
// is one whole life of the module, so what a call changed in a history is on
// disk once the library is freed, and the next call reads it afresh.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "platform/Bitmap.h"
#include "platform/DynLib.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/Lottoreg.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using lottotest::ExtraHistory;
using lottotest::LottoHistory;
using vorntest::ReadFileBytes;
using vorntest::TGambleRecord;
using vorntest::WriteFileBytes;

// Saturday 1 June 2024: before 20:00 the latest Lotto draw is 2967 (Extra
// 2457); from 20:00 on it is that day's draw, 2968 (Extra 2458).
constexpr double kSaturday = 45444.0;
constexpr double kNoon = 0.5;
constexpr double kNight = 21.0 / 24.0;
constexpr int32_t kHeldAtNoon = 2967;
constexpr int32_t kExtraHeldAtNoon = 2457;

constexpr uint8_t kUntouched = 0xEE;

const lotto::TLine kLine({3, 11, 19, 27, 36, 44});

class LottoPluginTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        lotto_ = AddPlugin("Lotto.dll");
        // Settings of an earlier test in the same process do not count.
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn\\REZudiv");
        // The games' data live where the host record says, apart from the
        // plug-ins themselves.
        gamesFolder_ = data_.Folder();
    }

    template <typename Fn, typename... Args>
    auto Call(const char* name, Args&&... args) {
        return vorntest::CallExport<Fn>(lotto_, name, std::forward<Args>(args)...);
    }

    std::string File(const char* name) const { return data_.File(name); }
    std::vector<uint8_t> Bytes(const char* name) const { return ReadFileBytes(File(name)); }
    size_t DataFiles() const { return static_cast<size_t>(std::distance(fs::directory_iterator(data_.Path()), {})); }
    static void At(double moment) { vclock::SetFixedNow(TDateTime(moment)); }

    uint8_t GameStatus(bool answer = true) {
        BYTE status = kUntouched;
        EXPECT_EQ(Call<GetGameStatusFn>("GetGameStatus", &status) != 0, answer);
        return status;
    }

    AnsiString lotto_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;
};

std::vector<uint8_t> EntryBytes(const lotto::TEntry& entry) { return vorntest::BytesOf(entry); }

lotto::TEntry Bought(std::vector<lotto::TLine> lottoOnly, std::vector<lotto::TLine> playBoth, int32_t firstDraw) {
    lotto::TEntry entry(std::move(lottoOnly), std::move(playBoth), 1, true, true, "Syndicate");
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
    entry.ReportProduced = true;
    return entry;
}

// ---- identity and answers that read no history ----

TEST_F(LottoPluginTest, IdentityCapsAndMinimumReadNoHistory) {
    vorntest::ExpectIdentity(lotto_, 0x01022501u, 6001, "1.2.2.5.1", Currency::FromUnits(1));

    BYTE gameCaps = kUntouched, gambleCaps = kUntouched;
    EXPECT_TRUE(Call<GetGameCapsFn>("GetGameCaps", &gameCaps));
    EXPECT_EQ(gameCaps, 0x1b);
    // The gamble's caps do not depend on its blob, which is not read.
    TGambleRecord garbage({1, 2, 3});
    EXPECT_TRUE(Call<GetGambleCapsFn>("GetGambleCaps", &gambleCaps, garbage.Get()));
    EXPECT_EQ(gambleCaps, 0x17);

    EXPECT_EQ(DataFiles(), 0u);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoPluginTest, IconsAreOurPicturesInBitmapsOfTheAgreedSizes) {
    vorntest::ExpectIconExports(lotto_, "Lotto", VORN_LOTTO_RESOURCES);
}

TEST_F(LottoPluginTest, TheBuiltLibraryOffersEveryExportOfTheContract) {
    TLibraryHandle library(lotto_);
    ASSERT_TRUE(library);
    for (const char* name : ExportName::All)
        EXPECT_NE(library.Proc<void (*)()>(name), nullptr) << name;
}

// ---- the game's status and its histories ----

TEST_F(LottoPluginTest, EachStatusQueryReadsTheHistoriesAfreshAndWritesNothing) {
    At(kSaturday + kNoon);
    EXPECT_EQ(GameStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);
    // The held draws are empty: nothing to keep, no file made.
    EXPECT_EQ(DataFiles(), 0u);

    // Past the draw, with results for the draws from the ignore date on.
    At(kSaturday + kNight);
    ASSERT_TRUE(lotto::RegSetIgnoreDate(kSaturday));
    EXPECT_EQ(GameStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);
    const std::vector<uint8_t> lotto = LottoHistory(kHeldAtNoon + 1, {{kHeldAtNoon + 1, {{1, 2, 3, 4, 5, 6}, 7}}});
    const std::vector<uint8_t> extra = ExtraHistory(kExtraHeldAtNoon + 1, {{kExtraHeldAtNoon + 1, {1, 2, 3, 4, 5, 6}}});
    WriteFileBytes(File("Lotto.hist"), lotto);
    WriteFileBytes(File("Extra.hist"), extra);
    EXPECT_EQ(GameStatus(), GameStatus::DrawDay);
    // A history short of the draws of now is extended for the call only.
    At(kSaturday + 7 + kNight);
    EXPECT_EQ(GameStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);
    EXPECT_EQ(Bytes("Lotto.hist"), lotto);
    EXPECT_EQ(Bytes("Extra.hist"), extra);
    EXPECT_EQ(DataFiles(), 2u);  // no backup either
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoPluginTest, AnUnreadableHistoryNeverShowsABoxFromAQueryAndStaysAsItIs) {
    At(kSaturday + kNoon);
    const std::vector<uint8_t> foreign = ExtraHistory(10);
    const std::vector<uint8_t> cut = {0x21, 0x00, 0x00};
    TGambleRecord entry(EntryBytes(Bought({kLine}, {}, 2900)));
    const struct {
        const char* what;
        std::vector<uint8_t> lotto;
        bool held;                // the file is held by another program
        bool statusAnswer;        // of GetGameStatus
        uint8_t gambleStatus;     // of GetGambleStatus
    } cases[] = {
        {"another game's file", foreign, false, true, GambleStatus::Purchased | GambleStatus::ResultOutstanding |
                                                          GambleStatus::ReportProduced},
        {"a damaged file", cut, false, true, GambleStatus::Purchased | GambleStatus::ResultOutstanding |
                                                 GambleStatus::ReportProduced},
        // Without the history the entry answers what its blob alone says.
        {"a file held elsewhere", LottoHistory(100), true, false,
         GambleStatus::Purchased | GambleStatus::ReportProduced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(File("Lotto.hist"), c.lotto);
        std::unique_ptr<TFileStream> held;
        if (c.held) held = std::make_unique<TFileStream>(AnsiString::FromUtf8(File("Lotto.hist")), fmOpenRead | fmShareExclusive);
        GameStatus(c.statusAnswer);
        BYTE status = kUntouched;
        EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, entry.Get()));
        EXPECT_EQ(status, c.gambleStatus);
        held.reset();
        EXPECT_TRUE(messages_.shown.empty()) << messages_.Texts().front().ToUtf8();
        EXPECT_EQ(messages_.beeps, 0);
        EXPECT_EQ(Bytes("Lotto.hist"), c.lotto);
        EXPECT_FALSE(fs::exists(File("Lotto.~his")));
    }
}

TEST_F(LottoPluginTest, AWriteBackThatFailsAfterAQueryShowsNothing) {
    gamesFolder_ = data_.Folder() + "gone/";
    EXPECT_EQ(GameStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(messages_.beeps, 0);
    EXPECT_EQ(DataFiles(), 0u);
}

// ---- a gamble's status ----

TEST_F(LottoPluginTest, AGamblesStatusReadsOnlyTheHistoriesItsEntryPlays) {
    At(kSaturday + kNoon);
    // Draws 2960 and 2961; three balls in 2960, nothing in 2961.
    WriteFileBytes(File("Lotto.hist"),
                   LottoHistory(kHeldAtNoon, {{2960, {{1, 2, 3, 11, 19, 45}, 46}}, {2961, {{40, 41, 42, 43, 45, 46}, 47}}}));
    WriteFileBytes(File("Extra.hist"), ExtraHistory(kExtraHeldAtNoon));
    TGambleRecord lottoOnly(EntryBytes(Bought({kLine}, {}, 2960)));
    BYTE status = kUntouched;
    {
        // Were the Extra history read, the entry would answer its own bits
        // only: another program holds the file.
        TFileStream held(AnsiString::FromUtf8(File("Extra.hist")), fmOpenRead | fmShareExclusive);
        EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, lottoOnly.Get()));
    }
    EXPECT_EQ(status, GambleStatus::Purchased | GambleStatus::HasWinnings | GambleStatus::ReportProduced);

    // Play-both lines play the Extra draws 2450 and 2451 too.
    TGambleRecord playBoth(EntryBytes(Bought({}, {kLine}, 2960)));
    EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, playBoth.Get()));
    EXPECT_EQ(status, GambleStatus::Purchased | GambleStatus::HasWinnings | GambleStatus::ResultOutstanding |
                          GambleStatus::ReportProduced);

    TGambleRecord damaged({1, 2, 3});
    status = kUntouched;
    EXPECT_FALSE(Call<GetGambleStatusFn>("GetGambleStatus", &status, damaged.Get()));
    EXPECT_EQ(status, kUntouched);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoPluginTest, ResettingTheFinalReportMarkAlwaysRewritesTheBlob) {
    lotto::TEntry entry = Bought({kLine}, {}, 2960);
    entry.FinalReportProduced = true;
    lotto::TEntry cleared = entry;
    cleared.FinalReportProduced = false;
    for (const lotto::TEntry& before : {entry, cleared}) {
        TGambleRecord record(EntryBytes(before));
        vorntest::TakeConversionCount();
        Call<ResetGambleHasProducedFinalReportFlagFn>(ExportName::ResetGambleHasProducedFinalReportFlag, record.Get());
        EXPECT_EQ(vorntest::TakeConversionCount(), 1);
        EXPECT_EQ(record.Bytes(), EntryBytes(cleared));
    }
    // A blob that cannot be stored stays as it was.
    TGambleRecord record(EntryBytes(entry));
    vorntest::FailConversions(1);
    Call<ResetGambleHasProducedFinalReportFlagFn>(ExportName::ResetGambleHasProducedFinalReportFlag, record.Get());
    EXPECT_EQ(record.Bytes(), EntryBytes(entry));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoPluginTest, ADamagedBlobEndsPurchaseAndTheFinalReportResetQuietly) {
    // A cut entry and bytes that are no entry at all.
    std::vector<uint8_t> cut = EntryBytes(Bought({kLine}, {}, 2960));
    cut.resize(cut.size() / 2);
    for (const std::vector<uint8_t>& bytes : {cut, std::vector<uint8_t>{1, 2, 3}}) {
        TGambleRecord record(bytes);
        BYTE status = kUntouched;
        TDateTime when(-1.0);
        // No dialog opens: the purchase fails before it and writes nothing.
        EXPECT_FALSE(Call<PurchaseFn>(ExportName::Purchase, &status, record.Get(), &when));
        EXPECT_EQ(status, kUntouched);
        EXPECT_EQ(when.Val, -1.0);
        vorntest::TakeConversionCount();
        Call<ResetGambleHasProducedFinalReportFlagFn>(ExportName::ResetGambleHasProducedFinalReportFlag, record.Get());
        EXPECT_EQ(vorntest::TakeConversionCount(), 0);
        EXPECT_EQ(record.Bytes(), bytes);
    }
    EXPECT_TRUE(messages_.shown.empty());
}

// ---- settings ----

TEST_F(LottoPluginTest, ClearingTheRegistryDeletesTheSettings) {
    ASSERT_TRUE(lotto::RegSetIgnoreDate(40000.0));
    ASSERT_TRUE(lotto::RegSetExtraIgnoreFlag(true));
    EXPECT_TRUE(Call<ClearRegistryFn>("ClearRegistry"));
    EXPECT_FALSE(TRegistry().KeyExists("Software\\Halvane Soft\\Vorn\\REZudiv"));
    EXPECT_TRUE(Call<ClearRegistryFn>("ClearRegistry"));
    EXPECT_FALSE(TRegistry().KeyExists("Software\\Halvane Soft\\Vorn\\REZudiv"));
}

// ---- the game actions without dialogs of the entry ----

TEST_F(LottoPluginTest, ModifyingTheGameIsAPlainError) {
    Call<ModifyGameFn>("ModifyGame");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].kind, ScriptedMessages::Shown::Box);
    EXPECT_EQ(messages_.shown[0].text,
              AnsiString("In ModifyGame(), this is an error, since the game caps show itcan not be modified."));
    EXPECT_EQ(messages_.beeps, 0);
    EXPECT_EQ(DataFiles(), 0u);
}

TEST_F(LottoPluginTest, TheAboutBoxShowsBothGamesAndTheVersion) {
    vorntest::TModalDriver driver([](QDialog& box) {
        EXPECT_EQ(vorntest::Child<QLabel>(box, "ProductName")->text(), QString("DA Dudez Ivezod"));
        EXPECT_EQ(vorntest::Child<QLabel>(box, "VersionLabel")->text(), QString("Version : 1.2.2.5.1"));
        EXPECT_EQ(vorntest::Child<QLabel>(box, "AndLabel")->text(), QString("&"));
        EXPECT_FALSE(vorntest::Child<QLabel>(box, "ProgramImage")->pixmap().isNull());
        EXPECT_FALSE(vorntest::Child<QLabel>(box, "ExtraImage")->pixmap().isNull());
        QPushButton* ok = vorntest::Child<QPushButton>(box, "OKButton");
        EXPECT_TRUE(ok->isDefault());
        ok->click();
    });
    Call<AboutGameFn>("AboutGame");
    EXPECT_TRUE(driver.Ran());
    EXPECT_FALSE(driver.ForcedClose());
    EXPECT_EQ(driver.Caption(), QString("About DA Dudez Ivezod"));
    EXPECT_EQ(DataFiles(), 0u);
}

}  // namespace
