/*
 * Checks the stream layer end to end: memory streams write fixed-width little-endian values and
 * count-prefixed strings, read them back and refuse short reads; file streams open, create and
 * lock; WriteFileAtomically replaces a file whole or leaves it as it was; and memory streams
 * round-trip through files. Each test builds its own stream or temporary folder, so no test
 * depends on another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "tests/support/TestSupport.h"

using vorntest::Hex;

namespace {
// Copies out the stream's bytes so each expectation can compare them with a Hex literal.
std::vector<uint8_t> BytesOf(const TMemoryStream& m) { return m.Bytes(); }
}  // namespace

TEST(Streams, WritesLittleEndianAndTheTextForm) {
    TMemoryStream m;
    m.WriteInt32(0x01020304);
    m.WriteCurrency(Currency::FromRaw(15000));
    m.WriteString("");
    m.WriteString("abc");
    m.WriteBool(true);
    m.WriteUInt32(0xFFFFFFFFu);
    // 15000 raw is 0x3A98, stored as 98 3A and six zero bytes. A string's count includes its
    // closing zero byte, so "abc" is 4 then 61 62 63 00, while the empty string is the count 1
    // with nothing after it.
    EXPECT_EQ(BytesOf(m), Hex("04 03 02 01 | 98 3A 00 00 00 00 00 00 | 01 00 00 00 | 04 00 00 00 61 62 63 00 | 01 | FF FF FF FF"));

    m.SetPosition(0);
    EXPECT_EQ(m.ReadInt32(), 0x01020304);
    EXPECT_EQ(m.ReadCurrency().Val, 15000);
    // The reads walk the same layout: the empty string's count 1, then the count 4 of "abc", whose
    // four bytes Skip passes over.
    EXPECT_EQ(m.ReadInt32(), 1);
    EXPECT_EQ(m.ReadInt32(), 4);
    m.Skip(4);
    EXPECT_TRUE(m.ReadBool());
    EXPECT_EQ(m.ReadUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(m.Remaining(), 0);
}

TEST(Streams, DateTimesAreTheirRawEightBytes) {
    TMemoryStream m;
    // The value's eight bytes are written as the double stands, with no conversion.
    m.WriteDateTime(TDateTime(45296.5));
    EXPECT_EQ(BytesOf(m), Hex("00 00 00 00 10 1E E6 40"));
}

TEST(Streams, ShortReadsRaiseInsteadOfReturningGarbage) {
    TMemoryStream m;
    m.WriteBuffer("\x01\x02\x03", 3);
    m.SetPosition(0);
    EXPECT_THROW(m.ReadInt32(), EReadError);
    m.SetPosition(0);
    EXPECT_THROW(m.ReadInt64(), EReadError);
    m.SetPosition(1);
    // From position 1 only two bytes remain, so a skip of 3 is refused.
    EXPECT_THROW(m.Skip(3), EReadError);
    EXPECT_THROW(m.Skip(-1), EReadError);
    EXPECT_EQ(m.Position(), 1);  // a refused skip moves nothing
    // A position beyond the size is accepted; the stream then has nothing left to read.
    m.SetPosition(10);           // past the end: reads nothing
    char c;
    EXPECT_EQ(m.Read(&c, 1), 0);
    EXPECT_EQ(m.Remaining(), 0);
    EXPECT_THROW(m.ReadUInt8(), EReadError);
}

TEST(Streams, CopyFromRefusesMoreThanTheSourceHolds) {
    TMemoryStream source;
    source.WriteBuffer("abcdef", 6);
    source.SetPosition(2);
    TMemoryStream target;
    // Copies from the source's current position: 2 plus 3 leaves the source at 5, where one byte
    // remains, so the next copy of 5 throws.
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(BytesOf(target), Hex("63 64 65"));
    EXPECT_THROW(target.CopyFrom(source, 5), EReadError);
    TMemoryStream whole;
    whole.CopyFrom(source, 0);  // 0: everything from the start
    EXPECT_EQ(whole.Size(), 6);
}

TEST(Streams, FileStreamsOpenCreateAndLock) {
    vorntest::TempDir dir;
    const AnsiString name = AnsiString::FromUtf8(dir.File("data.bin"));
    EXPECT_THROW(TFileStream(name, fmOpenRead), EFOpenError);
    {
        TFileStream f(name, fmCreate);
        f.WriteInt32(7);
        EXPECT_EQ(f.Size(), 4);
        // The literal is split so the hex escape ends at A3 and '5' stays its own character; the
        // count 3 covers A3, 35 and the zero.
        f.WriteString("\xA3" "5");
    }
    EXPECT_EQ(vorntest::ReadFileBytes(dir.File("data.bin")), Hex("07 00 00 00 03 00 00 00 A3 35 00"));
    {
        TFileStream held(name, fmOpenRead | fmShareExclusive);
        // Another opener is refused while the file is held exclusively.
        EXPECT_THROW(TFileStream(name, fmOpenRead | fmShareExclusive), EFOpenError);
        EXPECT_EQ(held.ReadInt32(), 7);
        EXPECT_EQ(held.Size(), 11);
        EXPECT_EQ(held.Position(), 4);  // the size leaves the position alone
    }
    TFileStream again(name, fmOpenRead | fmShareExclusive);
    EXPECT_EQ(again.ReadInt32(), 7);
    EXPECT_THROW(TFileStream(AnsiString::FromUtf8(dir.Path()), fmOpenRead), EFOpenError);  // a folder
}

TEST(Streams, AtomicWriteReplacesWholeOrNotAtAll) {
    vorntest::TempDir dir;
    const std::string path = dir.File("club.syn");
    vorntest::WriteFileBytes(path, Hex("01 02 03"));
    chmod(path.c_str(), 0600);
    const AnsiString name = AnsiString::FromUtf8(path);
    WriteFileAtomically(name, "\x09\x08", 2);
    EXPECT_EQ(vorntest::ReadFileBytes(path), Hex("09 08"));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the replaced file keeps its permissions

    // A folder that cannot be written: the save fails and the old file is whole.
    if (geteuid() != 0) {
        // Root ignores folder permissions, which is why this part runs only for other users.
        chmod(dir.Path().c_str(), 0500);
        EXPECT_THROW(WriteFileAtomically(name, "xx", 2), EWriteError);
        // Write access comes back before the file is read and before the temporary folder is
        // removed.
        chmod(dir.Path().c_str(), 0700);
        EXPECT_EQ(vorntest::ReadFileBytes(path), Hex("09 08"));
    }
    // A missing folder fails cleanly too.
    EXPECT_THROW(WriteFileAtomically(AnsiString::FromUtf8(dir.File("no/such/file")), "x", 1), EWriteError);
    // No temporary files are left behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    // Only club.syn may remain: neither failed save leaves its temporary file.
    EXPECT_EQ(entries, 1);
}

TEST(Streams, MemoryStreamsLoadAndSaveFiles) {
    vorntest::TempDir dir;
    TMemoryStream m;
    m.WriteString("hello");
    const AnsiString name = AnsiString::FromUtf8(dir.File("m.bin"));
    m.SaveToFile(name);
    TMemoryStream back;
    // LoadFromFile leaves the position at the start, as checked below.
    back.LoadFromFile(name);
    EXPECT_EQ(back.Bytes(), m.Bytes());
    EXPECT_EQ(back.Position(), 0);
    back.Clear();
    EXPECT_EQ(back.Size(), 0);
}
