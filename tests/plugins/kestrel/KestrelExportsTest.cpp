// The Thunderball plug-in's exports that need no dialog, called on the built
// library as the program calls them: loaded from the games folder, called
// once, freed. Every call is one whole life of the module.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/kestrel/KestrelGame.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/twopool/TwoPoolExportsTest.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace twopool;
namespace gs = GambleStatus;
using twopooltest::HistoryBytes;
using twopooltest::kUntouched;
using vorntest::TGambleRecord;
using vorntest::WriteFileBytes;

// Calls the library's exports that need no dialog through the fixture's Call and the vorntest
// helpers, at the same Tuesday noon the dialog tests use. No history is written in advance. Each
// test that needs one writes Kestrel.hist itself and checks its bytes afterwards, so a test can
// also prove that no file was made. SaturdaysFrom298 gives the purchased Saturday-only entry that
// the status tests share.
const TGameDef& Kestrel() { return kestrel::KestrelGame(); }
// The game's own settings key; the tests write stray values into it and check that clearing the
// registry removes it.
const AnsiString kKestrelKey = "Software\\Halvane Soft\\Vorn\\UKKestrel";
// Tuesday 30 December 2003 at noon: draws 1 to 300 held.
constexpr double kTuesdayNoon = kestrel::kFirstTwiceDay + 433 + 0.5;
constexpr int32_t kHeld = 300;

TLine Line(TMainBalls main, uint8_t thunderball) { return TLine(Kestrel().Pools, main, {thunderball, 0}); }

class KestrelPluginTest : public twopooltest::TExportsTest {
protected:
    KestrelPluginTest() : TExportsTest("Kestrel.dll", Kestrel(), kTuesdayNoon) {}
    // An entry of Saturdays only, two weeks from draw 298 (it plays 298 and 300).
    static TEntry SaturdaysFrom298() {
        // Two weeks with the Wednesday flag 0 and the Saturday flag 1, so the entry plays every
        // other draw.
        TEntry entry(Kestrel(), {Line({1, 2, 3, 4, 5}, 1)}, 2, 0, 1, "Club", Currency());
        entry.IsPurchased = true;
        entry.FirstDraw = entry.NextDrawToCheck = 298;
        return entry;
    }
};

TEST_F(KestrelPluginTest, TheLibraryExportsTheContractsNamesAndNothingElse) {
    const std::set<std::string> offered = {
        ExportName::VornVersion, ExportName::GetGameDisplayIcons, ExportName::GetGambleDisplayIcons,
        ExportName::GetMinimumGambleSum, ExportName::ClearRegistry, ExportName::GetGameCaps,
        ExportName::GetGameStatus, ExportName::GetGambleCaps, ExportName::GetGambleStatus,
        ExportName::AboutGame, ExportName::ResetGambleHasProducedFinalReportFlag, "DllEntryPoint"};
    vorntest::ExpectExportsWithinContract(library_, offered);
}

TEST_F(KestrelPluginTest, IdentityCapsAndAFixedMinimumReadNoHistory) {
    // The price is fixed: a value left in the key changes nothing and is not told.
    const int64_t price = 0;
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKestrelKey, true));
        // A zero price is left under the key, yet the identity below still reports a minimum of
        // one unit.
        reg.WriteBinaryData("Ticket Price", &price, 8);
    }
    vorntest::ExpectIdentity(library_, 0x01012501u, 7001, "1.1.2.5.1", Currency::FromUnits(1));

    BYTE gameCaps = kUntouched, gambleCaps = kUntouched;
    EXPECT_TRUE(Call<GetGameCapsFn>("GetGameCaps", &gameCaps));
    EXPECT_EQ(gameCaps, 0x1B);
    EXPECT_EQ(gameCaps & GameCaps::CanModify, 0);
    // Three bytes that parse as no entry; the export still gives the gamble caps for such a blob.
    TGambleRecord garbage({1, 2, 3});
    EXPECT_TRUE(Call<GetGambleCapsFn>("GetGambleCaps", &gambleCaps, garbage.Get()));
    EXPECT_EQ(gambleCaps, 0x17);

    // None of these calls creates a data file or shows a message.
    EXPECT_EQ(DataFiles(), 0u);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(KestrelPluginTest, IconsAreOurPicturesInBitmapsOfTheAgreedSizes) {
    vorntest::ExpectIconExports(library_, "Thunderball", VORN_KESTREL_RESOURCES);
}

TEST_F(KestrelPluginTest, TheGameStatusReadsKestrelHistAndLeavesItOnDisk) {
    // With no history file the game reports missing results and does not write an empty file in
    // its place.
    EXPECT_EQ(GameStatus(), GameStatus::ResultsMissing);
    // The held draws are empty: nothing to keep, no file made.
    EXPECT_FALSE(fs::exists(File("Kestrel.hist")));

    std::map<int32_t, twopooltest::TResult> results;
    for (int32_t n = 1; n <= kHeld; ++n) results[n] = {10, 11, 12, 13, 14, 9};
    const std::vector<uint8_t> full = HistoryBytes(Kestrel(), kHeld, results);
    WriteFileBytes(File("Kestrel.hist"), full);
    // One day later is a Wednesday draw day. Reading the full history neither rewrites it nor
    // leaves a backup.
    vclock::SetFixedNow(TDateTime(kTuesdayNoon + 1));  // Wednesday 31 December: a draw day
    EXPECT_EQ(GameStatus(), GameStatus::DrawDay);
    EXPECT_EQ(Bytes("Kestrel.hist"), full);
    EXPECT_FALSE(fs::exists(File("Kestrel.~his")));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(KestrelPluginTest, AGamblesStatusFollowsOnlyTheDrawsOfItsDays) {
    std::map<int32_t, twopooltest::TResult> results;
    for (int32_t n = 1; n <= kHeld; ++n) results[n] = {10, 11, 12, 13, 14, 9};
    results.erase(299);                       // a Wednesday without its result
    results[297] = {1, 2, 3, 4, 30, 1};       // a Wednesday the entry would win
    WriteFileBytes(File("Kestrel.hist"), HistoryBytes(Kestrel(), kHeld, results));
    // The entry plays 298 and 300, and both have results. So neither the missing 299 nor the
    // winning 297 sets either status bit.
    const std::vector<uint8_t> blob = vorntest::BytesOf(SaturdaysFrom298());
    TGambleRecord running(blob);
    BYTE status = kUntouched;
    EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, running.Get()));
    EXPECT_EQ(status & (gs::ResultOutstanding | gs::HasWinnings), 0);
    EXPECT_TRUE(status & gs::Purchased);
    // A status query leaves the blob unchanged, byte for byte.
    EXPECT_EQ(running.Bytes(), blob);

    TGambleRecord damaged({1, 2, 3});
    status = kUntouched;
    // A damaged blob gives false and leaves the status byte at its kUntouched sentinel.
    EXPECT_FALSE(Call<GetGambleStatusFn>("GetGambleStatus", &status, damaged.Get()));
    EXPECT_EQ(status, kUntouched);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(KestrelPluginTest, AnotherGamesHistoryIsNeverReplacedNorToldFromAQuery) {
    // Ten draws written under an identifier string other than the game's own; the queries below
    // must neither replace the file nor complain about it.
    const std::vector<uint8_t> euro = HistoryBytes(Kestrel(), 10, {}, "19A0CD90ED5B42659DB64950B3C757B7");
    WriteFileBytes(File("Kestrel.hist"), euro);
    GameStatus();
    BYTE status = kUntouched;
    TGambleRecord entry(vorntest::BytesOf(SaturdaysFrom298()));
    // With that file in place the entry still reports itself as purchased.
    EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, entry.Get()));
    EXPECT_TRUE(status & gs::Purchased);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(Bytes("Kestrel.hist"), euro);
    EXPECT_FALSE(fs::exists(File("Kestrel.~his")));
}

TEST_F(KestrelPluginTest, TheAboutBoxShowsTheGameAndTheVersion) {
    ExpectAboutBox("1.1.2.5.1", VORN_KESTREL_RESOURCES "/1004.png");
}

TEST_F(KestrelPluginTest, ClearingTheRegistryDeletesTheSettingsAndTheKey) {
    // Two values are set so the key exists before the first clear.
    ASSERT_TRUE(RegSetIgnoreDate(Kestrel(), TDateTime(40000.0)));
    ASSERT_TRUE(RegSetPrintDelta(Kestrel(), {10, 20}));
    EXPECT_TRUE(Call<ClearRegistryFn>("ClearRegistry"));
    EXPECT_FALSE(TRegistry().KeyExists(kKestrelKey));
    // A second clear, with the key already gone, still succeeds.
    EXPECT_TRUE(Call<ClearRegistryFn>("ClearRegistry"));
}

}  // namespace
