// A two-pool game's settings under its own sub-key (PluginSettings.h): the
// ignore date of missing results, the print offset of the play slips, and,
// where the game keeps them as settings, the ticket price and the draw
// time. A stored price of 0 or less or above kMostTicketPrice, or a draw
// time outside 12:00 to 23:00, is a failed read: the read message and the
// default.
#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugins/drawgame/PluginSettings.h"
#include "plugins/twopool/GameDef.h"

namespace twopool {

// The dearest line price a stored value may give. Every cost is the price
// times the plays of an entry; a dearer price would make the cost of an
// entry of the size the dialogs build run past the amounts that can be
// counted.
constexpr Currency kMostTicketPrice = Currency::FromUnits(1000000);

// The draw-time window a stored draw time must lie in (fractions of a day).
constexpr double kEarliestDrawTime = 12.0 / 24.0;
constexpr double kLatestDrawTime = 23.0 / 24.0;

TDateTime RegGetIgnoreDate(const TGameDef& game);
bool RegSetIgnoreDate(const TGameDef& game, TDateTime date);
vorn::plugin::TPrintDelta RegGetPrintDelta(const TGameDef& game);
bool RegSetPrintDelta(const TGameDef& game, vorn::plugin::TPrintDelta delta);
// The fixed price of a game without the setting.
Currency RegGetTicketPrice(const TGameDef& game);
bool RegSetTicketPrice(const TGameDef& game, Currency price);
// The fixed draw time of a game without the setting.
double RegGetDrawTime(const TGameDef& game);
// Stores the time of day only: the value less its whole days.
bool RegSetDrawTime(const TGameDef& game, TDateTime time);
// Deletes the game's values in its order, then the key; true when there
// was no key. Never shows a message.
bool RegClearAll(const TGameDef& game);

}  // namespace twopool

namespace twopool {

// The game's draw time as read once per load of the plug-in (the first
// call reads the setting); the module's start-up forgets it.
double CachedDrawTime(const TGameDef& game);
void ForgetCachedDrawTime();

// The game's line price as read once per load of the plug-in: the first
// call reads it (a failed read is told then, and only then); a price the
// manager saves replaces it; the module's start-up forgets it.
Currency CachedTicketPrice(const TGameDef& game);
void SetCachedTicketPrice(Currency price);
void ForgetCachedTicketPrice();

}  // namespace twopool
