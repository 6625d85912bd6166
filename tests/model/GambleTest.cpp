/*
 * Tests for the gamble record TGamble. Building a gamble and storing it must give kGambleG byte
 * for byte. Reading it back must keep every field even when no plug-in can be found. The
 * GAMBLEDATA blob is shared between copies, and the last copy frees it once. Blobs are filled
 * through ConvertWholeStreamToGambleDataMemAlloc, and SetUp installs a free observer so Freed()
 * counts each release per blob. TearDown removes the observer so it does not outlive the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "model/Gamble.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "quillet/Quillet.h"
#include "tests/support/ModelTestSupport.h"

using vorn::GAMBLEDATA;
using vorn::TGamble;
using vorntest::Hex;

namespace {

// The worked example of the gamble record: "Lotto.dll", "G", players 12 and
// 13, stake 5.00, nothing from the cash sum, created 45296.5, not purchased,
// status 0, caps 0x17, the three data bytes 01 02 03.
const std::string kGambleG =
    "01 | 0A 00 00 00 4C 6F 74 74 6F 2E 64 6C 6C 00 | 02 00 00 00 47 00 | 02 00 00 00 | 0C 00 00 00 0D 00 00 00 |"
    "50 C3 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 00 10 1E E6 40 |"
    "00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 | 17 | 03 00 00 00 01 02 03";

// Currency holds raw ten-thousandths, so Money(5) gives FromRaw(50000) and Money(3.5) gives 35000.
// The added 0.5 rounds a non-negative product to nearest instead of truncating it.
Currency Money(double units) { return Currency::FromRaw(static_cast<int64_t>(units * 10000 + 0.5)); }

// A blob holding the given bytes, allocated through Quillet as plug-ins do.
GAMBLEDATA* Blob(const std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    auto* data = new GAMBLEDATA{};
    // A failed conversion is recorded as a test failure, but the test keeps running with the
    // returned blob.
    EXPECT_TRUE(ConvertWholeStreamToGambleDataMemAlloc(data, &stream));
    return data;
}

// Reads through the gamble's current GAMBLEDATA, so for copies it shows the shared bytes, and
// compares contents rather than pointers.
std::vector<uint8_t> BlobBytes(const TGamble& gamble) {
    const GAMBLEDATA* data = gamble.GetData();
    const auto* p = static_cast<const uint8_t*>(data->Data);
    return std::vector<uint8_t>(p, p + data->Size);
}

// Every gamble built here uses the worked example's plug-in, name, stake 5.00, no cash-sum part,
// status 0 and caps 0x17; only the blob and the players vary.
TGamble NewGamble(const std::vector<uint8_t>& bytes, std::vector<int32_t> players = {12, 13}) {
    return TGamble("Lotto.dll", "G", players, Money(5), Currency(), Blob(bytes), 0, 0x17);
}

// Rewinding is needed because WriteBuffer leaves the position at the end and the constructor reads
// from the current position.
TGamble ReadGamble(const std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    return TGamble(&stream);
}

// Counts the blobs freed by their last gamble.
std::map<const GAMBLEDATA*, int>& Freed() {
    // Function-local static, so the capture-free observer lambda can reach it.
    static std::map<const GAMBLEDATA*, int> freed;
    return freed;
}

class GambleBlobTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing before installing keeps counts from an earlier test out of this one.
        Freed().clear();
        vorn::SetGambleDataFreeObserver([](const GAMBLEDATA* data) { ++Freed()[data]; });
    }
    void TearDown() override { vorn::SetGambleDataFreeObserver(nullptr); }

    vorntest::TProgramFolder folder;  // an empty games folder: no plug-in answers
};

}  // namespace

TEST_F(GambleBlobTest, NewGambleWritesTheWorkedExampleToTheByte) {
    // Fixes the clock so the created stamp written into the record is the worked example's
    // 45296.5.
    vorntest::TFixedClock clock(TDateTime(45296.5));
    TGamble gamble = NewGamble({1, 2, 3});
    EXPECT_TRUE(gamble.IsModified());
    EXPECT_EQ(gamble.GetCreated().Val, 45296.5);
    EXPECT_EQ(gamble.GetPurchaseConfirmed().Val, 0.0);
    // Two players at 5.00 each give a total stake of 10.00.
    EXPECT_EQ(gamble.GetTotalStake(), Money(10));
    TMemoryStream stream;
    // Store writes the whole record and clears the modified flag checked below.
    gamble.Store(&stream);
    EXPECT_EQ(stream.Bytes(), Hex(kGambleG));
    EXPECT_EQ(stream.Size(), 82);
    EXPECT_FALSE(gamble.IsModified());
}

TEST_F(GambleBlobTest, ReadingKeepsStoredStatusAndCapsWhenThePluginIsMissing) {
    std::vector<uint8_t> bytes = Hex(kGambleG);
    // With no plug-in in the folder, nothing can replace this stored status, so reading must
    // return it as written.
    bytes[73] = 0x21;  // status
    // A trailing byte after the record shows whether the reader stops exactly at the record's end.
    vorntest::Append(bytes, Hex("EE"));
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    // Captures any message box so the test can check that none is shown.
    ScriptedMessages messages;
    TGamble gamble(&stream);
    EXPECT_EQ(stream.Position(), 82) << "the reader stops right after the blob";
    EXPECT_TRUE(messages.shown.empty()) << "reading a gamble is silent about its plug-in";
    EXPECT_FALSE(gamble.IsModified());
    EXPECT_EQ(gamble.GetName(), AnsiString("G"));
    EXPECT_EQ(gamble.GetPluginFile(), AnsiString("Lotto.dll"));
    EXPECT_EQ(gamble.GetPlayers(), (std::vector<int32_t>{12, 13}));
    EXPECT_EQ(gamble.GetStatus(), 0x21);
    EXPECT_EQ(gamble.GetCaps(), 0x17);
    EXPECT_EQ(gamble.GetSmallIcon(), nullptr);
    EXPECT_EQ(gamble.GetLargeIcon(), nullptr);
    EXPECT_EQ(BlobBytes(gamble), Hex("01 02 03"));
    EXPECT_TRUE(gamble.HasPlayer(13));
    EXPECT_FALSE(gamble.HasPlayer(14));
}

TEST_F(GambleBlobTest, PurchaseTimeIsStoredBeforePurchaseConfirmed) {
    std::vector<uint8_t> bytes = Hex(kGambleG);
    const double purchase = 45297.25;
    const double confirmed = 45297.75;
    // Writes two distinct doubles into the two time fields, so each getter can be tied to its own
    // position.
    std::memcpy(&bytes[57], &purchase, 8);
    std::memcpy(&bytes[65], &confirmed, 8);
    TGamble gamble = ReadGamble(bytes);
    EXPECT_EQ(gamble.GetPurchaseTime().Val, purchase);
    EXPECT_EQ(gamble.GetPurchaseConfirmed().Val, confirmed);
}

TEST_F(GambleBlobTest, AGambleWithoutPlayersCostsItsCashSumPart) {
    vorntest::TFixedClock clock(TDateTime(45296.5));
    // With zero players the 5.00 stake contributes nothing, and the total is the 3.50 cash-sum
    // part alone.
    TGamble gamble("Cash.dll", "Wager", {}, Money(5), Money(3.5), Blob({}), 0, 0);
    EXPECT_EQ(gamble.GetPlayerCount(), 0);
    EXPECT_EQ(gamble.GetTotalStake(), Money(3.5));
    TMemoryStream stream;
    gamble.Store(&stream);
    TGamble back = ReadGamble(stream.Bytes());
    EXPECT_TRUE(back.GetPlayers().empty());
    EXPECT_EQ(back.GetFromCashSum(), Money(3.5));
    // An empty blob survives a store and read as size 0 with a null pointer.
    EXPECT_EQ(back.GetData()->Size, 0);
    EXPECT_EQ(back.GetData()->Data, nullptr);
}

TEST_F(GambleBlobTest, NewerRecordVersionsAreRefused) {
    std::vector<uint8_t> bytes = Hex(kGambleG);
    // 2 is the first refused version; 0x80 checks that the byte is compared unsigned rather than
    // read as a negative number below the limit.
    for (uint8_t version : {uint8_t{2}, uint8_t{0x80}}) {
        bytes[0] = version;
        try {
            ReadGamble(bytes);
            ADD_FAILURE() << "version " << int(version) << " was read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, AnsiString("Attempting to load a file from a later version of Vorn"));
        }
    }
}

TEST_F(GambleBlobTest, CopiesShareOneBlobAndTheLastFreesItOnce) {
    const GAMBLEDATA* shared = nullptr;
    {
        // Heap copies let the test destroy them in a chosen order.
        auto first = std::make_unique<TGamble>(NewGamble({9, 8, 7}));
        shared = first->GetData();
        auto second = std::make_unique<TGamble>(*first);
        TGamble third = *second;
        EXPECT_EQ(second->GetData(), shared);
        EXPECT_EQ(third.GetData(), shared);
        EXPECT_EQ(third.GetDataShareCount(), 3);

        // Dropping the original must not free the blob while two copies still share it.
        first.reset();
        EXPECT_TRUE(Freed().empty());
        EXPECT_EQ(BlobBytes(third), Hex("09 08 07")) << "the other copies' blob is intact";
        second.reset();
        EXPECT_TRUE(Freed().empty());
        EXPECT_EQ(third.GetDataShareCount(), 1);
    }
    // Leaving the scope destroys the last copy, which frees the blob exactly once.
    ASSERT_EQ(Freed().size(), 1u);
    EXPECT_EQ(Freed().begin()->first, shared);
    EXPECT_EQ(Freed().begin()->second, 1);
}

TEST_F(GambleBlobTest, AssignmentReleasesTheOverwrittenBlobOnceAndSharesTheSource) {
    TGamble source = NewGamble({1});
    TGamble target = NewGamble({2});
    const GAMBLEDATA* overwritten = target.GetData();
    vorntest::TFixedClock clock(TDateTime(45300.0));
    TGamble stored = ReadGamble(Hex(kGambleG));
    ASSERT_FALSE(stored.IsModified());

    // Target was the only holder of its own blob, so assignment frees it once before sharing
    // source's blob.
    target = source;
    ASSERT_EQ(Freed().size(), 1u);
    EXPECT_EQ(Freed()[overwritten], 1);
    EXPECT_EQ(target.GetData(), source.GetData());
    EXPECT_EQ(source.GetDataShareCount(), 2);

    // stored held the read blob alone, so it is freed too, making two frees in all; assignment
    // also sets stored's modified flag.
    stored = source;
    EXPECT_TRUE(stored.IsModified()) << "assignment marks the gamble";
    EXPECT_EQ(source.GetDataShareCount(), 3);
    EXPECT_EQ(Freed().size(), 2u);

    TGamble& alias = source;
    // Assigning through a reference is self-assignment; the share count must stay at 3, with no
    // release and re-share.
    source = alias;
    EXPECT_EQ(source.GetDataShareCount(), 3) << "self-assignment changes nothing";
    EXPECT_EQ(BlobBytes(target), Hex("01"));
}

TEST_F(GambleBlobTest, VectorsOfGamblesMoveWithoutFreeingOrMarking) {
    std::vector<TGamble> gambles;
    gambles.push_back(ReadGamble(Hex(kGambleG)));
    // Twenty more pushes force reallocations, which move every element.
    for (int i = 0; i < 20; ++i) gambles.push_back(ReadGamble(Hex(kGambleG)));  // reallocations
    // Inserting at the front shifts every element once more.
    gambles.insert(gambles.begin(), ReadGamble(Hex(kGambleG)));
    EXPECT_TRUE(Freed().empty());
    for (const TGamble& g : gambles) {
        EXPECT_FALSE(g.IsModified());
        EXPECT_EQ(g.GetDataShareCount(), 1);
        EXPECT_EQ(BlobBytes(g), Hex("01 02 03"));
    }
    // Erasing one element destroys exactly one gamble, so exactly one blob is freed.
    gambles.erase(gambles.begin() + 3);
    EXPECT_EQ(Freed().size(), 1u);
}
