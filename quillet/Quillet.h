// Quillet: the gamble data library. It owns the bytes of every gamble blob:
// allocates them, frees them, and writes and reads them in the syndicate
// file. The record itself always belongs to the program.
//
// In the syndicate file a blob is stored as an int32 size followed by that
// many bytes.
#pragma once

#include "plugin-api/GambleData.h"

class TStream;

#define QUILLET_API __attribute__((visibility("default")))

// Writes the blob at the stream's position.
QUILLET_API void StreamOutGambleData(vorn::GAMBLEDATA* data, TStream* stream);
// Reads back what StreamOutGambleData wrote into a zero-filled record and
// leaves the stream right after it. A negative size or one larger than the
// bytes left in the stream raises EReadError; nothing is allocated then.
QUILLET_API void StreamInGambleData(vorn::GAMBLEDATA* data, TStream* stream);
// Allocates a new block holding the stream's whole content from its first
// byte, whatever the position, and sets Size and Data. Neither reads nor
// frees what the record held. Answers false (record untouched) on failure.
QUILLET_API bool ConvertWholeStreamToGambleDataMemAlloc(vorn::GAMBLEDATA* data, TStream* stream);
// Frees the bytes at Data, whichever caller allocated them, and leaves the
// record empty (Size 0, Data null). Accepts an empty record.
QUILLET_API void FreeGambleDataMem(vorn::GAMBLEDATA* data);
