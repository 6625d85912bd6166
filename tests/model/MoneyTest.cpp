#include <gtest/gtest.h>

#include "model/Money.h"
#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "tests/support/TestSupport.h"

namespace {
Currency C(int64_t raw) { return Currency::FromRaw(raw); }
}

TEST(Money, TruncateAndRoundUpTable) {
    struct Case {
        int64_t value;
        int digits;
        int64_t truncated;
        int64_t roundedUp;
    } cases[] = {
        {123456, 0, 120000, 130000},
        {123456, 1, 123000, 124000},
        {123456, 2, 123400, 123500},
        {123456, 3, 123450, 123460},
        {123456, 4, 123456, 123456},
        {123456, 9, 123456, 123456},
        {123456, -1, 123456, 123456},  // negative digits, taken as unsigned, are too many
        {-123456, 2, -123400, -123300},
        {123410, 2, 123400, 123500},
        {123400, 2, 123400, 123400},
        {123001, 0, 120000, 130000},
        {-12345, 2, -12300, -12200},   // one step added, then cut toward zero
        {0, 2, 0, 0},
        {INT64_MAX, 2, INT64_MAX / 100 * 100, INT64_MAX / 100 * 100},
        {INT64_MIN, 2, INT64_MIN / 100 * 100, INT64_MIN / 100 * 100 + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits);
        EXPECT_EQ(CurrencyTruncate(C(c.value), c.digits).Val, c.truncated);
        EXPECT_EQ(CurrencyRoundUp(C(c.value), c.digits).Val, c.roundedUp);
    }
}

TEST(StreamString, ReadsTheCountedFormAndLeavesTheStreamAfterIt) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string text;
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
        EXPECT_EQ(ReadStreamString(&m).str(), c.text);
        EXPECT_EQ(m.Position(), c.consumed);
    }
}

TEST(StreamString, ACountBeyondTheDataIsAReadErrorNotAnAllocation) {
    for (const char* hex : {"FF FF FF 7F 61", "05 00 00 00 61 62 63", "02 00 00"}) {
        SCOPED_TRACE(hex);
        auto bytes = vorntest::Hex(hex);
        TMemoryStream m;
        m.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        m.SetPosition(0);
        EXPECT_THROW(ReadStreamString(&m), EReadError);
    }
}
