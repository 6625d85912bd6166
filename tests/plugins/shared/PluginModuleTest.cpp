// The module life that every plug-in shares: start-up at the first load,
// exit before the last free, fresh globals at every load, the currency read
// at every load, and the guard that keeps exceptions inside the plug-in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/DynLib.h"
#include "platform/Locale.h"
#include "platform/Messages.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace {

using BumpFn = int (*)();
using WatchExitFn = void (*)(int*);
using IntFn = int (*)();
using CharFn = char (*)();
using Int64Fn = int64_t (*)();
using ThrowFn = int32_t (*)(int, AnsiString*);
using ThrowVoidFn = void (*)(AnsiString*);
using ReportFn = int (*)(int, int);

// Each test copies the probe plug-in into a fresh games folder, and every test must end with that
// library unmapped.
class PluginModuleTest : public ::testing::Test {
protected:
    void SetUp() override { probe_ = games_.Add(VORN_PROBE_PLUGIN); }
    void TearDown() override {
        // Puts back the locale override that CurrencyIsReadAtEveryLoad changes, so later tests
        // load with the default symbol and two digits.
        vlocale::SetOverride(AnsiString("\xA3"), 2);
        EXPECT_FALSE(IsLibraryLoaded(probe_));
    }

    // Throws on a missing export so the test fails naming it, instead of calling through a null
    // pointer.
    template <typename Fn>
    Fn Proc(const TLibraryHandle& lib, const char* name) {
        Fn fn = lib.Proc<Fn>(name);
        if (!fn) throw std::runtime_error(std::string("missing ") + name);
        return fn;
    }

    vorntest::TGamesFolder games_;
    AnsiString probe_;
};

TEST_F(PluginModuleTest, OneLifePerOutermostLoadAndNoneLeftAfterTheLastFree) {
    int exits = 0;
    {
        TLibraryHandle outer(probe_);
        ASSERT_TRUE(outer);
        EXPECT_EQ(Proc<IntFn>(outer, "ProbeStartUps")(), 1);
        // Hands the exit a counter to bump, so the test can see when the module's exit runs.
        Proc<WatchExitFn>(outer, "ProbeWatchExit")(&exits);
        EXPECT_EQ(Proc<BumpFn>(outer, "ProbeBump")(), 1);
        {
            // A nested load (the program's timer during a dialog) shares the
            // life of the outer one.
            TLibraryHandle inner(probe_);
            ASSERT_TRUE(inner);
            EXPECT_EQ(Proc<IntFn>(inner, "ProbeStartUps")(), 1);
            // Returns 2 because the inner load shares the outer load's globals; a start-up at the
            // nested load would have reset it to 1.
            EXPECT_EQ(Proc<BumpFn>(inner, "ProbeBump")(), 2);
        }
        // Freeing the nested handle runs no exit and keeps the library mapped.
        EXPECT_EQ(exits, 0);
        EXPECT_TRUE(IsLibraryLoaded(probe_));
        EXPECT_EQ(Proc<BumpFn>(outer, "ProbeBump")(), 3);
    }
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(IsLibraryLoaded(probe_));

    TLibraryHandle again(probe_);
    ASSERT_TRUE(again);
    // The counter is back at 1, showing that the new load started with fresh globals.
    EXPECT_EQ(Proc<BumpFn>(again, "ProbeBump")(), 1);
    // StartUp sets the minimum with Currency::FromUnits(3), and its Val reads 30000, so one unit
    // is 10000 in Val.
    EXPECT_EQ(Proc<Int64Fn>(again, "ProbeMinimum")(), 30000);
}

TEST_F(PluginModuleTest, StartUpClearsTheGlobalsEvenWhenTheMappingSurvives) {
    // Something else keeps the library mapped: each load must still start
    // with fresh globals, and each last free must still run the exit.
    void* keeper = ::dlopen(probe_.ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(keeper, nullptr);
    int exits = 0;
    for (int load = 1; load <= 2; ++load) {
        TLibraryHandle lib(probe_);
        ASSERT_TRUE(lib);
        Proc<WatchExitFn>(lib, "ProbeWatchExit")(&exits);
        EXPECT_EQ(Proc<BumpFn>(lib, "ProbeBump")(), 1) << "load " << load;
        EXPECT_EQ(Proc<BumpFn>(lib, "ProbeBump")(), 2) << "load " << load;
        // g_startUps is never cleared by StartUp and the mapping survives, so it counts across
        // loads: 1, then 2.
        EXPECT_EQ(Proc<IntFn>(lib, "ProbeStartUps")(), load);
        // The list keys' flag is armed again at every start-up.
        EXPECT_EQ(Proc<IntFn>(lib, "ProbeDisarm")(), 1) << "load " << load;
        EXPECT_EQ(Proc<IntFn>(lib, "ProbeDisarm")(), 0) << "load " << load;
    }
    EXPECT_EQ(exits, 2);
    // The keeper's handle still holds the mapping even after the exit has run twice.
    EXPECT_TRUE(IsLibraryLoaded(probe_));
    ::dlclose(keeper);
}

// Without the loading handle, each guarded call gets its own start-up and exit, so watch bumps
// exits at once, bump always answers 1, and the minimum is already set.
TEST_F(PluginModuleTest, AMappingWithoutTheAttachCallLivesOneCallAtATime) {
    void* raw = ::dlopen(probe_.ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(raw, nullptr);
    auto bump = reinterpret_cast<BumpFn>(::dlsym(raw, "ProbeBump"));
    auto watch = reinterpret_cast<WatchExitFn>(::dlsym(raw, "ProbeWatchExit"));
    auto minimum = reinterpret_cast<Int64Fn>(::dlsym(raw, "ProbeMinimum"));
    ASSERT_TRUE(bump && watch && minimum);
    int exits = 0;
    watch(&exits);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(bump(), 1);
    EXPECT_EQ(bump(), 1);
    EXPECT_EQ(minimum(), 30000);
    ::dlclose(raw);
}

// Each load reads the currency override afresh, and ProbeSymbol answers the symbol's first
// character.
TEST_F(PluginModuleTest, CurrencyIsReadAtEveryLoad) {
    struct Case {
        const char* symbol;
        int digits;
    };
    for (const Case& c : {Case{"\xA3", 2}, Case{"\x80", 3}, Case{"$", 0}}) {
        vlocale::SetOverride(AnsiString(c.symbol), c.digits);
        TLibraryHandle lib(probe_);
        ASSERT_TRUE(lib);
        EXPECT_EQ(Proc<IntFn>(lib, "ProbeDigits")(), c.digits);
        EXPECT_EQ(Proc<CharFn>(lib, "ProbeSymbol")(), c.symbol[0]);
    }
}

// ProbeThrow fails with 2; kinds 1 and 2 pass on their exception's message, and the thrown int
// yields "Unknown error". Kind 0 answers 1 and reports no text.
TEST_F(PluginModuleTest, EveryExceptionBecomesTheFailureAnswer) {
    struct Case {
        int kind;
        int32_t answer;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, ""},
        {1, 2, "The gamble data is damaged"},
        {2, 2, "out of order"},
        {3, 2, "Unknown error"},
    };
    for (const Case& c : cases) {
        AnsiString text;
        EXPECT_EQ(vorntest::CallExport<ThrowFn>(probe_, "ProbeThrow", c.kind, &text), c.answer) << c.kind;
        EXPECT_EQ(text, AnsiString(c.text)) << c.kind;
        // CallExport loads and frees the library around each call, so the library must be unmapped
        // afterwards even when the export threw.
        EXPECT_FALSE(IsLibraryLoaded(probe_)) << c.kind;
    }
    AnsiString text;
    // The void guard passes on its error text the same way.
    vorntest::CallExport<ThrowVoidFn>(probe_, "ProbeThrowVoid", &text);
    EXPECT_EQ(text, AnsiString("void export failed"));
}

// Within one load, g_reportAtExit stays set once any call asks for it, so the last case shows the
// exit report that the earlier query requested, because the later ordinary call makes the exit
// show boxes again.
TEST_F(PluginModuleTest, AQueryShowsNoBoxAndNeitherDoesTheExitOfALoadThatServedOnlyQueries) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> calls;  // (query, report at exit) within one load
        std::vector<const char*> shown;
    } cases[] = {
        {"an ordinary call", {{0, 1}}, {"reported now", "reported at exit"}},
        {"a query", {{1, 1}}, {}},
        {"queries only", {{1, 0}, {1, 1}}, {}},
        {"a query, then an ordinary call", {{1, 1}, {0, 0}}, {"reported now", "reported at exit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages messages;
        {
            TLibraryHandle lib(probe_);
            ASSERT_TRUE(lib);
            for (const auto& [query, atExit] : c.calls) EXPECT_EQ(Proc<ReportFn>(lib, "ProbeReport")(query, atExit), 1);
        }
        std::vector<std::string> shown;
        for (const AnsiString& text : messages.Texts()) shown.push_back(text.ToUtf8());
        EXPECT_EQ(shown, std::vector<std::string>(c.shown.begin(), c.shown.end()));
        // Each box shown comes with one beep.
        EXPECT_EQ(messages.beeps, static_cast<int>(c.shown.size()));
    }
}

}  // namespace
