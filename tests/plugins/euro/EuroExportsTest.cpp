// The Euro Millions plug-in's exports, called on the built library as the
// program calls them: loaded from the games folder, called once, freed.
// Every call is one whole life of the module, so what a call changed in the
// history is on disk once the library is freed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/Bitmap.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/euro/EuroGame.h"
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

// Each call returns the same game definition, so the fixture, the entries and the history bytes
// all describe the one game the library plays.
const TGameDef& Euro() { return euro::EuroGame(); }
const AnsiString kEuroKey = "Software\\Halvane Soft\\Vorn\\Euro";
// Friday 6 January 2006 (draw 100) at noon: 99 draws held.
constexpr double kDraw100Noon = 38030 + 7 * 99 + 0.5;
constexpr int32_t kHeld = 99;

// Builds a line against the game's own pools so its balls are laid out the way the plug-in reads
// them.
TLine Line(TMainBalls main, TSecondBalls stars) { return TLine(Euro().Pools, main, stars); }

class EuroPluginTest : public twopooltest::TExportsTest {
protected:
    // The fixture loads this library from the games folder and fixes the clock at draw 100's noon
    // before each call.
    EuroPluginTest() : TExportsTest("Euro.dll", Euro(), kDraw100Noon) {}
    static std::vector<uint8_t> EntryBytes(const TEntry& entry) { return vorntest::BytesOf(entry); }
    // A bought, reported entry playing the given draw and the one after, with its first draw and
    // next draw to check set equal so its checks begin at its first draw.
    static TEntry Bought(int32_t firstDraw) {
        TEntry entry(Euro(), {Line({1, 2, 3, 4, 5}, {1, 2})}, 2, 1, 0, "Club", Currency::FromRaw(30000));
        entry.IsPurchased = true;
        entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
        entry.ReportProduced = true;
        return entry;
    }
};

// Only the contract's exports and DllEntryPoint may be offered; any other exported name fails the
// test.
TEST_F(EuroPluginTest, TheLibraryExportsTheContractsNamesAndNothingElse) {
    const std::set<std::string> offered = {
        ExportName::VornVersion, ExportName::GetGameDisplayIcons, ExportName::GetGambleDisplayIcons,
        ExportName::GetMinimumGambleSum, ExportName::ClearRegistry, ExportName::GetGameCaps,
        ExportName::GetGameStatus, ExportName::GetGambleCaps, ExportName::GetGambleStatus,
        ExportName::AboutGame, ExportName::ResetGambleHasProducedFinalReportFlag, "DllEntryPoint"};
    vorntest::ExpectExportsWithinContract(library_, offered);
}

// Identity, caps and the minimum sum must come without touching the history, so no data file
// appears and no box is shown.
TEST_F(EuroPluginTest, IdentityCapsAndMinimumReadNoHistory) {
    vorntest::ExpectIdentity(library_, 0x01002501u, 9001, "1.0.2.5.1", Currency::FromRaw(15000));

    BYTE gameCaps = kUntouched, gambleCaps = kUntouched;
    EXPECT_TRUE(Call<GetGameCapsFn>("GetGameCaps", &gameCaps));
    EXPECT_EQ(gameCaps, 0x1F);
    // GetGambleCaps gets a three-byte record that is no valid entry and still succeeds, because
    // the caps do not depend on the record.
    TGambleRecord garbage({1, 2, 3});
    EXPECT_TRUE(Call<GetGambleCapsFn>("GetGambleCaps", &gambleCaps, garbage.Get()));
    EXPECT_EQ(gambleCaps, 0x17);

    // None of these exports may create a history file in the games folder.
    EXPECT_EQ(DataFiles(), 0u);
    EXPECT_TRUE(messages_.shown.empty());
}

// Each call loads the library afresh, so a price written between calls is seen by the next call.
TEST_F(EuroPluginTest, TheTicketPriceIsReadAtEachLoadAndAFailedReadGivesTheDefault) {
    ASSERT_TRUE(RegSetTicketPrice(Euro(), Currency::FromRaw(25000)));
    Currency minimum;
    EXPECT_TRUE(Call<GetMinimumGambleSumFn>("GetMinimumGambleSum", &minimum));
    EXPECT_EQ(minimum, Currency::FromRaw(25000));

    // A default price is rejected when it is read, so the export answers the 15000 default and
    // shows exactly one failure box.
    ASSERT_TRUE(RegSetTicketPrice(Euro(), Currency()));
    EXPECT_TRUE(Call<GetMinimumGambleSumFn>("GetMinimumGambleSum", &minimum));
    EXPECT_EQ(minimum, Currency::FromRaw(15000));
    ASSERT_EQ(messages_.shown.size(), 1u);
    // rfind(prefix, 0) equal to 0 means the text starts with that prefix; whatever follows the
    // prefix is not checked.
    EXPECT_EQ(messages_.shown[0].text.ToUtf8().rfind("Euro Millions 'Ticket Price' Retrieval Registry Failure: ", 0), 0u);

    // A query export never shows the message.
    messages_.shown.clear();
    // The same bad price stays stored, yet a status query reads it without showing any box.
    BYTE status = 0;
    EXPECT_TRUE(Call<GetGameStatusFn>("GetGameStatus", &status));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(EuroPluginTest, IconsAreOurPicturesInBitmapsOfTheAgreedSizes) {
    vorntest::ExpectIconExports(library_, "Euro Millions", VORN_EURO_RESOURCES);
}

// With no history file, every held draw lacks a result, so the game reports missing results on
// draw day and writes no file.
TEST_F(EuroPluginTest, EachStatusQueryReadsTheHistoryAfreshAndLeavesItOnDisk) {
    EXPECT_EQ(GameStatus(), GameStatus::ResultsMissing | GameStatus::DrawDay);
    // The held draws are empty: nothing to keep, no file made.
    EXPECT_FALSE(fs::exists(File("Euro.hist")));

    std::map<int32_t, twopooltest::TResult> results;
    // Draw 1 gets no result. It falls on day 38030, before the default ignore date 38035, so it
    // does not count as missing.
    for (int32_t n = 2; n <= kHeld; ++n) results[n] = {10, 11, 12, 13, 14, 8, 9};
    const std::vector<uint8_t> full = HistoryBytes(Euro(), kHeld, results);
    WriteFileBytes(File("Euro.hist"), full);
    // The query leaves the written history byte for byte as it was and leaves no Euro.~his file
    // behind.
    EXPECT_EQ(GameStatus(), GameStatus::DrawDay);
    EXPECT_EQ(Bytes("Euro.hist"), full);
    EXPECT_FALSE(fs::exists(File("Euro.~his")));
    EXPECT_TRUE(messages_.shown.empty());
}

// Three ways the history can fail to load; none may show a box or beep, alter the file, or leave a
// side file.
TEST_F(EuroPluginTest, AnUnreadableHistoryNeverShowsABoxFromAQueryAndStaysAsItIs) {
    // The entry plays draws 98 and 99 and carries its report mark into every answer.
    TGambleRecord entry(EntryBytes(Bought(98)));
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool held;
        bool statusAnswer;
        uint8_t gambleStatus;
    } cases[] = {
        {"another game's file", HistoryBytes(Euro(), 10, {}, "4BF22F40227511D7A184A2E19646012C"), false, true,
         gs::Purchased | gs::ResultOutstanding | gs::ReportProduced},
        {"a damaged file", {0x21, 0, 0}, false, true, gs::Purchased | gs::ResultOutstanding | gs::ReportProduced},
        {"a file held elsewhere", HistoryBytes(Euro(), 50), true, false, gs::Purchased | gs::ReportProduced},
    };
    // The foreign and damaged files still let the game answer, and the entry reports a result
    // outstanding. The file that is held open makes the game status call fail, and the entry
    // answers only its own bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(File("Euro.hist"), c.bytes);
        std::unique_ptr<TFileStream> held;
        // An exclusive share mode keeps the plug-in from opening the file while this stream is
        // alive.
        if (c.held) held = std::make_unique<TFileStream>(AnsiString::FromUtf8(File("Euro.hist")), fmOpenRead | fmShareExclusive);
        GameStatus(c.statusAnswer);
        BYTE status = kUntouched;
        EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, entry.Get()));
        EXPECT_EQ(status, c.gambleStatus);
        // The stream is closed before the bytes are compared so that the test itself can read the
        // file.
        held.reset();
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_EQ(messages_.beeps, 0);
        EXPECT_EQ(Bytes("Euro.hist"), c.bytes);
        EXPECT_FALSE(fs::exists(File("Euro.~his")));
    }
}

TEST_F(EuroPluginTest, AGamblesStatusComesFromItsBlobAndTheHistory) {
    // Draw 98 shares 1, 2 and 3 with the entry's main balls, which is a win. Draw 99 is held
    // without a result, so the result is still outstanding.
    WriteFileBytes(File("Euro.hist"), HistoryBytes(Euro(), kHeld, {{98, {1, 2, 3, 20, 21, 8, 9}}}));
    TGambleRecord running(EntryBytes(Bought(98)));
    BYTE status = kUntouched;
    EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, running.Get()));
    EXPECT_EQ(status, gs::Purchased | gs::HasWinnings | gs::ResultOutstanding | gs::ReportProduced);
    // The blob is never rewritten by a status query.
    EXPECT_EQ(running.Bytes(), EntryBytes(Bought(98)));

    // A record too short to be an entry makes the export return false and leaves the output byte
    // unwritten.
    TGambleRecord damaged({1, 2, 3});
    status = kUntouched;
    EXPECT_FALSE(Call<GetGambleStatusFn>("GetGambleStatus", &status, damaged.Get()));
    EXPECT_EQ(status, kUntouched);
    EXPECT_TRUE(messages_.shown.empty());
}

// A successful reset must clear only the final-report mark, leaving every other byte of the
// entry's encoding as it was.
TEST_F(EuroPluginTest, ResettingTheFinalReportMarkRewritesTheBlobOnlyWhenItCanBeStored) {
    TEntry entry = Bought(98);
    entry.FinalReportProduced = true;
    TEntry cleared = entry;
    cleared.FinalReportProduced = false;
    TGambleRecord record(EntryBytes(entry));
    Call<ResetGambleHasProducedFinalReportFlagFn>(ExportName::ResetGambleHasProducedFinalReportFlag, record.Get());
    EXPECT_EQ(record.Bytes(), EntryBytes(cleared));

    TGambleRecord kept(EntryBytes(entry));
    // With one conversion made to fail, the reset must leave the record exactly as it was.
    vorntest::FailConversions(1);
    Call<ResetGambleHasProducedFinalReportFlagFn>(ExportName::ResetGambleHasProducedFinalReportFlag, kept.Get());
    EXPECT_EQ(kept.Bytes(), EntryBytes(entry));
}

TEST_F(EuroPluginTest, TheAboutBoxShowsTheGameAndTheVersion) {
    ExpectAboutBox("1.0.2.5.1", VORN_EURO_RESOURCES "/1004.png");
}

TEST_F(EuroPluginTest, ClearingTheRegistryDeletesTheSettings) {
    ASSERT_TRUE(RegSetIgnoreDate(Euro(), TDateTime(40000.0)));
    ASSERT_TRUE(RegSetTicketPrice(Euro(), Currency::FromUnits(2)));
    // Clearing deletes the whole key, not just its values.
    EXPECT_TRUE(Call<ClearRegistryFn>("ClearRegistry"));
    EXPECT_FALSE(TRegistry().KeyExists(kEuroKey));
    // A second clear, with the key already gone, still reports success.
    EXPECT_TRUE(Call<ClearRegistryFn>("ClearRegistry"));
}

}  // namespace
