// The counted stream form of a text: what a count means, where the stream is
// left, and a count beyond the data refused before anything is allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(StreamString, ReadsTheCountedFormAndLeavesTheStreamAfterIt) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string text;
        // Where the stream must stand after the read: 4 count bytes plus the count, as 4 + 4 for
        // "abc"; a count of 1 or less takes only the 4.
        int64_t consumed;
    } cases[] = {
        {"empty", vorntest::Hex("01 00 00 00 | EE"), "", 4},
        {"zero count", vorntest::Hex("00 00 00 00 | EE"), "", 4},
        {"negative count", vorntest::Hex("FF FF FF FF | EE"), "", 4},
        {"abc", vorntest::Hex("04 00 00 00 61 62 63 00 | EE"), "abc", 8},
        {"zero inside", vorntest::Hex("04 00 00 00 61 00 63 00 | EE"), std::string("a\0c", 3), 8},
        {"pound", vorntest::Hex("03 00 00 00 A3 35 00"), "\xA3" "5", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream m;
        m.WriteBuffer(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        m.SetPosition(0);
        // The text is the counted bytes less their final one, so "a\0c" keeps its inner zero.
        EXPECT_EQ(ReadStreamString(&m).str(), c.text);
        EXPECT_EQ(m.Position(), c.consumed);
    }
}

TEST(StreamString, ACountBeyondTheDataIsAReadErrorNotAnAllocation) {
    // The first claims 0x7FFFFFFF bytes with one present, the second 5 with 3 present, and the
    // third is short of even a full count; each must throw EReadError.
    for (const char* hex : {"FF FF FF 7F 61", "05 00 00 00 61 62 63", "02 00 00"}) {
        SCOPED_TRACE(hex);
        auto bytes = vorntest::Hex(hex);
        TMemoryStream m;
        m.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        m.SetPosition(0);
        EXPECT_THROW(ReadStreamString(&m), EReadError);
    }
}

}  // namespace
