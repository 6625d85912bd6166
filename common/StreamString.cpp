#include "common/StreamString.h"

#include "platform/Exception.h"
#include "platform/Streams.h"

AnsiString ReadStreamString(TStream* stream) {
    const int32_t count = stream->ReadInt32();
    if (count <= 1) return AnsiString();
    // The bound comes first: a damaged count must never turn into a huge
    // allocation.
    if (static_cast<int64_t>(count) > stream->Remaining()) throw EReadError("Stream read error: text longer than the data");
    AnsiString text;
    text.SetLength(count - 1);
    stream->ReadBuffer(text.str().data(), count - 1);
    stream->ReadUInt8();  // the terminating zero, not part of the text
    return text;
}
