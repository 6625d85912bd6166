// A two-pool game's entries: the basic entry (lines, weeks and the two day
// bytes; also the whole content of a template file), the entry that one
// gamble plays (its stream is the gamble's data blob), and the template.
//
// Basic-entry stream: a block (int32 length, written 15: weeks, first day
// byte, second day byte, 12 reserved bytes), then int32 line count and the
// lines. Entry stream: the basic entry, the report store of its history,
// a block (int32 length, written 35 with the value and 27 without: next
// draw to check, first draw, created, purchased, [value,] purchased flag,
// the two report flags), then the name as a text. Template stream: the
// basic entry and an extension block (int32 length, written 0). A reader
// resumes after each block at its start plus its length, so a longer block
// of a later version is skipped; every count and length is checked against
// the bytes left, and lines that are not valid lines of the game, or draw
// numbers beyond every calendar, raise EReadError.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugins/drawgame/EntryState.h"
#include "plugins/twopool/GameDef.h"
#include "plugins/twopool/Lines.h"
#include "plugins/twopool/ReportStore.h"

class TStream;
class TStringList;

namespace twopool {

constexpr int32_t kBasicEntryBlock = 15;

class TBasicEntry {
public:
    TBasicEntry(const TGameDef& game, std::vector<TLine> lines, uint8_t weeks, uint8_t firstDay, uint8_t secondDay);
    // From a list of texts, one line each: weeks 1, both day bytes 0, and
    // the lines ParseLines reads (none when it fails).
    TBasicEntry(const TGameDef& game, TStringList* texts, bool quiet);
    TBasicEntry(const TGameDef& game, TStream* stream);
    void Write(TStream* stream) const;

    // Reads every text as a line of the game (LineList.h).
    static bool ParseLines(const TGameDef& game, TStringList* texts, std::vector<TLine>& lines, bool quiet);

    const TGameDef& Game() const { return *game_; }

    std::vector<TLine> Lines;
    uint8_t Weeks = 1;
    // The play days where the game has them (Wednesday, Saturday); kept
    // as they are otherwise.
    uint8_t PlaysWednesday = 0;
    uint8_t PlaysSaturday = 0;

private:
    const TGameDef* game_;
};

// The winning lines of each tier, as 0-based line indexes in line order,
// indexed by tier.
using TTierLines = std::array<std::vector<uint32_t>, kMostTiers>;

class TEntry : public TBasicEntry, public vorn::plugin::TEntryState {
public:
    // A new, unpurchased entry made now.
    TEntry(const TGameDef& game, std::vector<TLine> lines, uint8_t weeks, uint8_t firstDay, uint8_t secondDay,
           const AnsiString& name, Currency value);
    TEntry(const TGameDef& game, TStream* stream);
    void Write(TStream* stream) const;

    Currency GetValue() const { return Value; }
    // The last draw the entry plays; 0 unless purchased.
    int32_t LastDraw() const;
    int32_t DrawStep() const { return Game().Entry.DrawStep(*this); }
    bool HasWin(const TDraw& draw) const;
    TWinTypeCount WinsAgainstDraw(const TDraw& draw) const;
    // As WinsAgainstDraw, appending each winning line's index to its tier's list.
    TWinTypeCount ClassifyLines(const TDraw& draw, TTierLines& lines) const;

    Currency Value;
    TReportStorer History;
};

class TEntryTemplate : public TBasicEntry {
public:
    using TBasicEntry::TBasicEntry;
    TEntryTemplate(const TGameDef& game, TStream* stream);
    void Write(TStream* stream) const;
};

}  // namespace twopool
