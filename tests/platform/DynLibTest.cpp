/*
 * Checks the dynamic-library loader against test libraries found in VORN_DYNTEST_DIR. Each test
 * gets a temporary folder and points DYNTEST_LOG at a file in it. The tests read "attach" and
 * "detach" lines from that file to see when the library's load and unload hooks ran. They check
 * reference counting across nested loads, and real unloading, so that library state starts fresh.
 * They also check refusal when the attach hook fails, and failure for missing or non-library files
 * and for missing exports.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/DynLib.h"
#include "tests/support/TestSupport.h"

namespace {

// Full path of a library in the test library folder.
std::string Library(const char* name) { return std::string(VORN_DYNTEST_DIR) + "/" + name; }

// Reads the hook log one line at a time; a log file that does not exist gives no lines.
std::vector<std::string> LogLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class DynLibTest : public ::testing::Test {
protected:
    // The variable is set before any library loads, so the hooks can find the log path.
    void SetUp() override { setenv("DYNTEST_LOG", log.c_str(), 1); }
    void TearDown() override { unsetenv("DYNTEST_LOG"); }
    vorntest::TempDir dir;
    // Initialised after dir because members are set up in declaration order, so File() works on a
    // TempDir that already exists.
    std::string log = dir.File("log");
};

using BumpFn = int (*)();

}  // namespace

TEST_F(DynLibTest, AttachOnFirstLoadDetachOnLastFreeAndReallyUnload) {
    const AnsiString path = AnsiString::FromUtf8(Library("dyntest.dll"));
    ASSERT_FALSE(IsLibraryLoaded(path));
    HMODULE first = LoadLibrary(path);
    ASSERT_NE(first, nullptr) << LastLoadError().c_str();
    // A second load of the same path returns the same handle and only raises a count, so no second
    // attach is logged.
    HMODULE nested = LoadLibrary(path);
    ASSERT_EQ(nested, first);
    auto bump = GetProc<BumpFn>(first, "Bump");
    ASSERT_NE(bump, nullptr);
    // Bump returns a counter kept inside the library: 1, then 2.
    EXPECT_EQ(bump(), 1);
    EXPECT_EQ(bump(), 2);
    EXPECT_EQ(LogLines(log), std::vector<std::string>({"attach"}));

    // Freeing the nested handle only lowers the count; the detach comes with the last free.
    EXPECT_TRUE(FreeLibrary(nested));
    EXPECT_EQ(LogLines(log), std::vector<std::string>({"attach"}));  // still loaded once
    EXPECT_TRUE(IsLibraryLoaded(path));
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(LogLines(log), std::vector<std::string>({"attach", "detach"}));
    EXPECT_FALSE(IsLibraryLoaded(path));  // really gone

    // Module state starts fresh at the next load.
    TLibraryHandle again(path);
    ASSERT_TRUE(again);
    // The counter starts again at 1, showing the earlier unload dropped the library's state.
    EXPECT_EQ(again.Proc<BumpFn>("Bump")(), 1);
    // Reset frees the library before the handle object leaves scope, which produces the second
    // detach.
    again.Reset();
    EXPECT_EQ(LogLines(log), std::vector<std::string>({"attach", "detach", "attach", "detach"}));
    // first has already been freed down to nothing, so FreeLibrary on it returns false.
    EXPECT_FALSE(FreeLibrary(first));  // a handle already freed is refused
}

TEST_F(DynLibTest, ALibraryRefusingItsAttachIsNotLoaded) {
    const AnsiString path = AnsiString::FromUtf8(Library("dyntest-refuse.dll"));
    // This library's attach hook refuses, so LoadLibrary returns null, sets an error text and
    // leaves nothing loaded.
    EXPECT_EQ(LoadLibrary(path), nullptr);
    EXPECT_FALSE(LastLoadError().IsEmpty());
    EXPECT_FALSE(IsLibraryLoaded(path));
}

TEST_F(DynLibTest, MissingLibrariesAndExports) {
    EXPECT_EQ(LoadLibrary(AnsiString::FromUtf8(dir.File("none.dll"))), nullptr);
    EXPECT_FALSE(LastLoadError().IsEmpty());
    // A bare name is looked for in the working folder only, never in the
    // system's library folders.
    EXPECT_EQ(LoadLibrary("libc.so.6"), nullptr);
    // A file that is not a shared library fails to load and returns null.
    vorntest::WriteFileBytes(dir.File("junk.dll"), {'n', 'o', 't', ' ', 'e', 'l', 'f'});
    EXPECT_EQ(LoadLibrary(AnsiString::FromUtf8(dir.File("junk.dll"))), nullptr);

    TLibraryHandle lib(AnsiString::FromUtf8(Library("dyntest.dll")));
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib.Proc<BumpFn>("NoSuchExport"), nullptr);
    // A null module gives a null symbol.
    EXPECT_EQ(GetProcAddress(nullptr, "Bump"), nullptr);
}
