#include "plugins/drawgame/DrawHistoryFile.h"

#include "common/StreamString.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Streams.h"

namespace vorn::plugin {

namespace {
// No draw history comes near this size (a century of draws is well below a
// megabyte); a larger file is not one.
constexpr int64_t kLargestHistory = 64 << 20;
}  // namespace

TDrawHistoryFile::TDrawHistoryFile(const AnsiString& gamesFolder, const TDrawHistoryFormat& format)
    : folder_(gamesFolder), format_(format) {
    if (format_.SmallestRecord < 1) format_.SmallestRecord = 1;
}

AnsiString TDrawHistoryFile::Path() const { return folder_ + format_.FileName; }
AnsiString TDrawHistoryFile::BackupPath() const { return folder_ + format_.BackupName; }

bool TDrawHistoryFile::MayWrite() const {
    return state_ == THistoryState::NotRead || state_ == THistoryState::Missing || state_ == THistoryState::Read;
}

THistoryState TDrawHistoryFile::Read(const TRecordReader& readRecord) {
    recordCount_ = 0;
    if (!FileExists(Path())) return state_ = THistoryState::Missing;
    try {
        // The file is held exclusively while it is taken into memory in one
        // read; the records are parsed from there.
        TMemoryStream bytes;
        {
            TFileStream file(Path(), fmOpenRead | fmShareExclusive);
            if (file.Size() > kLargestHistory) return state_ = THistoryState::Damaged;
            bytes.LoadFromStream(file);
        }
        bytes.SetPosition(0);
        return state_ = ReadFrame(bytes, readRecord);
    } catch (const EFOpenError&) {
        return state_ = THistoryState::CannotOpen;
    } catch (...) {
        return state_ = THistoryState::Damaged;
    }
}

THistoryState TDrawHistoryFile::ReadFrame(TStream& stream, const TRecordReader& readRecord) {
    if (ReadStreamString(&stream) != format_.Identifier) return THistoryState::WrongType;
    const int32_t headerLength = stream.ReadInt32();
    if (headerLength < 0 || headerLength > stream.Remaining()) return THistoryState::Damaged;
    stream.Skip(headerLength);
    const int32_t count = stream.ReadInt32();
    if (count < 0 || count > stream.Remaining() / format_.SmallestRecord) return THistoryState::Damaged;
    recordCount_ = count;
    for (int32_t i = 0; i < count; ++i) readRecord(stream);
    return THistoryState::Read;
}

void TDrawHistoryFile::TakeBackup(const TRetryQuestion& retryBackup) const {
    if (!FileExists(Path())) return;
    while (!CopyFile(Path(), BackupPath(), false)) {
        if (!retryBackup || !retryBackup()) return;
    }
}

THistoryWrite TDrawHistoryFile::Write(int32_t count, const TRecordWriter& writeRecord,
                                      const TRetryQuestion& retryBackup) {
    if (!MayWrite()) return THistoryWrite::Refused;
    if (count < 0) return THistoryWrite::WriteFailed;
    try {
        TMemoryStream bytes;
        bytes.WriteString(format_.Identifier);
        bytes.WriteInt32(0);  // the header block, empty
        bytes.WriteInt32(count);
        for (int32_t i = 0; i < count; ++i) writeRecord(bytes, i);
        TakeBackup(retryBackup);
        WriteFileAtomically(Path(), bytes.Memory(), bytes.Size());
        state_ = THistoryState::Read;
        recordCount_ = count;
        return THistoryWrite::Written;
    } catch (...) {
        return THistoryWrite::WriteFailed;
    }
}

}  // namespace vorn::plugin
