#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Exception.h"
#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { vregistry::SetStoreFile(AnsiString::FromUtf8(dir.File("store/registry"))); }
    void TearDown() override { vregistry::SetStoreFile(AnsiString()); }
    vorntest::TempDir dir;
};

const AnsiString kKey("Software\\Halvane Soft\\Vorn\\1.0");

}  // namespace

TEST_F(RegistryTest, KeysAreCreatedOnlyWhenAsked) {
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(kKey, false));
    EXPECT_FALSE(reg.KeyExists(kKey));
    EXPECT_TRUE(reg.OpenKey(kKey, true));
    EXPECT_TRUE(TRegistry().KeyExists(kKey));
    EXPECT_TRUE(TRegistry().KeyExists("Software\\Halvane Soft"));  // a parent of an existing key
    EXPECT_FALSE(reg.ValueExists("Backups"));
    EXPECT_EQ(reg.GetDataType("Backups"), rdUnknown);
    EXPECT_EQ(reg.GetDataSize("Backups"), -1);
}

TEST_F(RegistryTest, ValuesOfEachKindPersistAcrossObjects) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger("Backups", -3);
        reg.WriteBool("Small Icons", true);
        reg.WriteString("Last Syndicate", "/home/ann/\xA3 club.syn\r\nline");
        const unsigned char delta[8] = {0x6a, 0xff, 0xff, 0xff, 0x4b, 0, 0, 0};
        reg.WriteBinaryData("Print Delta", delta, 8);
        reg.WriteString("odd=name", "x");
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger("Backups"), -3);
    EXPECT_TRUE(reg.ReadBool("Small Icons"));
    EXPECT_EQ(reg.ReadString("Last Syndicate"), AnsiString("/home/ann/\xA3 club.syn\r\nline"));
    EXPECT_EQ(reg.ReadString("odd=name"), AnsiString("x"));
    int32_t delta[2] = {};
    EXPECT_EQ(reg.ReadBinaryData("Print Delta", delta, 8), 8);
    EXPECT_EQ(delta[0], -150);
    EXPECT_EQ(delta[1], 75);
    EXPECT_EQ(reg.GetDataType("Backups"), rdInteger);
    EXPECT_EQ(reg.GetDataType("Last Syndicate"), rdString);
    EXPECT_EQ(reg.GetDataType("Print Delta"), rdBinary);
    EXPECT_EQ(reg.GetDataSize("Print Delta"), 8);
}

TEST_F(RegistryTest, AValueOfAnotherKindIsAnErrorNamingIt) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteString("Backups", "three");
    reg.WriteInteger("Last Syndicate", 5);
    reg.WriteInteger("Small Icons", 5);
    try {
        reg.ReadInteger("Backups");
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message, AnsiString("Invalid data type for 'Backups'"));
    }
    EXPECT_THROW(reg.ReadString("Last Syndicate"), ERegistryException);
    EXPECT_TRUE(reg.ReadBool("Small Icons"));  // non-zero reads true
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    EXPECT_EQ(reg.ReadString("Missing"), AnsiString(""));
    char small[4];
    reg.WriteBinaryData("Blob", "12345678", 8);
    EXPECT_THROW(reg.ReadBinaryData("Blob", small, 4), ERegistryException);  // larger than the buffer
    EXPECT_THROW(reg.ReadBinaryData("Backups", small, 4), ERegistryException);
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Halvane Soft\\Vorn\\REZudiv", true));
    reg.WriteInteger("Lotto Filter Options", 14);
    reg.WriteInteger("Extra Ignore Flag", 1);
    EXPECT_TRUE(reg.DeleteValue("Extra Ignore Flag"));
    EXPECT_FALSE(reg.DeleteValue("Extra Ignore Flag"));
    EXPECT_TRUE(reg.ValueExists("Lotto Filter Options"));
    TRegistry other;
    ASSERT_TRUE(other.OpenKey(kKey, true));
    other.WriteInteger("Backups", 2);
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey("Software\\Halvane Soft\\Vorn\\REZudiv"));
    EXPECT_FALSE(reg.KeyExists("Software\\Halvane Soft\\Vorn\\REZudiv"));
    EXPECT_TRUE(reg.KeyExists(kKey));  // a sibling stays
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger("Backups"), 2);
}

TEST_F(RegistryTest, KeysOpenRelativeToTheCurrentKey) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Halvane Soft\\Vorn", true));
    ASSERT_TRUE(reg.OpenKey("Euro", true));
    EXPECT_EQ(reg.CurrentPath(), AnsiString("Software\\Halvane Soft\\Vorn\\Euro"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Other", true));
    EXPECT_EQ(reg.CurrentPath(), AnsiString("Software\\Other"));
}

TEST_F(RegistryTest, ADamagedStoreNeverStopsTheProgram) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger("Backups", 4);
    }
    {
        std::ofstream out(dir.File("store/registry"), std::ios::app);
        out << "garbage line\n[unterminated\nName=dword:zz\nX=hex:1\n\x01\x02\n";
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger("Backups"), 4);
    reg.WriteInteger("Backups", 5);  // and it can still be written
    EXPECT_EQ(TRegistry().OpenKey(kKey, false), true);
}

TEST_F(RegistryTest, WritingToAnUnwritableStoreRaises) {
    vregistry::SetStoreFile(AnsiString::FromUtf8(dir.File("store")));  // a folder stands where the file should be
    vorntest::WriteFileBytes(dir.File("placeholder"), {});
    std::filesystem::create_directories(dir.File("store"));
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(kKey, true));
}
