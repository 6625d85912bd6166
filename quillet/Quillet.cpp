/*
 * Implements the gamble-blob calls with malloc and free, so a block allocated by
 * StreamInGambleData or ConvertWholeStreamToGambleDataMemAlloc can be released by
 * FreeGambleDataMem. The record's fields are set only once the read has succeeded.
 */
#include "quillet/Quillet.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/Exception.h"
#include "platform/Streams.h"

void StreamOutGambleData(vorn::GAMBLEDATA* data, TStream* stream) {
    // A null record, null Data, or a size of 0 or less is written as size 0 with no bytes, which
    // StreamInGambleData reads back as an empty record.
    const int32_t size = (data && data->Data && data->Size > 0) ? data->Size : 0;
    stream->WriteInt32(size);
    if (size > 0) stream->WriteBuffer(data->Data, size);
}

void StreamInGambleData(vorn::GAMBLEDATA* data, TStream* stream) {
    const int32_t size = stream->ReadInt32();
    // The size is checked against the bytes left in the stream before anything is allocated.
    if (size < 0 || size > stream->Remaining()) throw EReadError("Gamble data is damaged: its size exceeds the file");
    if (size == 0) {
        data->Size = 0;
        data->Data = nullptr;
        return;
    }
    void* bytes = std::malloc(static_cast<size_t>(size));
    if (!bytes) throw EReadError("Out of memory reading gamble data");
    try {
        stream->ReadBuffer(bytes, size);
    } catch (...) {
        // The block is freed before rethrowing; the record has not been touched at this point.
        std::free(bytes);
        throw;
    }
    data->Size = size;
    data->Data = bytes;
}

bool ConvertWholeStreamToGambleDataMemAlloc(vorn::GAMBLEDATA* data, TStream* stream) {
    if (!data || !stream) return false;
    try {
        const int64_t size = stream->Size();
        // Size is an int32 field, so a larger stream is refused.
        if (size < 0 || size > std::numeric_limits<int32_t>::max()) return false;
        void* bytes = nullptr;
        if (size > 0) {
            bytes = std::malloc(static_cast<size_t>(size));
            if (!bytes) return false;
            stream->SetPosition(0);
            if (stream->Read(bytes, size) != size) {
                std::free(bytes);
                return false;
            }
        }
        data->Size = static_cast<int32_t>(size);
        data->Data = bytes;
        return true;
    } catch (...) {
        return false;
    }
}

void FreeGambleDataMem(vorn::GAMBLEDATA* data) {
    if (!data) return;
    std::free(data->Data);
    data->Data = nullptr;
    data->Size = 0;
}
