// The Lotto settings under "\REZudiv": their defaults, the kinds and bytes
// they are stored as, the messages of values of another kind, and clearing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugins/lotto/Lottoreg.h"
#include "tests/plugins/support/PluginHostFixture.h"

namespace {

using namespace lotto;

// Every reader and writer under test uses this key. SetUp deletes its parent, so each test starts
// without it.
const AnsiString kKey("Software\\Halvane Soft\\Vorn\\REZudiv");

class LottoregTest : public vorntest::PluginHostTest {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        // Deleting the parent key also drops a REZudiv key and any program settings left by
        // earlier tests.
        TRegistry().DeleteKey("Software\\Halvane Soft\\Vorn");
    }

    // Puts a value straight into the store.
    void Store(const std::function<void(TRegistry&)>& write) {
        // The key is opened with create set, so a case can plant a value before any writer has
        // made the key.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        write(reg);
    }
    // Checks that the value is stored as binary, then sizes the buffer from GetDataSize, so
    // exactly the stored bytes come back.
    std::vector<uint8_t> Raw(const char* name) {
        TRegistry reg;
        EXPECT_TRUE(reg.OpenKey(kKey, false));
        EXPECT_EQ(reg.GetDataType(name), rdBinary) << name;
        std::vector<uint8_t> bytes(static_cast<size_t>(reg.GetDataSize(name)));
        reg.ReadBinaryData(name, bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    }

    ScriptedMessages messages_;
};

TEST_F(LottoregTest, WithoutTheKeyEveryReaderAnswersItsDefaultAndLeavesTheKey) {
    EXPECT_FALSE(TRegistry().KeyExists(kKey));
    EXPECT_EQ(RegGetIgnoreDate(), TDateTime(37629.0));
    EXPECT_EQ(RegGetExtraIgnoreDate(), TDateTime(37629.0));
    EXPECT_FALSE(RegGetExtraIgnoreFlag());
    EXPECT_FALSE(RegGetExtraCheckSingleFlag());
    EXPECT_EQ(RegGetPrintDelta(), TPrintDelta());
    EXPECT_EQ(RegGetLottoFilterOptions(), 14);
    EXPECT_TRUE(messages_.shown.empty());
    // Opening without create succeeds here, so the key exists after the reads. Yet it holds no
    // ignore date: the readers write no defaults into it.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_FALSE(reg.ValueExists("Lotto Ignore Date"));
}

TEST_F(LottoregTest, WrittenValuesReadBackFromTheirStoredForms) {
    ASSERT_TRUE(RegSetIgnoreDate(37629.0));
    ASSERT_TRUE(RegSetExtraIgnoreDate(38000.5));
    ASSERT_TRUE(RegSetExtraIgnoreFlag(true));
    ASSERT_TRUE(RegSetExtraCheckSingleFlag(true));
    ASSERT_TRUE(RegSetPrintDelta({-150, 75}));
    ASSERT_TRUE(RegSetLottoFilterOptions(0x01F3));
    // The date as the 8 bytes of its double; the offsets x, then y.
    EXPECT_EQ(Raw("Lotto Ignore Date"), vorntest::Hex("00 00 00 00 a0 5f e2 40"));
    EXPECT_EQ(Raw("Print Delta"), vorntest::Hex("6a ff ff ff 4b 00 00 00"));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    // The two flags and the filter options are stored as integers, not binary, and a flag set true
    // reads back as 1.
    for (const char* name : {"Extra Ignore Flag", "Extra Check Single Flag", "Lotto Filter Options"})
        EXPECT_EQ(reg.GetDataType(name), rdInteger) << name;
    EXPECT_EQ(reg.ReadInteger("Extra Ignore Flag"), 1);

    EXPECT_EQ(RegGetIgnoreDate(), TDateTime(37629.0));
    EXPECT_EQ(RegGetExtraIgnoreDate(), TDateTime(38000.5));
    EXPECT_TRUE(RegGetExtraIgnoreFlag());
    EXPECT_TRUE(RegGetExtraCheckSingleFlag());
    EXPECT_EQ(RegGetPrintDelta(), (TPrintDelta{-150, 75}));
    EXPECT_EQ(RegGetLottoFilterOptions(), 0x01F3);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoregTest, TheExtraIgnoreDateIsNeverBeforeTheLottoOne) {
    ASSERT_TRUE(RegSetIgnoreDate(40000.0));
    ASSERT_TRUE(RegSetExtraIgnoreDate(39000.0));
    // 39000 falls before the Lotto ignore date of 40000, so the reader answers 40000. The later
    // 41000 below is kept as written.
    EXPECT_EQ(RegGetExtraIgnoreDate(), TDateTime(40000.0));
    ASSERT_TRUE(RegSetExtraIgnoreDate(41000.0));
    EXPECT_EQ(RegGetExtraIgnoreDate(), TDateTime(41000.0));
}

TEST_F(LottoregTest, AValueOfAnotherKindIsToldAndReadsAsTheDefault) {
    const uint8_t four[4] = {1, 2, 3, 4};
    const uint8_t nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Each case plants one value of the wrong kind or size and names the message prefix its reader
    // must show.
    const struct {
        const char* name;
        std::function<void(TRegistry&)> store;
        std::function<bool()> readsDefault;
        const char* told;
    } cases[] = {
        {"Lotto Ignore Date", [](TRegistry& r) { r.WriteInteger("Lotto Ignore Date", 5); },
         [] { return RegGetIgnoreDate() == TDateTime(37629.0); }, "Lotto 'Ignore Date' Retrieval Registry Failure: "},
        {"Lotto Ignore Date", [&](TRegistry& r) { r.WriteBinaryData("Lotto Ignore Date", four, 4); },
         [] { return RegGetIgnoreDate() == TDateTime(37629.0); }, "Lotto 'Ignore Date' Retrieval Registry Failure: "},
        {"Extra Ignore Date", [](TRegistry& r) { r.WriteString("Extra Ignore Date", "8/1/2003"); },
         [] { return RegGetExtraIgnoreDate() == TDateTime(37629.0); },
         "Extra 'Ignore Date' Retrieval Registry Failure: "},
        {"Extra Ignore Flag", [](TRegistry& r) { r.WriteString("Extra Ignore Flag", "1"); },
         [] { return !RegGetExtraIgnoreFlag(); }, "Extra 'Ignore Flag' Retrieval Registry Failure: "},
        {"Extra Check Single Flag", [&](TRegistry& r) { r.WriteBinaryData("Extra Check Single Flag", four, 4); },
         [] { return !RegGetExtraCheckSingleFlag(); }, "Extra 'Check Single Flag' Retrieval Registry Failure: "},
        {"Print Delta", [](TRegistry& r) { r.WriteString("Print Delta", "10,10"); },
         [] { return RegGetPrintDelta() == TPrintDelta(); }, "Lotto 'Print Delta' Retrieval Registry Failure: "},
        {"Print Delta", [&](TRegistry& r) { r.WriteBinaryData("Print Delta", nine, 9); },
         [] { return RegGetPrintDelta() == TPrintDelta(); }, "Lotto 'Print Delta' Retrieval Registry Failure: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        // Each case starts from an empty key, so only its one planted value can trip the reader.
        TRegistry().DeleteKey(kKey);
        Store(c.store);
        // Messages and beeps are cleared after Store, so only what the read itself produces is
        // counted.
        messages_.shown.clear();
        messages_.beeps = 0;
        EXPECT_TRUE(c.readsDefault());
        ASSERT_EQ(messages_.shown.size(), 1u);
        // The text is the case's prefix, then a fixed "Invalid data type" part naming the value.
        EXPECT_EQ(messages_.shown[0].text, AnsiString(c.told) + "Invalid data type for '" + c.name + "'");
        EXPECT_EQ(messages_.shown[0].type, mtError);
        EXPECT_EQ(messages_.shown[0].buttons, static_cast<unsigned>(mbOK));
        EXPECT_EQ(messages_.beeps, 1);
    }
}

// Unlike every reader in the table above, the filter options fall back to 14 with no message and
// no beep.
TEST_F(LottoregTest, AFilterOptionsValueOfAnotherKindReadsAsFourteenWithoutAWord) {
    Store([](TRegistry& r) { r.WriteString("Lotto Filter Options", "255"); });
    EXPECT_EQ(RegGetLottoFilterOptions(), 14);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(messages_.beeps, 0);
}

TEST_F(LottoregTest, AShortPrintDeltaFillsTheOffsetsFromItsFirstByte) {
    // The delta was written as eight bytes, but five are accepted without a message. The expected
    // offsets 16 and 32 are the values of the bytes 0x10 and 0x20.
    const uint8_t bytes[5] = {0x10, 0x00, 0x00, 0x00, 0x20};
    Store([&](TRegistry& r) { r.WriteBinaryData("Print Delta", bytes, 5); });
    EXPECT_EQ(RegGetPrintDelta(), (TPrintDelta{16, 32}));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoregTest, ClearingDeletesEveryValueAndTheKeyAndCreatesNothing) {
    // Clearing with no key at all still answers true and creates nothing.
    EXPECT_TRUE(RegClearAll());
    EXPECT_FALSE(TRegistry().KeyExists(kKey));

    // A sibling of REZudiv under the same parent, to show that clearing stays inside REZudiv.
    const AnsiString program("Software\\Halvane Soft\\Vorn\\1.0");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(program, true));
        reg.WriteInteger("Backups", 3);
    }
    ASSERT_TRUE(RegSetIgnoreDate(40000.0));
    ASSERT_TRUE(RegSetPrintDelta({1, 2}));
    ASSERT_TRUE(RegSetLottoFilterOptions(3));
    EXPECT_TRUE(RegClearAll());
    EXPECT_FALSE(TRegistry().KeyExists(kKey));
    // The program's own settings are left alone.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(program, false));
    EXPECT_EQ(reg.ReadInteger("Backups"), 3);
    // After clearing, the reader is back at its default date.
    EXPECT_EQ(RegGetIgnoreDate(), TDateTime(37629.0));
    EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
