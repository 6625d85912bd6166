#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TestSupport.h"

using vorntest::Hex;

namespace {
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
    EXPECT_EQ(BytesOf(m), Hex("04 03 02 01 | 98 3A 00 00 00 00 00 00 | 01 00 00 00 | 04 00 00 00 61 62 63 00 | 01 | FF FF FF FF"));

    m.SetPosition(0);
    EXPECT_EQ(m.ReadInt32(), 0x01020304);
    EXPECT_EQ(m.ReadCurrency().Val, 15000);
    EXPECT_EQ(m.ReadInt32(), 1);
    EXPECT_EQ(m.ReadInt32(), 4);
    m.Skip(4);
    EXPECT_TRUE(m.ReadBool());
    EXPECT_EQ(m.ReadUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(m.Remaining(), 0);
}

TEST(Streams, DateTimesAreTheirRawEightBytes) {
    TMemoryStream m;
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
    EXPECT_THROW(m.Skip(3), EReadError);
    EXPECT_THROW(m.Skip(-1), EReadError);
    EXPECT_EQ(m.Position(), 1);  // a refused skip moves nothing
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
    {
        chmod(dir.Path().c_str(), 0500);
        vorntest::TPermissionsBind permissions;
        EXPECT_TRUE(permissions.Binding());
        EXPECT_THROW(WriteFileAtomically(name, "xx", 2), EWriteError);
    }
    chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(vorntest::ReadFileBytes(path), Hex("09 08"));
    // A missing folder fails cleanly too.
    EXPECT_THROW(WriteFileAtomically(AnsiString::FromUtf8(dir.File("no/such/file")), "x", 1), EWriteError);
    // No temporary files are left behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(Streams, MemoryStreamsLoadAndSaveFiles) {
    vorntest::TempDir dir;
    TMemoryStream m;
    m.WriteString("hello");
    const AnsiString name = AnsiString::FromUtf8(dir.File("m.bin"));
    m.SaveToFile(name);
    TMemoryStream back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.Bytes(), m.Bytes());
    EXPECT_EQ(back.Position(), 0);
    back.Clear();
    EXPECT_EQ(back.Size(), 0);
}

namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsLink(const std::string& path) { return std::filesystem::is_symlink(std::filesystem::symlink_status(path)); }

}  // namespace

// Saving through a symbolic link replaces the file it points at, atomically;
// the link stays a link (links of links too, and relative ones).
TEST(Streams, AtomicWriteThroughALinkReplacesItsTarget) {
    namespace fs = std::filesystem;
    vorntest::TempDir dir;
    fs::create_directories(dir.File("real"));
    fs::create_directories(dir.File("links"));
    vorntest::WriteFileBytes(dir.File("real/Club.syn"), Hex("01"));
    ::chmod(dir.File("real/Club.syn").c_str(), 0640);
    fs::create_symlink("../real/Club.syn", dir.File("links/Club.syn"));
    fs::create_symlink(dir.File("links/Club.syn"), dir.File("Club.syn"));
    for (const std::string& link : std::vector<std::string>{dir.File("links/Club.syn"), dir.File("Club.syn")}) {
        WriteFileAtomically(AnsiString::FromUtf8(link), "\x07\x08", 2);
        EXPECT_TRUE(IsLink(link)) << link;
        EXPECT_EQ(vorntest::ReadFileBytes(dir.File("real/Club.syn")), Hex("07 08"));
    }
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("real/Club.syn").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Names(dir.File("real")), std::vector<std::string>{"Club.syn"});
    EXPECT_EQ(Names(dir.File("links")), std::vector<std::string>{"Club.syn"});

    // A link to a file not made yet makes it there.
    fs::create_symlink("real/New.syn", dir.File("New.syn"));
    WriteFileAtomically(AnsiString::FromUtf8(dir.File("New.syn")), "n", 1);
    EXPECT_TRUE(IsLink(dir.File("New.syn")));
    EXPECT_EQ(vorntest::ReadFileBytes(dir.File("real/New.syn")), Hex("6e"));

    // A loop of links is an error, and nothing is written.
    fs::create_symlink(dir.File("LoopB"), dir.File("LoopA"));
    fs::create_symlink(dir.File("LoopA"), dir.File("LoopB"));
    EXPECT_THROW(WriteFileAtomically(AnsiString::FromUtf8(dir.File("LoopA")), "x", 1), EWriteError);
    EXPECT_TRUE(IsLink(dir.File("LoopA")));
}

// The hidden temporary files that killed writes leave are removed at the
// next write of the same file; a write still in progress (its temporary file
// locked) and other files are left alone.
TEST(Streams, AtomicWriteRemovesTheTemporaryFilesOfKilledWrites) {
    vorntest::TempDir dir;
    const std::string target = dir.File("Club.syn");
    vorntest::WriteFileBytes(target, Hex("01"));
    const std::vector<std::string> kept = {".Club.syn.Held01",  ".Club.syn.toolong", ".Other.syn.AbC123",
                                           "Club.syn.AbC123",   ".Club.syn.ab-123",  "Club.syn"};
    for (const char* name : {".Club.syn.AbC123", ".Club.syn.zz9XY0"}) vorntest::WriteFileBytes(dir.File(name), Hex("ff ff"));
    for (const std::string& name : kept)
        if (name != "Club.syn") vorntest::WriteFileBytes(dir.File(name), Hex("ee"));
    // Another write holds its temporary file.
    const int held = ::open(dir.File(".Club.syn.Held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    WriteFileAtomically(AnsiString::FromUtf8(target), "\x02", 1);
    ::close(held);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.Path()), expected);
    EXPECT_EQ(vorntest::ReadFileBytes(target), Hex("02"));

    // Once that write is gone, its file is stale too.
    WriteFileAtomically(AnsiString::FromUtf8(target), "\x03", 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File(".Club.syn.Held01")));
}
