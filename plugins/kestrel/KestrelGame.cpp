#include "plugins/kestrel/KestrelGame.h"

#include <array>

#include "plugin-api/PluginApi.h"
#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/kestrel/KestrelSlip.h"
#include "plugins/shared/DrawTime.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Settings.h"

namespace kestrel {

namespace {

using twopool::TTier;

// Index order: the lowest tier first. A Thunderball alone wins nothing. The
// last value is the tier's standard prize a winning line.
constexpr std::array<TTier, 8> kTiers = {{
    {1, 1, false, "  (One and TB)", "Matched One and Thunderball", "one ball and the Thunderball.",
     "One Ball And Thunderball", "One And TB        \u00a3", "OneAndTBEdit", Currency::FromUnits(5)},
    {2, 1, false, "  (Two and TB)", "Matched Two and Thunderball", "two balls and the Thunderball.",
     "Two Balls And Thunderball", "Two And TB        \u00a3", "TwoAndTBEdit", Currency::FromUnits(10)},
    {3, 0, false, "  (Three balls)", "Matched Three Balls", "three balls.",
     "Three Balls", "Three Balls         \u00a3", "ThreeBallEdit", Currency::FromUnits(10)},
    {3, 1, false, "  (Three and TB)", "Matched Three and Thunderball", "three balls and the Thunderball.",
     "Three Balls And Thunderball", "Three And TB     \u00a3", "ThreeAndTBEdit", Currency::FromUnits(20)},
    {4, 0, false, "  (Four balls)", "Matched Four Balls", "four balls.",
     "Four Balls", "Four Balls            \u00a3", "FourBallEdit", Currency::FromUnits(100)},
    {4, 1, false, "  (Four and TB)", "Matched Four and Thunderball", "four balls and the Thunderball.",
     "Four Balls And Thunderball", "Four And TB        \u00a3", "FourAndTBEdit", Currency::FromUnits(250)},
    {5, 0, true, "  (FIVE BALLS)", "Matched Five Balls", "five balls.",
     "Five Balls", "Five Balls            \u00a3", "FiveBallEdit", Currency::FromUnits(5000)},
    {5, 1, true, "  (FIVE AND TB)", "Matched Five and Thunderball", "five balls and the Thunderball.",
     "Five Balls And Thunderball", "Five And TB        \u00a3", "FiveAndTBEdit", Currency::FromUnits(250000)},
}};

constexpr const char* kClearOrder[] = {"Print Delta", "Ignore Date"};

double DrawTime() { return twopool::CachedDrawTime(KestrelGame()); }
int32_t CurrentDrawCount() { return DrawCountAt(Now(), DrawTime()); }

// An entry plays the Wednesday draws, the Saturday draws, or both; the
// draws alternate between the two days, so a one-day entry plays every
// second draw (and so does one of no day, which cannot be made).
int PlayDays(const twopool::TBasicEntry& entry) {
    return (entry.PlaysWednesday != 0 ? 1 : 0) + (entry.PlaysSaturday != 0 ? 1 : 0);
}
int DrawStep(const twopool::TBasicEntry& entry) { return PlayDays(entry) == 2 ? 1 : 2; }

int32_t FirstDrawAt(const twopool::TBasicEntry& entry, TDateTime moment) {
    const bool wednesday = entry.PlaysWednesday != 0, saturday = entry.PlaysSaturday != 0;
    if (saturday && !wednesday) return SaturdayDrawNumberOfDate(moment, DrawTime());
    if (wednesday && !saturday) return WednesdayDrawNumberOfDate(moment, DrawTime());
    return DrawNumberOfDate(moment, DrawTime());
}

const vorn::plugin::TSettingValue kNoSetting{nullptr, nullptr, nullptr};

const twopool::TGameDef kKestrelGame{
    {34, 1, 14, true, ""},
    kTiers,
    {&DrawTime, &DrawCountAt, &DrawNumberOfDate, &DrawDateOf, &IsDrawDay},
    {{"2971C9E0009111D7A184F3E9B2C06B2C", "Kestrel.hist", "Kestrel.~his", 5},
     {"The thunderball game file cannot be opened. Ensure no other application is viewing the file.",
      "The file is not compatable with the thunderball game.",
      "Unable to save changes to thunderball game, ensure no other application is viewing the history files.",
      "Failed to create or update the thunderball history file", "Thunderball"},
     &CurrentDrawCount},
    {false, &PlayDays, &DrawStep, 8, ".tbtm", "TBTemplates\\", &FirstDrawAt, true},
    {vorn::plugin::TPluginSettings("\\UKKestrel"),
     {"Ignore Date", "Thunderball 'Ignore Date' Retrieval Registry Failure: ",
      "Thunderball Save 'Ignore Date' Registry Failure: "},
     kFloorDay,
     {"Print Delta", "Thunderball 'Print Delta' Retrieval Registry Failure: ",
      "Thunderball Save 'Print Delta' Registry Failure: "},
     kNoSetting,
     Currency::FromUnits(1),
     kNoSetting,
     vorn::plugin::kEveningDrawTime,
     kClearOrder},
    {GameTypeId::Kestrel, MakeVersionWord(1, 1, 2, 5, 1), "Thunderball",
     GameCaps::CanUpdate | GameCaps::CanDisplay | GameCaps::CanCheckSingle | GameCaps::CanCreateTemplate,
     GambleCaps::CanPrintTickets | GambleCaps::CanReport | GambleCaps::CanFinalReport |
         GambleCaps::CanTemplateFromGamble,
     vorn::plugin::TPluginPictures(":/kestrel/"), ":/kestrel/1004", "About UK Thunderball Plugin",
     "UK Thunderball Plugin", "Five balls and a Thunderball, drawn every Wednesday and Saturday."},
    {"Thunderball game", ":/kestrel/1005", "https://www.national-lottery.co.uk/games/thunderball",
     "Update Thunderball Game", "", "When checking for missing draw results, the game is ignoring draws before :",
     "TB DE:1", "TB DE:2", "Thunderball", "KestrelNumEdit", 2, false},
    {"ThunderballEdit", "1-14", "Thunderball Templates", false, true},
    // The standard prizes or typed ones; a prize dialog closed without OK
    // leaves its draw at the standard prizes.
    {false, &KestrelSlipGeometry, ":/kestrel/1006", false, true},
};

}  // namespace

const twopool::TGameDef& KestrelGame() { return kKestrelGame; }

}  // namespace kestrel
