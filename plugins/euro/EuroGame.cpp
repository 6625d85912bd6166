/*
 * Builds the one constant definition that the shared two-pool code reads for this game: its pools,
 * its twelve prize tiers, the draw calendar, the history file, entries, stored settings, identity,
 * views and prize collection, and EuroGame() hands out a reference to it. The calendar entries all
 * route through the weekly helpers with kCalendar and a draw time taken from the game's own cached
 * setting. The helpers above the table close over nothing but that calendar and that setting, so
 * every caller reading the table gets the same answers. The tiers run from one main ball with two
 * stars up to five with two, and only 4+2 and the three five-ball tiers are marked BigWin and
 * shout their line words in capitals.
 */
#include "plugins/euro/EuroGame.h"
#include "plugins/euro/EuroSlip.h"

#include <array>

#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/DrawTime.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Settings.h"

namespace euro {

namespace {

using twopool::TTier;

// Index order: the lowest tier first.
constexpr std::array<TTier, 12> kTiers = {{
    {.Main = 1, .Second = 2, .BigWin = false,
     .LineWords = "  (One main ball and Two Star balls)", .Heading = "Matched One and Two Stars",
     .SummaryWords = "one main ball and two star balls.", .ReportName = "One Main Ball And Two Stars",
     .PrizeLabel = "One And Two      \u00a3", .PrizeEditName = "OneAnd2Edit"},
    {.Main = 2, .Second = 1, .BigWin = false,
     .LineWords = "  (Two main balls and One Star ball)", .Heading = "Matched Two and One Star",
     .SummaryWords = "two main balls and one star ball.", .ReportName = "Two Main Balls And One Star",
     .PrizeLabel = "Two And One      \u00a3", .PrizeEditName = "TwoAnd1Edit"},
    {.Main = 2, .Second = 2, .BigWin = false,
     .LineWords = "  (Two main balls and Two Star balls)", .Heading = "Matched Two and Two Stars",
     .SummaryWords = "two main balls and two star balls.", .ReportName = "Two Main Balls And Two Stars",
     .PrizeLabel = "Two And Two      \u00a3", .PrizeEditName = "TwoAnd2Edit"},
    {.Main = 3, .Second = 0, .BigWin = false,
     .LineWords = "  (Three main balls and No Star balls)", .Heading = "Matched Three",
     .SummaryWords = "three main balls.", .ReportName = "Three Main Balls",
     .PrizeLabel = "Three                   \u00a3", .PrizeEditName = "ThreeAnd0Edit"},
    {.Main = 3, .Second = 1, .BigWin = false,
     .LineWords = "  (Three main balls and One Star ball)", .Heading = "Matched Three and One Star",
     .SummaryWords = "three main balls and one star ball.", .ReportName = "Three Main Balls And One Star",
     .PrizeLabel = "Three And One   \u00a3", .PrizeEditName = "ThreeAnd1Edit"},
    {.Main = 3, .Second = 2, .BigWin = false,
     .LineWords = "  (Three main balls and Two Star balls)", .Heading = "Matched Three and Two Stars",
     .SummaryWords = "three main balls and two star balls.", .ReportName = "Three Main Balls And Two Stars",
     .PrizeLabel = "Three And Two   \u00a3", .PrizeEditName = "ThreeAnd2Edit"},
    {.Main = 4, .Second = 0, .BigWin = false,
     .LineWords = "  (Four main balls and No Star balls)", .Heading = "Matched Four",
     .SummaryWords = "four main balls.", .ReportName = "Four Main Balls",
     .PrizeLabel = "Four                     \u00a3", .PrizeEditName = "FourAnd0Edit"},
    {.Main = 4, .Second = 1, .BigWin = false,
     .LineWords = "  (Four main balls and One Star ball)", .Heading = "Matched Four and One Star",
     .SummaryWords = "four main balls and one star ball.", .ReportName = "Four Main Balls And One Star",
     .PrizeLabel = "Four And One      \u00a3", .PrizeEditName = "FourAnd1Edit"},
    {.Main = 4, .Second = 2, .BigWin = true,
     .LineWords = "  (FOUR MAIN BALLS AND TWO STAR BALLS)", .Heading = "Matched Four and Two Stars",
     .SummaryWords = "four main balls and two star balls.", .ReportName = "Four Main Balls And Two Stars",
     .PrizeLabel = "Four And Two      \u00a3", .PrizeEditName = "FourAnd2Edit"},
    {.Main = 5, .Second = 0, .BigWin = true,
     .LineWords = "  (FIVE MAIN BALLS AND NO STAR BALLS)", .Heading = "Matched Five",
     .SummaryWords = "five main balls.", .ReportName = "Five Main Balls",
     .PrizeLabel = "Five                      \u00a3", .PrizeEditName = "FiveAnd0Edit"},
    {.Main = 5, .Second = 1, .BigWin = true,
     .LineWords = "  (FIVE MAIN BALLS AND ONE STAR BALL)", .Heading = "Matched Five and One Star",
     .SummaryWords = "five main balls and one star ball.", .ReportName = "Five Main Balls And One Star",
     .PrizeLabel = "Five And One      \u00a3", .PrizeEditName = "FiveAnd1Edit"},
    {.Main = 5, .Second = 2, .BigWin = true,
     .LineWords = "  (FIVE MAIN BALLS AND TWO STAR BALLS)", .Heading = "Matched Five and Two Stars",
     .SummaryWords = "five main balls and two star balls.", .ReportName = "Five Main Balls And Two Stars",
     .PrizeLabel = "Five And Two      \u00a3", .PrizeEditName = "FiveAnd2Edit"},
}};

// The four names are the Name fields of the PrintDelta, IgnoreDate, TicketPrice and DrawTime
// settings below, in that order; the table hands the list over as ClearOrder, so a renamed setting
// must be renamed here as well.
constexpr const char* kClearOrder[] = {"Print Delta", "Ignore Date", "Ticket Price", "Draw Time"};

// Read through the definition's own cache, whose setting defaults to kEveningDrawTime; the
// calendar functions below take the draw time as an argument, so one reading serves a whole
// computation.
double DrawTime() { return twopool::CachedDrawTime(EuroGame()); }
// How many weekly draws have been held by now, with a draw counted only once its day and draw time
// have been reached as the weekly helper judges them.
int32_t DrawCountAt(TDateTime now, double drawTime) { return twopool::WeeklyDrawCountAt(kCalendar, now, drawTime); }
// The draw a moment falls in, on the same calendar and with the same draw time that DrawDateOf
// takes, so the two are asked the same question from opposite ends.
int32_t DrawNumberOfDate(TDateTime moment, double drawTime) {
    return twopool::WeeklyDrawNumberOfDate(kCalendar, moment, drawTime);
}
// The moment draw n takes place, on kCalendar at the given draw time.
TDateTime DrawDateOf(int32_t n, double drawTime) { return twopool::WeeklyDrawDateOf(kCalendar, n, drawTime); }
// Takes no draw time: only the moment's day is checked against the weekly calendar.
bool IsDrawDay(TDateTime moment) { return twopool::IsWeeklyDrawDay(kCalendar, moment); }
// Reads Now() and the draw-time setting at each call, so the history's count moves on by itself
// once a draw time passes; the table hands this to History.CurrentDrawCount.
int32_t CurrentDrawCount() { return DrawCountAt(Now(), DrawTime()); }

// Every entry plays each weekly draw of its weeks; the day bytes are kept
// for the stream and never read.
int OneDrawAWeek(const twopool::TBasicEntry&) { return 1; }
// The entry is ignored: any entry's first draw is the draw number of the given moment, on the same
// calendar as the rest.
int32_t FirstDrawAt(const twopool::TBasicEntry&, TDateTime moment) { return DrawNumberOfDate(moment, DrawTime()); }

// Main balls run 1 to 50 and the two stars 1 to 9 as single digits, matching SecondEditLength 1 in
// the view; entries last at most 4 weeks and their play days are never chosen, matching
// OneDrawAWeek for both PlayDays and DrawStep. Settings are kept under the "\\Euro" store, each
// with its own read and write failure texts.
const twopool::TGameDef kEuroGame{
    .Pools = {.MainHighest = 50, .SecondCount = 2, .SecondHighest = 9, .SecondTwoDigits = false,
              .SecondSeparator = "  "},
    .Tiers = kTiers,
    .Calendar = {.DrawTime = &DrawTime, .DrawCountAt = &DrawCountAt, .DrawNumberOfDate = &DrawNumberOfDate,
                 .DrawDateOf = &DrawDateOf, .IsDrawDay = &IsDrawDay},
    .History = {.Format = {.Identifier = "19A0CD90ED5B42659DB64950B3C757B7",
                           .FileName = "Euro.hist",
                           .BackupName = "Euro.~his",
                           .SmallestRecord = 5},
                .Texts = {.CannotOpen = "The Euro Millions game file cannot be opened. Ensure no other application is "
                                        "viewing the file.",
                          .WrongType = "The file is not compatable with the Euro game.",
                          .BackupFailed = "Unable to save changes to the Euro Millions game, ensure no other "
                                          "application is viewing the history files.",
                          .CreateFailed = "Failed to create or update the Euro Millions history file",
                          .GameName = "Euro Millions"},
                .CurrentDrawCount = &CurrentDrawCount},
    .Entry = {.StoresValue = true,
              .PlayDays = &OneDrawAWeek,
              .DrawStep = &OneDrawAWeek,
              .MostWeeks = 4,
              .TemplateExtension = ".emtm",
              .TemplateFolder = "EuroTemplates\\",
              .FirstDrawAt = &FirstDrawAt,
              .ChoosesPlayDays = false},
    .Settings = {.Store = vorn::plugin::TPluginSettings("\\Euro"),
                 .IgnoreDate = {.Name = "Ignore Date",
                                .ReadFailure = "Euro Millions 'Ignore Date' Retrieval Registry Failure: ",
                                .WriteFailure = "Euro Millions Save 'Ignore Date' Registry Failure: "},
                 .DefaultIgnoreDate = 38035.0,
                 .PrintDelta = {.Name = "Print Delta",
                                .ReadFailure = "Euro Millions 'Print Delta' Retrieval Registry Failure: ",
                                .WriteFailure = "Euro Millions Save 'Print Delta' Registry Failure: "},
                 .TicketPrice = {.Name = "Ticket Price",
                                 .ReadFailure = "Euro Millions 'Ticket Price' Retrieval Registry Failure: ",
                                 .WriteFailure = "Euro Millions Save 'Ticket Price' Registry Failure: "},
                 .DefaultTicketPrice = Currency::FromRaw(15000),
                 .DrawTime = {.Name = "Draw Time",
                              .ReadFailure = "Euro Millions 'Draw Time' Retrieval Registry Failure: ",
                              .WriteFailure = "Euro Millions Save 'Draw Time' Registry Failure: "},
                 .DefaultDrawTime = vorn::plugin::kEveningDrawTime,
                 .ClearOrder = kClearOrder},
    .Identity = {.TypeId = GameTypeId::Euro,
                 .VersionWord = MakeVersionWord(1, 0, 2, 5, 1),
                 .DisplayName = "Euro Millions",
                 .GameCaps = GameCaps::CanUpdate | GameCaps::CanDisplay | GameCaps::CanModify |
                             GameCaps::CanCheckSingle | GameCaps::CanCreateTemplate,
                 .GambleCaps = GambleCaps::CanPrintTickets | GambleCaps::CanReport | GambleCaps::CanFinalReport |
                               GambleCaps::CanTemplateFromGamble,
                 .Pictures = vorn::plugin::TPluginPictures(":/euro/"),
                 .ProgramPicture = ":/euro/1004",
                 .AboutCaption = "About Euro Millions Plugin",
                 .ProductLabel = "Euro Millions Plugin",
                 .AboutGameLine = "Five main balls and two stars, drawn every Friday."},
    .View = {.GameWindowCaption = "Euro Millions Game",
             .Description = ":/euro/1005",
             .OperatorPage = "https://www.national-lottery.co.uk/games/euromillions",
             .UpdateCaption = "Update Euro Millions Game",
             .ModifyCaption = "Modify Euro Millions Game",
             .IgnoreLabel = "When checking for missing draw results, the game is ignoring draws before :",
             .StoreFailure = "EM DE:1",
             .IgnoreFailure = "EM DE:2",
             .EntryGameName = "Euro Millions",
             .CompareSecondEditName = "Star",
             .SecondEditLength = 1,
             .CompareOnOldHost = true,
             .LineCheck = {.SecondLabel = "<---- 1 to 9 ---->", .WarnsOldHost = true},
             .ResultsFirstDraw = 1,
             .EntryResultsButton = "UpdateGameButton",
             .EntryResultsCaption = "&Update Game..."},
    .Compose = {.SecondEditName = "Star",
                .SecondRangeLabel = "<---1 to 9--->",
                .TemplateFilterName = "Euro Game Templates",
                .CreateRefusesOldHost = true,
                .OldHostGatesListKeys = false},
    // Typed prizes only; a prize dialog closed without OK cancels the
    // collection.
    .Collect = {.BeepBeforeAmount = false,
                .Slip = &EuroSlipGeometry,
                .SlipPicture = ":/euro/1006",
                .PrizeCloseCancels = true,
                .ReportPlayDays = false},
};

}  // namespace

// A reference to a namespace-scope constant, valid for the program's whole run; every class the
// game's headers build takes its definition from here.
const twopool::TGameDef& EuroGame() { return kEuroGame; }

}  // namespace euro
