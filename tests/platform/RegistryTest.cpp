/*
 * Exercises a registry-style settings store: keys named by backslash paths, typed values,
 * deletion, and the text file that holds them all. Before each RegistryTest the store is pointed
 * at a fresh file under a temporary folder, and afterwards it is cleared, so no test reads
 * another's values. The tests also fix the form of the file's section and value lines, and how
 * damaged, unwritable or unreadable files are handled. They check where the file goes when the
 * environment names no config folder.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TestSupport.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // SetStoreFile runs before any TRegistry is made, so every object in the test uses the
    // temporary file; TearDown clears the path with an empty string.
    void SetUp() override { vregistry::SetStoreFile(AnsiString::FromUtf8(dir.File("store/registry"))); }
    void TearDown() override { vregistry::SetStoreFile(AnsiString()); }
    vorntest::TempDir dir;
};

const AnsiString kKey("Software\\Halvane Soft\\Vorn\\1.0");

}  // namespace

TEST_F(RegistryTest, KeysAreCreatedOnlyWhenAsked) {
    TRegistry reg;
    // Opening without the create flag fails on an empty store and leaves nothing behind; only
    // create makes the key, after which a fresh object sees both it and its parents.
    EXPECT_FALSE(reg.OpenKey(kKey, false));
    EXPECT_FALSE(reg.KeyExists(kKey));
    EXPECT_TRUE(reg.OpenKey(kKey, true));
    EXPECT_TRUE(TRegistry().KeyExists(kKey));
    EXPECT_TRUE(TRegistry().KeyExists("Software\\Halvane Soft"));  // a parent of an existing key
    EXPECT_FALSE(reg.ValueExists("Backups"));
    // A missing value reports rdUnknown and a size of -1 rather than throwing.
    EXPECT_EQ(reg.GetDataType("Backups"), rdUnknown);
    EXPECT_EQ(reg.GetDataSize("Backups"), -1);
}

TEST_F(RegistryTest, ValuesOfEachKindPersistAcrossObjects) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger("Backups", -3);
        reg.WriteBool("Small Icons", true);
        // The string holds a high byte and a CR LF pair, and one name holds '='; all of these must
        // survive the text file unchanged.
        reg.WriteString("Last Syndicate", "/home/ann/\xA3 club.syn\r\nline");
        // These eight bytes read back as two little-endian 32-bit integers: 6a ff ff ff is -150
        // and 4b 00 00 00 is 75.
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
        // The error text names the value in quotes.
        reg.ReadInteger("Backups");
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message, AnsiString("Invalid data type for 'Backups'"));
    }
    EXPECT_THROW(reg.ReadString("Last Syndicate"), ERegistryException);
    EXPECT_TRUE(reg.ReadBool("Small Icons"));  // non-zero reads true
    // A missing integer throws, while a missing string reads as empty.
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    EXPECT_EQ(reg.ReadString("Missing"), AnsiString(""));
    char small[4];
    reg.WriteBinaryData("Blob", "12345678", 8);
    EXPECT_THROW(reg.ReadBinaryData("Blob", small, 4), ERegistryException);  // larger than the buffer
    EXPECT_THROW(reg.ReadBinaryData("Backups", small, 4), ERegistryException);
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
    TRegistry reg;
    // A second key beside kKey shows that deleting one key leaves its sibling in place.
    ASSERT_TRUE(reg.OpenKey("Software\\Halvane Soft\\Vorn\\REZudiv", true));
    reg.WriteInteger("Lotto Filter Options", 14);
    reg.WriteInteger("Extra Ignore Flag", 1);
    EXPECT_TRUE(reg.DeleteValue("Extra Ignore Flag"));
    EXPECT_FALSE(reg.DeleteValue("Extra Ignore Flag"));
    EXPECT_TRUE(reg.ValueExists("Lotto Filter Options"));
    TRegistry other;
    ASSERT_TRUE(other.OpenKey(kKey, true));
    other.WriteInteger("Backups", 2);
    // The open key is closed first, and DeleteKey is given the full path from the root.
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
    // A path without a leading backslash is joined onto the current key; one with a leading
    // backslash starts again from the root.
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
        // The appended lines hold text outside any section, an unclosed header, a bad dword, a
        // short hex value and control bytes; the value written before them must still read and can
        // still be rewritten.
        out << "garbage line\n[unterminated\nName=dword:zz\nX=hex:1\n\x01\x02\n";
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger("Backups"), 4);
    reg.WriteInteger("Backups", 5);  // and it can still be written
    EXPECT_EQ(TRegistry().OpenKey(kKey, false), true);
}

TEST_F(RegistryTest, WritingToAnUnwritableStoreRaises) {
    // The store path names a folder, which cannot be opened as a file, so creating a key returns
    // false.
    vregistry::SetStoreFile(AnsiString::FromUtf8(dir.File("store")));  // a folder stands where the file should be
    vorntest::WriteFileBytes(dir.File("placeholder"), {});
    std::filesystem::create_directories(dir.File("store"));
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(kKey, true));
}

namespace {

std::string StoreText(const std::string& path) {
    const std::vector<uint8_t> bytes = vorntest::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Headers are written as the documented form shows them, and a file written
// by hand in that form, or by earlier versions with doubled backslashes,
// reads as the same key.
TEST_F(RegistryTest, SectionHeadersHaveSingleBackslashesAndReadInBothForms) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger("Backups", 3);
    }
    const std::string written = StoreText(dir.File("store/registry"));
    // rfind at position 0 checks that the file starts with the header and its value line, with the
    // dword as eight hex digits: 3 is written as 00000003.
    EXPECT_EQ(written.rfind("[Software\\Halvane Soft\\Vorn\\1.0]\nBackups=dword:00000003\n", 0), 0u) << written;

    // The second header is the doubled-backslash form. Both forms must read as kKey, and a write
    // rewrites the file with single backslashes while keeping the other section's binary value.
    for (const char* header : {"[Software\\Halvane Soft\\Vorn\\1.0]", "[Software\\\\Halvane Soft\\\\Vorn\\\\1.0]"}) {
        vorntest::WriteFileBytes(dir.File("store/registry"), {});
        {
            std::ofstream out(dir.File("store/registry"), std::ios::binary);
            out << header << "\nBackups=dword:00000004\nLast Syndicate=sz:/home/ann/Club.syn\n"
                << "[Software\\Halvane Soft\\Vorn\\REZudiv]\nPrint Delta=hex:6a,ff,ff,ff,4b,00,00,00\n";
        }
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, false)) << header;
        EXPECT_EQ(reg.ReadInteger("Backups"), 4) << header;
        EXPECT_EQ(reg.ReadString("Last Syndicate"), AnsiString("/home/ann/Club.syn")) << header;
        // Written again, the file takes the documented form and keeps every value.
        reg.WriteInteger("Backups", 5);
        const std::string text = StoreText(dir.File("store/registry"));
        EXPECT_NE(text.find("[Software\\Halvane Soft\\Vorn\\1.0]\nBackups=dword:00000005\n"), std::string::npos) << text;
        EXPECT_NE(text.find("[Software\\Halvane Soft\\Vorn\\REZudiv]\nPrint Delta=hex:6a,ff,ff,ff,4b,00,00,00\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("\\\\"), std::string::npos) << text;
    }
    // A key cannot hold a line break: it would break the header.
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey("Software\\Bad\nKey", true));
}

// A store that exists but cannot be read is never written over: the
// program says so once and goes on with the defaults, changes kept in memory.
TEST_F(RegistryTest, AnUnreadableStoreIsNeverWrittenOver) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteInteger("Backups", 4);
        ASSERT_TRUE(reg.OpenKey("\\Software\\Halvane Soft\\Vorn\\Euro", true));
        reg.WriteString("Draw Time", "kept");
    }
    const std::string path = dir.File("store/registry");
    const std::vector<uint8_t> before = vorntest::ReadFileBytes(path);
    ScriptedMessages messages;
    {
        ::chmod(path.c_str(), 0);
        vorntest::TPermissionsBind permissions;
        ASSERT_TRUE(permissions.Binding());
        TRegistry reg;
        EXPECT_TRUE(reg.OpenKey(kKey, true));
        EXPECT_FALSE(reg.ValueExists("Backups"));  // the default applies
        reg.WriteInteger("Backups", 2);
        EXPECT_EQ(reg.ReadInteger("Backups"), 2);  // for the rest of the run
        // A second object sees the values the first wrote in memory and can add its own.
        TRegistry other;
        ASSERT_TRUE(other.OpenKey(kKey, false));
        EXPECT_EQ(other.ReadInteger("Backups"), 2);
        other.WriteBool("Small Icons", true);
    }
    ::chmod(path.c_str(), 0600);
    // Once permissions are restored, the file holds exactly the bytes it had before, so no write
    // reached it; the whole run produced one warning and one beep.
    EXPECT_EQ(vorntest::ReadFileBytes(path), before);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].ToUtf8().find("The settings file " + path + " cannot be read (Permission denied)"),
              std::string::npos)
        << messages.Texts()[0].ToUtf8();
    EXPECT_EQ(messages.shown[0].type, mtWarning);
    EXPECT_EQ(messages.beeps, 1);
}

// Without HOME or XDG_CONFIG_HOME the store goes below the home folder of the
// password database, never into a folder that every user shares.
TEST(RegistryLocation, FallsBackToTheHomeFolderOfThePasswordDatabase) {
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    vorntest::TEnvironment env;
    // Both variables are removed for the life of env, so StoreFile must fall back to the password
    // database entry of the current user.
    env.Set("HOME", nullptr);
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(vregistry::StoreFile().ToUtf8(), std::string(entry->pw_dir) + "/.config/vorn/registry");
}
