#include "plugins/euro/EuroGame.h"
#include "plugins/euro/EuroSlip.h"

#include <array>

#include "plugin-api/PluginApi.h"
#include "plugins/shared/DrawTime.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Settings.h"

namespace euro {

namespace {

using twopool::TTier;

// Index order: the lowest tier first.
constexpr std::array<TTier, 12> kTiers = {{
    {1, 2, false, "  (One main ball and Two Star balls)", "Matched One and Two Stars", "one main ball and two star balls.",
     "One Main Ball And Two Stars", "One And Two      \u00a3", "OneAnd2Edit"},
    {2, 1, false, "  (Two main balls and One Star ball)", "Matched Two and One Star", "two main balls and one star ball.",
     "Two Main Balls And One Star", "Two And One      \u00a3", "TwoAnd1Edit"},
    {2, 2, false, "  (Two main balls and Two Star balls)", "Matched Two and Two Stars", "two main balls and two star balls.",
     "Two Main Balls And Two Stars", "Two And Two      \u00a3", "TwoAnd2Edit"},
    {3, 0, false, "  (Three main balls and No Star balls)", "Matched Three", "three main balls.",
     "Three Main Balls", "Three                   \u00a3", "ThreeAnd0Edit"},
    {3, 1, false, "  (Three main balls and One Star ball)", "Matched Three and One Star",
     "three main balls and one star ball.",
     "Three Main Balls And One Star", "Three And One   \u00a3", "ThreeAnd1Edit"},
    {3, 2, false, "  (Three main balls and Two Star balls)", "Matched Three and Two Stars",
     "three main balls and two star balls.",
     "Three Main Balls And Two Stars", "Three And Two   \u00a3", "ThreeAnd2Edit"},
    {4, 0, false, "  (Four main balls and No Star balls)", "Matched Four", "four main balls.",
     "Four Main Balls", "Four                     \u00a3", "FourAnd0Edit"},
    {4, 1, false, "  (Four main balls and One Star ball)", "Matched Four and One Star",
     "four main balls and one star ball.",
     "Four Main Balls And One Star", "Four And One      \u00a3", "FourAnd1Edit"},
    {4, 2, true, "  (FOUR MAIN BALLS AND TWO STAR BALLS)", "Matched Four and Two Stars",
     "four main balls and two star balls.",
     "Four Main Balls And Two Stars", "Four And Two      \u00a3", "FourAnd2Edit"},
    {5, 0, true, "  (FIVE MAIN BALLS AND NO STAR BALLS)", "Matched Five", "five main balls.",
     "Five Main Balls", "Five                      \u00a3", "FiveAnd0Edit"},
    {5, 1, true, "  (FIVE MAIN BALLS AND ONE STAR BALL)", "Matched Five and One Star",
     "five main balls and one star ball.",
     "Five Main Balls And One Star", "Five And One      \u00a3", "FiveAnd1Edit"},
    {5, 2, true, "  (FIVE MAIN BALLS AND TWO STAR BALLS)", "Matched Five and Two Stars",
     "five main balls and two star balls.",
     "Five Main Balls And Two Stars", "Five And Two      \u00a3", "FiveAnd2Edit"},
}};

constexpr const char* kClearOrder[] = {"Print Delta", "Ignore Date", "Ticket Price", "Draw Time"};

double DrawTime() { return twopool::CachedDrawTime(EuroGame()); }
int32_t DrawCountAt(TDateTime now, double drawTime) { return twopool::WeeklyDrawCountAt(kCalendar, now, drawTime); }
int32_t DrawNumberOfDate(TDateTime moment, double drawTime) {
    return twopool::WeeklyDrawNumberOfDate(kCalendar, moment, drawTime);
}
TDateTime DrawDateOf(int32_t n, double drawTime) { return twopool::WeeklyDrawDateOf(kCalendar, n, drawTime); }
bool IsDrawDay(TDateTime moment) { return twopool::IsWeeklyDrawDay(kCalendar, moment); }
int32_t CurrentDrawCount() { return DrawCountAt(Now(), DrawTime()); }

// Every entry plays each weekly draw of its weeks; the day bytes are kept
// for the stream and never read.
int OneDrawAWeek(const twopool::TBasicEntry&) { return 1; }
int32_t FirstDrawAt(const twopool::TBasicEntry&, TDateTime moment) { return DrawNumberOfDate(moment, DrawTime()); }

const twopool::TGameDef kEuroGame{
    {50, 2, 9, false, "  "},
    kTiers,
    {&DrawTime, &DrawCountAt, &DrawNumberOfDate, &DrawDateOf, &IsDrawDay},
    {{"19A0CD90ED5B42659DB64950B3C757B7", "Euro.hist", "Euro.~his", 5},
     {"The Euro Millions game file cannot be opened. Ensure no other application is viewing the file.",
      "The file is not compatable with the Euro game.",
      "Unable to save changes to the Euro Millions game, ensure no other application is viewing the history files.",
      "Failed to create or update the Euro Millions history file", "Euro Millions"},
     &CurrentDrawCount},
    {true, &OneDrawAWeek, &OneDrawAWeek, 4, ".emtm", "EuroTemplates\\", &FirstDrawAt},
    {vorn::plugin::TPluginSettings("\\Euro"),
     {"Ignore Date", "Euro Millions 'Ignore Date' Retrieval Registry Failure: ",
      "Euro Millions Save 'Ignore Date' Registry Failure: "},
     38035.0,
     {"Print Delta", "Euro Millions 'Print Delta' Retrieval Registry Failure: ",
      "Euro Millions Save 'Print Delta' Registry Failure: "},
     {"Ticket Price", "Euro Millions 'Ticket Price' Retrieval Registry Failure: ",
      "Euro Millions Save 'Ticket Price' Registry Failure: "},
     Currency::FromRaw(15000),
     {"Draw Time", "Euro Millions 'Draw Time' Retrieval Registry Failure: ",
      "Euro Millions Save 'Draw Time' Registry Failure: "},
     vorn::plugin::kEveningDrawTime,
     kClearOrder},
    {GameTypeId::Euro, MakeVersionWord(1, 0, 2, 5, 1), "Euro Millions",
     GameCaps::CanUpdate | GameCaps::CanDisplay | GameCaps::CanModify | GameCaps::CanCheckSingle |
         GameCaps::CanCreateTemplate,
     GambleCaps::CanPrintTickets | GambleCaps::CanReport | GambleCaps::CanFinalReport |
         GambleCaps::CanTemplateFromGamble,
     vorn::plugin::TPluginPictures(":/euro/"), ":/euro/1004", "About Euro Millions Plugin",
     "Euro Millions Plugin", "Five main balls and two stars, drawn every Friday."},
    {"Euro Millions Game", ":/euro/1005", "https://www.national-lottery.co.uk/games/euromillions", "Update Euro Millions Game",
     "Modify Euro Millions Game", "When checking for missing draw results, the game is ignoring draws before :",
     "EM DE:1", "EM DE:2", "Euro Millions", "Star", 1, true},
    {"Star", "<---1 to 9--->", "Euro Game Templates", true, false},
    // Typed prizes only; a prize dialog closed without OK cancels the
    // collection.
    {false, &EuroSlipGeometry, ":/euro/1006", true, false},
};

}  // namespace

const twopool::TGameDef& EuroGame() { return kEuroGame; }

}  // namespace euro
