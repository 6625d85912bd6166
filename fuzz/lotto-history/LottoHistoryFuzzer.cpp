// Arbitrary bytes as the Lotto and the Extra history file. The games read
// any file without failing: a file they read soundly ends exactly with its
// last counted record (11 bytes each for Lotto, 10 for Extra), takes a
// result and is written back with every record it held, the new result in
// its place, and
// reads back the same; a file they could not read soundly is left on disk
// byte for byte, with no backup made. Whatever they read answers the
// statuses, single draws, the wins of a line and the single-line check.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/GuiFuzzSupport.h"
#include "fuzz/HistoryFuzzSupport.h"
#include "platform/RichEdit.h"
#include "plugins/lotto/LottoGames.h"

namespace {

namespace fs = std::filesystem;

// Wednesday 8 January 2003, 21:00: 735 Lotto draws held, 225 Extra draws.
constexpr double kNow = 37629.0 + 21.0 / 24.0;

using historyfuzz::FileBytes;
using historyfuzz::Require;

historyfuzz::TFolder* g_folder = nullptr;

const lotto::TLine kLine({3, 11, 19, 27, 36, 44});

lotto::TEntry Bought(int32_t firstDraw, bool playBoth, bool bothDays) {
    lotto::TEntry entry({kLine}, playBoth ? std::vector<lotto::TLine>{kLine} : std::vector<lotto::TLine>{}, 4, true,
                        bothDays, "F");
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
    return entry;
}

// Everything the plug-in asks of a game.
template <typename TGame>
void Exercise(TGame& game) {
    const int32_t held = game.DrawCount();
    Require(held >= 0 && game.StoredCount() >= held);
    (void)game.HasMissingResultsFrom(1);
    for (int32_t first : {held - 6, 505, 506, 0}) {
        (void)game.EntryStatus(Bought(first, true, true));
        (void)game.EntryStatus(Bought(first, true, false));
    }
    TRichEdit edit;
    game.CheckSingleLine(&edit, kLine, held > 4 ? held - 4 : 1, held);
    if constexpr (std::is_same_v<TGame, lotto::TLottoGame>) (void)game.WinsOfLine(kLine);
}

// One game over the file: read, exercised, and when it was read soundly
// written back with a result in draw 1 and read again.
template <typename TGame, typename TDraw>
void Check(const char* fileName, const char* backupName, int64_t recordLength, const uint8_t* data, size_t size,
           const TDraw& result) {
    const std::string file = g_folder->path + fileName;
    const std::string backup = g_folder->path + backupName;
    historyfuzz::WriteFile(file, data, size);
    fs::remove(backup);
    bool sound = false;
    std::vector<TDraw> draws;
    int32_t stored = 0;
    {
        TGame game;
        Exercise(game);
        sound = game.CanSave();
        if (sound) {
            Require(game.SetDrawResult(result));
            for (int32_t n = 1; n <= game.DrawCount(); ++n) draws.push_back(game.GetDraw(n));
            stored = game.StoredCount();
        }
    }
    if (!sound) {
        Require(FileBytes(file) == std::vector<uint8_t>(data, data + size));
        Require(!fs::exists(backup));
        return;
    }
    // Sound means every byte belongs to a counted record.
    Require(historyfuzz::CountedLength(data, size, [&](uint8_t) { return recordLength; }) ==
            static_cast<int64_t>(size));
    TGame again;
    Require(again.CanSave() && again.StoredCount() == stored);
    for (int32_t n = 1; n <= static_cast<int32_t>(draws.size()); ++n) Require(again.GetDraw(n) == draws[n - 1]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    guifuzz::StartApplication(argc, argv);
    g_folder = new historyfuzz::TFolder("lotto-history-XXXXXX", kNow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check<lotto::TLottoGame>("Lotto.hist", "Lotto.~his", 11, data, size, lotto::TLottoDraw(1, {1, 2, 3, 4, 5, 6}, 7));
    Check<lotto::TExtraGame>("Extra.hist", "Extra.~his", 10, data, size, lotto::TExtraDraw(1, {1, 2, 3, 4, 5, 6}));
    return 0;
}
