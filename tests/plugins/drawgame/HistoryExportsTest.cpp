// The draw histories through the exports of every draw game's built
// plug-in, as the program calls them: a file that is not exactly its frame
// and its counted records is never rewritten by any export, a query
// writes no history at all, and what cannot be read is told once, in the
// words of what went wrong.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/twopool/Entries.h"
#include "tests/plugins/support/LottoHistoryBytes.h"
#include "tests/plugins/support/CollectCall.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using vorntest::TGambleRecord;

// Draws 1 to 60 of every game lie long before the test's clock (June 2024).
constexpr int32_t kRecords = 60;
constexpr int32_t kEntryDraw = 50;

// One draw game as its plug-in serves it.
struct TDrawGameCase {
    const char* Name;
    const char* Plugin;
    const char* File;
    const char* Backup;
    const char* Word;      // the game in our own messages: "lotto"
    const char* HeldText;  // told when another program holds the file
    const char* Settings;  // the plug-in's key, cleared before each test
    // The file of `records` draws, each with a result.
    std::vector<uint8_t> (*History)(int32_t records);
    // A bought entry whose first draw is kEntryDraw of this game.
    std::vector<uint8_t> (*Entry)();
};

void PrintTo(const TDrawGameCase& game, std::ostream* out) { *out << game.Name; }

const lotto::TLine kLottoLine({3, 11, 19, 27, 36, 44});

std::vector<uint8_t> LottoEntry(bool playBoth, int32_t first) {
    lotto::TEntry entry(playBoth ? std::vector<lotto::TLine>{} : std::vector<lotto::TLine>{kLottoLine},
                        playBoth ? std::vector<lotto::TLine>{kLottoLine} : std::vector<lotto::TLine>{}, 1, true, true,
                        "Club");
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = first;
    return vorntest::BytesOf(entry);
}

std::vector<uint8_t> TwoPoolEntry(const twopool::TGameDef& game) {
    twopool::TEntry entry(game, {twopool::TLine(game.Pools, {1, 2, 3, 4, 5}, {1, 2})}, 1, 1, 1, "Club",
                          Currency::FromUnits(2));
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = kEntryDraw;
    return vorntest::BytesOf(entry);
}

std::vector<uint8_t> TwoPoolHistory(const twopool::TGameDef& game, int32_t records) {
    std::map<int32_t, twopooltest::TResult> results;
    twopooltest::TResult result = {1, 2, 3, 4, 5};
    for (int i = 1; i <= game.Pools.SecondCount; ++i) result.push_back(static_cast<uint8_t>(i));
    for (int32_t n = 1; n <= records; ++n) results[n] = result;
    return twopooltest::HistoryBytes(game, records, results);
}

const TDrawGameCase kGames[] = {
    {"Lotto", "Lotto.dll", "Lotto.hist", "Lotto.~his", "lotto",
     "The lotto game file cannot be opened. Ensure no other application is viewing the file.", "Software\\Halvane Soft\\Vorn\\REZudiv",
     [](int32_t records) {
         std::map<int32_t, lottotest::TLottoResult> results;
         for (int32_t n = 1; n <= records; ++n) results[n] = {{1, 2, 3, 4, 5, 6}, 7};
         return lottotest::LottoHistory(records, results);
     },
     [] { return LottoEntry(false, kEntryDraw); }},
    // The Extra draws are played by the play-both lines, from Lotto draw 511.
    {"Extra", "Lotto.dll", "Extra.hist", "Extra.~his", "extra",
     "The extra game file cannot be opened. Ensure no other application is viewing the file.", "Software\\Halvane Soft\\Vorn\\REZudiv",
     [](int32_t records) {
         std::map<int32_t, lottotest::TBallBytes> results;
         for (int32_t n = 1; n <= records; ++n) results[n] = {1, 2, 3, 4, 5, 6};
         return lottotest::ExtraHistory(records, results);
     },
     [] { return LottoEntry(true, 510 + kEntryDraw); }},
    {"Euro", "Euro.dll", "Euro.hist", "Euro.~his", "Euro Millions",
     "The Euro Millions game file cannot be opened. Ensure no other application is viewing the file.", "Software\\Halvane Soft\\Vorn\\Euro",
     [](int32_t records) { return TwoPoolHistory(euro::EuroGame(), records); },
     [] { return TwoPoolEntry(euro::EuroGame()); }},
    {"Thunderball", "Kestrel.dll", "Kestrel.hist", "Kestrel.~his", "Thunderball",
     "The thunderball game file cannot be opened. Ensure no other application is viewing the file.",
     "Software\\Halvane Soft\\Vorn\\UKKestrel",
     [](int32_t records) { return TwoPoolHistory(kestrel::KestrelGame(), records); },
     [] { return TwoPoolEntry(kestrel::KestrelGame()); }},
};

// The count field of a history whose header block is empty.
constexpr size_t kCountAt = 4 + 33 + 4;

std::vector<uint8_t> WithCount(std::vector<uint8_t> bytes, int32_t count) {
    for (size_t i = 0; i < 4; ++i) bytes[kCountAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
    return bytes;
}

class HistoryExportsTest : public vorntest::PluginHostTest, public ::testing::WithParamInterface<TDrawGameCase> {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        library_ = AddPlugin(Game().Plugin);
        TRegistry().DeleteKey(Game().Settings);
        gamesFolder_ = data_.Folder();
    }

    const TDrawGameCase& Game() const { return GetParam(); }
    std::string File() const { return data_.File(Game().File); }
    std::string Backup() const { return data_.File(Game().Backup); }
    size_t DataFiles() const { return static_cast<size_t>(std::distance(fs::directory_iterator(data_.Path()), {})); }
    // The messages shown since the last call, in order.
    std::vector<std::string> Told() {
        std::vector<std::string> texts;
        for (const AnsiString& text : messages_.Texts()) texts.push_back(text.ToUtf8());
        messages_.shown.clear();
        return texts;
    }

    // The two queries the program makes of a game and its gambles.
    void Queries() {
        BYTE status = 0;
        EXPECT_TRUE(vorntest::CallExport<GetGameStatusFn>(library_, ExportName::GetGameStatus, &status));
        TGambleRecord entry(Game().Entry());
        EXPECT_TRUE(vorntest::CallExport<GetGambleStatusFn>(library_, ExportName::GetGambleStatus, &status, entry.Get()));
    }
    // The window of the game's results, closed with nothing typed.
    void UpdateWindowClosed() {
        vorntest::TModalDriver close([](QDialog& dialog) { vorntest::Child<QPushButton>(dialog, "Button1")->click(); });
        BYTE status = 0;
        EXPECT_FALSE(vorntest::CallExport<UpdateGameFn>(library_, ExportName::UpdateGame, &status));
        EXPECT_TRUE(close.Ran());
    }

    AnsiString library_;
    vorntest::TempDir data_;
    ScriptedMessages messages_;
};

TEST_P(HistoryExportsTest, AFileThatIsNotItsFrameAndCountedRecordsIsNeverRewritten) {
    const std::vector<uint8_t> whole = Game().History(kRecords);
    std::vector<uint8_t> longer = whole, shorter = whole;
    longer.push_back(0);
    shorter.pop_back();
    // No record counted, then bytes that are none.
    std::vector<uint8_t> garbage(whole.begin(), whole.begin() + kCountAt);
    garbage.insert(garbage.end(), 4, 0);
    for (const char c : std::string("not a single draw in here")) garbage.push_back(static_cast<uint8_t>(c));
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } shapes[] = {
        // Every record holds a result: a rewrite up to the count would drop
        // the results after it.
        {"a count short of the records", WithCount(whole, kRecords / 2)},
        {"a count beyond the records", WithCount(whole, kRecords + 1)},
        {"one byte after the last record", longer},
        {"one byte short of the last record", shorter},
        {"the identifier followed by garbage", garbage},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        vorntest::WriteFileBytes(File(), shape.bytes);
        Told();
        Queries();
        EXPECT_TRUE(Told().empty()) << "a query shows nothing";
        UpdateWindowClosed();
        const std::vector<std::string> told = Told();
        ASSERT_EQ(told.size(), 1u) << "the window tells it once";
        EXPECT_NE(told[0].find("history file is damaged"), std::string::npos) << told[0];
        EXPECT_NE(told[0].find(File()), std::string::npos) << told[0];
        EXPECT_EQ(vorntest::ReadFileBytes(File()), shape.bytes);
        EXPECT_FALSE(fs::exists(Backup()));
    }

    // A sound file is left as it is too, until a result is stored.
    vorntest::WriteFileBytes(File(), whole);
    Queries();
    UpdateWindowClosed();
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(vorntest::ReadFileBytes(File()), whole);
    EXPECT_EQ(DataFiles(), 1u);
}

TEST_P(HistoryExportsTest, AQueryWritesNoHistoryAndAWindowWithNothingTypedNeither) {
    Queries();
    UpdateWindowClosed();
    EXPECT_EQ(DataFiles(), 0u);
    EXPECT_TRUE(Told().empty());
}

TEST_P(HistoryExportsTest, CollectingWithAHistoryThatCannotBeReadTellsOnceWhy) {
    const std::vector<uint8_t> bytes = Game().History(kRecords);
    const AnsiString word = Game().Word;
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held by another program" : "not readable by the user");
        vorntest::WriteFileBytes(File(), bytes);
        Told();
        TGambleRecord entry(Game().Entry());
        const std::vector<uint8_t> blob = entry.Bytes();
        vorntest::TCollected collected;
        if (held) {
            TFileStream holder(AnsiString::FromUtf8(File()), fmOpenRead | fmShareExclusive);
            collected = vorntest::CallCollectWinnings(library_, entry);
        } else {
            fs::permissions(File(), fs::perms::none);
            vorntest::TPermissionsBind bind;
            ASSERT_TRUE(bind.Binding());
            collected = vorntest::CallCollectWinnings(library_, entry);
        }
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(collected.answer);
        EXPECT_EQ(collected.dataChanged, 0);
        EXPECT_EQ(entry.Bytes(), blob);
        const std::vector<std::string> told = Told();
        ASSERT_EQ(told.size(), 1u);
        if (held) {
            EXPECT_EQ(told[0], Game().HeldText);
        } else {
            // The system's reason, not a damaged file.
            EXPECT_EQ(told[0].rfind(("The " + word + " history file cannot be read: Permission denied.").ToUtf8(), 0),
                      0u)
                << told[0];
            EXPECT_NE(told[0].find(File()), std::string::npos) << told[0];
        }
        EXPECT_EQ(vorntest::ReadFileBytes(File()), bytes);
        EXPECT_FALSE(fs::exists(Backup()));
    }
}

TEST_P(HistoryExportsTest, AFolderWhereTheHistoryShouldBeIsToldAsSuchAndNothingIsWritten) {
    fs::create_directory(File());
    Queries();
    EXPECT_TRUE(Told().empty());
    UpdateWindowClosed();
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(File() + " is a folder"), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find("Failed to create"), std::string::npos) << told[0];
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(DataFiles(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryDrawGame, HistoryExportsTest, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
