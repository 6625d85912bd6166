// The version record: read from the real program, from a host built with
// another version, and refused (never a crash) for files without one,
// truncated files, garbage and damaged headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/VersionInfo.h"
#include "tests/support/TestSupport.h"

namespace {

AnsiString U(const std::string& path) { return AnsiString::FromUtf8(path); }
std::string Program() { return vorntest::RuntimeDir() + "/Vorn"; }

bool IsProgramRecord(const TVersionRecord& r) {
    return VersionText(r.ProductVersion) == AnsiString("1.2.0.0") && VersionText(r.FileVersion) == AnsiString("1.2.0.0");
}

// Overwrites bytes of an existing file in place: the damaged copies of the
// program below differ from it in a few bytes, and rewriting the whole
// program for each one is slow under the sanitizers.
void Patch(const std::string& path, size_t offset, const uint8_t* bytes, size_t count) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file.is_open()) << path;
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    ASSERT_TRUE(file.good()) << path;
}

}  // namespace

TEST(VersionInfoTest, TheProgramCarriesProductVersion12) {
    TVersionRecord record;
    ASSERT_TRUE(ReadVersionRecord(U(Program()), record));
    EXPECT_TRUE(IsProgramRecord(record));
    EXPECT_EQ(record.ProductVersionMS(), 0x00010002u);
    EXPECT_EQ(record.ProductVersionLS(), 0u);
    EXPECT_EQ(record.FileVersionMS(), 0x00010002u);

    ASSERT_TRUE(ReadVersionRecord(U(VORN_OLD_HOST), record));
    EXPECT_EQ(VersionText(record.ProductVersion), AnsiString("1.0.0.0"));
    EXPECT_EQ(record.ProductVersionMS(), 0x00010000u);  // what marks the older host
    EXPECT_EQ(VersionText(record.FileVersion), AnsiString("1.0.3.7"));
}

TEST(VersionInfoTest, FilesWithoutARecordAnswerNone) {
    vorntest::TempDir dir;
    vorntest::WriteFileBytes(dir.File("empty"), {});
    vorntest::WriteFileBytes(dir.File("text"), {'h', 'e', 'l', 'l', 'o'});
    std::vector<uint8_t> garbage(70000);
    std::mt19937 random(7);
    for (uint8_t& b : garbage) b = static_cast<uint8_t>(random());
    vorntest::WriteFileBytes(dir.File("garbage"), garbage);
    garbage[0] = 0x7F, garbage[1] = 'E', garbage[2] = 'L', garbage[3] = 'F', garbage[4] = 2, garbage[5] = 1;
    vorntest::WriteFileBytes(dir.File("garbage-elf"), garbage);

    const std::string files[] = {
        vorntest::RuntimeDir() + "/libvornplatform.so",  // an ELF file without the record
        dir.File("missing"), dir.File("empty"), dir.File("text"), dir.File("garbage"), dir.File("garbage-elf"),
        dir.Path(),  // a folder
    };
    for (const std::string& f : files) {
        TVersionRecord record;
        record.ProductVersion[0] = 99;
        EXPECT_FALSE(ReadVersionRecord(U(f), record)) << f;
        EXPECT_EQ(record.ProductVersion[0], 99) << f;  // left untouched
    }
}

TEST(VersionInfoTest, TruncatedAndDamagedProgramsNeverGiveAWrongAnswer) {
    vorntest::TempDir dir;
    const std::vector<uint8_t> program = vorntest::ReadFileBytes(Program());
    ASSERT_GT(program.size(), 4096u);
    const std::string copy = dir.File("Vorn");

    // Cut anywhere: either no record, or the right one when the note survived.
    std::vector<size_t> cuts = {0, 4, 15, 16, 51, 63, 64, 100, 0x39c, 0x3a0, 0x3c4, 4096, program.size() / 2,
                                program.size() - 1};
    for (size_t cut : cuts) {
        vorntest::WriteFileBytes(copy, std::vector<uint8_t>(program.begin(), program.begin() + static_cast<long>(cut)));
        TVersionRecord record;
        if (ReadVersionRecord(U(copy), record)) {
            EXPECT_TRUE(IsProgramRecord(record)) << cut;
        }
        if (cut < 64) {
            EXPECT_FALSE(ReadVersionRecord(U(copy), record)) << cut;
        }
    }

    // Header fields that point anywhere: offsets, counts and entry sizes of
    // the section and segment tables, set to extreme values one at a time.
    const size_t fields[][2] = {{32, 8}, {40, 8}, {54, 2}, {56, 2}, {58, 2}, {60, 2}};
    const uint64_t values[] = {0, 1, 0x7FFF, 0xFFFF, 0xFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, program.size() - 8};
    // The copies below are the whole program with the first 4096 bytes
    // damaged: written once, then each damage patched in and taken out again.
    vorntest::WriteFileBytes(copy, program);
    const std::vector<uint8_t> start(program.begin(), program.begin() + 4096);
    for (const auto& field : fields) {
        for (uint64_t value : values) {
            std::vector<uint8_t> damaged = start;
            for (size_t i = 0; i < field[1]; ++i) damaged[field[0] + i] = static_cast<uint8_t>(value >> (8 * i));
            Patch(copy, 0, damaged.data(), damaged.size());
            TVersionRecord record;
            if (ReadVersionRecord(U(copy), record)) {
                EXPECT_TRUE(IsProgramRecord(record)) << field[0] << " " << value;
            }
        }
    }

    // Random damage to the headers and the note area.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> damaged = start;
        for (int n = 0; n < 8; ++n) damaged[random() % 4096] = static_cast<uint8_t>(random());
        Patch(copy, 0, damaged.data(), damaged.size());
        TVersionRecord record;
        ReadVersionRecord(U(copy), record);  // must simply come back
    }
    Patch(copy, 0, start.data(), start.size());

    // A note whose sizes claim more than its area holds.
    std::vector<uint8_t> noteStart(12);
    const uint32_t head[3] = {5, VersionNoteSize, VersionNoteType};
    std::memcpy(noteStart.data(), head, 12);
    noteStart.insert(noteStart.end(), {'V', 'o', 'r', 'n', 0});
    auto at = std::search(program.begin(), program.end(), noteStart.begin(), noteStart.end());
    ASSERT_NE(at, program.end());
    size_t note = static_cast<size_t>(at - program.begin());
    for (uint32_t size : {0xFFFFFFF0u, 0x7FFFFFFFu, 100000u}) {
        Patch(copy, note + 4, reinterpret_cast<const uint8_t*>(&size), 4);  // description size
        TVersionRecord record;
        EXPECT_FALSE(ReadVersionRecord(U(copy), record)) << size;
    }
}
