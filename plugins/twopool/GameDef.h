// The definition of a two-pool draw game: one table holding everything in
// which the games built on this code differ (pools and ranges, prize tiers
// and their words, calendar, draw history, entry traits, settings,
// identity). The code in this folder reads the table and never asks which
// game it serves. Each plug-in defines its table and ThisGame().
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugins/drawgame/DrawHistory.h"
#include "plugins/shared/PluginIcons.h"
#include "plugins/drawgame/PluginSettings.h"

namespace vorn::plugin {
struct TSlipGeometry;
}

namespace twopool {

class TBasicEntry;

// Every line holds five main balls and up to two balls of the second pool.
constexpr int kMainBalls = 5;
constexpr int kMostSecondBalls = 2;

struct TPoolRules {
    uint8_t MainHighest;    // main balls 1..MainHighest, distinct
    int SecondCount;        // 1 or 2 balls of the second pool
    uint8_t SecondHighest;  // second-pool balls 1..SecondHighest, distinct among themselves
    // The second pool in a line's text: two digits ("07") or the plain
    // number ("7"), and what stands between two second-pool balls.
    bool SecondTwoDigits;
    const char* SecondSeparator;
};

// A prize tier: the match that wins it and its words in the texts. The
// tiers stand in the definition in index order, lowest first.
struct TTier {
    uint8_t Main;
    uint8_t Second;
    bool BigWin;
    const char* LineWords;     // after a line that won it: "  (FIVE MAIN BALLS AND TWO STAR BALLS)"
    const char* Heading;       // above its winning lines: "Matched Five and Two Stars"
    const char* SummaryWords;  // after the count of its lines: "five main balls and two star balls."
    // In a collection: its name in the winnings report ("Five Main Balls
    // And Two Stars"), the caption of its prize edit (pound sign included)
    // and that edit's name.
    const char* ReportName;
    const char* PrizeLabel;
    const char* PrizeEditName;
    // What a winning line of the tier pays when the manager takes the
    // standard prizes; zero in a game without standard prizes.
    Currency StandardPrize{};
};
constexpr int kMostTiers = 12;

// The draw calendar; moments are compared as doubles (DrawTime.h).
struct TCalendarDef {
    // The time of day of the draws, a fraction of a day.
    double (*DrawTime)();
    // The draws whose draw time has passed at the moment (0 outside the
    // calendar's days).
    int32_t (*DrawCountAt)(TDateTime now, double drawTime);
    // The first draw at or after the moment.
    int32_t (*DrawNumberOfDate)(TDateTime moment, double drawTime);
    // The day and draw time of draw n; 0 for n below 1.
    TDateTime (*DrawDateOf)(int32_t n, double drawTime);
    bool (*IsDrawDay)(TDateTime moment);
};

// What differs in the games' entries.
struct TEntryTraits {
    // The entry block keeps the entry's value (its cost as made).
    bool StoresValue;
    // The draw days a week the entry plays (0: none) and the step from one
    // of its draws to the next.
    int (*PlayDays)(const TBasicEntry& entry);
    int (*DrawStep)(const TBasicEntry& entry);
    uint8_t MostWeeks;             // the most weeks the dialogs offer
    const char* TemplateExtension; // ".emtm"
    const char* TemplateFolder;    // in the games folder: "EuroTemplates\"
    // The first draw the entry plays at or after the moment (its purchase,
    // a collection): the first draw on one of its play days.
    int32_t (*FirstDrawAt)(const TBasicEntry& entry, TDateTime moment);
    // The entry chooses its play days (the day bytes are the days played):
    // the composing panel offers a box for each, at least one must be
    // checked, and the entry window shows them. Otherwise the dialogs
    // write the day bytes 1, 0 and never read them.
    bool ChoosesPlayDays = false;
};

struct TSettingsDef {
    vorn::plugin::TPluginSettings Store;  // the sub-key
    vorn::plugin::TSettingValue IgnoreDate;
    double DefaultIgnoreDate;
    vorn::plugin::TSettingValue PrintDelta;
    // The line price: a setting (TicketPrice.Name not null) or fixed.
    vorn::plugin::TSettingValue TicketPrice;
    Currency DefaultTicketPrice;
    // The draw time: a setting (DrawTime.Name not null) or fixed.
    vorn::plugin::TSettingValue DrawTime;
    double DefaultDrawTime;
    // The values ClearRegistry deletes, in order, before the key.
    std::span<const char* const> ClearOrder;
};

struct TIdentity {
    int32_t TypeId;
    uint32_t VersionWord;
    const char* DisplayName;
    uint8_t GameCaps;
    uint8_t GambleCaps;
    // The pictures: the icons by their shared numbers under the prefix, and
    // the about box's picture (a Qt resource path).
    vorn::plugin::TPluginPictures Pictures;
    const char* ProgramPicture;
    // The about box: its caption, the product's name and a line on the game.
    const char* AboutCaption;
    const char* ProductLabel;
    const char* AboutGameLine;
};

// The single-line check dialog.
struct TLineCheckDef {
    // The label over the second pool's edits; null: "1 to " and its highest.
    const char* SecondLabel = nullptr;
    // The host of product version 1.0 is told that it is too old before
    // the dialog opens.
    bool WarnsOldHost = false;
};

// The game's words and resources in its windows.
struct TViewDef {
    const char* GameWindowCaption;   // "Euro Millions Game"
    const char* Description;         // resource path of the rich-text description
    const char* OperatorPage;        // the operator's web address
    const char* UpdateCaption;       // "Update Euro Millions Game"
    const char* ModifyCaption;       // "Modify Euro Millions Game"
    const char* IgnoreLabel;         // above the ignore-date picker
    const char* StoreFailure;        // "EM DE:1"
    const char* IgnoreFailure;       // "EM DE:2"
    const char* EntryGameName;       // the entries in the purchase questions: "Euro Millions"
    // The compare dialog's second-pool edits: "Star" gives Star1NumEdit,
    // Star2NumEdit; with one ball the name as it stands.
    const char* CompareSecondEditName = "Second";
    // The characters kept in a second-pool edit of the results frame and
    // the compare dialog.
    int SecondEditLength = 2;
    // The entry window offers Compare on the old host too.
    bool CompareOnOldHost = true;
    TLineCheckDef LineCheck{};
    // The results frame's first draw number: the least its up-down offers,
    // and the draw-number edit's text before the held draws are shown.
    int ResultsFirstDraw = 0;
    // The entry window's button that opens the results dialog.
    const char* EntryResultsButton = "UpdateGameButton";
    const char* EntryResultsCaption = "&Update Game...";
};

// What the composing dialogs show and gate. A name left null takes the
// plain form written beside it.
struct TComposeTraits {
    // The edits of the second pool in every dialog but the compare one
    // (TViewDef::CompareSecondEditName), read through SecondEditName():
    // "Star" gives Star1Edit, Star2Edit; with one ball the name as it
    // stands. Null: "Second1Edit" and so on.
    const char* SecondEditName = nullptr;
    // The label over the second pool's edits; null: "1 to " and its highest.
    const char* SecondRangeLabel = nullptr;
    // The file type of the templates: "Euro Game Templates"; null: "Templates".
    const char* TemplateFilterName = nullptr;
    // A new gamble is refused on the old host.
    bool CreateRefusesOldHost = false;
    // The old host is refused text lists in the template buttons, and the
    // list shortcuts (Ctrl+A, V, C, X) do nothing there.
    bool OldHostGatesListKeys = false;
};

// The collection and the tickets.
struct TCollectDef {
    // The exclamation beep before the collected amount's question.
    bool BeepBeforeAmount;
    // The play slip and its picture for the calibration (a Qt resource path).
    const vorn::plugin::TSlipGeometry& (*Slip)();
    const char* SlipPicture;
    // Closing a draw's prize dialog without OK cancels the whole
    // collection; otherwise that draw counts at the standard prizes and the
    // collection goes on to the amount's question.
    bool PrizeCloseCancels = true;
    // The entry report says which of the Wednesday and Saturday draws the
    // entry plays.
    bool ReportPlayDays = false;
};

struct TGameDef {
    TPoolRules Pools;
    std::span<const TTier> Tiers;
    TCalendarDef Calendar;
    vorn::plugin::TDrawHistoryDef History;
    TEntryTraits Entry;
    TSettingsDef Settings;
    TIdentity Identity;
    TViewDef View;
    TComposeTraits Compose{};
    TCollectDef Collect;
    // The line stream's length for a line with a result: 1 + 4 + SecondCount.
    int FullLineBytes() const { return 1 + (kMainBalls - 1) + Pools.SecondCount; }
};

// The object name of the i-th (from 0) second-pool edit of the game's
// dialogs (TComposeTraits::SecondEditName).
inline std::string SecondEditName(const TGameDef& game, int i) {
    const char* name = game.Compose.SecondEditName;
    if (!name) return "Second" + std::to_string(i + 1) + "Edit";
    if (game.Pools.SecondCount == 1) return name;
    return name + std::to_string(i + 1) + "Edit";
}

// Defined by each plug-in: the game this library serves.
const TGameDef& ThisGame();

// The game has standard prizes (a tier with a standard prize): the
// collection offers them beside typed prizes, and its prize dialog starts
// from them, shows every tier and accepts no prize above the tier above.
bool HasStandardPrizes(const TGameDef& game);

}  // namespace twopool
