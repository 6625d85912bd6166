// Arbitrary bytes as a two-pool game's history file (the first byte chooses
// the game). The game reads any file without failing: a file it read
// soundly ends exactly with its last counted record, takes a result and is
// written back with every record it held, the new result in its place, and
// reads back the same; a file it could not read soundly is left on disk
// byte for byte, with no backup made. Whatever
// it read answers the game's status, draws, entries' statuses and the
// check of a line against its last draws.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/GuiFuzzSupport.h"
#include "fuzz/HistoryFuzzSupport.h"
#include "fuzz/TwoPoolFuzzSupport.h"
#include "platform/RichEdit.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/LineCheck.h"
#include "plugins/twopool/Settings.h"

namespace {

namespace fs = std::filesystem;
using historyfuzz::FileBytes;
using historyfuzz::Require;

// Friday 6 January 2006 at 21:00.
constexpr double kNow = 38723.0 + 21.0 / 24.0;

historyfuzz::TFolder* g_folder = nullptr;

twopool::TEntry Bought(const twopool::TGameDef& game, const twopool::TLine& line, int32_t firstDraw) {
    twopool::TEntry entry(game, {line}, 4, 1, 1, "F", Currency());
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = firstDraw;
    return entry;
}

void Exercise(twopool::TGame& game, const twopool::TLine& line) {
    const int32_t held = game.DrawCount();
    Require(held >= 0 && game.StoredCount() >= held);
    (void)game.GetStatus();
    for (int32_t first : {held - 2, held - 6, 1, 0}) (void)game.EntryStatus(Bought(game.Def(), line, first));
    for (int32_t n = held; n >= 1 && n > held - 30; --n) (void)game.GetDraw(n);
    TRichEdit edit;
    twopool::CheckSingleLine(game, &edit, line, held > 30 ? held - 30 : 1, held);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    guifuzz::StartApplication(argc, argv);
    g_folder = new historyfuzz::TFolder("twopool-history-XXXXXX", kNow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const twopoolfuzz::TInput input = twopoolfuzz::Split(data, size);
    const twopool::TGameDef& def = input.Game;
    const std::string file = g_folder->path + def.History.Format.FileName;
    const std::string backup = g_folder->path + def.History.Format.BackupName;
    historyfuzz::WriteFile(file, input.Data, input.Size);
    fs::remove(backup);
    twopool::ForgetCachedDrawTime();
    const twopool::TLine result(def.Pools, {1, 2, 3, 4, 5}, {1, 2});
    bool sound = false;
    std::vector<twopool::TDraw> draws;
    int32_t stored = 0;
    {
        twopool::TGame game(def);
        Exercise(game, result);
        sound = game.CanSave();
        if (sound) {
            Require(game.SetDrawResult(1, result));
            for (int32_t n = 1; n <= game.DrawCount(); ++n) draws.push_back(game.GetDraw(n));
            stored = game.StoredCount();
        }
    }
    if (!sound) {
        Require(FileBytes(file) == std::vector<uint8_t>(input.Data, input.Data + input.Size));
        Require(!fs::exists(backup));
        return 0;
    }
    // Sound means every byte belongs to a counted record: the draw number,
    // after the empty line's one byte or a full line.
    const auto recordLength = [&](uint8_t first) { return 4 + (first == 0 ? 1 : def.FullLineBytes()); };
    Require(historyfuzz::CountedLength(input.Data, input.Size, recordLength) == static_cast<int64_t>(input.Size));
    twopool::TGame again(def);
    Require(again.CanSave() && again.StoredCount() == stored);
    for (int32_t n = 1; n <= static_cast<int32_t>(draws.size()); ++n) Require(again.GetDraw(n) == draws[n - 1]);
    return 0;
}
