// The manager's settings: defaults, limits, the messages for values of the
// wrong kind, and the store being read afresh at every access.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/Vorn_reg.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

// Each test gets a new store file in its own folder, so it starts with an empty store.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { vregistry::SetStoreFile(AnsiString::FromUtf8(dir.File("registry"))); }
    void TearDown() override { vregistry::SetStoreFile(AnsiString()); }

    // Puts a value straight into the manager's key.
    void PutString(const AnsiString& name, const AnsiString& value) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(ManagerRegistryKey, true));
        reg.WriteString(name, value);
    }
    void PutInteger(const AnsiString& name, int value) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(ManagerRegistryKey, true));
        reg.WriteInteger(name, value);
    }
    TRegDataType TypeOf(const AnsiString& name) {
        TRegistry reg;
        // Opening with false does not create the key, so asking about a name never adds it.
        if (!reg.OpenKey(ManagerRegistryKey, false)) return rdUnknown;
        return reg.GetDataType(name);
    }

    vorntest::TempDir dir;
    ScriptedMessages messages;
};

// One integer setting: its name under the key, its getter and setter, and the value an empty store
// gives.
struct IntSetting {
    const char* name;
    std::function<int()> get;
    std::function<void(int)> set;
    int defaultValue;
};

// The names and defaults the store must use; a getter that read another setting's name would fail
// the read-back test below.
std::vector<IntSetting> IntSettings() {
    return {
        {"Backups", RegGetBackups, RegSetBackups, 1},
        {"Hist Days To Keep", RegGetHistDaysToKeep, RegSetHistDaysToKeep, 200},
        {"Hist Num To Keep", RegGetHistNumToKeep, RegSetHistNumToKeep, 250},
        {"Form Left", RegGetFormLeft, RegSetFormLeft, 0},
        {"Form Top", RegGetFormTop, RegSetFormTop, 0},
        {"Form Width", RegGetFormWidth, RegSetFormWidth, 600},
        {"Form Height", RegGetFormHeight, RegSetFormHeight, 446},
        {"Syn Panel Width", RegGetSynPanelWidth, RegSetSynPanelWidth, 388},
        {"Game Panel Height", RegGetGamePanelHeight, RegSetGamePanelHeight, 180},
        {"Width Member", RegGetWidthMember, RegSetWidthMember, 106},
        {"Width Number", RegGetWidthNumber, RegSetWidthNumber, 51},
        {"Width Play Count", RegGetWidthPlayCount, RegSetWidthPlayCount, 65},
        {"Width Status", RegGetWidthStatus, RegSetWidthStatus, 72},
        {"Width Credit", RegGetWidthCredit, RegSetWidthCredit, 60},
        {"Maxed Syn Panel Width", RegGetMaxedSynPanelWidth, RegSetMaxedSynPanelWidth, 388},
        {"Maxed Game Panel Height", RegGetMaxedGamePanelHeight, RegSetMaxedGamePanelHeight, 180},
        {"Prev Max Window Width", RegGetPrevMaxWindowWidth, RegSetPrevMaxWindowWidth, 0},
        {"Prev Max Window Height", RegGetPrevMaxWindowHeight, RegSetPrevMaxWindowHeight, 0},
        {"Window Normal Client Width", RegGetWindowNormalClientWidth, RegSetWindowNormalClientWidth, 592},
    };
}

struct BoolSetting {
    const char* name;
    std::function<bool()> get;
    std::function<void(bool)> set;
    bool defaultValue;
};

std::vector<BoolSetting> BoolSettings() {
    return {
        {"Small Icons", RegGetSmallIcons, RegSetSmallIcons, false},
        {"Hist Events By Days", RegGetHistEventsByDays, RegSetHistEventsByDays, true},
        {"Open Last Syndicate", RegGetOpenLastSyndicate, RegSetOpenLastSyndicate, true},
        {"Hide Main Window", RegGetHideMainWindow, RegSetHideMainWindow, false},
        {"Maxed window", RegGetMaxedWindow, RegSetMaxedWindow, false},
    };
}

TEST_F(SettingsTest, EmptyStoreGivesEveryDefaultSilentlyAndCreatesTheKey) {
    for (const IntSetting& s : IntSettings()) EXPECT_EQ(s.get(), s.defaultValue) << s.name;
    for (const BoolSetting& s : BoolSettings()) EXPECT_EQ(s.get(), s.defaultValue) << s.name;
    EXPECT_EQ(RegGetLastSyndicate(), AnsiString());
    // The GG panel height has no fixed default: an empty store gives whatever
    // DesignGGPanelClientHeight holds.
    DesignGGPanelClientHeight = 217;
    EXPECT_EQ(RegGetGGPanelClientHeight(), 217);
    // Missing values are not failures: no message and no beep.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(messages.beeps, 0);
    TRegistry reg;
    // Reading alone created the manager's key.
    EXPECT_TRUE(reg.KeyExists(AnsiString("Software\\Halvane Soft\\Vorn\\1.0")));
}

TEST_F(SettingsTest, EveryValueIsStoredUnderItsOwnNameAndReadBack) {
    int n = 1;
    for (const IntSetting& s : IntSettings()) {
        // Backups gets 4 because reads hold it to 0 to 5, so 1001 would read back as 5; the others
        // get 1001, 1002 and so on, all distinct, so a getter reading a neighbour's name shows.
        const int value = s.name == std::string("Backups") ? 4 : 1000 + n++;
        s.set(value);
        EXPECT_EQ(s.get(), value) << s.name;
        EXPECT_EQ(TypeOf(s.name), rdInteger) << s.name;
    }
    for (const BoolSetting& s : BoolSettings()) {
        // Each boolean is set to the opposite of its default, so the read proves a write happened.
        s.set(!s.defaultValue);
        EXPECT_EQ(s.get(), !s.defaultValue) << s.name;
        // Booleans are stored as integers, not as strings.
        EXPECT_EQ(TypeOf(s.name), rdInteger) << s.name;
    }
    RegSetGGPanelClientHeight(321);
    EXPECT_EQ(RegGetGGPanelClientHeight(), 321);
    RegSetLastSyndicate("/home/me/Syndicates/Club.syn");
    EXPECT_EQ(RegGetLastSyndicate(), AnsiString("/home/me/Syndicates/Club.syn"));
    EXPECT_EQ(TypeOf("Last Syndicate"), rdString);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsTest, ValuesWrittenElsewhereAreSeenAtOnce) {
    // 250 is the default; the read after PutInteger sees 17, so nothing is cached between reads.
    EXPECT_EQ(RegGetHistNumToKeep(), 250);
    PutInteger("Hist Num To Keep", 17);
    EXPECT_EQ(RegGetHistNumToKeep(), 17);
}

TEST_F(SettingsTest, BackupsAreKeptWithinZeroToFive) {
    // Pairs of stored and read values: above 5 reads as 5 and below 0 as 0, even at the ends of
    // the int range, without a message.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 5}, {2000000000, 5}, {-1, 0}, {-2000000000, 0}};
    for (auto [stored, read] : cases) {
        PutInteger("Backups", stored);
        EXPECT_EQ(RegGetBackups(), read) << stored;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsTest, StringUnderAnIntegerNameShowsTheFailureEveryTimeAndGivesTheDefault) {
    PutString("Backups", "three");
    // Each of the two reads shows an error, beeps and falls back to the default 1.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(RegGetBackups(), 1);
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& shown : messages.shown) {
        // The integer readers put a colon after the value's name.
        EXPECT_EQ(shown.text, AnsiString("Registry Failure: Backups: reg data type is not as expected."));
        EXPECT_EQ(shown.type, mtError);
        EXPECT_EQ(shown.buttons, static_cast<unsigned>(mbOK));
    }
    EXPECT_EQ(messages.beeps, 2);
}

TEST_F(SettingsTest, IntegerWriteOverAWrongKindIsRefusedWithTheMessage) {
    PutString("Form Width", "wide");
    RegSetFormWidth(700);
    EXPECT_TRUE(messages.Saw("Registry Failure: Form Width: reg data type is not as expected."));
    // The refused write leaves the string in place.
    EXPECT_EQ(TypeOf("Form Width"), rdString);
}

TEST_F(SettingsTest, BooleanReaderNamesTheValueWithoutAColon) {
    PutString("Small Icons", "yes");
    // A value of the wrong kind reads as false, and the message lacks the colon the integer
    // readers use.
    EXPECT_FALSE(RegGetSmallIcons());
    EXPECT_EQ(messages.Texts(),
              std::vector<AnsiString>{AnsiString("Registry Failure: Small Icons reg data type is not as expected.")});
}

TEST_F(SettingsTest, AnyNonZeroIntegerReadsAsTrue) {
    PutInteger("Small Icons", 5);
    // 5 is neither 0 nor 1, yet it reads as true.
    EXPECT_TRUE(RegGetSmallIcons());
    PutInteger("Open Last Syndicate", 0);
    EXPECT_FALSE(RegGetOpenLastSyndicate());
}

TEST_F(SettingsTest, BooleanWritesNeverShowAMessage) {
    PutString("Hide Main Window", "no");
    // Unlike the integer setter, the boolean setter replaces a value of the wrong kind: no
    // message, and it then reads true.
    RegSetHideMainWindow(true);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(RegGetHideMainWindow());
}

TEST_F(SettingsTest, LastSyndicateOfTheWrongKindHasItsOwnPrefixes) {
    PutInteger("Last Syndicate", 3);
    // The read gives an empty path and its message is prefixed "Open Last Syndicate"; the refused
    // write's message is prefixed "Save Last Syndicate".
    EXPECT_EQ(RegGetLastSyndicate(), AnsiString());
    RegSetLastSyndicate("/x/Club.syn");
    EXPECT_EQ(messages.Texts(),
              (std::vector<AnsiString>{
                  AnsiString("Open Last Syndicate Registry Failure: Last Syndicate: reg data type is not as expected."),
                  AnsiString("Save Last Syndicate Registry Failure: Last Syndicate: reg data type is not as expected.")}));
    // The refused write leaves the integer in place.
    EXPECT_EQ(TypeOf("Last Syndicate"), rdInteger);
}

}  // namespace
