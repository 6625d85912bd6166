// The binding of game plug-ins, against real shared libraries: variants of
// the test plug-in copied into a temporary games folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "model/Game.h"
#include "model/Gamble.h"
#include "model/PluginBinding.h"
#include "model/ProgramCurrency.h"
#include "platform/DynLib.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "quillet/Quillet.h"
#include "tests/support/ModelTestSupport.h"

using vorn::GAMBLEDATA;
using vorn::TGame;
using vorn::TGamble;
using vorntest::Hex;

namespace {

using Strings = std::vector<std::string>;

// Builds a heap GAMBLEDATA from raw bytes. The bytes are written into a memory stream, and
// ConvertWholeStreamToGambleDataMemAlloc fills the record from the whole stream. The result goes
// straight into a TGamble constructor, so a gamble starts with exactly these bytes.
GAMBLEDATA* Blob(const std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    auto* data = new GAMBLEDATA{};
    ConvertWholeStreamToGambleDataMemAlloc(data, &stream);
    return data;
}

// Copies the gamble's current record, Size bytes starting at Data, so its contents can be compared
// with an expected byte list. This is how a record the plug-in replaced is checked.
std::vector<uint8_t> BlobBytes(const TGamble& gamble) {
    const auto* p = static_cast<const uint8_t*>(gamble.GetData()->Data);
    return std::vector<uint8_t>(p, p + gamble.GetData()->Size);
}

// Reads only the top-left pixel. The test plug-in's icons are told apart by colour, so one pixel
// shows which picture or configured colour ended up in a bitmap.
QRgb Pixel(const TBitmap* bitmap) { return bitmap->Image().pixel(0, 0); }

// Each test gets a fresh temporary games folder and captured message boxes. TearDown checks that
// the plug-in call depth is back to zero, so any plug-in load left open by a test fails that test.
class BindingTest : public ::testing::Test {
protected:
    // The symbol byte set here is what CollectWinnings is expected to pass to the plug-in, which
    // logs it as symbol=a3.
    void SetUp() override { vorn::SetProgramCurrency('\xA3', 2); }
    void TearDown() override {
        vorn::SetProgramCurrency(std::nullopt, std::nullopt);
        // A nonzero depth here means a TPluginLibrary outlived the test body.
        EXPECT_EQ(vorn::PluginCallDepth(), 0);
    }

    // A gamble of the test plug-in installed as "Lotto.dll".
    TGamble LottoGamble(const std::vector<uint8_t>& data = {1, 2, 3}) {
        // The default bytes {1, 2, 3} are what the plug-in logs as data=3:010203, meaning length 3
        // followed by the bytes in hex. Several tests below look for that text.
        return TGamble("Lotto.dll", "G", {12, 13}, Currency::FromUnits(5), Currency(), Blob(data), 0, 0x17);
    }

    // Every load was matched by a free and nothing stays mapped.
    void ExpectUnloaded(const AnsiString& path) {
        // The log is copied once so both counts and the check read the same entries. Equal attach
        // and detach counts mean every load was freed, including any inside the scan or the
        // constructors.
        const Strings log = folder.Log();
        EXPECT_EQ(std::count(log.begin(), log.end(), "attach"), std::count(log.begin(), log.end(), "detach"));
        EXPECT_FALSE(IsLibraryLoaded(path));
    }

    // Install copies a variant of the test plug-in under a given file name and returns its path.
    // Configure sets values the plug-in reads, and Log returns what the plug-in recorded (attach,
    // each export call, detach).
    vorntest::TProgramFolder folder;
    // Message boxes are recorded in shown, with type and buttons, and counted in beeps instead of
    // being displayed.
    ScriptedMessages messages;
};

}  // namespace

// ---- where plug-ins are ----

TEST(PluginNames, OnlyBareDllFileNamesAreAccepted) {
    // The extension check ignores case, and spaces inside the name are allowed.
    for (const char* good : {"Lotto.dll", "Euro.DLL", "a.Dll", "My Game 2.dll"})
        EXPECT_TRUE(vorn::IsBarePluginFileName(good)) << good;
    // Rejected are an empty name or bare extension, anything with a path separator or a leading
    // "..", other or extra extensions, and names with control characters.
    for (const char* bad : {"", ".dll", "../Lotto.dll", "..dll", "Games/Lotto.dll", "/tmp/x.dll", "a\\b.dll",
                            "Lotto.so", "Lotto.dll.txt", "Lot\x01to.dll", "Lotto\x7F.dll", "Lot\tto.dll"})
        EXPECT_FALSE(vorn::IsBarePluginFileName(bad)) << bad;
    // The explicit length 10 keeps the embedded NUL inside the string. The name is therefore
    // checked in full rather than ending at "Lo".
    EXPECT_FALSE(vorn::IsBarePluginFileName(AnsiString("Lo\0tto.dll", 10)));
}

TEST(PluginNames, PathsAreTheProgramsGamesFolderAndTheName) {
    vorntest::TProgramFolder folder;
    // The games folder reported by the program must be exactly the temporary one, so every later
    // Install lands where the scan and the loads look.
    EXPECT_EQ(vorn::PluginFolder().ToUtf8(), folder.GamesFolder());
    EXPECT_EQ(vorn::PluginPath("Lotto.dll").ToUtf8(), folder.GamesFolder() + "Lotto.dll");
}

// ---- the scan ----

TEST_F(BindingTest, AnEmptyGamesFolderHasNoGames) { EXPECT_TRUE(vorn::ScanGamePlugins().empty()); }

// Only files ending in .dll in any case are tried, and only those that load and export VornVersion
// are kept. Beta.dll lacks the export, Broken.dll does not load as a library, and Folder.dll is a
// directory. Removed.ldd and Other.so have the wrong extension.
TEST_F(BindingTest, ScanKeepsOnlyLoadableLibrariesWithVornVersionInNameOrder) {
    folder.Configure("version", "0x01022501");
    folder.Configure("name", "Alpha Game");
    folder.Install("VersionOnly", "Gamma.DLL");
    folder.Install("Test", "Alpha.dll");
    folder.Install("NoVersion", "Beta.dll");
    folder.Install("Test", "Removed.ldd");
    folder.Install("Test", "Other.so");
    // These few bytes are not a loadable library, so the scan must skip this file without a
    // message.
    vorntest::WriteFileBytes(folder.GamesFolder() + "Broken.dll", Hex("7F 45 4C 46 00 01"));
    std::filesystem::create_directories(folder.GamesFolder() + "Folder.dll");

    // Alpha comes before Gamma even though Gamma was installed first, which shows the results are
    // sorted by name.
    const std::vector<TGame> games = vorn::ScanGamePlugins();

    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].GetFileName(), folder.GamePath("Alpha.dll"));
    EXPECT_EQ(games[0].GetName(), AnsiString("Alpha Game"));
    EXPECT_EQ(games[0].GetVersion(), 0x01022501u);
    // The configured word is formatted as the dotted text given here.
    EXPECT_EQ(FormatVersionWord(games[0].GetVersion()), "1.2.2.5.1");
    // 0x1F and 0x02 come from the plug-in with no gameCaps or gameStatus configured; the folder is
    // fresh for each test.
    EXPECT_EQ(games[0].GetCaps(), 0x1F);
    EXPECT_EQ(games[0].GetStatus(), 0x02);
    ASSERT_NE(games[0].GetSmallIcon(), nullptr);
    EXPECT_EQ(games[0].GetSmallIcon()->Width(), 24);
    EXPECT_EQ(games[0].GetSmallIcon()->Height(), 16);
    EXPECT_EQ(games[0].GetLargeIcon()->Width(), 32);
    EXPECT_EQ(games[0].GetLargeIcon()->Height(), 24);
    // Red for the small icon and blue for the large one tells the two pictures apart.
    EXPECT_EQ(Pixel(games[0].GetSmallIcon()), 0xFFFF0000u);
    EXPECT_EQ(Pixel(games[0].GetLargeIcon()), 0xFF0000FFu);

    EXPECT_EQ(games[1].GetFileName(), folder.GamePath("Gamma.DLL"));
    // A library that has VornVersion but no icon export is still listed. Its name carries the
    // import failure text, and icons, caps and status stay empty.
    EXPECT_EQ(games[1].GetName(), AnsiString("Failed to import TGetGameDisplayIcons"));
    EXPECT_EQ(games[1].GetSmallIcon(), nullptr);
    EXPECT_EQ(games[1].GetCaps(), 0);
    EXPECT_EQ(games[1].GetStatus(), 0);

    // The scan must not show any message, even for the broken, missing-export and directory
    // entries.
    EXPECT_TRUE(messages.shown.empty()) << "the scan is silent";
    for (const char* name : {"Alpha.dll", "Beta.dll", "Gamma.DLL"}) ExpectUnloaded(folder.GamePath(name));
}

// The calls= counter rises from 1 to 4 between a single attach and detach. This shows the version,
// icons, caps and status are all read in one load rather than one load per export.
TEST_F(BindingTest, ScanAndConstructionShareOneLoadOfTheLibrary) {
    folder.Install("Test", "Alpha.dll");
    vorn::ScanGamePlugins();
    EXPECT_EQ(folder.Log(), (Strings{"attach", "VornVersion calls=1", "GetGameDisplayIcons small=24x16 large=32x24 calls=2",
                                     "GetGameCaps calls=3", "GetGameStatus calls=4", "detach"}));
}

// QueryPluginVersion takes a full path and reports success through its result. It returns false
// both for a library without VornVersion and for a file that does not exist.
TEST_F(BindingTest, QueryingTheVersionOfARestoredGame) {
    const AnsiString path = folder.Install("Test", "Alpha.dll");
    folder.Configure("version", "0x05060708");
    uint32_t version = 0;
    EXPECT_TRUE(vorn::QueryPluginVersion(path, version));
    EXPECT_EQ(version, 0x05060708u);
    EXPECT_FALSE(vorn::QueryPluginVersion(folder.Install("NoVersion", "Beta.dll"), version));
    EXPECT_FALSE(vorn::QueryPluginVersion(folder.GamePath("Missing.dll"), version));
    ExpectUnloaded(path);
}

// ---- games ----

TEST_F(BindingTest, AGameWhoseIconExportFailsHasNoIconsButGoesOn) {
    // Both ways the plug-in can throw must behave alike: one message box prefixed "Game construct
    // icons: ", one beep, no icons, and the rest of construction still runs.
    for (const char* kind : {"throw.GetGameDisplayIcons", "throwlocal.GetGameDisplayIcons"}) {
        vorntest::TProgramFolder own;
        own.Configure(kind, "no pictures");
        own.Configure("gameCaps", "0x05");
        ScriptedMessages shown;
        // The second argument is the version the game keeps; a game whose library is missing
        // reports that value unchanged.
        TGame game(own.Install("Test", "Alpha.dll"), 1);
        EXPECT_EQ(game.GetSmallIcon(), nullptr) << kind;
        EXPECT_EQ(game.GetLargeIcon(), nullptr) << kind;
        EXPECT_EQ(game.GetCaps(), 0x05) << "construction goes on after the message";
        EXPECT_EQ(shown.Texts(), std::vector<AnsiString>{"Game construct icons: no pictures"});
        EXPECT_EQ(shown.beeps, 1);
        EXPECT_FALSE(IsLibraryLoaded(game.GetFileName()));
    }
}

// When the library cannot be loaded the constructor shows nothing. The name stays empty, caps stay
// 0, and the version argument (7 here) is kept.
TEST_F(BindingTest, AGameWhoseLibraryCannotBeLoadedIsBuiltSilently) {
    TGame game(folder.GamePath("Missing.dll"), 7);
    EXPECT_EQ(game.GetName(), AnsiString());
    EXPECT_EQ(game.GetCaps(), 0);
    EXPECT_EQ(game.GetVersion(), 7u);
    EXPECT_TRUE(messages.shown.empty());
}

namespace {

// One game wrapper: its capability (0: none needed), the feature word of its
// refusal, its export, and its result as a number (1 for the wrappers that
// answer nothing) with the value it answers on failure.
struct GameWrapper {
    // Label used in failure output.
    const char* name;
    // Capability bit that must be set in the game's caps; 0 means the wrapper is never refused.
    uint8_t cap;
    // Feature word quoted in the refusal message; empty for ungated wrappers.
    const char* feature;
    const char* exportName;
    // Adapts each wrapper to an int, so bool answers and void calls can be compared alike.
    std::function<int(TGame&)> call;
    int failure;
};

// The five gated wrappers use bits 0x01, 0x02, 0x04, 0x10 and 0x08, which together make the 0x1F
// the plug-in reports by default.
std::vector<GameWrapper> GameWrappers() {
    return {
        {"Update", 0x01, "Update", "UpdateGame", [](TGame& g) { return int(g.Update()); }, 0},
        {"Display", 0x02, "Display", "DisplayGame", [](TGame& g) { return int(g.Display()); }, 0},
        {"Modify", 0x04, "Modify", "ModifyGame", [](TGame& g) { g.Modify(); return 1; }, 1},
        {"CreateTemplate", 0x10, "Template", "CreateTemplate", [](TGame& g) { g.CreateTemplate(); return 1; }, 1},
        {"CheckSingleTickets", 0x08, "Single Ticket Check", "CheckSingleTickets",
         [](TGame& g) { g.CheckSingleTickets(); return 1; }, 1},
        {"UpdateStatus", 0, "", "GetGameStatus", [](TGame& g) { return int(g.UpdateStatus()); }, 0},
        {"ClearRegistry", 0, "", "ClearRegistry", [](TGame& g) { return int(g.ClearRegistry()); }, 0},
        {"About", 0, "", "AboutGame", [](TGame& g) { g.About(); return 1; }, 1},
    };
}

}  // namespace

// For each gated wrapper the plug-in is configured to report every capability but that one, and
// the game is built from it. The wrapper must then refuse with one error box and one beep, without
// loading the library.
TEST_F(BindingTest, GameWrappersRefuseAMissingCapabilityWithoutLoading) {
    for (const GameWrapper& w : GameWrappers()) {
        if (!w.cap) continue;
        // std::to_string gives decimal text. For Modify, 0x1F & ~0x04 is 27, so "27" is
        // configured.
        folder.Configure("gameCaps", std::to_string(0x1F & ~w.cap));
        TGame game(folder.Install("Test", "Alpha.dll"), 1);
        // Construction itself attached and detached, so the log and messages are cleared here.
        // Only the wrapper's own activity is then checked.
        folder.ClearLog();
        messages.shown.clear();
        messages.beeps = 0;
        EXPECT_EQ(w.call(game), w.failure) << w.name;
        EXPECT_EQ(messages.Texts(),
                  std::vector<AnsiString>{AnsiString("This game does not support the '") + w.feature + "' feature!"})
            << w.name;
        EXPECT_EQ(messages.beeps, 1);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].type, mtError) << "an error box";
        EXPECT_EQ(messages.shown[0].buttons, unsigned(mbOK)) << "with one OK button";
        EXPECT_TRUE(folder.Log().empty()) << w.name << ": nothing is loaded";
    }
}

// Each wrapper must load the library once, call its export once and free it again. Only Update,
// Display and UpdateStatus copy the plug-in's game status (0x03) into the game.
TEST_F(BindingTest, GameWrappersCallTheirExportOnceInItsOwnLoad) {
    folder.Configure("gameStatus", "0x03");
    // A result of 1 makes the bool-returning exports succeed, so every wrapper is expected to
    // answer 1.
    folder.Configure("result.UpdateGame", "1");
    folder.Configure("result.DisplayGame", "1");
    folder.Configure("result.GetGameStatus", "1");
    folder.Configure("result.ClearRegistry", "1");
    TGame game(folder.Install("Test", "Alpha.dll"), 1);
    for (const GameWrapper& w : GameWrappers()) {
        // Resetting to 0 before each call shows which wrappers write the status.
        game.SetStatus(0);
        folder.ClearLog();
        EXPECT_EQ(w.call(game), 1) << w.name;
        EXPECT_EQ(folder.Log(), (Strings{"attach", std::string(w.exportName) + " calls=1", "detach"})) << w.name;
        EXPECT_FALSE(IsLibraryLoaded(game.GetFileName()));
        // Update and Display are picked by their capability bits; UpdateStatus has none, so it is
        // picked by name.
        const bool writesStatus = w.cap == 0x01 || w.cap == 0x02 || std::string(w.name) == "UpdateStatus";
        EXPECT_EQ(game.GetStatus(), writesStatus ? 0x03 : 0) << w.name;
    }
    // The exports' own answers come back as they are.
    folder.Configure("result.UpdateGame", "0");
    folder.Configure("result.ClearRegistry", "0");
    EXPECT_FALSE(game.Update());
    EXPECT_FALSE(game.ClearRegistry());
    EXPECT_TRUE(messages.shown.empty());
}

// Caps were read at construction, 0x1F, and stay cached, so no wrapper is refused when the library
// is later swapped out. A missing export still costs a load but is silent. A missing file shows
// the games' load message with one beep on every call.
TEST_F(BindingTest, GameWrappersReportAMissingLibraryAndSkipAMissingExportSilently) {
    const AnsiString path = folder.Install("Test", "Alpha.dll");
    TGame game(path, 1);
    ASSERT_EQ(game.GetCaps(), 0x1F);

    // The library is replaced by one that exports only VornVersion.
    folder.Install("VersionOnly", "Alpha.dll");
    for (const GameWrapper& w : GameWrappers()) {
        messages.shown.clear();
        folder.ClearLog();
        EXPECT_EQ(w.call(game), w.failure) << w.name;
        EXPECT_TRUE(messages.shown.empty()) << w.name << ": a missing export is silent";
        // Only attach and detach appear, so the export lookup failed inside a real load.
        EXPECT_EQ(folder.Log(), (Strings{"attach", "detach"})) << w.name;
    }

    // From here every wrapper fails at load time, and each call must show the message again.
    folder.Remove("Alpha.dll");
    for (const GameWrapper& w : GameWrappers()) {
        messages.shown.clear();
        messages.beeps = 0;
        EXPECT_EQ(w.call(game), w.failure) << w.name;
        EXPECT_EQ(messages.Texts(),
                  std::vector<AnsiString>{"Unable to load the games' plugin, need file : " + path + "."})
            << w.name;
        EXPECT_EQ(messages.beeps, 1) << w.name;
    }
}

// In OncePerLibrary mode, repeated failures to load the same library show the message only the
// first time.
TEST_F(BindingTest, APeriodicStatusQueryReportsAVanishedLibraryOnce) {
    const AnsiString path = folder.Install("Test", "Alpha.dll");
    TGame game(path, 1);
    folder.Remove("Alpha.dll");
    const auto periodic = vorn::TLoadFailureReport::OncePerLibrary;
    const std::vector<AnsiString> once{"Unable to load the games' plugin, need file : " + path + "."};

    // Three failing periodic queries must produce a single message.
    EXPECT_FALSE(game.UpdateStatus(periodic));
    EXPECT_FALSE(game.UpdateStatus(periodic));
    EXPECT_FALSE(game.UpdateStatus(periodic));
    EXPECT_EQ(messages.Texts(), once);

    // An operation the manager started always says why it failed.
    game.About();
    EXPECT_EQ(messages.shown.size(), 2u);
    // About's message does not re-arm periodic reporting, so the count stays at two.
    EXPECT_FALSE(game.UpdateStatus(periodic));
    EXPECT_EQ(messages.shown.size(), 2u);

    // Once the library loads again, its next disappearance is reported again.
    folder.Install("Test", "Alpha.dll");
    // A successful load re-arms the report, so the next disappearance is shown once more.
    EXPECT_TRUE(game.UpdateStatus(periodic));
    folder.Remove("Alpha.dll");
    messages.shown.clear();
    EXPECT_FALSE(game.UpdateStatus(periodic));
    EXPECT_FALSE(game.UpdateStatus(periodic));
    EXPECT_EQ(messages.Texts(), once);
}

// An exception thrown inside UpdateGame reaches the caller with its message intact. By the time
// the catch block runs, the library is already freed and the call depth is back to zero.
TEST_F(BindingTest, AnExceptionInsideAnExportReachesTheCallerAfterTheLibraryIsFreed) {
    const AnsiString path = folder.Install("Test", "Alpha.dll");
    TGame game(path, 1);
    for (const char* kind : {"throw.UpdateGame", "throwlocal.UpdateGame"}) {
        folder.Configure(kind, "results file is damaged");
        folder.ClearLog();
        try {
            game.Update();
            // Reached only if Update returned normally.
            ADD_FAILURE() << kind << ": no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, AnsiString("results file is damaged"));
            EXPECT_FALSE(IsLibraryLoaded(path)) << kind << ": freed before the exception reached the caller";
            EXPECT_EQ(vorn::PluginCallDepth(), 0);
        }
        // Detach is the last logged entry, so nothing ran in the plug-in after the unload.
        EXPECT_EQ(folder.Log().back(), "detach");
        // Removing the setting keeps the second kind from being affected by the first.
        folder.Unconfigure(kind);
    }
}

// TPluginLibrary counts itself in PluginCallDepth while alive: 1 for one instance, 2 when nested,
// and unchanged when the load fails. A callback the plug-in invokes during an export sees the
// depth of the load it runs in.
TEST_F(BindingTest, TheCallDepthCountsWhileAPluginRunsAndItsCallbacksSeeIt) {
    const AnsiString path = folder.Install("Test", "Alpha.dll");
    folder.Configure("gambleName", "Lucky");
    // Statics are used because the callback lambda has no captures and is passed to the export as
    // a plain function, so it can only reach statics.
    static int depthInCallback = -1;
    static AnsiString nameInCallback;
    depthInCallback = -1;
    EXPECT_EQ(vorn::PluginCallDepth(), 0);
    {
        vorn::TPluginLibrary library(path);
        ASSERT_TRUE(library);
        EXPECT_EQ(vorn::PluginCallDepth(), 1);
        // Proc looks up a named export with the given function type and answers nullptr if it is
        // absent.
        auto create = library.Proc<CreateGambleFn>(ExportName::CreateGamble);
        ASSERT_NE(create, nullptr);
        Currency budget = Currency::FromUnits(20);
        GAMBLEDATA data{};
        BYTE status = 0, caps = 0;
        AnsiString name;
        // The export runs through library.Call, which returns the lambda's bool.
        const bool created = library.Call([&] {
            // The callback receives the name the plug-in proposes and returns true to accept it;
            // the accepted name comes back in name.
            return create(&budget, '\xA3', &data, &status, &caps, &name, [](AnsiString* proposed) {
                depthInCallback = vorn::PluginCallDepth();
                nameInCallback = *proposed;
                return true;
            });
        });
        EXPECT_TRUE(created);
        EXPECT_EQ(name, AnsiString("Lucky"));
        // The record the plug-in filled in is released here.
        FreeGambleDataMem(&data);
        {
            // A second load of the same path while the first is open raises the depth to 2. It
            // falls back to 1 when the inner object ends.
            vorn::TPluginLibrary nested(path);
            EXPECT_EQ(vorn::PluginCallDepth(), 2);
        }
        EXPECT_EQ(vorn::PluginCallDepth(), 1);
    }
    EXPECT_EQ(depthInCallback, 1);
    EXPECT_EQ(nameInCallback, AnsiString("Lucky"));
    EXPECT_EQ(vorn::PluginCallDepth(), 0);
    {
        // A failed load converts to false and leaves the depth untouched.
        vorn::TPluginLibrary missing(folder.GamePath("Missing.dll"));
        EXPECT_FALSE(missing);
        EXPECT_EQ(vorn::PluginCallDepth(), 0);
    }
}

// Copy construction gives the copy its own bitmaps with the same pictures.
TEST_F(BindingTest, GameCopiesCopyTheirIcons) {
    TGame game(folder.Install("Test", "Alpha.dll"), 3);
    TGame copy = game;
    ASSERT_NE(copy.GetSmallIcon(), nullptr);
    EXPECT_NE(copy.GetSmallIcon(), game.GetSmallIcon());
    EXPECT_EQ(Pixel(copy.GetSmallIcon()), Pixel(game.GetSmallIcon()));
    EXPECT_EQ(copy.GetName(), game.GetName());

    TGame iconless(folder.GamePath("Missing.dll"), 4);
    TBitmap* own = copy.GetSmallIcon();
    // Assigning into a game that already has bitmaps draws into those same objects, so the pointer
    // stays the same.
    copy = game;
    EXPECT_EQ(copy.GetSmallIcon(), own) << "icons are copied into the bitmaps the target has";
    // Assigning from a game without icons leaves the target with none and takes the source's
    // version (4).
    copy = iconless;
    EXPECT_EQ(copy.GetSmallIcon(), nullptr);
    EXPECT_EQ(copy.GetVersion(), 4u);
    // Assigning an iconed game into an iconless one must create the bitmaps, here with the blue
    // large icon.
    iconless = game;
    ASSERT_NE(iconless.GetLargeIcon(), nullptr);
    EXPECT_EQ(Pixel(iconless.GetLargeIcon()), 0xFF0000FFu);
}

// ---- gambles ----

TEST_F(BindingTest, ANewGambleTakesItsIconsFromThePlugin) {
    // Constructing a gamble loads its plug-in once and calls only GetGambleDisplayIcons. The small
    // icon takes the configured colour.
    folder.Install("Test", "Lotto.dll");
    folder.Configure("smallColor", "0xFF123456");
    TGamble gamble = LottoGamble();
    ASSERT_NE(gamble.GetSmallIcon(), nullptr);
    ASSERT_NE(gamble.GetLargeIcon(), nullptr);
    EXPECT_EQ(gamble.GetSmallIcon()->Width(), 24);
    EXPECT_EQ(gamble.GetLargeIcon()->Height(), 24);
    EXPECT_EQ(Pixel(gamble.GetSmallIcon()), 0xFF123456u);
    // Calls lists just the export names from the log.
    EXPECT_EQ(folder.Calls(), Strings{"GetGambleDisplayIcons"});
    ExpectUnloaded(folder.GamePath("Lotto.dll"));
}

// An exception from the icon export leaves the gamble iconless and shows one message with the
// "Gamble construct icons: " prefix.
TEST_F(BindingTest, AGambleIconFailureLeavesNoIconsAndSaysSo) {
    folder.Install("Test", "Lotto.dll");
    folder.Configure("throwlocal.GetGambleDisplayIcons", "bad bitmap");
    TGamble gamble = LottoGamble();
    EXPECT_EQ(gamble.GetSmallIcon(), nullptr);
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{"Gamble construct icons: bad bitmap"});
}

// RefreshCapsStatus uses one load: icons first, then caps and status, with the caps and status
// calls given the gamble's data (data=3:010203).
TEST_F(BindingTest, RefreshingCapsAndStatusUsesOneLoadForIconsCapsAndStatus) {
    folder.Install("Test", "Lotto.dll");
    TGamble gamble = LottoGamble();
    folder.Configure("gambleCaps", "0x13");
    folder.Configure("gambleStatus", "0x05");
    folder.ClearLog();
    gamble.RefreshCapsStatus();
    EXPECT_EQ(gamble.GetCaps(), 0x13);
    EXPECT_EQ(gamble.GetStatus(), 0x05);
    EXPECT_EQ(folder.Log(), (Strings{"attach", "GetGambleDisplayIcons small=24x16 large=32x24 calls=1",
                                     "GetGambleCaps data=3:010203 calls=2", "GetGambleStatus data=3:010203 calls=3",
                                     "detach"}));

    // A plug-in with neither export keeps the bytes; one that cannot be
    // loaded is silent.
    folder.Install("VersionOnly", "Lotto.dll");
    // With neither export present the caps keep 0x13 from the previous refresh.
    gamble.RefreshCapsStatus();
    EXPECT_EQ(gamble.GetCaps(), 0x13);
    folder.Remove("Lotto.dll");
    // A missing library during a refresh shows no message, unlike the other gamble operations.
    gamble.RefreshCapsStatus();
    EXPECT_TRUE(messages.shown.empty());
}

namespace {

// One gamble wrapper, its export, and its result as a number (1 for the
// wrappers that answer nothing) on success and on failure.
struct GambleWrapper {
    const char* name;
    const char* exportName;
    std::function<int(TGamble&)> call;
    // Expected int answer when the export runs; every entry uses 1.
    int success;
    // Expected answer when the export or library is missing. It is 0 for bool operations, 1 for
    // void ones and 2 for CreateReport.
    int failure;
};

// Out-parameters shared by the table's lambdas and the Display and CollectWinnings tests, which
// read them after a call.
uint8_t g_changed, g_updated, g_dataChanged, g_gameStatus, g_gambleStatus;
Currency g_amount;

// UpdateStatus, Display, Purchase and CollectWinnings answer bool. PrintTickets,
// ResetFinalReportFlag and CreateTemplateFromGamble answer nothing, and CreateReport answers a
// number.
std::vector<GambleWrapper> GambleWrappers() {
    return {
        {"UpdateStatus", "GetGambleStatus", [](TGamble& g) { return int(g.UpdateStatus()); }, 1, 0},
        {"Display", "DisplayGamble",
         [](TGamble& g) { return int(g.Display(&g_changed, &g_updated, &g_dataChanged, &g_gameStatus)); }, 1, 0},
        {"Purchase", "Purchase", [](TGamble& g) { return int(g.Purchase()); }, 1, 0},
        {"CollectWinnings", "CollectWinnings",
         [](TGamble& g) {
             return int(g.CollectWinnings(&g_updated, &g_dataChanged, &g_amount, &g_gameStatus, &g_gambleStatus));
         },
         1, 0},
        {"PrintTickets", "PrintTickets", [](TGamble& g) { g.PrintTickets(); return 1; }, 1, 1},
        {"CreateReport", "CreateGambleReport", [](TGamble& g) { return int(g.CreateReport(nullptr)); }, 1, 2},
        {"ResetFinalReportFlag", "ResetGambleHasProducedFinalReportFlag",
         [](TGamble& g) { g.ResetFinalReportFlag(); return 1; }, 1, 1},
        {"CreateTemplateFromGamble", "CreateTemplateFromGamble",
         [](TGamble& g) { g.CreateTemplateFromGamble(); return 1; }, 1, 1},
    };
}

}  // namespace

// Every gamble wrapper must use exactly one load, and its first call inside that load must be its
// own export carrying the gamble's bytes.
TEST_F(BindingTest, GambleWrappersCallTheirExportWithTheSharedBlob) {
    folder.Install("Test", "Lotto.dll");
    TGamble gamble = LottoGamble();
    for (const GambleWrapper& w : GambleWrappers()) {
        folder.ClearLog();
        EXPECT_EQ(w.call(gamble), w.success) << w.name;
        const Strings log = folder.Log();
        ASSERT_GE(log.size(), 3u) << w.name;
        EXPECT_EQ(log.front(), "attach") << w.name;
        // The export name is the text before the first space. For example, "PrintTickets name=G
        // data=3:010203 calls=1" gives "PrintTickets".
        EXPECT_EQ(log[1].substr(0, log[1].find(' ')), w.exportName) << w.name;
        EXPECT_NE(log[1].find("data=3:010203"), std::string::npos) << w.name << ": " << log[1];
        EXPECT_EQ(log.back(), "detach") << w.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "attach"), 1) << w.name << ": one load per operation";
    }
    EXPECT_TRUE(messages.shown.empty());
    ExpectUnloaded(folder.GamePath("Lotto.dll"));
}

// A missing export gives the failure value silently. A missing library gives one error box with an
// OK button and one beep, naming the gambles' plug-in path.
TEST_F(BindingTest, GambleWrappersReportAMissingLibraryAndSkipAMissingExport) {
    folder.Install("VersionOnly", "Lotto.dll");
    TGamble gamble = LottoGamble();
    for (const GambleWrapper& w : GambleWrappers()) {
        messages.shown.clear();
        EXPECT_EQ(w.call(gamble), w.failure) << w.name;
        EXPECT_TRUE(messages.shown.empty()) << w.name;
    }
    folder.Remove("Lotto.dll");
    const AnsiString path = folder.GamePath("Lotto.dll");
    for (const GambleWrapper& w : GambleWrappers()) {
        messages.shown.clear();
        messages.beeps = 0;
        EXPECT_EQ(w.call(gamble), w.failure) << w.name;
        EXPECT_EQ(messages.Texts(),
                  std::vector<AnsiString>{"Unable to load the gambles' plugin, need file : " + path + "."})
            << w.name;
        EXPECT_EQ(messages.beeps, 1) << w.name;
        EXPECT_EQ(messages.shown[0].type, mtError);
        EXPECT_EQ(messages.shown[0].buttons, unsigned(mbOK));
    }
}

// "../Games/Lotto.dll" is not a bare file name, so it is never loaded, even though the installed
// file exists. No icons are drawn, the status query fails with one message, and the plug-in log
// stays empty.
TEST_F(BindingTest, AGambleNamingAPluginOutsideTheGamesFolderNeverLoadsIt) {
    const AnsiString real = folder.Install("Test", "Lotto.dll");
    TGamble gamble("../Games/Lotto.dll", "G", {1}, Currency::FromUnits(1), Currency(), Blob({1}), 0, 0);
    EXPECT_EQ(gamble.GetSmallIcon(), nullptr);
    EXPECT_FALSE(gamble.UpdateStatus());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(folder.Log().empty()) << "the library reachable through the path was never loaded";
}

// Display sets the three flags to 0 before trying to load, even when loading fails, and leaves the
// game status alone. When the plug-in writes new bytes, every copy of the gamble sees them.
TEST_F(BindingTest, DisplayClearsTheFlagsFirstAndNewDataReachesEveryCopy) {
    g_changed = g_updated = g_dataChanged = 7;
    g_gameStatus = 0x40;
    // Nothing is installed yet, so this gamble's library is missing.
    TGamble missing = LottoGamble();
    EXPECT_FALSE(missing.Display(&g_changed, &g_updated, &g_dataChanged, &g_gameStatus));
    EXPECT_EQ(g_changed + g_updated + g_dataChanged, 0) << "cleared even when the library cannot be loaded";
    EXPECT_EQ(g_gameStatus, 0x40) << "the game status is left as the caller set it";

    folder.Install("Test", "Lotto.dll");
    // The plug-in replaces the record with these bytes during DisplayGamble.
    folder.Configure("write.DisplayGamble", "0a0b0c0d");
    folder.Configure("gamesUpdated", "1");
    folder.Configure("gambleStatus", "0x21");
    TGamble gamble = LottoGamble();
    TGamble copy = gamble;
    g_changed = g_updated = g_dataChanged = 9;
    folder.ClearLog();
    EXPECT_TRUE(gamble.Display(&g_changed, &g_updated, &g_dataChanged, &g_gameStatus));
    // The log shows the flags as the plug-in received them, all three zero despite being set to 9.
    EXPECT_NE(folder.Log()[1].find("flags=000"), std::string::npos) << "the plug-in sees the flags cleared";
    EXPECT_EQ(g_dataChanged, 1);
    EXPECT_EQ(g_updated, 1);
    EXPECT_EQ(gamble.GetStatus(), 0x21);
    // The copy was made before Display yet shows the new bytes, so copies share one record.
    EXPECT_EQ(BlobBytes(copy), Hex("0a0b0c0d")) << "the copies share the record the plug-in replaced";
}

// The fixed clock stands in for the current time. A failed purchase leaves the confirmation time
// at 0. A successful one records the clock's time, the plug-in's purchase time and the Purchased
// status bit.
TEST_F(BindingTest, PurchaseConfirmsNowOnlyWhenThePluginPurchased) {
    folder.Install("Test", "Lotto.dll");
    vorntest::TFixedClock clock(TDateTime(45300.25));
    folder.Configure("purchaseTime", "45299.5");
    folder.Configure("result.Purchase", "0");
    TGamble gamble = LottoGamble();
    EXPECT_FALSE(gamble.Purchase());
    EXPECT_EQ(gamble.GetPurchaseConfirmed().Val, 0.0);

    folder.Configure("result.Purchase", "1");
    EXPECT_TRUE(gamble.Purchase());
    EXPECT_EQ(gamble.GetPurchaseConfirmed().Val, 45300.25);
    EXPECT_EQ(gamble.GetPurchaseTime().Val, 45299.5);
    EXPECT_EQ(gamble.GetStatus() & GambleStatus::Purchased, GambleStatus::Purchased);
}

// Store clears the modified flag, so any later modification comes from CollectWinnings. The
// plug-in's gamble status is copied into the gamble only when the plug-in also wrote new data.
TEST_F(BindingTest, CollectingTakesTheStatusOnlyWhenTheDataChanged) {
    folder.Install("Test", "Lotto.dll");
    folder.Configure("amount", "123400");
    folder.Configure("gambleStatus", "0x03");
    folder.Configure("gameStatus", "0x01");
    TGamble gamble = LottoGamble();
    TMemoryStream sink;
    gamble.Store(&sink);
    ASSERT_FALSE(gamble.IsModified());

    g_updated = g_dataChanged = 5;
    folder.ClearLog();
    EXPECT_TRUE(gamble.CollectWinnings(&g_updated, &g_dataChanged, &g_amount, &g_gameStatus, &g_gambleStatus));
    // a3 is the symbol byte set in SetUp, shown in hex.
    EXPECT_NE(folder.Log()[1].find("symbol=a3"), std::string::npos) << "the program's currency symbol goes along";
    EXPECT_NE(folder.Log()[1].find("flags=00"), std::string::npos);
    // The amount comes back as the raw value the plug-in was configured with.
    EXPECT_EQ(g_amount, Currency::FromRaw(123400));
    EXPECT_EQ(g_gambleStatus, 0x03);
    EXPECT_EQ(gamble.GetStatus(), 0) << "without new data the gamble keeps its status";
    EXPECT_FALSE(gamble.IsModified());

    // Once the plug-in writes "ff", dataChanged becomes 1. The gamble then takes status 0x03,
    // becomes modified and holds the new byte.
    folder.Configure("write.CollectWinnings", "ff");
    EXPECT_TRUE(gamble.CollectWinnings(&g_updated, &g_dataChanged, &g_amount, &g_gameStatus, &g_gambleStatus));
    EXPECT_EQ(g_dataChanged, 1);
    EXPECT_EQ(gamble.GetStatus(), 0x03);
    EXPECT_TRUE(gamble.IsModified());
    EXPECT_EQ(BlobBytes(gamble), Hex("ff"));
}

// CreateReport passes on the export's number (4) and then calls GetGambleStatus in the same load
// to refresh the status.
TEST_F(BindingTest, AReportRefreshesTheStatusInTheSameLoad) {
    folder.Install("Test", "Lotto.dll");
    folder.Configure("result.CreateGambleReport", "4");
    folder.Configure("gambleStatus", "0x21");
    TGamble gamble = LottoGamble();
    folder.ClearLog();
    EXPECT_EQ(gamble.CreateReport(nullptr), 4);
    EXPECT_EQ(gamble.GetStatus(), 0x21);
    EXPECT_EQ(folder.Calls(), (Strings{"CreateGambleReport", "GetGambleStatus"}));
    const Strings log = folder.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "attach"), 1);
}

// The gamble's name G goes to the plug-in ahead of its data.
TEST_F(BindingTest, PrintTicketsHandsOverTheGamblesName) {
    folder.Install("Test", "Lotto.dll");
    TGamble gamble = LottoGamble();
    folder.ClearLog();
    gamble.PrintTickets();
    EXPECT_EQ(folder.Log()[1], "PrintTickets name=G data=3:010203 calls=1");
}

// Gamble icons obey the same rules as game icons: copies get their own bitmaps, assignment draws
// into existing ones, and assigning from an iconless gamble removes them.
TEST_F(BindingTest, GambleIconsFollowTheCopyAndAssignmentRules) {
    folder.Install("Test", "Lotto.dll");
    TGamble withIcons = LottoGamble();
    // Removing the library before the second gamble is built is what leaves that gamble without
    // icons.
    folder.Remove("Lotto.dll");
    TGamble without = LottoGamble({4});
    ASSERT_NE(withIcons.GetSmallIcon(), nullptr);
    ASSERT_EQ(without.GetSmallIcon(), nullptr);

    TGamble copy = withIcons;
    ASSERT_NE(copy.GetSmallIcon(), nullptr);
    EXPECT_NE(copy.GetSmallIcon(), withIcons.GetSmallIcon());
    EXPECT_EQ(Pixel(copy.GetLargeIcon()), Pixel(withIcons.GetLargeIcon()));

    TBitmap* own = copy.GetSmallIcon();
    copy = withIcons;
    EXPECT_EQ(copy.GetSmallIcon(), own) << "pictures go into the bitmaps the target has";
    copy = without;
    EXPECT_EQ(copy.GetSmallIcon(), nullptr);
    EXPECT_EQ(copy.GetLargeIcon(), nullptr);
    copy = withIcons;
    ASSERT_NE(copy.GetLargeIcon(), nullptr);
    // Copy-constructing an iconless gamble gives no icons either.
    EXPECT_EQ(TGamble(without).GetSmallIcon(), nullptr);
}
