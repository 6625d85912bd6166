/*
 * Tests the helpers that copy a stream into a gamble-data blob, write blobs into a stream and read
 * them back, and free them. A blob is written as a four-byte little-endian size and then its
 * bytes, so an empty blob is four zero bytes. Reading must stop right after the blob. A size that
 * is damaged throws EReadError and leaves the blob empty. Conversion copies the whole stream from
 * its start.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "quillet/Quillet.h"
#include "tests/support/TestSupport.h"

using vorntest::Hex;

TEST(Quillet, WhatGoesOutComesBackEndingAtTheSamePlace) {
    TMemoryStream source;
    source.WriteBuffer("\x01\x02\x03", 3);
    vorn::GAMBLEDATA blob;
    // Conversion returns true and copies all three bytes into a newly allocated blob.
    ASSERT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(&blob, &source));
    ASSERT_EQ(blob.Size, 3);

    TMemoryStream file;
    // The marker bytes 0xEE before the blobs and 0xFF after them show that writing and reading
    // touch only the blob's own bytes.
    file.WriteUInt8(0xEE);
    StreamOutGambleData(&blob, &file);
    // A default-constructed blob writes only its zero size.
    vorn::GAMBLEDATA empty;
    StreamOutGambleData(&empty, &file);
    file.WriteUInt8(0xFF);
    EXPECT_EQ(file.Bytes(), Hex("EE | 03 00 00 00 01 02 03 | 00 00 00 00 | FF"));

    // Position 1 skips the 0xEE marker, so the read starts at the first size.
    file.SetPosition(1);
    vorn::GAMBLEDATA back;
    StreamInGambleData(&back, &file);
    ASSERT_EQ(back.Size, 3);
    EXPECT_EQ(std::memcmp(back.Data, "\x01\x02\x03", 3), 0);
    vorn::GAMBLEDATA none;
    // A zero size reads back as no data at all, with a null pointer rather than an empty
    // allocation.
    StreamInGambleData(&none, &file);
    EXPECT_EQ(none.Size, 0);
    EXPECT_EQ(none.Data, nullptr);
    EXPECT_EQ(file.ReadUInt8(), 0xFF);  // right after the blobs

    FreeGambleDataMem(&blob);
    FreeGambleDataMem(&back);
    FreeGambleDataMem(&none);
    EXPECT_EQ(blob.Data, nullptr);
    EXPECT_EQ(blob.Size, 0);
}

// The cases are a size of all 0xFF bytes, a size far beyond the two data bytes, a size of three
// with only two bytes after it, and a size cut to two bytes.
TEST(Quillet, ADamagedSizeIsRefusedWithoutAllocating) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative", Hex("FF FF FF FF 01 02")},
        {"larger than the file", Hex("00 00 00 70 01 02")},
        {"one byte short", Hex("03 00 00 00 01 02")},
        {"truncated size", Hex("03 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream file;
        file.WriteBuffer(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        file.SetPosition(0);
        vorn::GAMBLEDATA blob;
        EXPECT_THROW(StreamInGambleData(&blob, &file), EReadError);
        // After the throw the blob still has a null pointer and a zero size.
        EXPECT_EQ(blob.Data, nullptr);
        EXPECT_EQ(blob.Size, 0);
    }
}

TEST(Quillet, ConversionTakesTheWholeStreamWhateverItsPosition) {
    TMemoryStream stream;
    stream.WriteBuffer("abcd", 4);
    // Position 2 does not matter, because the whole stream is copied from its start, all four
    // bytes.
    stream.SetPosition(2);
    vorn::GAMBLEDATA blob;
    ASSERT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(&blob, &stream));
    EXPECT_EQ(blob.Size, 4);
    EXPECT_EQ(std::memcmp(blob.Data, "abcd", 4), 0);
    FreeGambleDataMem(&blob);

    TMemoryStream empty;
    ASSERT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(&blob, &empty));
    EXPECT_EQ(blob.Size, 0);
    FreeGambleDataMem(&blob);
    // Freeing a null blob is accepted, while converting a null stream returns false.
    FreeGambleDataMem(nullptr);
    EXPECT_FALSE(ConvertWholeStreamToGambleDataMemAlloc(&blob, nullptr));
}
