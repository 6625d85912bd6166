// Arbitrary bytes as a two-pool gamble's data blob (the first byte chooses
// the game). A blob either is refused with the framework's exception or
// gives an entry that survives its own rewrite and everything the plug-in
// asks of an entry: its last draw, its status without the game, its wins,
// classified lines, details and summary against a draw of its own first
// line, and the calendar over its dates.

#include "fuzz/GuiFuzzSupport.h"
#include "fuzz/TwoPoolFuzzSupport.h"
#include "platform/RichEdit.h"
#include "plugins/twopool/DrawTexts.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Game.h"

namespace {

void Exercise(const twopool::TEntry& entry) {
    const twopool::TGameDef& game = entry.Game();
    (void)entry.LastDraw();
    (void)twopool::EntryGambleStatus(entry, nullptr);
    for (TDateTime moment : {entry.Created, entry.Purchased}) {
        (void)game.Calendar.DrawNumberOfDate(moment, game.Settings.DefaultDrawTime);
        (void)game.Calendar.DrawCountAt(moment, game.Settings.DefaultDrawTime);
        (void)game.Calendar.IsDrawDay(moment);
    }
    (void)game.Calendar.DrawDateOf(entry.LastDraw(), game.Settings.DefaultDrawTime);
    if (entry.Lines.empty()) return;
    const twopool::TDraw draw(entry.FirstDraw, entry.Lines[0]);
    twopool::TTierLines lines;
    const twopool::TWinTypeCount wins = entry.ClassifyLines(draw, lines);
    twopoolfuzz::Require(wins.AnyWin() == entry.HasWin(draw));
    bool found = false;
    (void)twopool::MatchSummaryText(entry, draw, found);
    twopoolfuzz::Require(found == wins.AnyWin());
    TRichEdit edit;
    twopool::WriteDrawMatchDetails(entry, draw, &edit);
    twopool::RenderLineTier(game, entry.Lines.back(), &edit, draw);
    TRichEdit history;
    entry.History.Render(&history);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    guifuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const twopoolfuzz::TInput input = twopoolfuzz::Split(data, size);
    const auto read = [&](TStream* stream) { return twopool::TEntry(input.Game, stream); };
    std::vector<twopool::TEntry> entry;
    if (!twopoolfuzz::TryRead(input.Data, input.Size, read, entry)) return 0;
    twopoolfuzz::CheckRewrite(entry[0], read);
    Exercise(entry[0]);
    return 0;
}
