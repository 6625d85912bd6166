// The frame of a draw game's history file ("Lotto.hist", "Euro.hist", ...):
// the game's identifier in the stream form of a text, a header block that
// readers skip, the number of draw records, then the records. This unit
// knows the frame, the backup and the replacing of the file; each game reads
// and writes its own records.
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

#include <cstdint>
#include <functional>

#include "platform/AnsiString.h"

class TStream;

namespace vorn::plugin {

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
    using TRecordReader = std::function<void(TStream& stream)>;
    using TRecordWriter = std::function<void(TStream& stream, int32_t index)>;
    // Asked when the backup copy failed: true to try the copy again, false
    // to go on without a backup.
    using TRetryQuestion = std::function<bool()>;

    // gamesFolder ends with its path delimiter.
    TDrawHistoryFile(const AnsiString& gamesFolder, const TDrawHistoryFormat& format);

    AnsiString Path() const;
    AnsiString BackupPath() const;

    // Reads the file, handing every record to readRecord in file order; a
    // record reader may throw to call the file damaged. After Damaged the
    // records already handed over are the file's first ones.
    THistoryState Read(const TRecordReader& readRecord);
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
    THistoryState ReadFrame(TStream& stream, const TRecordReader& readRecord);
    void TakeBackup(const TRetryQuestion& retryBackup) const;

    AnsiString folder_;
    TDrawHistoryFormat format_;
    THistoryState state_ = THistoryState::NotRead;
    int32_t recordCount_ = 0;
    AnsiString reason_;
};

}  // namespace vorn::plugin
