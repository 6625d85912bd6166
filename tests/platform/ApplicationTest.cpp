/*
 * Checks the file-name helpers, the file and folder operations, the Application singleton's
 * program and data folders, and the user-folder rules in vfolders. File tests work inside a fresh
 * temporary folder. The folder test sets HOME and the XDG variables through a
 * vorntest::TEnvironment for each case, then reads both vfolders and
 * Application()->UserDataFolder(). So the data folder must follow the environment at each call
 * rather than being fixed once. Each setter used on Application() is given an empty value before
 * its test ends, which brings back the derived default.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Application.h"
#include "platform/UserFolders.h"
#include "tests/support/TestSupport.h"

TEST(FileNames, PartsOfAPath) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/home/ann/Club.syn", "/home/ann/", "Club.syn", ".syn"},
        {"Club.bu1", "", "Club.bu1", ".bu1"},
        {"/a.b/file", "/a.b/", "file", ""},
        {"/x/My Club.2024.syn", "/x/", "My Club.2024.syn", ".syn"},
    };
    // ExtractFilePath keeps the trailing '/' and ExtractFileName is whatever follows the last '/'.
    // ExtractFileExt starts at the last '.' of the name alone, so the dot in the folder "/a.b/"
    // gives no extension and "My Club.2024.syn" gives ".syn".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFilePath(c.path), AnsiString(c.folder));
        EXPECT_EQ(ExtractFileName(c.path), AnsiString(c.name));
        EXPECT_EQ(ExtractFileExt(c.path), AnsiString(c.ext));
    }
    // ChangeFileExt replaces only the last extension, keeping "My Club.2024".
    EXPECT_EQ(ChangeFileExt("/x/My Club.2024.syn", ".bu1"), AnsiString("/x/My Club.2024.bu1"));
    EXPECT_EQ(ChangeFileExt("/x/Games/Lotto.dll", ".ldd"), AnsiString("/x/Games/Lotto.ldd"));
    EXPECT_EQ(IncludeTrailingPathDelimiter("/x"), AnsiString("/x/"));
    // A delimiter that is already present is not doubled.
    EXPECT_EQ(IncludeTrailingPathDelimiter("/x/"), AnsiString("/x/"));
}

TEST(FileNames, CopyReplacesRenameNeverDoes) {
    vorntest::TempDir dir;
    vorntest::WriteFileBytes(dir.File("a"), {1});
    vorntest::WriteFileBytes(dir.File("b"), {2});
    const AnsiString a = AnsiString::FromUtf8(dir.File("a"));
    const AnsiString b = AnsiString::FromUtf8(dir.File("b"));
    // With the third argument true, CopyFile refuses to overwrite the existing b. With false it
    // replaces b, whose content becomes a's single byte, 1.
    EXPECT_FALSE(CopyFile(a, b, true));
    EXPECT_TRUE(CopyFile(a, b, false));
    EXPECT_EQ(vorntest::ReadFileBytes(dir.File("b")), std::vector<uint8_t>({1}));
    // A missing source reports failure through the return value rather than throwing.
    EXPECT_FALSE(CopyFile(AnsiString::FromUtf8(dir.File("missing")), b, false));
    vorntest::WriteFileBytes(dir.File("b"), {2});
    // RenameFile refuses a target that exists and leaves its content, the byte 2, untouched.
    EXPECT_FALSE(RenameFile(a, b));
    EXPECT_EQ(vorntest::ReadFileBytes(dir.File("b")), std::vector<uint8_t>({2}));
    const AnsiString c = AnsiString::FromUtf8(dir.File("c"));
    EXPECT_TRUE(RenameFile(a, c));
    EXPECT_FALSE(FileExists(a));
    EXPECT_TRUE(FileExists(c));
    EXPECT_TRUE(DeleteFile(c));
    EXPECT_FALSE(DirectoryExists(AnsiString::FromUtf8(dir.File("x/y"))));
    // CreateDir makes a single level, so it fails while x is missing, whereas ForceDirectories
    // makes every missing level.
    EXPECT_FALSE(CreateDir(AnsiString::FromUtf8(dir.File("x/y"))));  // one level only
    EXPECT_TRUE(ForceDirectories(AnsiString::FromUtf8(dir.File("x/y"))));
    EXPECT_TRUE(DirectoryExists(AnsiString::FromUtf8(dir.File("x/y"))));
}

TEST(TheApplication, ExeNameAndProgramFolder) {
    // ExeName has a value even before any SetExeName call.
    EXPECT_FALSE(Application()->ExeName().IsEmpty());
    Application()->SetExeName("/opt/vorn/Vorn");
    // ProgramFolder is the folder part of ExeName, with a trailing '/'.
    EXPECT_EQ(Application()->ProgramFolder(), AnsiString("/opt/vorn/"));
    // Setting an empty name brings back the default, which differs from the name set above.
    Application()->SetExeName(AnsiString());
    EXPECT_NE(Application()->ExeName(), AnsiString("/opt/vorn/Vorn"));
}

// The user's folders: the XDG folders when set to absolute paths, else
// below the home folder (HOME, else the password database's), never a
// shared folder. The program's data folder is "vorn/" in the data folder;
// tests may point it elsewhere.
TEST(UserFolders, FollowTheBaseDirectoryRules) {
    // HOME must be set when the test starts, because the std::string is built straight from
    // getenv. The password database's home folder is the fallback the cases expect when HOME is
    // missing or relative.
    const std::string home = std::getenv("HOME");
    const std::string pwHome = ::getpwuid(::getuid()) ? ::getpwuid(::getuid())->pw_dir : "";
    ASSERT_FALSE(pwHome.empty());
    struct Case {
        const char* home;
        const char* xdg;  // XDG_CONFIG_HOME and XDG_DATA_HOME alike
        std::string config, data;
    } cases[] = {
        {home.c_str(), "/x/cfg", "/x/cfg", "/x/cfg"},
        {home.c_str(), nullptr, home + "/.config", home + "/.local/share"},
        {home.c_str(), "", home + "/.config", home + "/.local/share"},
        {home.c_str(), "relative", home + "/.config", home + "/.local/share"},
        {nullptr, nullptr, pwHome + "/.config", pwHome + "/.local/share"},
        {"relative/home", nullptr, pwHome + "/.config", pwHome + "/.local/share"},
    };
    // Each case gets its own TEnvironment. An absolute XDG value is used as it stands, while an
    // unset, empty or relative one falls back to .config or .local/share below home. A missing or
    // relative HOME falls back to the password database's folder. The program's data folder is
    // always "vorn/" below the data folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home ? c.home : "no HOME") + ", " + (c.xdg ? c.xdg : "no XDG"));
        vorntest::TEnvironment env;
        env.Set("HOME", c.home);
        env.Set("XDG_CONFIG_HOME", c.xdg);
        env.Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(vfolders::ConfigHome(), c.config);
        EXPECT_EQ(vfolders::DataHome(), c.data);
        EXPECT_EQ(Application()->UserDataFolder().ToUtf8(), c.data + "/vorn/");
    }
    // An explicit data folder overrides the environment and gets a trailing '/' added.
    Application()->SetUserDataFolder("/srv/test/data");
    EXPECT_EQ(Application()->UserDataFolder(), AnsiString("/srv/test/data/"));
    Application()->SetUserDataFolder(AnsiString());
    // With the override cleared, the folder again comes from XDG_DATA_HOME. This line needs that
    // variable set to an absolute path in the environment the test runs in, since the expectation
    // is built from it directly.
    EXPECT_EQ(Application()->UserDataFolder().ToUtf8(), std::string(std::getenv("XDG_DATA_HOME")) + "/vorn/");
}
