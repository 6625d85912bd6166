// A two-pool game as one load of its plug-in knows it: the draws from the
// first up to now, each with its result or without one, kept in the game's
// history file (DrawHistory.h: every stored record is kept whatever the
// clock says, a file not read soundly is never replaced, the backup is
// taken before the file is replaced). It answers the game's status, the
// draws, stored results and an entry's status against the draws.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/DateTime.h"
#include "plugins/drawgame/DrawHistory.h"
#include "plugins/drawgame/DrawIndex.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/GameDef.h"
#include "plugins/twopool/Lines.h"

namespace twopool {

// The one maker of the game's draws (DrawHistory.h), with the game's pools:
// a record is the first main ball, and only when it is not 0 the other
// main balls and the second pool, then the int32 draw number.
struct TDrawRecordMaker {
    const TPoolRules* Rules;
    TDraw Empty(int32_t number) const { return TDraw(*Rules, number); }
    TDraw Read(vorn::plugin::TRecordBytes& bytes, int32_t number) const {
        TDraw draw(*Rules, number);
        draw.Main[0] = bytes.Byte();
        if (draw.Main[0] != 0) {
            bytes.Take(&draw.Main[1], kMainBalls - 1);
            bytes.Take(draw.Second.data(), static_cast<size_t>(Rules->SecondCount));
        }
        bytes.Skip(4);  // the record's own draw number
        return draw;
    }
};

class TGame : public vorn::plugin::TDrawHistory<TDraw, TDrawRecordMaker> {
public:
    // Reads the game's history; raises vorn::plugin::EHistoryUnavailable
    // when the file is there but cannot be opened.
    explicit TGame(const TGameDef& game);

    const TGameDef& Def() const { return *game_; }
    // ResultsMissing when HasMissingResults, DrawDay when today is a draw day.
    uint8_t GetStatus();
    // A held draw from the draw of the ignore date on has no valid result.
    bool HasMissingResults();
    // The game's part of a purchased entry's status: 0 for an entry not
    // purchased or playing no draw day; otherwise its draws from
    // NextDrawToCheck to LastDraw (DrawGameStatus.h).
    uint8_t EntryStatus(const TEntry& entry);
    TDateTime GetIgnoreDate() const;
    bool SetIgnoreDate(TDateTime date);
    // Stores the line as the result of draw n (TDrawHistory::SetDrawResult).
    bool SetDrawResult(int32_t n, const TLine& line);

    // The calendar at the game's draw time.
    int32_t DrawNumberOfDate(TDateTime moment) const;
    TDateTime DrawDateOf(int32_t n) const;

    // The held draws as masks after SyncDraws, masks n-1 for draw n; a draw
    // without a valid result has no main balls in its masks.
    const std::vector<TPoolMasks>& HeldMasks();

private:
    const TGameDef* game_;
    vorn::plugin::TDrawIndex<std::vector<TPoolMasks>> masks_;
};

// The game object of one game's definition, for the name the game gives it
// (euro::TEuroGame).
template <const TGameDef& (*Game)()>
class TGameOf : public TGame {
public:
    TGameOf() : TGame(Game()) {}
};

// The entry's GambleStatus byte: 0 unless purchased; Finished once every
// draw of it is settled; otherwise the game's EntryStatus (none without a
// game: a history that cannot be read leaves the entry's own bits); then
// Purchased and the two report bits.
uint8_t EntryGambleStatus(const TEntry& entry, TGame* game);

}  // namespace twopool
