// Little-endian byte streams: memory and file. A short read raises
// EReadError, never returns garbage; a failed write raises EWriteError.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream();

    // Raw transfers: answer the bytes moved, which may be fewer than asked.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t position) { Seek(position, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t size) = 0;
    // Bytes between the position and the end: the bound every reader checks
    // a count against before it allocates or reads.
    int64_t Remaining();

    // Exact transfers.
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Copies count bytes from source at its position (0: the whole source from its start).
    int64_t CopyFrom(TStream& source, int64_t count);

    uint8_t ReadUInt8();
    int8_t ReadInt8();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    Currency ReadCurrency();
    TDateTime ReadDateTime();
    bool ReadBool();  // one byte, non-zero is true

    void WriteUInt8(uint8_t v);
    void WriteInt32(int32_t v);
    void WriteUInt32(uint32_t v);
    void WriteInt64(int64_t v);
    void WriteCurrency(Currency v);
    void WriteDateTime(TDateTime v);
    void WriteBool(bool v);  // writes 0 or 1
    // The stream form of a text: int32 length + 1, then, when the text is not
    // empty, its bytes and a zero byte.
    void WriteString(const AnsiString& text);
    void WriteZeros(int64_t count);
    // Moves the position count bytes on, checked against the end.
    void Skip(int64_t count);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t size) override;

    void Clear();
    void* Memory() { return data_.data(); }
    const void* Memory() const { return data_.data(); }
    const std::vector<uint8_t>& Bytes() const { return data_; }
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& target);
    void LoadFromFile(const AnsiString& fileName);
    // Written through a temporary file and renamed into place.
    void SaveToFile(const AnsiString& fileName);

private:
    std::vector<uint8_t> data_;
    int64_t position_ = 0;
};

// File open modes, as combinations of an access and a sharing flag.
enum : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

// A file stream. Exclusive sharing is an advisory lock that the program and
// its plug-ins honour; a file held by another copy cannot be opened.
class TFileStream : public TStream {
public:
    TFileStream(const AnsiString& fileName, unsigned mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    // The file's size as the system keeps it, without moving the position.
    int64_t Size() override;
    void SetSize(int64_t size) override;
    // Flushes to the disk; raises EWriteError on failure.
    void Sync();

private:
    int fd_ = -1;
};

// Writes bytes to a file without ever leaving it half written: a temporary
// file in the same folder (".name.XXXXXX"), flushed to the disk, then renamed
// over the target, keeping the target's permissions. When the name is a
// symbolic link, the file it points at is replaced and the link stays.
// Temporary files of the same name that killed writes left behind are
// removed first. Raises EWriteError (the target untouched) on any failure,
// its message naming the file and the cause.
void WriteFileAtomically(const AnsiString& fileName, const void* data, int64_t size);

// File names are kept as Windows-1252 texts inside the program and become
// UTF-8 paths at the system calls.
std::string NativePath(const AnsiString& fileName);
