#include "plugins/drawgame/DrawHistoryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Streams.h"

namespace vorn::plugin {

namespace {
// No draw history comes near this size (a century of draws is well below a
// megabyte); a larger file is not one.
constexpr int64_t kLargestHistory = 64 << 20;

// A history file's bytes, taken while the file is held exclusively; or why
// they could not be taken.
struct TFileBytes {
    THistoryState state = THistoryState::Read;
    std::vector<uint8_t> bytes;
    AnsiString reason;
};

TFileBytes Refused(THistoryState state, const AnsiString& reason = AnsiString()) {
    TFileBytes file;
    file.state = state;
    file.reason = reason;
    return file;
}

TFileBytes SystemFailure(int error) {
    return Refused(THistoryState::ReadFailed, AnsiString::FromUtf8(std::strerror(error)));
}

TFileBytes NotAFile(const struct stat& st) {
    return Refused(THistoryState::NotAFile, S_ISDIR(st.st_mode) ? "is a folder" : "is not a file");
}

class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Reads until the end of the file, whatever size the system gave: a file
// that tells no size (or a wrong one) is read all the same, and a read the
// system fails is told as such.
TFileBytes ReadToEnd(int fd, int64_t sizeHint) {
    TFileBytes file;
    std::vector<uint8_t>& bytes = file.bytes;
    bytes.resize(static_cast<size_t>(sizeHint) + 1);  // room for the end's empty read
    size_t total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (static_cast<int64_t>(total) > kLargestHistory) return Refused(THistoryState::Damaged);
            bytes.resize(total * 2);
        }
        const ssize_t n = ::read(fd, bytes.data() + total, bytes.size() - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return SystemFailure(errno);
        if (n == 0) break;
        total += static_cast<size_t>(n);
    }
    if (static_cast<int64_t>(total) > kLargestHistory) return Refused(THistoryState::Damaged);
    bytes.resize(total);
    return file;
}

// The whole file, held exclusively while it is read.
TFileBytes ReadHistoryFile(const AnsiString& path) {
    const std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Refused(THistoryState::Missing) : SystemFailure(errno);
    if (!S_ISREG(st.st_mode)) return NotAFile(st);
    // Not blocking: whatever stands there by the time it is opened must not
    // hold the call up.
    const TDescriptor fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return errno == ENOENT ? Refused(THistoryState::Missing) : SystemFailure(errno);
    if (::fstat(fd.Get(), &st) != 0) return SystemFailure(errno);
    if (!S_ISREG(st.st_mode)) return NotAFile(st);
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Refused(THistoryState::CannotOpen) : SystemFailure(errno);
    if (st.st_size > kLargestHistory) return Refused(THistoryState::Damaged);
    return ReadToEnd(fd.Get(), st.st_size);
}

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

THistoryState TDrawHistoryFile::Read(const TRecordsReader& readRecords) {
    recordCount_ = 0;
    const TFileBytes file = ReadHistoryFile(Path());
    reason_ = file.reason;
    if (file.state != THistoryState::Read) return state_ = file.state;
    try {
        TRecordBytes bytes(file.bytes.data(), file.bytes.data() + file.bytes.size());
        return state_ = ReadFrame(bytes, readRecords);
    } catch (...) {
        return state_ = THistoryState::Damaged;
    }
}

THistoryState TDrawHistoryFile::ReadFrame(TRecordBytes& bytes, const TRecordsReader& readRecords) {
    // The identifier in the stream form of a text: its length plus one, the
    // characters and a zero byte; a count of 0 or 1 is the empty text.
    const int32_t textCount = bytes.Int32();
    const size_t textLength = textCount > 1 ? static_cast<size_t>(textCount) - 1 : 0;
    if (textCount > 1 && static_cast<size_t>(textCount) > bytes.Left()) return THistoryState::Damaged;
    const uint8_t* text = bytes.Skip(textLength);
    if (textCount > 1) bytes.Skip(1);
    if (textLength != std::strlen(format_.Identifier) || std::memcmp(text, format_.Identifier, textLength) != 0)
        return THistoryState::WrongType;
    const int32_t headerLength = bytes.Int32();
    if (headerLength < 0 || static_cast<size_t>(headerLength) > bytes.Left()) return THistoryState::Damaged;
    bytes.Skip(static_cast<size_t>(headerLength));
    const int32_t count = bytes.Int32();
    if (count < 0 || static_cast<size_t>(count) > bytes.Left() / static_cast<size_t>(format_.SmallestRecord))
        return THistoryState::Damaged;
    recordCount_ = count;
    readRecords(bytes, count);
    // Bytes after the counted records are records the count lost, or
    // something else: either way the file is not what this reader would
    // write back, and rewriting it would drop them.
    return bytes.Left() == 0 ? THistoryState::Read : THistoryState::Damaged;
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
