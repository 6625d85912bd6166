/*
 * Reads and writes the three entry kinds in one block layout. A TEntry is its TBasicEntry part,
 * then the History report store, then an extra block, written and read in that same order. A
 * TEntryTemplate is the basic part followed by an extension block that the reader skips. Every
 * read failure raises EReadError through Damaged. WinsAgainstDraw and ClassifyLines both go
 * through MatchEachLine, and LastDraw works out the final draw from FirstDraw, DrawStep and the
 * play days.
 */
#include "plugins/twopool/Entries.h"

#include <algorithm>
#include <limits>

#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "plugins/drawgame/LineList.h"

namespace twopool {

namespace {

// The 3 field bytes plus these 12 reserved bytes make the 15 that kBasicEntryBlock records as the
// block length.
constexpr int kReservedBytes = 12;
// Bytes of the fields the readers know in each block.
constexpr int32_t kBasicEntryFields = 3;
// A Currency value takes 8 bytes in the extra block.
constexpr int32_t kValueBytes = 8;

// Every read error carries the name of the damaged part after one fixed prefix.
[[noreturn]] void Damaged(const char* what) { throw EReadError(AnsiString("Entry stream damaged: ") + what); }

// The bytes of the entry block's extra fields: the value, where the game keeps it.
int32_t ExtraBytes(const TGameDef& game) { return game.Entry.StoresValue ? kValueBytes : 0; }

// Hands each line's match against the draw to take(index, match): through
// the draw's masks, made once, when its balls allow it (DistinctMasksOf).
template <typename Take>
void MatchEachLine(const std::vector<TLine>& lines, const TDraw& draw, Take&& take) {
    // DistinctMasksOf fills the draw's masks once; when it refuses, each line falls back to the
    // slower TLine::Match.
    TPoolMasks drawn;
    if (!DistinctMasksOf(draw, drawn)) {
        for (size_t i = 0; i < lines.size(); ++i) take(i, lines[i].Match(draw));
        return;
    }
    for (size_t i = 0; i < lines.size(); ++i) take(i, MatchMasks(MasksOf(lines[i]), drawn));
}

}  // namespace

// Only a pointer to the game is kept, so the game definition must outlive the entry.
TBasicEntry::TBasicEntry(const TGameDef& game, std::vector<TLine> lines, uint8_t weeks, uint8_t firstDay,
                         uint8_t secondDay)
    : Lines(std::move(lines)), Weeks(weeks), PlaysWednesday(firstDay), PlaysSaturday(secondDay), game_(&game) {}

// The result of ParseLines is not checked here; Lines holds whatever it produced.
TBasicEntry::TBasicEntry(const TGameDef& game, TStringList* texts, bool quiet) : game_(&game) {
    ParseLines(game, texts, Lines, quiet);
}

TBasicEntry::TBasicEntry(const TGameDef& game, TStream* stream) : game_(&game) {
    // blockEnd is where the block ends according to its stored length, so after the three known
    // bytes reading resumes there, whatever a longer block holds.
    const int64_t blockEnd = vorn::plugin::ReadBlockEnd(stream, kBasicEntryFields, "block length");
    Weeks = stream->ReadUInt8();
    PlaysWednesday = stream->ReadUInt8();
    PlaysSaturday = stream->ReadUInt8();
    // Skips to the block's end: with the written length of 15 this passes over the 12 reserved
    // bytes.
    stream->SetPosition(blockEnd);
    const int32_t count = stream->ReadInt32();
    // Every line of an entry is a whole line of the game.
    if (count < 0 || count > stream->Remaining() / game.FullLineBytes()) Damaged("line count");
    Lines.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Lines.emplace_back(game.Pools, stream);
        // A line that reads but is not a valid line of the game makes the whole stream damaged.
        if (!Lines.back().IsValid()) Damaged("line");
    }
}

void TBasicEntry::Write(TStream* stream) const {
    // The length goes first so a reader can skip to the block's end.
    stream->WriteInt32(kBasicEntryBlock);
    stream->WriteUInt8(Weeks);
    stream->WriteUInt8(PlaysWednesday);
    stream->WriteUInt8(PlaysSaturday);
    stream->WriteZeros(kReservedBytes);
    // The count is written as int32, matching what the reader checks.
    stream->WriteInt32(static_cast<int32_t>(Lines.size()));
    for (const TLine& line : Lines) line.Write(stream);
}

bool TBasicEntry::ParseLines(const TGameDef& game, TStringList* texts, std::vector<TLine>& lines, bool quiet) {
    return vorn::plugin::ParseLineTexts(texts, lines, quiet,
                                        [&](const AnsiString& text) { return TLine(game.Pools, text); });
}

TEntry::TEntry(const TGameDef& game, std::vector<TLine> lines, uint8_t weeks, uint8_t firstDay, uint8_t secondDay,
               const AnsiString& name, Currency value)
    : TBasicEntry(game, std::move(lines), weeks, firstDay, secondDay), Value(value) {
    // Name and Created come from TEntryState, so they are set here rather than in the initializer
    // list.
    Name = name;
    Created = Now();
}

// History reads from the same stream straight after the basic part, then the extra block follows;
// Write keeps this exact order.
TEntry::TEntry(const TGameDef& game, TStream* stream) : TBasicEntry(game, stream), History(stream) {
    // ExtraBytes tells ReadBlock how many known bytes follow: 8 when the game stores the value and
    // 0 when it does not.
    ReadBlock(stream, ExtraBytes(game), [&](TStream* s) {
        if (game.Entry.StoresValue) Value = s->ReadCurrency();
    });
}

void TEntry::Write(TStream* stream) const {
    TBasicEntry::Write(stream);
    History.Write(stream);
    // Mirrors the reader: the value is written only for games that store it.
    WriteBlock(stream, ExtraBytes(Game()), [&](TStream* s) {
        if (Game().Entry.StoresValue) s->WriteCurrency(Value);
    });
}

int32_t TEntry::LastDraw() const {
    // An unpurchased entry has no draws, so its last draw is 0.
    if (!IsPurchased) return 0;
    // The play days count at least 1, so weeks alone still count: 4 weeks at 2 days make 8 draws.
    const int64_t draws = int64_t{Weeks} * std::max(Game().Entry.PlayDays(*this), 1);
    // Computed in 64 bits, for example first 100, step 1 and 8 draws give 107, then clamped into
    // int32 so a large product cannot wrap.
    const int64_t last = int64_t{FirstDraw} + int64_t{DrawStep()} * (draws - 1);
    return static_cast<int32_t>(
        std::clamp<int64_t>(last, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Checks every line, with no early stop at the first win.
bool TEntry::HasWin(const TDraw& draw) const { return WinsAgainstDraw(draw).AnyWin(); }

TWinTypeCount TEntry::WinsAgainstDraw(const TDraw& draw) const {
    TWinTypeCount wins(Game());
    MatchEachLine(Lines, draw, [&](size_t, const TMatchResult& match) { wins.Add(match); });
    return wins;
}

TWinTypeCount TEntry::ClassifyLines(const TDraw& draw, TTierLines& lines) const {
    TWinTypeCount wins(Game());
    // The tier table is built once for all lines, not once per line.
    const TTierTable tiers(Game());
    MatchEachLine(Lines, draw, [&](size_t i, const TMatchResult& match) {
        const int tier = tiers.Of(match);
        // A line outside every tier is neither counted nor listed.
        if (tier < 0) return;
        wins.Add(match);
        // Indexes are appended in line order; the caller's lists are not cleared first, so they
        // must start empty.
        lines[static_cast<size_t>(tier)].push_back(static_cast<uint32_t>(i));
    });
    return wins;
}

TEntryTemplate::TEntryTemplate(const TGameDef& game, TStream* stream) : TBasicEntry(game, stream) {
    const int32_t extension = stream->ReadInt32();
    // The length is checked against the bytes left before skipping, so whatever a later version
    // puts in this block is passed over.
    if (extension < 0 || extension > stream->Remaining()) Damaged("extension block length");
    stream->Skip(extension);
}

void TEntryTemplate::Write(TStream* stream) const {
    TBasicEntry::Write(stream);
    // Templates written here always carry an empty extension block.
    stream->WriteInt32(0);
}

}  // namespace twopool
