// The frame of a draw game's history file ("Lotto.hist", "Euro.hist", ...):
// the game's identifier in the stream form of a text, a header block that
// readers skip, the number of draw records, then the records. This unit
// knows the frame, the backup and the replacing of the file; each game reads
// and writes its own records. The file is taken into memory in one read
// and its records are read straight from those bytes.
//
// Histories hold results typed in by hand over years, so:
// - every length and count is checked against the bytes the file holds
//   before anything is read or reserved, and a file is sound only when it
//   ends exactly where its last counted record ends;
// - a file that could not be opened, identified or read is never replaced;
// - every record the file holds is read, whatever the clock says: which
//   draws count as held is the game's business, not a reason to drop any;
// - a rewrite first copies the file to its one backup, then replaces it
//   through a temporary file, so the old file stays whole until the new one
//   is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/AnsiString.h"
#include "platform/Exception.h"

class TStream;

namespace vorn::plugin {

// The bytes of a history's records, read front to back as the file stores
// them (integers little-endian). A read past the last byte raises
// EReadError and takes nothing.
class TRecordBytes {
public:
    TRecordBytes(const uint8_t* begin, const uint8_t* end) : at_(begin), end_(end) {}

    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    uint8_t Byte() {
        Need(1);
        return *at_++;
    }
    int32_t Int32() {
        Need(4);
        const uint32_t value = uint32_t{at_[0]} | uint32_t{at_[1]} << 8 | uint32_t{at_[2]} << 16 | uint32_t{at_[3]} << 24;
        at_ += 4;
        return static_cast<int32_t>(value);
    }
    void Take(void* out, size_t count) {
        Need(count);
        std::memcpy(out, at_, count);
        at_ += count;
    }
    // The next count bytes, passed over.
    const uint8_t* Skip(size_t count) {
        Need(count);
        const uint8_t* skipped = at_;
        at_ += count;
        return skipped;
    }

private:
    void Need(size_t count) const {
        if (count > Left()) throw EReadError("Stream read error");
    }

    const uint8_t* at_;
    const uint8_t* end_;
};

// What tells one game's history file from another's.
struct TDrawHistoryFormat {
    const char* Identifier;  // the file-type identifier, compared exactly
    const char* FileName;    // in the games folder, e.g. "Lotto.hist"
    const char* BackupName;  // its one backup, e.g. "Lotto.~his"
    int32_t SmallestRecord;  // bytes of the shortest draw record, at least 1
};

enum class THistoryState {
    NotRead,     // Read has not run
    Missing,     // no such file: the history starts empty
    Read,        // identified and read in full
    CannotOpen,  // the file is there but another program holds it
    ReadFailed,  // the system refused or failed the read (permissions, an
                 // I/O error): SystemReason() says why
    NotAFile,    // a folder (or anything else but a file) stands in its place
    WrongType,   // the file carries another identifier
    Damaged,     // identified, but its frame or a record is broken or cut,
                 // or bytes follow the last counted record
};

enum class THistoryWrite {
    Written,       // the file holds the new history
    Refused,       // the file was not read soundly, so it was left alone
    WriteFailed,   // the new file could not be written; the old one is unchanged
};

class TDrawHistoryFile {
public:
    // Reads the file's count records, in file order, from the bytes that
    // follow the count; it may throw to call the file damaged.
    using TRecordsReader = std::function<void(TRecordBytes& bytes, int32_t count)>;
    using TRecordWriter = std::function<void(TStream& stream, int32_t index)>;
    // Asked when the backup copy failed: true to try the copy again, false
    // to go on without a backup.
    using TRetryQuestion = std::function<bool()>;

    // gamesFolder ends with its path delimiter.
    TDrawHistoryFile(const AnsiString& gamesFolder, const TDrawHistoryFormat& format);

    AnsiString Path() const;
    AnsiString BackupPath() const;

    // Reads the file, its records through readRecords. After Damaged the
    // records already read are the file's first ones.
    THistoryState Read(const TRecordsReader& readRecords);
    THistoryState State() const { return state_; }
    // The number of records the file said it holds (0 unless Read).
    int32_t RecordCount() const { return recordCount_; }
    // After ReadFailed the system's words ("Permission denied"); after
    // NotAFile what stands there ("is a folder").
    const AnsiString& SystemReason() const { return reason_; }
    // Whether Write may replace the file: after a missing file or a sound
    // read, not after a file that could not be opened, identified or read.
    bool MayWrite() const;

    // Writes count records: the whole new file is composed first, the old
    // file (if any) is copied to the backup, then the file is replaced.
    // Never throws.
    THistoryWrite Write(int32_t count, const TRecordWriter& writeRecord, const TRetryQuestion& retryBackup = nullptr);

private:
    THistoryState ReadFrame(TRecordBytes& bytes, const TRecordsReader& readRecords);
    void TakeBackup(const TRetryQuestion& retryBackup) const;

    AnsiString folder_;
    TDrawHistoryFormat format_;
    THistoryState state_ = THistoryState::NotRead;
    int32_t recordCount_ = 0;
    AnsiString reason_;
};

}  // namespace vorn::plugin
