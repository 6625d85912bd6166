/*
 * Reads and writes the entry block laid out in the header. ReadBlock checks the block length and
 * both draw numbers, and Damaged raises EReadError on any failure. The game's extra fields are
 * handed to the given callbacks between the purchase time and the three flags. A missing callback
 * reads or writes nothing there.
 */
#include "plugins/drawgame/EntryState.h"

#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"

namespace vorn::plugin {

namespace {

[[noreturn]] void Damaged(const char* what) { throw EReadError(AnsiString("Entry stream damaged: ") + what); }

int32_t ReadDrawNumber(TStream* stream) {
    const int32_t draw = stream->ReadInt32();
    // 0 passes, and so does kMostDrawNumber itself.
    if (draw < 0 || draw > TEntryState::kMostDrawNumber) Damaged("draw number");
    return draw;
}

}  // namespace

int64_t ReadBlockEnd(TStream* stream, int32_t knownFields, const char* what) {
    const int32_t length = stream->ReadInt32();
    // The length must cover the known fields and the game's extras (27 + 4 = 31 for 4 extra bytes)
    // and fit in what the stream has left.
    if (length < knownFields || length > stream->Remaining()) Damaged(what);
    // The end is counted from just after the length field, so the length excludes its own four
    // bytes.
    return stream->Position() + length;
}

void TEntryState::ReadBlock(TStream* stream, int32_t extraBytes, const std::function<void(TStream*)>& readExtra) {
    const int64_t blockEnd = ReadBlockEnd(stream, kBlockFields + extraBytes, "entry block length");
    NextDrawToCheck = ReadDrawNumber(stream);
    FirstDraw = ReadDrawNumber(stream);
    Created = stream->ReadDateTime();
    Purchased = stream->ReadDateTime();
    if (readExtra) readExtra(stream);
    IsPurchased = stream->ReadBool();
    ReportProduced = stream->ReadBool();
    FinalReportProduced = stream->ReadBool();
    // Jumps to the block's end, skipping any fields a later version appended after the flags; the
    // name follows the block.
    stream->SetPosition(blockEnd);
    Name = ReadStreamString(stream);
}

void TEntryState::WriteBlock(TStream* stream, int32_t extraBytes,
                             const std::function<void(TStream*)>& writeExtra) const {
    // Writes only the known length, so a reader of this version finds nothing to skip.
    stream->WriteInt32(kBlockFields + extraBytes);
    stream->WriteInt32(NextDrawToCheck);
    stream->WriteInt32(FirstDraw);
    stream->WriteDateTime(Created);
    stream->WriteDateTime(Purchased);
    if (writeExtra) writeExtra(stream);
    stream->WriteBool(IsPurchased);
    stream->WriteBool(ReportProduced);
    stream->WriteBool(FinalReportProduced);
    stream->WriteString(Name);
}

}  // namespace vorn::plugin
