/*
 * Defines, in one constant, the game that the shared two-pool code runs for this plug-in. It holds
 * a main pool of 34, one second ball up to 14, eight prize tiers, the history file's format and
 * messages, entry rules, stored settings, identity, window names and prize collection. Small free
 * functions sit between that definition and KestrelCalendar: they supply the draw time to each
 * calendar call and, for entries, pick the draw numbering and step from the days an entry plays.
 * KestrelGame returns the definition by reference, and DrawTime reads it back through
 * CachedDrawTime.
 */
#include "plugins/kestrel/KestrelGame.h"

#include <array>

#include "plugin-api/PluginApi.h"
#include "plugins/kestrel/KestrelCalendar.h"
#include "plugins/kestrel/KestrelSlip.h"
#include "plugins/drawgame/DrawTime.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/Settings.h"

namespace kestrel {

namespace {

using twopool::TTier;

// Index order: the lowest tier first. A Thunderball alone wins nothing. A
// tier's standard prize is what each of its winning lines pays.
constexpr std::array<TTier, 8> kTiers = {{
    {.Main = 1, .Second = 1, .BigWin = false,
     .LineWords = "  (One and TB)", .Heading = "Matched One and Thunderball",
     .SummaryWords = "one ball and the Thunderball.", .ReportName = "One Ball And Thunderball",
     .PrizeLabel = "One And TB        \u00a3", .PrizeEditName = "OneAndTBEdit",
     .StandardPrize = Currency::FromUnits(5)},
    {.Main = 2, .Second = 1, .BigWin = false,
     .LineWords = "  (Two and TB)", .Heading = "Matched Two and Thunderball",
     .SummaryWords = "two balls and the Thunderball.", .ReportName = "Two Balls And Thunderball",
     .PrizeLabel = "Two And TB        \u00a3", .PrizeEditName = "TwoAndTBEdit",
     .StandardPrize = Currency::FromUnits(10)},
    {.Main = 3, .Second = 0, .BigWin = false,
     .LineWords = "  (Three balls)", .Heading = "Matched Three Balls",
     .SummaryWords = "three balls.", .ReportName = "Three Balls",
     .PrizeLabel = "Three Balls         \u00a3", .PrizeEditName = "ThreeBallEdit",
     .StandardPrize = Currency::FromUnits(10)},
    {.Main = 3, .Second = 1, .BigWin = false,
     .LineWords = "  (Three and TB)", .Heading = "Matched Three and Thunderball",
     .SummaryWords = "three balls and the Thunderball.", .ReportName = "Three Balls And Thunderball",
     .PrizeLabel = "Three And TB     \u00a3", .PrizeEditName = "ThreeAndTBEdit",
     .StandardPrize = Currency::FromUnits(20)},
    {.Main = 4, .Second = 0, .BigWin = false,
     .LineWords = "  (Four balls)", .Heading = "Matched Four Balls",
     .SummaryWords = "four balls.", .ReportName = "Four Balls",
     .PrizeLabel = "Four Balls            \u00a3", .PrizeEditName = "FourBallEdit",
     .StandardPrize = Currency::FromUnits(100)},
    {.Main = 4, .Second = 1, .BigWin = false,
     .LineWords = "  (Four and TB)", .Heading = "Matched Four and Thunderball",
     .SummaryWords = "four balls and the Thunderball.", .ReportName = "Four Balls And Thunderball",
     .PrizeLabel = "Four And TB        \u00a3", .PrizeEditName = "FourAndTBEdit",
     .StandardPrize = Currency::FromUnits(250)},
    {.Main = 5, .Second = 0, .BigWin = true,
     .LineWords = "  (FIVE BALLS)", .Heading = "Matched Five Balls",
     .SummaryWords = "five balls.", .ReportName = "Five Balls",
     .PrizeLabel = "Five Balls            \u00a3", .PrizeEditName = "FiveBallEdit",
     .StandardPrize = Currency::FromUnits(5000)},
    {.Main = 5, .Second = 1, .BigWin = true,
     .LineWords = "  (FIVE AND TB)", .Heading = "Matched Five and Thunderball",
     .SummaryWords = "five balls and the Thunderball.", .ReportName = "Five Balls And Thunderball",
     .PrizeLabel = "Five And TB        \u00a3", .PrizeEditName = "FiveAndTBEdit",
     .StandardPrize = Currency::FromUnits(250000)},
}};

// This is passed as Settings.ClearOrder, and its two names are the Name fields of the PrintDelta
// and IgnoreDate settings below.
constexpr const char* kClearOrder[] = {"Print Delta", "Ignore Date"};

// Calendar.DrawTime points here. This function gets the value through CachedDrawTime for this same
// definition, not from anything in the calendar file.
double DrawTime() { return twopool::CachedDrawTime(KestrelGame()); }
// Gives the number of draws held at this moment, handed to the history as CurrentDrawCount. It is
// 0 before kFloorDay or from kOutOfRangeDay on.
int32_t CurrentDrawCount() { return DrawCountAt(Now(), DrawTime()); }

// An entry plays the Wednesday draws, the Saturday draws, or both; the
// draws alternate between the two days, so a one-day entry plays every
// second draw (and so does one of no day, which cannot be made).
int PlayDays(const twopool::TBasicEntry& entry) {
    // Returns 0, 1 or 2, counting each flag that is non-zero.
    return (entry.PlaysWednesday != 0 ? 1 : 0) + (entry.PlaysSaturday != 0 ? 1 : 0);
}
// An entry that plays both days takes every draw. A one-day entry takes every second draw and so
// keeps the parity of its day: Wednesdays are odd from 177 and Saturdays even from 178. For
// example, a Saturday entry from 178 plays 180, 182 and so on.
int DrawStep(const twopool::TBasicEntry& entry) { return PlayDays(entry) == 2 ? 1 : 2; }

int32_t FirstDrawAt(const twopool::TBasicEntry& entry, TDateTime moment) {
    const bool wednesday = entry.PlaysWednesday != 0, saturday = entry.PlaysSaturday != 0;
    // A one-day entry starts at the next draw of its own day, so stepping by DrawStep keeps it on
    // that day.
    if (saturday && !wednesday) return SaturdayDrawNumberOfDate(moment, DrawTime());
    if (wednesday && !saturday) return WednesdayDrawNumberOfDate(moment, DrawTime());
    // An entry with both days, or with neither, takes the next draw of either day.
    return DrawNumberOfDate(moment, DrawTime());
}

// Every field is null. It is used for TicketPrice and DrawTime, which have no setting name of
// their own.
const vorn::plugin::TSettingValue kNoSetting{.Name = nullptr, .ReadFailure = nullptr, .WriteFailure = nullptr};

// The calendar hooks are the KestrelCalendar functions with DrawTime in front of them, and
// MostWeeks is 8. The ignore date defaults to kFloorDay, the first day on which DrawCountAt counts
// any draw as held. SecondEditLength 2 and the "1-14" labels match SecondHighest 14 with
// SecondTwoDigits.
const twopool::TGameDef kKestrelGame{
    .Pools = {.MainHighest = 34, .SecondCount = 1, .SecondHighest = 14, .SecondTwoDigits = true,
              .SecondSeparator = ""},
    .Tiers = kTiers,
    .Calendar = {.DrawTime = &DrawTime, .DrawCountAt = &DrawCountAt, .DrawNumberOfDate = &DrawNumberOfDate,
                 .DrawDateOf = &DrawDateOf, .IsDrawDay = &IsDrawDay},
    .History = {.Format = {.Identifier = "2971C9E0009111D7A184F3E9B2C06B2C",
                           .FileName = "Kestrel.hist",
                           .BackupName = "Kestrel.~his",
                           .SmallestRecord = 5},
                .Texts = {.CannotOpen = "The thunderball game file cannot be opened. Ensure no other application is "
                                        "viewing the file.",
                          .WrongType = "The file is not compatable with the thunderball game.",
                          .BackupFailed = "Unable to save changes to thunderball game, ensure no other application "
                                          "is viewing the history files.",
                          .CreateFailed = "Failed to create or update the thunderball history file",
                          .GameName = "Thunderball"},
                .CurrentDrawCount = &CurrentDrawCount},
    .Entry = {.StoresValue = false,
              .PlayDays = &PlayDays,
              .DrawStep = &DrawStep,
              .MostWeeks = 8,
              .TemplateExtension = ".tbtm",
              .TemplateFolder = "TBTemplates\\",
              .FirstDrawAt = &FirstDrawAt,
              .ChoosesPlayDays = true},
    // The line price and the draw time are fixed, not settings.
    .Settings = {.Store = vorn::plugin::TPluginSettings("\\UKKestrel"),
                 .IgnoreDate = {.Name = "Ignore Date",
                                .ReadFailure = "Thunderball 'Ignore Date' Retrieval Registry Failure: ",
                                .WriteFailure = "Thunderball Save 'Ignore Date' Registry Failure: "},
                 .DefaultIgnoreDate = kFloorDay,
                 .PrintDelta = {.Name = "Print Delta",
                                .ReadFailure = "Thunderball 'Print Delta' Retrieval Registry Failure: ",
                                .WriteFailure = "Thunderball Save 'Print Delta' Registry Failure: "},
                 .TicketPrice = kNoSetting,
                 .DefaultTicketPrice = Currency::FromUnits(1),
                 .DrawTime = kNoSetting,
                 .DefaultDrawTime = vorn::plugin::kEveningDrawTime,
                 .ClearOrder = kClearOrder},
    .Identity = {.TypeId = GameTypeId::Kestrel,
                 .VersionWord = MakeVersionWord(1, 1, 2, 5, 1),
                 .DisplayName = "Thunderball",
                 .GameCaps = GameCaps::CanUpdate | GameCaps::CanDisplay | GameCaps::CanCheckSingle |
                             GameCaps::CanCreateTemplate,
                 .GambleCaps = GambleCaps::CanPrintTickets | GambleCaps::CanReport | GambleCaps::CanFinalReport |
                               GambleCaps::CanTemplateFromGamble,
                 .Pictures = vorn::plugin::TPluginPictures(":/kestrel/"),
                 .ProgramPicture = ":/kestrel/1004",
                 .AboutCaption = "About UK Thunderball Plugin",
                 .ProductLabel = "UK Thunderball Plugin",
                 .AboutGameLine = "Five balls and a Thunderball, drawn every Wednesday and Saturday."},
    .View = {.GameWindowCaption = "Thunderball game",
             .Description = ":/kestrel/1005",
             .OperatorPage = "https://www.national-lottery.co.uk/games/thunderball",
             .UpdateCaption = "Update Thunderball Game",
             .ModifyCaption = "",
             .IgnoreLabel = "When checking for missing draw results, the game is ignoring draws before :",
             .StoreFailure = "TB DE:1",
             .IgnoreFailure = "TB DE:2",
             .EntryGameName = "Thunderball",
             .CompareSecondEditName = "KestrelNumEdit",
             .SecondEditLength = 2,
             .CompareOnOldHost = false,
             .LineCheck = {.SecondLabel = "1-14", .WarnsOldHost = false},
             .ResultsFirstDraw = 0,
             .EntryResultsButton = "UpdateGameButton",
             .EntryResultsCaption = "&Update Game..."},
    .Compose = {.SecondEditName = "ThunderballEdit",
                .SecondRangeLabel = "1-14",
                .TemplateFilterName = "Thunderball Templates",
                .CreateRefusesOldHost = false,
                .OldHostGatesListKeys = true},
    // The standard prizes or typed ones; a prize dialog closed without OK
    // leaves its draw at the standard prizes.
    .Collect = {.BeepBeforeAmount = false,
                .Slip = &KestrelSlipGeometry,
                .SlipPicture = ":/kestrel/1006",
                .PrizeCloseCancels = false,
                .ReportPlayDays = true},
};

}  // namespace

// Every caller gets the same static definition, and the hooks above call back into it.
const twopool::TGameDef& KestrelGame() { return kKestrelGame; }

}  // namespace kestrel
