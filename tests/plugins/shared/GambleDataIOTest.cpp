// Reading and writing a gamble's data blob: the three ways of writing it
// back, and what each leaves in the program's record when Quillet fails.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "plugins/shared/GambleDataIO.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace {

using vorntest::TGambleRecord;

// A gamble object of the smallest kind: its stream is its bytes.
struct TBytesObject {
    // The record's bytes exactly; the stream constructor below fills them and Write emits them
    // unchanged, so the size written is the size given.
    std::vector<uint8_t> bytes;
    explicit TBytesObject(std::vector<uint8_t> b) : bytes(std::move(b)) {}
    // Reads every byte from the stream's current position to its end, so a load takes the whole
    // blob in one read.
    explicit TBytesObject(TStream* stream) {
        bytes.resize(static_cast<size_t>(stream->Remaining()));
        stream->ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    }
    void Write(TStream* stream) const { stream->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size())); }
};

const std::vector<uint8_t> kOld = {1, 2, 3, 4, 5};
// Same length as kOld (5 bytes), so an in-place write can reuse the record's block; kLonger is one
// byte longer and cannot.
const std::vector<uint8_t> kSameSize = {9, 8, 7, 6, 5};
const std::vector<uint8_t> kLonger = {9, 8, 7, 6, 5, 4};

enum class Way { Store, InPlace, Create };

struct StoreCase {
    const char* name;
    Way way;
    std::vector<uint8_t> before;
    std::vector<uint8_t> written;
    // When true, one failing conversion is armed just before the write.
    bool conversionFails;
    bool answer;
    // The bytes the record must hold afterwards; when empty, its Data must also be null.
    std::vector<uint8_t> after;
    bool samePointer;   // the record still points at its old block
    int conversions;    // conversions Quillet was asked for
};

// Lets gtest print a failing case by its name instead of dumping the struct.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class GambleDataStoreTest : public ::testing::TestWithParam<StoreCase> {
protected:
    // Disarms failure injection after each case, since a case whose write never converts would
    // otherwise pass its armed failure on to the next test.
    void TearDown() override { vorntest::FailConversions(0); }
};

TEST_P(GambleDataStoreTest, WritesBackWithoutEverLosingTheOldBytes) {
    const StoreCase& c = GetParam();
    TGambleRecord record(c.before);
    // Taken before the write so the case can check whether the record kept its block.
    const void* oldPointer = record.Get()->Data;
    // Called only to take and drop the count from building the record, so the count checked at the
    // end is the write's alone.
    vorntest::TakeConversionCount();
    vorntest::FailConversions(c.conversionFails ? 1 : 0);

    const TBytesObject object(c.written);
    bool answer = false;
    switch (c.way) {
        case Way::Store: answer = vorn::plugin::StoreGambleData(record.Get(), object); break;
        case Way::InPlace: answer = vorn::plugin::StoreGambleDataInPlace(record.Get(), object); break;
        case Way::Create: answer = vorn::plugin::CreateGambleData(record.Get(), object); break;
    }
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(record.Bytes(), c.after);
    EXPECT_EQ(record.Get()->Size, static_cast<int32_t>(c.after.size()));
    if (c.after.empty()) {
        EXPECT_EQ(record.Get()->Data, nullptr);
    }
    // A false samePointer checks nothing, because a new block may happen to land at the old
    // address.
    if (c.samePointer) {
        EXPECT_EQ(record.Get()->Data, oldPointer);
    }
    EXPECT_EQ(vorntest::TakeConversionCount(), c.conversions);
}

// Store converts once every time; InPlace converts nothing for a same-size blob, so an armed
// failure is never hit, and falls back to one conversion for another size or an empty record;
// Create, unlike the others, leaves the record empty when its conversion fails.
INSTANTIATE_TEST_SUITE_P(
    Ways, GambleDataStoreTest,
    ::testing::Values(
        // name, way, before, written, conversion fails, answer, after, same pointer, conversions
        StoreCase{"StoreTakesFreshBytes", Way::Store, kOld, kLonger, false, true, kLonger, false, 1},
        StoreCase{"StoreFailureKeepsTheOldBytes", Way::Store, kOld, kLonger, true, false, kOld, true, 1},
        StoreCase{"InPlaceForTheSameSize", Way::InPlace, kOld, kSameSize, false, true, kSameSize, true, 0},
        StoreCase{"InPlaceNeedsNoConversion", Way::InPlace, kOld, kSameSize, true, true, kSameSize, true, 0},
        StoreCase{"InPlaceFallsBackForAnotherSize", Way::InPlace, kOld, kLonger, false, true, kLonger, false, 1},
        StoreCase{"InPlaceFallbackFailureKeepsTheOldBytes", Way::InPlace, kOld, kLonger, true, false, kOld, true, 1},
        StoreCase{"InPlaceIntoAnEmptyRecord", Way::InPlace, {}, kSameSize, false, true, kSameSize, false, 1},
        StoreCase{"CreateReplacesWhatTheRecordHeld", Way::Create, kOld, kLonger, false, true, kLonger, false, 1},
        StoreCase{"CreateFailureLeavesTheRecordEmpty", Way::Create, kOld, kLonger, true, false, {}, false, 1}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

TEST(GambleDataLoadTest, ReadsTheBlobFromItsFirstByte) {
    TGambleRecord record(kOld);
    const auto object = vorn::plugin::LoadGambleData<TBytesObject>(record.Get());
    EXPECT_EQ(object.bytes, kOld);
}

TEST(GambleDataLoadTest, ADamagedRecordIsAnError) {
    // A negative size and a positive size with no bytes are both damaged; a null record must throw
    // too.
    vorn::GAMBLEDATA negative{-1, nullptr};
    vorn::GAMBLEDATA missingBytes{5, nullptr};
    EXPECT_THROW(vorn::plugin::LoadGambleData<TBytesObject>(&negative), Exception);
    EXPECT_THROW(vorn::plugin::LoadGambleData<TBytesObject>(&missingBytes), Exception);
    EXPECT_THROW(vorn::plugin::LoadGambleData<TBytesObject>(nullptr), Exception);
}

}  // namespace
