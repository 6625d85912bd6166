/*
 * Reads and writes one two-pool game's settings through the store its TSettingsDef holds, and
 * keeps a once-per-load copy of the draw time and ticket price. An optional entry (ticket price,
 * draw time) whose Name is null makes its getter return the fixed default and its setter answer
 * false without writing. The cached getters fill their slot from the Reg getters on first use, and
 * later calls ignore the game argument until a Forget call empties the slot.
 */
#include "plugins/twopool/Settings.h"

#include <cmath>
#include <optional>

namespace twopool {

namespace {

// Zero is rejected, while kMostTicketPrice itself is accepted.
bool IsPrice(Currency price) { return price > Currency() && price <= kMostTicketPrice; }

bool IsDrawTimeOfDay(TDateTime time) {
    // The time of day is the part after the whole days: 45000.75 gives 0.75, inside the 12:00 to
    // 23:00 window. A negative value gives a negative fraction and fails.
    const double fraction = time.Val - std::trunc(time.Val);
    return std::isfinite(time.Val) && fraction >= kEarliestDrawTime && fraction <= kLatestDrawTime;
}

}  // namespace

TDateTime RegGetIgnoreDate(const TGameDef& game) {
    return game.Settings.Store.ReadDateTime(game.Settings.IgnoreDate, game.Settings.DefaultIgnoreDate);
}

bool RegSetIgnoreDate(const TGameDef& game, TDateTime date) {
    return game.Settings.Store.WriteDateTime(game.Settings.IgnoreDate, date);
}

vorn::plugin::TPrintDelta RegGetPrintDelta(const TGameDef& game) {
    return game.Settings.Store.ReadPrintDelta(game.Settings.PrintDelta);
}

bool RegSetPrintDelta(const TGameDef& game, vorn::plugin::TPrintDelta delta) {
    return game.Settings.Store.WritePrintDelta(game.Settings.PrintDelta, delta);
}

Currency RegGetTicketPrice(const TGameDef& game) {
    const TSettingsDef& s = game.Settings;
    if (!s.TicketPrice.Name) return s.DefaultTicketPrice;
    return s.Store.ReadCurrency(s.TicketPrice, s.DefaultTicketPrice, &IsPrice);
}

bool RegSetTicketPrice(const TGameDef& game, Currency price) {
    const TSettingsDef& s = game.Settings;
    return s.TicketPrice.Name && s.Store.WriteCurrency(s.TicketPrice, price);
}

double RegGetDrawTime(const TGameDef& game) {
    const TSettingsDef& s = game.Settings;
    if (!s.DrawTime.Name) return s.DefaultDrawTime;
    const double time = s.Store.ReadDateTime(s.DrawTime, s.DefaultDrawTime, &IsDrawTimeOfDay).Val;
    // Only the time of day is returned, also when the read falls back to the default.
    return time - std::trunc(time);
}

bool RegSetDrawTime(const TGameDef& game, TDateTime time) {
    const TSettingsDef& s = game.Settings;
    return s.DrawTime.Name && s.Store.WriteDateTime(s.DrawTime, time.Val - std::trunc(time.Val));
}

bool RegClearAll(const TGameDef& game) { return game.Settings.Store.ClearAll(game.Settings.ClearOrder); }

}  // namespace twopool

namespace twopool {

namespace {

// The value of one load of the plug-in: the first reading's, until the
// module's start-up forgets it.
template <typename T>
std::optional<T>& LoadCache() {
    // Each type T has its own slot, so the double slot holds the draw time and the Currency slot
    // holds the price.
    static std::optional<T> cache;
    return cache;
}

}  // namespace

double CachedDrawTime(const TGameDef& game) {
    if (!LoadCache<double>()) LoadCache<double>() = RegGetDrawTime(game);
    return *LoadCache<double>();
}

void ForgetCachedDrawTime() { LoadCache<double>().reset(); }

Currency CachedTicketPrice(const TGameDef& game) {
    if (!LoadCache<Currency>()) LoadCache<Currency>() = RegGetTicketPrice(game);
    return *LoadCache<Currency>();
}

void SetCachedTicketPrice(Currency price) { LoadCache<Currency>() = price; }

void ForgetCachedTicketPrice() { LoadCache<Currency>().reset(); }

}  // namespace twopool
