// What every draw-game entry keeps besides its lines and its history: its
// name, the draws it plays from and still has to settle, when it was made
// and bought, and its purchase and report marks; and the stream forms the
// entries share: a block whose length lets a reader skip what a later
// version added, and the entry's own block.
//
// Entry block: int32 length (written: the known fields), next draw to
// check, first draw, created, purchased, the game's extra fields, the
// purchased flag and the two report flags; then the name as a text, after
// the block. A reader checks the length against the bytes left and the
// draw numbers against the most a calendar can give, and raises EReadError.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/AnsiString.h"
#include "platform/DateTime.h"

class TStream;

namespace vorn::plugin {

// Reads a block's int32 length and answers where the block ends; a length
// below the fields the reader knows, or beyond the bytes left, raises
// EReadError.
int64_t ReadBlockEnd(TStream* stream, int32_t knownFields, const char* what);

class TEntryState {
public:
    // The highest draw number an entry may hold: beyond every draw the
    // calendars can give for any date, so that reading refuses damage and
    // arithmetic on draw numbers never leaves int32.
    static constexpr int32_t kMostDrawNumber = 1000000;
    // The block's known bytes without the game's extra fields.
    static constexpr int32_t kBlockFields = 27;

    // extraBytes: the size of the fields the game adds after the purchase
    // time, read and written by the two functions given.
    void ReadBlock(TStream* stream, int32_t extraBytes, const std::function<void(TStream*)>& readExtra);
    void WriteBlock(TStream* stream, int32_t extraBytes, const std::function<void(TStream*)>& writeExtra) const;

    AnsiString Name;
    int32_t NextDrawToCheck = 0;
    int32_t FirstDraw = 0;
    TDateTime Created;
    TDateTime Purchased;
    bool IsPurchased = false;
    bool ReportProduced = false;
    bool FinalReportProduced = false;
};

}  // namespace vorn::plugin
