/*
 * Implements little-endian byte streams: the TStream base turns exact and typed reads and writes
 * into calls on each subclass's Read, Write and Seek, raising EReadError or EWriteError when fewer
 * bytes move than asked. TMemoryStream holds its bytes in a vector with its own position, while
 * TFileStream works on a POSIX descriptor and takes a flock at open for the sharing modes. Memory
 * streams load from files through a TFileStream and save through WriteFileAtomically. That
 * function follows symbolic links, removes abandoned temporaries, writes and fsyncs a locked
 * temporary beside the target, then renames it over the target. Typed values are copied byte for
 * byte, so the static assert ties the stream form to little-endian hosts.
 */
#include "platform/Streams.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/Exception.h"

namespace {

// Builds a T from bytes that may be unaligned; memcpy rather than a pointer cast keeps the load
// well defined.
template <typename T>
T FromLittle(const uint8_t* p) {
    T v{};
    std::memcpy(&v, p, sizeof(T));  // the targets are little-endian
    return v;
}

// Reads errno as it stands, so it must be called straight after the failing call, before anything
// else can change errno.
AnsiString ErrnoText() { return AnsiString::FromUtf8(std::strerror(errno)); }

}  // namespace

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "stream forms are little-endian");

std::string NativePath(const AnsiString& fileName) { return fileName.ToUtf8(); }

TStream::~TStream() = default;

// Finds the end by seeking there and back to the saved position, three seeks in all; both stream
// classes here override it.
int64_t TStream::Size() {
    int64_t pos = Seek(0, soCurrent);
    int64_t end = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return end;
}

// Clamped at zero because a position may lie past the end (TMemoryStream::Seek allows it), which
// would make the difference negative.
int64_t TStream::Remaining() {
    int64_t r = Size() - Position();
    return r > 0 ? r : 0;
}

// A zero count returns before Read is called, so a subclass never sees a zero-length read from
// here.
void TStream::ReadBuffer(void* buffer, int64_t count) {
    if (count < 0) throw EReadError("Stream read error");
    if (count == 0) return;
    if (Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count < 0) throw EWriteError("Stream write error");
    if (count == 0) return;
    if (Write(buffer, count) != count) throw EWriteError("Stream write error");
}

// A zero count rewinds the source and copies all of it: from a 100-byte source at position 40,
// count 0 copies 100 bytes, while count 60 copies bytes 40 to 99. The bound is checked first, so
// nothing is written when the source is too short.
int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    if (count < 0 || count > source.Remaining()) throw EReadError("Stream read error");
    // Copies move in chunks of at most 64 KiB from this stack buffer: 150000 bytes go as 65536,
    // 65536 and 18928.
    uint8_t buffer[65536];
    int64_t left = count;
    while (left > 0) {
        int64_t n = left < static_cast<int64_t>(sizeof buffer) ? left : static_cast<int64_t>(sizeof buffer);
        source.ReadBuffer(buffer, n);
        WriteBuffer(buffer, n);
        left -= n;
    }
    return count;
}

uint8_t TStream::ReadUInt8() {
    uint8_t b[1];
    ReadBuffer(b, 1);
    return b[0];
}
int8_t TStream::ReadInt8() { return static_cast<int8_t>(ReadUInt8()); }
int32_t TStream::ReadInt32() {
    uint8_t b[4];
    ReadBuffer(b, 4);
    return FromLittle<int32_t>(b);
}
uint32_t TStream::ReadUInt32() {
    uint8_t b[4];
    ReadBuffer(b, 4);
    return FromLittle<uint32_t>(b);
}
int64_t TStream::ReadInt64() {
    uint8_t b[8];
    ReadBuffer(b, 8);
    return FromLittle<int64_t>(b);
}
// The raw 64-bit value as stored; WriteCurrency writes the same Val field back.
Currency TStream::ReadCurrency() { return Currency::FromRaw(ReadInt64()); }
TDateTime TStream::ReadDateTime() {
    uint8_t b[8];
    ReadBuffer(b, 8);
    return TDateTime(FromLittle<double>(b));
}
bool TStream::ReadBool() { return ReadUInt8() != 0; }

void TStream::WriteUInt8(uint8_t v) { WriteBuffer(&v, 1); }
// Writes the host bytes of v as they are; the static assert makes them little-endian.
void TStream::WriteInt32(int32_t v) { WriteBuffer(&v, 4); }
void TStream::WriteUInt32(uint32_t v) { WriteBuffer(&v, 4); }
void TStream::WriteInt64(int64_t v) { WriteBuffer(&v, 8); }
void TStream::WriteCurrency(Currency v) { WriteInt64(v.Val); }
// The 8 bytes of the double in Val, which ReadDateTime reads back as a double.
void TStream::WriteDateTime(TDateTime v) { WriteBuffer(&v.Val, 8); }
void TStream::WriteBool(bool v) { WriteUInt8(v ? 1 : 0); }

void TStream::WriteString(const AnsiString& text) {
    // The prefix is Length()+1, so the length must stay below the int32 maximum. "abc" writes 4,
    // then a, b, c and 0; the empty text writes only the prefix 1 and no zero byte.
    if (text.Length() >= std::numeric_limits<int32_t>::max()) throw EWriteError("Stream write error");
    WriteInt32(text.Length() + 1);
    if (!text.IsEmpty()) WriteBuffer(text.data(), text.Length() + 1);  // the bytes and the terminating zero
}

// Writes in chunks of at most 64 bytes from a static zero block; a count of zero or less writes
// nothing.
void TStream::WriteZeros(int64_t count) {
    static const uint8_t zeros[64] = {};
    while (count > 0) {
        int64_t n = count < 64 ? count : 64;
        WriteBuffer(zeros, n);
        count -= n;
    }
}

// Checked against Remaining, so a skip past the end raises instead of moving the position beyond
// the data.
void TStream::Skip(int64_t count) {
    if (count < 0 || count > Remaining()) throw EReadError("Stream read error");
    Seek(count, soCurrent);
}

// ---- memory stream ----

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    // Reading at or past the end answers 0, which ReadBuffer turns into EReadError.
    if (count <= 0 || position_ >= Size()) return 0;
    int64_t n = Size() - position_;
    if (n > count) n = count;
    std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    // Writing past the end grows the vector; resize fills any gap between the old end and the
    // position with zeros.
    int64_t end = position_ + count;
    if (end > Size()) data_.resize(static_cast<size_t>(end));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : Size();
    int64_t target = base + offset;
    // Only a negative target is refused. A position past the end is allowed, and a later Write
    // fills the gap.
    if (target < 0) throw EStreamError("Stream seek error");
    position_ = target;
    return position_;
}

void TMemoryStream::SetSize(int64_t size) {
    if (size < 0) throw EStreamError("Stream size error");
    data_.resize(static_cast<size_t>(size));
    // Shrinking pulls the position back to the new end; growing leaves it where it is.
    if (position_ > size) position_ = size;
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

// Always rewinds the source and takes all of it, whatever its position; afterwards this stream's
// position is 0.
void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    int64_t size = source.Size();
    data_.assign(static_cast<size_t>(size), 0);
    // With an empty source, ReadBuffer returns before touching the possibly null data pointer.
    source.ReadBuffer(data_.data(), size);
    position_ = 0;
}

// Writes every byte whatever position_ is, and leaves position_ unchanged.
void TMemoryStream::SaveToStream(TStream& target) { target.WriteBuffer(data_.data(), Size()); }

void TMemoryStream::LoadFromFile(const AnsiString& fileName) {
    // fmShareDenyWrite takes a shared lock: other readers can still open the file, but one held
    // under an exclusive lock makes this raise EFOpenError.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const AnsiString& fileName) { WriteFileAtomically(fileName, data_.data(), Size()); }

// ---- file stream ----

TFileStream::TFileStream(const AnsiString& fileName, unsigned mode) {
    const std::string path = NativePath(fileName);
    int flags = O_CLOEXEC;
    // fmCreate is 0xFF00, so the exact value, or any mode whose high byte is all set (fmCreate |
    // fmShareExclusive is 0xFF10), creates and truncates.
    if (mode == fmCreate || (mode & 0xFF00) == fmCreate) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    } else {
        // The low two bits choose access; 0 and the unused value 3 both open read-only.
        unsigned access = mode & 0x3;
        flags |= access == fmOpenWrite ? O_WRONLY : access == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    }
    // 0644 matters only when O_CREAT creates the file, and the process umask still applies to it.
    fd_ = ::open(path.c_str(), flags, 0644);
    if (fd_ < 0) {
        // Only the exact fmCreate mode gets the "Cannot create" wording; fmCreate combined with a
        // share flag reports "Cannot open".
        if (mode == fmCreate) throw EFOpenError("Cannot create file \"" + fileName + "\". " + ErrnoText());
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + ErrnoText());
    }
    struct stat st {};
    // Opening a directory read-only succeeds, so a directory is refused here and its descriptor
    // released.
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw EFOpenError("Cannot open file \"" + fileName + "\". Is a directory");
    }
    // Plain fmCreate and fmShareExclusive lock exclusively, while fmShareDenyWrite alone takes a
    // shared lock; fmShareDenyNone or no flag takes none. LOCK_NB makes a held file fail at once
    // instead of waiting.
    if ((mode & fmShareExclusive) || (mode & fmShareDenyWrite) || mode == fmCreate) {
        int op = (mode & fmShareDenyWrite) && !(mode & fmShareExclusive) ? LOCK_SH : LOCK_EX;
        if (::flock(fd_, op | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
            throw EFOpenError("Cannot open file \"" + fileName + "\". The file is in use.");
        }
    }
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

// Loops until count bytes have been read, end of file (read answers 0) or an error other than
// EINTR occurs; a short total is left for ReadBuffer to reject.
int64_t TFileStream::Read(void* buffer, int64_t count) {
    int64_t total = 0;
    auto* p = static_cast<uint8_t*>(buffer);
    while (total < count) {
        ssize_t n = ::read(fd_, p + total, static_cast<size_t>(count - total));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
    }
    return total;
}

// A write that answers 0 ends the loop, so it cannot spin; a short total makes WriteBuffer raise.
int64_t TFileStream::Write(const void* buffer, int64_t count) {
    int64_t total = 0;
    const auto* p = static_cast<const uint8_t*>(buffer);
    while (total < count) {
        ssize_t n = ::write(fd_, p + total, static_cast<size_t>(count - total));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
    }
    return total;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    // lseek accepts a target past the end; a negative result, such as from a target before 0,
    // raises.
    off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (r < 0) throw EStreamError("Stream seek error");
    return static_cast<int64_t>(r);
}

// fstat gives a regular file's size without moving the position; other files fall back to the
// seeking base version.
int64_t TFileStream::Size() {
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) return static_cast<int64_t>(st.st_size);
    return TStream::Size();
}

void TFileStream::SetSize(int64_t size) {
    // Growing extends the file with zero bytes; the position is not moved.
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throw EWriteError("Stream write error");
}

void TFileStream::Sync() {
    if (::fsync(fd_) != 0) throw EWriteError("Stream write error: " + ErrnoText());
}

namespace {

struct SplitPath {
    std::string dir;   // "/" for the root, "." for a bare name
    std::string base;
};

// "/a/b.txt" gives {"/a", "b.txt"}, "/x" gives {"/", "x"} and "name" gives {".", "name"}.
SplitPath Split(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Join("/", "x") gives "/x", not "//x".
std::string Join(const std::string& dir, const std::string& name) { return (dir == "/" ? "" : dir) + "/" + name; }

// The file a name stands for: symbolic links (links to links too) are
// followed to the file they point at, which need not exist yet. Raises
// EWriteError for a loop of links.
std::string FollowLinks(const AnsiString& fileName) {
    std::string path = NativePath(fileName);
    // A chain longer than 40 links is treated as a loop.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A name that does not exist, or is not a link, ends the walk; a dangling link therefore
        // yields the file it would create.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // A link's st_size is the length of its target; a zero size falls back to 255, and the
        // extra byte reveals truncation.
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return path;
        const std::string to(target.data(), static_cast<size_t>(n));
        // A relative target is taken from the link's own folder: /a/l pointing at ../b becomes
        // /a/../b.
        path = to[0] == '/' ? to : Join(Split(path).dir, to);
    }
    throw EWriteError("Cannot write file \"" + fileName + "\". " + AnsiString::FromUtf8(std::strerror(ELOOP)));
}

constexpr size_t kTempSuffix = 6;  // the "XXXXXX" of mkstemp

// ".<base>.XXXXXX": the temporary file of a write to <base>.
bool IsTempOf(const std::string& name, const std::string& base) {
    // For base "doc.txt", ".doc.txt.a1B2c3" matches, while ".doc.txt.tmp" (wrong length) and
    // ".doc.txt.ab-cde" (not alphanumeric) do not.
    const std::string prefix = "." + base + ".";
    if (name.size() != prefix.size() + kTempSuffix || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// The same file still stands under the name (nobody removed or replaced it).
bool StillNamed(int fd, const std::string& path) {
    // Compares the device and inode of the open file with lstat of the name; a rename or unlink in
    // between makes them differ.
    struct stat byFd {};
    struct stat byName {};
    return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byName) == 0 && byFd.st_dev == byName.st_dev &&
           byFd.st_ino == byName.st_ino;
}

// Removes the temporary files that writes to this file left when they were
// killed. A write in progress holds a lock on its temporary file, so only
// abandoned ones are taken.
void RemoveStaleTemps(const SplitPath& target) {
    // An unreadable folder skips the cleanup without raising.
    DIR* dir = ::opendir(target.dir.c_str());
    if (!dir) return;
    // Names are collected and the folder closed before anything is removed, so unlinking never
    // runs while readdir is still walking the folder.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (IsTempOf(entry->d_name, target.base)) stale.push_back(Join(target.dir, entry->d_name));
    ::closedir(dir);
    for (const std::string& path : stale) {
        // O_NOFOLLOW keeps a link bearing a temporary's name from leading elsewhere, and
        // O_NONBLOCK keeps the open from waiting on a special file.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // Removed only if it is a regular file, can be locked at once (so no write holds it) and
        // is still the same file under that name.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            StillNamed(fd, path))
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// A fresh temporary file beside the target, locked for the time of the write.
int CreateLockedTemp(const SplitPath& target, std::string& tempPath) {
    // Up to ten tries; a mkstemp failure, such as an unwritable folder, returns -1 at once with
    // errno from mkstemp.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Rebuilt on each try because mkstemp replaces the Xs in the buffer it is given.
        std::string pattern = Join(target.dir, "." + target.base + "." + std::string(kTempSuffix, 'X'));
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) return -1;
        // Another save clearing stale files may have taken it in between.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, pattern)) {
            tempPath = pattern;
            return fd;
        }
        ::close(fd);
    }
    // Ten lost races leave EBUSY for the caller's message.
    errno = EBUSY;
    return -1;
}

}  // namespace

void WriteFileAtomically(const AnsiString& fileName, const void* data, int64_t size) {
    // Through a symbolic link the file it points at is replaced; the link stays.
    const std::string path = FollowLinks(fileName);
    const SplitPath target = Split(path);
    RemoveStaleTemps(target);
    std::string tempPath;
    const int fd = CreateLockedTemp(target, tempPath);
    if (fd < 0) throw EWriteError("Cannot create file \"" + fileName + "\". " + ErrnoText());
    bool ok = true;
    AnsiString why;
    const auto* p = static_cast<const uint8_t*>(data);
    int64_t written = 0;
    // Same loop as TFileStream::Write, but a write that moves 0 bytes is reported as ENOSPC, since
    // errno is not set then.
    while (ok && written < size) {
        ssize_t n = ::write(fd, p + written, static_cast<size_t>(size - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            why = n < 0 ? ErrnoText() : AnsiString::FromUtf8(std::strerror(ENOSPC));
        } else {
            written += n;
        }
    }
    // Keep the permissions of a file being replaced.
    struct stat st {};
    // mkstemp creates the file as 0600, so the mode is set explicitly: the old target's bits, or
    // 0644 when no target exists yet.
    mode_t perms = 0644;
    if (::stat(path.c_str(), &st) == 0) perms = st.st_mode & 07777;
    if (ok && ::fchmod(fd, perms) != 0) {
        ok = false;
        why = ErrnoText();
    }
    // fsync comes before rename so the name never points at unwritten data after a crash.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = ErrnoText();
    }
    // The temporary sits in the target's folder, so rename replaces the target in one step.
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ok = false;
        why = ErrnoText();
    }
    // On any failure the temporary is removed and the target keeps its old contents.
    if (!ok) ::unlink(tempPath.c_str());
    // Closed only now: until the rename the lock keeps other saves from
    // taking the file as stale. Its bytes are on the disk already.
    ::close(fd);
    if (!ok) throw EWriteError("Cannot write file \"" + fileName + "\". " + why);
    // Flushes the folder so the rename itself reaches the disk; a failure here is ignored, since
    // the file is already in place.
    int dfd = ::open(target.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
