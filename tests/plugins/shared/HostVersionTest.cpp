// The draw-game plug-ins' test for the older host: the host's version
// record, product version 1.0, read once per load of the plug-in, through
// the executable the application object names.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/DynLib.h"
#include "plugins/shared/VersionTest.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace {

using IsOldHostFn = int (*)();

class HostVersionTest : public ::testing::Test {
protected:
    void TearDown() override { Application()->SetExeName(AnsiString()); }
    static AnsiString OldHost() { return AnsiString::FromUtf8(VORN_OLD_HOST); }
    static AnsiString Program() { return AnsiString::FromUtf8(vorntest::RuntimeDir() + "/Vorn"); }
};

TEST_F(HostVersionTest, OnlyProductVersionOneZeroIsTheOldHost) {
    vorntest::TempDir dir;
    vorntest::WriteFileBytes(dir.File("not-elf"), {'V', 'o', 'r', 'n'});
    const struct {
        AnsiString exe;
        bool old;
    } cases[] = {
        {OldHost(), true},
        {Program(), false},  // 1.2
        {AnsiString::FromUtf8(dir.File("missing")), false},
        {AnsiString::FromUtf8(dir.File("not-elf")), false},
        {AnsiString::FromUtf8(vorntest::RuntimeDir() + "/libvornplatform.so"), false},  // no record
    };
    for (const auto& c : cases) {
        Application()->SetExeName(c.exe);
        vorn::TVersionTest test;
        EXPECT_EQ(test.IsOldHost(), c.old) << c.exe.ToUtf8();
        EXPECT_TRUE(test.Tested);
        EXPECT_EQ(test.OldHost, c.old);
    }
}

TEST_F(HostVersionTest, TheAnswerHoldsForTheLoadAndEveryLoadAsksAgain) {
    vorntest::TGamesFolder games;
    const AnsiString probe = games.Add(VORN_PROBE_PLUGIN);
    // The mapping outlives each load, so only the module's start-up can
    // make a load ask again.
    void* keeper = ::dlopen(probe.ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(keeper, nullptr);
    {
        Application()->SetExeName(OldHost());
        TLibraryHandle lib(probe);
        ASSERT_TRUE(lib);
        const auto isOld = lib.Proc<IsOldHostFn>("ProbeIsOldHost");
        ASSERT_NE(isOld, nullptr);
        EXPECT_EQ(isOld(), 1);
        Application()->SetExeName(Program());
        EXPECT_EQ(isOld(), 1);  // read once per load
    }
    {
        TLibraryHandle lib(probe);
        ASSERT_TRUE(lib);
        EXPECT_EQ(lib.Proc<IsOldHostFn>("ProbeIsOldHost")(), 0);
        Application()->SetExeName(OldHost());
        EXPECT_EQ(lib.Proc<IsOldHostFn>("ProbeIsOldHost")(), 0);
    }
    ::dlclose(keeper);
    EXPECT_FALSE(IsLibraryLoaded(probe));
}

}  // namespace
