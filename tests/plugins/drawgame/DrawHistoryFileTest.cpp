// The frame of the draw-history files every draw game keeps: exact bytes,
// the header block skipped, counts bounded by the file, a file sound only
// when it ends with its last counted record, what the system refuses told
// as such, the backup taken before a rewrite, and no rewrite of a file that
// was not read soundly.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugins/drawgame/DrawHistoryFile.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TestSupport.h"

namespace {

using vorn::plugin::TDrawHistoryFile;
using vorn::plugin::TDrawHistoryFormat;
using vorn::plugin::TRecordBytes;
using vorn::plugin::THistoryState;
using vorn::plugin::THistoryWrite;
using vorntest::Hex;

// A game of the tests: records of one int32 each.
constexpr TDrawHistoryFormat kFormat{"TESTGAME", "Test.hist", "Test.~his", 4};
// The identifier in the stream form of a text.
constexpr const char* kHead = "09 00 00 00 54 45 53 54 47 41 4D 45 00";

// Each test gets a fresh temporary folder from dir_, so the history and its backup start absent.
// File() and Backup() are the two paths the plug-in class must derive from that folder and
// kFormat.
class DrawHistoryFileTest : public ::testing::Test {
protected:
    std::string File() const { return dir_.File("Test.hist"); }
    std::string Backup() const { return dir_.File("Test.~his"); }
    // Writes the hex text as the file's exact bytes, replacing whatever file is there.
    void Put(const std::string& hex) { vorntest::WriteFileBytes(File(), Hex(hex)); }

    // Reads the file into values_.
    THistoryState Read(TDrawHistoryFile& file) {
        // The fixture is reused across the cases of a loop, so values left by an earlier read must
        // not count for this one; a read refused before any record stays empty.
        values_.clear();
        // The callback is handed the record bytes and the count once, and reads count int32
        // values, matching kFormat's record size of 4.
        return file.Read([this](TRecordBytes& bytes, int32_t count) {
            for (int32_t i = 0; i < count; ++i) values_.push_back(bytes.Int32());
        });
    }
    // The lambda takes its own copy of values, so the writer can index it by the position it is
    // given; the count written is the vector's size.
    THistoryWrite Write(TDrawHistoryFile& file, std::vector<int32_t> values) {
        return file.Write(static_cast<int32_t>(values.size()),
                          [values](TStream& s, int32_t i) { s.WriteInt32(values[static_cast<size_t>(i)]); });
    }

    vorntest::TempDir dir_;
    std::vector<int32_t> values_;
};

// A missing file reads as Missing, yet still may be written, unlike every damaged state below.
TEST_F(DrawHistoryFileTest, AMissingFileIsAnEmptyHistoryAndIsWrittenToTheByte) {
    TDrawHistoryFile file(dir_.Folder(), kFormat);
    EXPECT_EQ(file.Path().ToUtf8(), File());
    EXPECT_EQ(file.BackupPath().ToUtf8(), Backup());
    EXPECT_EQ(Read(file), THistoryState::Missing);
    EXPECT_TRUE(values_.empty());
    ASSERT_TRUE(file.MayWrite());

    // The layout traced: identifier, a header length of 0, count 2, then each record
    // little-endian, so 0x01020304 is stored as 04 03 02 01.
    EXPECT_EQ(Write(file, {7, 0x01020304}), THistoryWrite::Written);
    EXPECT_EQ(vorntest::ReadFileBytes(File()),
              Hex(std::string(kHead) + " 00 00 00 00 | 02 00 00 00 | 07 00 00 00 | 04 03 02 01"));
    EXPECT_FALSE(std::filesystem::exists(Backup()));  // nothing to back up
}

// A header length of 3 skips AA BB CC; the count 3 is then met by exactly 12 record bytes, ending
// the file.
TEST_F(DrawHistoryFileTest, TheHeaderBlockIsSkippedAndEveryRecordIsRead) {
    Put(std::string(kHead) + " 03 00 00 00 AA BB CC | 03 00 00 00 | 01 00 00 00 02 00 00 00 03 00 00 00");
    TDrawHistoryFile file(dir_.Folder(), kFormat);
    EXPECT_EQ(Read(file), THistoryState::Read);
    EXPECT_EQ(values_, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(file.RecordCount(), 3);
    EXPECT_TRUE(file.MayWrite());
}

// The backup is the previous file byte for byte, and it replaces the older three-byte backup
// rather than failing on it.
TEST_F(DrawHistoryFileTest, ARewriteKeepsThePreviousFileAsTheBackup) {
    const std::string before = std::string(kHead) + " 00 00 00 00 01 00 00 00 05 00 00 00";
    Put(before);
    vorntest::WriteFileBytes(Backup(), Hex("01 02 03"));  // an older backup is replaced
    TDrawHistoryFile file(dir_.Folder(), kFormat);
    ASSERT_EQ(Read(file), THistoryState::Read);
    EXPECT_EQ(Write(file, {5, 6}), THistoryWrite::Written);
    EXPECT_EQ(vorntest::ReadFileBytes(Backup()), Hex(before));
    // After the rewrite the folder holds just the history and its backup, 2 entries.
    EXPECT_EQ(vorntest::ReadFileBytes(File()),
              Hex(std::string(kHead) + " 00 00 00 00 02 00 00 00 05 00 00 00 06 00 00 00"));
    // The temporary file of the replacement is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 2);
}

TEST_F(DrawHistoryFileTest, AFileNotReadSoundlyIsNeverReplaced) {
    // Each case names itself for SCOPED_TRACE, gives the file's bytes and the state Read must
    // report.
    const struct {
        const char* what;
        std::string bytes;
        THistoryState state;
    } cases[] = {
        {"empty file", "", THistoryState::Damaged},
        {"identifier cut", "09 00 00 00 54 45 53", THistoryState::Damaged},
        {"another game", "09 00 00 00 54 45 53 54 47 41 4D 46 00 00 00 00 00 00 00 00 00", THistoryState::WrongType},
        {"lower case", "09 00 00 00 74 65 73 74 67 61 6D 65 00 00 00 00 00 00 00 00 00", THistoryState::WrongType},
        {"no identifier", "00 00 00 00 00 00 00 00 00 00 00 00", THistoryState::WrongType},
        {"header negative", std::string(kHead) + " FF FF FF FF 00 00 00 00", THistoryState::Damaged},
        {"header beyond the end", std::string(kHead) + " 09 00 00 00 00 00 00 00", THistoryState::Damaged},
        {"count missing", std::string(kHead) + " 00 00 00 00", THistoryState::Damaged},
        {"count negative", std::string(kHead) + " 00 00 00 00 FF FF FF FF", THistoryState::Damaged},
        {"count beyond the bytes", std::string(kHead) + " 00 00 00 00 03 00 00 00 01 00 00 00 02 00 00 00 03 00 00",
         THistoryState::Damaged},
        {"count huge", std::string(kHead) + " 00 00 00 00 FF FF FF 7F", THistoryState::Damaged},
        // The count falls short of the records: rewriting would drop the rest.
        {"count below the records", std::string(kHead) + " 00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00",
         THistoryState::Damaged},
        {"no records counted, one there", std::string(kHead) + " 00 00 00 00 00 00 00 00 01 00 00 00",
         THistoryState::Damaged},
        {"one byte after the records", std::string(kHead) + " 00 00 00 00 01 00 00 00 01 00 00 00 00",
         THistoryState::Damaged},
        {"one byte short of the records", std::string(kHead) + " 00 00 00 00 01 00 00 00 01 00 00",
         THistoryState::Damaged},
        {"the identifier, then garbage", std::string(kHead) + " 00 00 00 00 01 00 00 00 07 07 07 07 07 07 07 07",
         THistoryState::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.bytes);
        // The backup is removed each round, so the check below sees only what this case's Write
        // did.
        std::filesystem::remove(Backup());
        TDrawHistoryFile file(dir_.Folder(), kFormat);
        EXPECT_EQ(Read(file), c.state);
        // Both MayWrite and Write must refuse; the file keeps its bytes and no backup appears.
        EXPECT_FALSE(file.MayWrite());
        EXPECT_EQ(Write(file, {1}), THistoryWrite::Refused);
        EXPECT_EQ(vorntest::ReadFileBytes(File()), Hex(c.bytes));
        EXPECT_FALSE(std::filesystem::exists(Backup()));
    }
}

// The valid file is 31 bytes (13 of identifier, 4 + 2 of header, 4 of count, 8 of records), so
// cuts 0 to 30 are tried, from the empty file to one byte short.
TEST_F(DrawHistoryFileTest, EveryCutOfAValidFileIsDamaged) {
    const std::vector<uint8_t> whole = Hex(std::string(kHead) + " 02 00 00 00 AA BB | 02 00 00 00 | 01 00 00 00 02 00 00 00");
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        vorntest::WriteFileBytes(File(), std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
        TDrawHistoryFile file(dir_.Folder(), kFormat);
        EXPECT_EQ(Read(file), THistoryState::Damaged) << "cut at " << cut;
        EXPECT_FALSE(file.MayWrite());
    }
}

// The file is one byte over 64 MiB (67108865 bytes), with a sound frame at its start; it is
// refused before any record reaches the callback.
TEST_F(DrawHistoryFileTest, AFileFarLargerThanAnyHistoryIsNotOne) {
    Put(std::string(kHead) + " 00 00 00 00 01 00 00 00 05 00 00 00");
    const uintmax_t size = (64u << 20) + 1;
    std::filesystem::resize_file(File(), size);  // sparse: costs no disk
    TDrawHistoryFile file(dir_.Folder(), kFormat);
    EXPECT_EQ(Read(file), THistoryState::Damaged);
    EXPECT_TRUE(values_.empty());
    EXPECT_EQ(Write(file, {1}), THistoryWrite::Refused);
    // The refused write leaves even the size alone.
    EXPECT_EQ(std::filesystem::file_size(File()), size);
}

TEST_F(DrawHistoryFileTest, ARecordThatCannotBeReadMakesTheFileDamaged) {
    // Records of 1 or 5 bytes: the count passes the bound of the shortest
    // record, but the second record is cut.
    constexpr TDrawHistoryFormat kVariable{"TESTGAME", "Test.hist", "Test.~his", 1};
    // With a declared record size of 1, a count of 2 passes the bound on the 9 record bytes
    // present; the first record is flag 01 then 10, the second is flag 01 and only 2 of its 4
    // bytes.
    Put(std::string(kHead) + " 00 00 00 00 02 00 00 00 | 01 0A 00 00 00 | 01 0B 00");
    TDrawHistoryFile file(dir_.Folder(), kVariable);
    std::vector<int32_t> read;
    // This callback reads a flag byte per record and an int32 only after a nonzero flag, so
    // records differ in length.
    EXPECT_EQ(file.Read([&](TRecordBytes& bytes, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            if (bytes.Byte() != 0) read.push_back(bytes.Int32());
    }),
              THistoryState::Damaged);
    // The value read before the cut record stays with the caller; only the state tells that the
    // rest failed.
    EXPECT_EQ(read, std::vector<int32_t>{10});
    EXPECT_FALSE(file.MayWrite());

    // A record reader may refuse what it reads.
    Put(std::string(kHead) + " 00 00 00 00 01 00 00 00 | 01 0A 00 00 00");
    TDrawHistoryFile refused(dir_.Folder(), kVariable);
    // An Exception thrown by the record reader is turned into Damaged rather than escaping Read.
    EXPECT_EQ(refused.Read([](TRecordBytes&, int32_t) { throw Exception("no draw"); }), THistoryState::Damaged);
    EXPECT_FALSE(refused.MayWrite());
}

TEST(RecordBytesTest, ReadsLittleEndianFrontToBackAndNeverPastTheEnd) {
    const std::vector<uint8_t> bytes = Hex("07 | 04 03 02 81 | AA BB CC | DD");
    TRecordBytes record(bytes.data(), bytes.data() + bytes.size());
    EXPECT_EQ(record.Byte(), 0x07);
    // 0x81020304 has its top bit set, so the value compares as a negative int32.
    EXPECT_EQ(record.Int32(), static_cast<int32_t>(0x81020304u));
    uint8_t three[3] = {};
    record.Take(three, 3);
    EXPECT_EQ(std::vector<uint8_t>(three, three + 3), Hex("AA BB CC"));
    EXPECT_EQ(record.Left(), 1u);
    // A read that does not fit takes nothing.
    EXPECT_THROW(record.Int32(), EReadError);
    EXPECT_THROW(record.Skip(2), EReadError);
    EXPECT_EQ(record.Left(), 1u);
    // Skip gives a pointer to the start of the bytes it passed over, here the last one.
    EXPECT_EQ(*record.Skip(1), 0xDD);
    // Nothing is left, so even a single byte cannot be read.
    EXPECT_THROW(record.Byte(), EReadError);
}

// The holder opens the file with exclusive sharing for as long as it lives, so the plug-in's own
// open fails.
TEST_F(DrawHistoryFileTest, AFileHeldElsewhereCannotBeOpenedAndIsLeftAlone) {
    const std::string bytes = std::string(kHead) + " 00 00 00 00 00 00 00 00";
    Put(bytes);
    TFileStream holder(AnsiString::FromUtf8(File()), fmOpenRead | fmShareExclusive);
    TDrawHistoryFile file(dir_.Folder(), kFormat);
    EXPECT_EQ(Read(file), THistoryState::CannotOpen);
    // Even a write of zero records is refused after CannotOpen.
    EXPECT_EQ(Write(file, {}), THistoryWrite::Refused);
    EXPECT_EQ(vorntest::ReadFileBytes(File()), Hex(bytes));
}

TEST_F(DrawHistoryFileTest, WhatTheSystemRefusesIsToldAsSuchAndLeftAlone) {
    // A folder in the file's place is no history, and is not replaced.
    std::filesystem::create_directory(File());
    TDrawHistoryFile folder(dir_.Folder(), kFormat);
    EXPECT_EQ(Read(folder), THistoryState::NotAFile);
    // SystemReason carries the words for what the system refused, later shown to the user.
    EXPECT_EQ(folder.SystemReason(), AnsiString("is a folder"));
    EXPECT_EQ(Write(folder, {1}), THistoryWrite::Refused);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    std::filesystem::remove(File());

    // A read the system fails (reading this process's memory from address 0
    // fails with an I/O error, whatever size the file claims).
    std::filesystem::create_symlink("/proc/self/mem", File());
    TDrawHistoryFile failing(dir_.Folder(), kFormat);
    EXPECT_EQ(Read(failing), THistoryState::ReadFailed);
    EXPECT_EQ(failing.SystemReason(), AnsiString("Input/output error"));
    EXPECT_FALSE(failing.MayWrite());
    EXPECT_EQ(Write(failing, {1}), THistoryWrite::Refused);
    // The link stays a link; the failed read did not let a write replace it.
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    std::filesystem::remove(File());

    // A file the user may not read.
    const std::string bytes = std::string(kHead) + " 00 00 00 00 00 00 00 00";
    Put(bytes);
    // With no permissions the file cannot be read; the bind must be in place before the read is
    // tried.
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    {
        vorntest::TPermissionsBind bind;
        ASSERT_TRUE(bind.Binding());
        TDrawHistoryFile denied(dir_.Folder(), kFormat);
        EXPECT_EQ(Read(denied), THistoryState::ReadFailed);
        EXPECT_EQ(denied.SystemReason(), AnsiString("Permission denied"));
        EXPECT_EQ(Write(denied, {1}), THistoryWrite::Refused);
    }
    // Owner read and write are given back so the test itself can check the bytes are unchanged.
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(vorntest::ReadFileBytes(File()), Hex(bytes));
    EXPECT_FALSE(std::filesystem::exists(Backup()));
}

TEST_F(DrawHistoryFileTest, AFailedBackupIsAskedAboutAndAFailedWriteChangesNothing) {
    Put(std::string(kHead) + " 00 00 00 00 00 00 00 00");
    // A folder where the backup goes makes every backup attempt fail.
    std::filesystem::create_directory(Backup());  // the backup cannot be written
    TDrawHistoryFile file(dir_.Folder(), kFormat);
    ASSERT_EQ(Read(file), THistoryState::Read);
    int asked = 0;
    // The callback answers true on its first call, asking for a retry, and false afterwards, so
    // the write goes on without a backup.
    const auto retryOnce = [&] { return ++asked == 1; };
    EXPECT_EQ(file.Write(1, [](TStream& s, int32_t) { s.WriteInt32(9); }, retryOnce), THistoryWrite::Written);
    EXPECT_EQ(asked, 2);  // retried once, then went on without a backup
    EXPECT_EQ(vorntest::ReadFileBytes(File()), Hex(std::string(kHead) + " 00 00 00 00 01 00 00 00 09 00 00 00"));

    // The folder named here does not exist: Read finds no file, and the write cannot create one.
    TDrawHistoryFile elsewhere(AnsiString::FromUtf8(dir_.File("gone/")), kFormat);
    EXPECT_EQ(Read(elsewhere), THistoryState::Missing);
    EXPECT_EQ(Write(elsewhere, {1}), THistoryWrite::WriteFailed);
    // A writer that throws also ends as WriteFailed, not as an escaping exception.
    EXPECT_EQ(elsewhere.Write(1, [](TStream&, int32_t) { throw Exception("no record"); }), THistoryWrite::WriteFailed);
    // Writing zero records leaves a file with count 0, the bytes checked at the end.
    EXPECT_EQ(Write(file, {}), THistoryWrite::Written);
    // The throwing writer fails after the sound write above, and that file is left exactly as it
    // was.
    EXPECT_EQ(file.Write(1, [](TStream&, int32_t) { throw Exception("no record"); }), THistoryWrite::WriteFailed);
    EXPECT_EQ(vorntest::ReadFileBytes(File()), Hex(std::string(kHead) + " 00 00 00 00 00 00 00 00"));
}

}  // namespace
