/*
 * Reads the version record that the build leaves in an ELF note. ReadVersionRecord checks the
 * identification bytes and takes the class and byte order from them. It then gathers every note
 * section and note segment as an area, reads each area whole, and lets FindRecordInNotes walk its
 * notes with a Decoder set to the file's byte order. ElfFile does every read through
 * bounds-checked pread calls on one descriptor, and the first area that yields a record wins.
 */
#include "platform/VersionInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/Streams.h"

namespace {

// Note areas larger than this are not ours and are not read.
constexpr uint64_t kLargestNoteArea = 1 << 20;
// Header tables with more entries than this are treated as damage.
constexpr uint64_t kMostTableEntries = 4096;

constexpr uint32_t kSectionNote = 7;  // SHT_NOTE
constexpr uint32_t kSegmentNote = 4;  // PT_NOTE

class ElfFile {
public:
    explicit ElfFile(const AnsiString& fileName) {
        fd_ = ::open(NativePath(fileName).c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // size_ stays 0 unless the file opens and is a regular file, so Read refuses any nonempty
        // range of a device, folder or missing file.
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = static_cast<uint64_t>(st.st_size);
    }
    ~ElfFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ElfFile(const ElfFile&) = delete;
    ElfFile& operator=(const ElfFile&) = delete;

    uint64_t Size() const { return size_; }

    // Reads exactly count bytes at offset, which must lie inside the file.
    bool Read(uint64_t offset, uint64_t count, void* buffer) const {
        // Written as offset > size_ - count once count <= size_ is known, so offset + count is
        // never formed and cannot wrap.
        if (fd_ < 0 || count > size_ || offset > size_ - count) return false;
        auto* out = static_cast<char*>(buffer);
        uint64_t done = 0;
        while (done < count) {
            ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(count - done), static_cast<off_t>(offset + done));
            // pread may return fewer bytes than asked, so the loop goes on; zero means the file
            // ended early and counts as failure.
            if (n <= 0) return false;
            done += static_cast<uint64_t>(n);
        }
        return true;
    }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

struct Decoder {
    bool bigEndian = false;
    // Assembles the bytes most significant first: for little-endian bytes {0x34, 0x12} the index
    // runs 1, 0 and gives 0x1234, while for big-endian the index runs 0, 1.
    uint64_t Get(const uint8_t* p, int bytes) const {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            int index = bigEndian ? i : bytes - 1 - i;
            v = (v << 8) | p[index];
        }
        return v;
    }
    uint16_t U16(const uint8_t* p) const { return static_cast<uint16_t>(Get(p, 2)); }
    uint32_t U32(const uint8_t* p) const { return static_cast<uint32_t>(Get(p, 4)); }
};

struct Area {
    uint64_t offset;
    uint64_t size;
    uint64_t align;
};

// Rounds up to a multiple: AlignUp(5, 4) = 8 and AlignUp(8, 4) = 8. The align passed here is
// always 4 or 8.
uint64_t AlignUp(uint64_t value, uint64_t align) { return (value + align - 1) / align * align; }

bool FindRecordInNotes(const std::vector<uint8_t>& notes, uint64_t align, const Decoder& d, TVersionRecord& record) {
    const uint64_t size = notes.size();
    uint64_t pos = 0;
    // Each note starts with a 12-byte header of name size, description size and type; the name and
    // the description follow, each padded to the alignment.
    while (size - pos >= 12) {
        const uint64_t nameSize = d.U32(&notes[pos]);
        const uint64_t descSize = d.U32(&notes[pos + 4]);
        const uint32_t type = d.U32(&notes[pos + 8]);
        pos += 12;
        const uint64_t namePadded = AlignUp(nameSize, align);
        // Sizes are compared with the bytes left, size - pos, and never added to pos first, so a
        // huge size cannot wrap past the end.
        if (namePadded > size - pos) return false;
        const uint64_t descPos = pos + namePadded;
        if (descSize > size - descPos) return false;
        // The name size 5 covers "Vorn" with its zero, and memcmp compares that zero too.
        if (nameSize == 5 && std::memcmp(&notes[pos], "Vorn", 5) == 0 && type == VersionNoteType &&
            descSize >= VersionNoteSize) {
            const uint8_t* desc = &notes[descPos];
            // A record with another layout ends the search of this area.
            if (d.U32(desc) != VersionNoteLayout) return false;
            for (int i = 0; i < 4; ++i) {
                record.ProductVersion[i] = d.U16(desc + 4 + 2 * i);
                record.FileVersion[i] = d.U16(desc + 12 + 2 * i);
            }
            return true;
        }
        const uint64_t descPadded = AlignUp(descSize, align);
        if (descPadded > size - descPos) return false;
        pos = descPos + descPadded;
    }
    return false;
}

}  // namespace

bool ReadVersionRecord(const AnsiString& fileName, TVersionRecord& record) {
    ElfFile file(fileName);
    uint8_t ident[16];
    if (!file.Read(0, sizeof ident, ident)) return false;
    if (std::memcmp(ident, "\x7F" "ELF", 4) != 0) return false;
    // Byte 4 is the class (1 for 32-bit, 2 for 64-bit) and byte 5 the byte order (1 little-endian,
    // 2 big-endian).
    const bool is64 = ident[4] == 2;
    if (ident[4] != 1 && ident[4] != 2) return false;
    if (ident[5] != 1 && ident[5] != 2) return false;
    Decoder d;
    d.bigEndian = ident[5] == 2;

    const uint64_t headerSize = is64 ? 64 : 52;
    uint8_t header[64];
    if (!file.Read(0, headerSize, header)) return false;
    const int word = is64 ? 8 : 4;
    // Field offsets of the file header, as laid out for each class.
    const uint64_t phOff = d.Get(header + (is64 ? 32 : 28), word);
    const uint64_t shOff = d.Get(header + (is64 ? 40 : 32), word);
    const uint16_t phEntSize = d.U16(header + (is64 ? 54 : 42));
    const uint16_t phNum = d.U16(header + (is64 ? 56 : 44));
    const uint16_t shEntSize = d.U16(header + (is64 ? 58 : 46));
    const uint16_t shNum = d.U16(header + (is64 ? 60 : 48));

    std::vector<Area> areas;
    const uint64_t shMin = is64 ? 64 : 40;
    // Tables with absurd counts or entries too short for the fields read are skipped; a read
    // failure stops the table but keeps what was found.
    if (shOff != 0 && shNum > 0 && shNum <= kMostTableEntries && shEntSize >= shMin) {
        for (uint64_t i = 0; i < shNum; ++i) {
            uint8_t sh[64];
            if (!file.Read(shOff + i * shEntSize, shMin, sh)) break;
            if (d.U32(sh + 4) != kSectionNote) continue;
            areas.push_back({d.Get(sh + (is64 ? 24 : 16), word), d.Get(sh + (is64 ? 32 : 20), word),
                             d.Get(sh + (is64 ? 48 : 32), word)});
        }
    }
    // The segments too, for a file whose section table was stripped.
    const uint64_t phMin = is64 ? 56 : 32;
    if (phOff != 0 && phNum > 0 && phNum <= kMostTableEntries && phEntSize >= phMin) {
        for (uint64_t i = 0; i < phNum; ++i) {
            uint8_t ph[56];
            if (!file.Read(phOff + i * phEntSize, phMin, ph)) break;
            if (d.U32(ph) != kSegmentNote) continue;
            areas.push_back({d.Get(ph + (is64 ? 8 : 4), word), d.Get(ph + (is64 ? 32 : 16), word),
                             d.Get(ph + (is64 ? 48 : 28), word)});
        }
    }

    for (const Area& area : areas) {
        if (area.size < 12 || area.size > kLargestNoteArea) continue;
        std::vector<uint8_t> notes(static_cast<size_t>(area.size));
        if (!file.Read(area.offset, area.size, notes.data())) continue;
        TVersionRecord found;
        // The note alignment is 8 only when the area says 8; any other value, 0 included, is taken
        // as 4.
        if (FindRecordInNotes(notes, area.align == 8 ? 8 : 4, d, found)) {
            // record is written only here, after a full match, so every failure leaves it as the
            // caller gave it.
            record = found;
            return true;
        }
    }
    return false;
}

AnsiString VersionText(const uint16_t (&parts)[4]) {
    return IntToStr(parts[0]) + "." + IntToStr(parts[1]) + "." + IntToStr(parts[2]) + "." + IntToStr(parts[3]);
}
