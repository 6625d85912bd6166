// Arbitrary values in the settings store, where the draw-game plug-ins read
// theirs: the Lotto plug-in's ignore dates, flags, print offset and line
// filter options, and each two-pool game's ignore date, print offset,
// ticket price and draw time. An input is a list of values: a byte choosing
// the value, a byte its kind (text, integer or binary data), a byte its
// length, then that many bytes.
//
// Every reader answers without failing (a value of another kind or size
// is told and gives the default); a ticket price is above 0 and a draw time
// within the window the game allows. What the plug-ins do with the values
// runs without fault over a history with results: the games' statuses and
// calendars, an entry's status and cost, and a generation of lines through
// the filters the options word chooses.
#include <string>
#include <vector>

#include "fuzz/GuiFuzzSupport.h"
#include "fuzz/HistoryFuzzSupport.h"
#include "fuzz/TwoPoolFuzzSupport.h"
#include "plugin-api/RandGen.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LineLists.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/twopool/EntryCost.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/LottoHistoryBytes.h"

namespace {

using historyfuzz::Require;

// Friday 6 January 2006 at 21:00, past the evening's draws.
constexpr double kNow = 38723.0 + 21.0 / 24.0;

const AnsiString kLottoKey = "Software\\Halvane Soft\\Vorn\\REZudiv";

// A value a plug-in reads: its key and its name.
struct TValue {
    AnsiString Key;
    AnsiString Name;
};

std::vector<TValue> Values() {
    std::vector<TValue> values;
    for (const char* name : {"Lotto Ignore Date", "Extra Ignore Date", "Extra Ignore Flag", "Extra Check Single Flag",
                             "Print Delta", "Lotto Filter Options"})
        values.push_back({kLottoKey, name});
    for (const twopooltest::TGameCase& game : twopooltest::AllGames()) {
        const twopool::TSettingsDef& s = game.Def().Settings;
        for (const vorn::plugin::TSettingValue* value : {&s.IgnoreDate, &s.PrintDelta, &s.TicketPrice, &s.DrawTime})
            if (value->Name) values.push_back({s.Store.Key(), value->Name});
    }
    return values;
}

// Puts the input's values into the store, after removing every key.
void PutValues(const uint8_t* data, size_t size) {
    static const std::vector<TValue> values = Values();
    TRegistry().DeleteKey(kLottoKey);
    for (const twopooltest::TGameCase& game : twopooltest::AllGames())
        TRegistry().DeleteKey(game.Def().Settings.Store.Key());
    size_t at = 0;
    while (at + 3 <= size) {
        const TValue& value = values[data[at] % values.size()];
        const uint8_t kind = data[at + 1] % 3;
        const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
        const uint8_t* bytes = data + at + 3;
        at += 3 + length;
        TRegistry reg;
        if (!reg.OpenKey(value.Key, true)) continue;
        if (kind == 0) {
            reg.WriteString(value.Name, AnsiString(std::string(reinterpret_cast<const char*>(bytes), length)));
        } else if (kind == 1) {
            uint32_t number = 0;
            for (size_t i = 0; i < length && i < 4; ++i) number |= static_cast<uint32_t>(bytes[i]) << (8 * i);
            reg.WriteInteger(value.Name, static_cast<int32_t>(number));
        } else {
            reg.WriteBinaryData(value.Name, bytes, static_cast<int>(length));
        }
    }
}

// The Lotto plug-in: its games' statuses under the ignore dates and flags,
// and lines generated through the filters of the options word.
void ExerciseLotto() {
    (void)lotto::RegGetPrintDelta();
    (void)lotto::RegGetExtraCheckSingleFlag();
    lotto::TLottoGame lotto;
    lotto::TExtraGame extra;
    (void)lotto.GetStatus();
    (void)extra.GetStatus();
    (void)lotto::DrawNumberOfDate(lotto::RegGetIgnoreDate());
    (void)lotto::ExtraDrawNumberOfDate(lotto::RegGetExtraIgnoreDate());

    const auto options = static_cast<uint16_t>(lotto::RegGetLottoFilterOptions());
    lotto::TLineFilter filter;
    filter.FiltersOn = options & lotto::FilterBits::On;
    filter.Options = options;
    filter.Wins = [&](const lotto::TLine& line) { return lotto.WinsOfLine(line); };
    vorn::TRandGen generator(49);
    lotto::TLineSelection selection;
    const int made = selection.GenerateInto(selection.LottoOnly, 20, generator, filter);
    Require(made >= 0 && made <= 20 && selection.LottoOnly.Size() == static_cast<size_t>(made));
    for (size_t i = 0; i < selection.LottoOnly.Size(); ++i) {
        const lotto::TLine& line = selection.LottoOnly[i];
        Require(line.IsValid() && filter.Passes(line));
    }
}

// A two-pool game: its price and draw time in their bounds, its status,
// calendar, and an entry's status and cost.
void ExerciseTwoPool(const twopool::TGameDef& def) {
    twopool::ForgetCachedDrawTime();
    Require(twopool::RegGetTicketPrice(def) > Currency());
    const double drawTime = twopool::RegGetDrawTime(def);
    Require(drawTime == def.Settings.DefaultDrawTime ||
            (drawTime >= twopool::kEarliestDrawTime && drawTime <= twopool::kLatestDrawTime));
    (void)twopool::RegGetPrintDelta(def);
    twopool::TGame game(def);
    (void)game.GetStatus();
    const int32_t held = game.DrawCount();
    (void)game.DrawNumberOfDate(twopool::RegGetIgnoreDate(def));
    (void)game.DrawDateOf(held);
    twopool::TEntry entry(def, {twopool::TLine(def.Pools, {1, 2, 3, 4, 5}, {1, 2})}, def.Entry.MostWeeks, 1, 1,
                          "F", Currency::FromUnits(1));
    entry.IsPurchased = true;
    entry.FirstDraw = entry.NextDrawToCheck = held > 3 ? held - 3 : 1;
    (void)game.EntryStatus(entry);
    Require(twopool::PlaysCost(entry) > Currency());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    guifuzz::StartApplication(argc, argv);
    static historyfuzz::TFolder folder("settings-XXXXXX", kNow);
    // Every Lotto draw so far with a result, so that the result filters see
    // wins.
    std::map<int32_t, lottotest::TLottoResult> results;
    const int32_t held = lotto::CurrentDrawCount();
    for (int32_t n = 1; n <= held; ++n)
        results[n] = {{static_cast<uint8_t>(1 + n % 40), 42, 43, 44, 45, 46}, 47};
    const std::vector<uint8_t> history = lottotest::LottoHistory(held, results);
    historyfuzz::WriteFile(folder.path + "Lotto.hist", history.data(), history.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PutValues(data, size);
    ExerciseLotto();
    for (const twopooltest::TGameCase& game : twopooltest::AllGames()) ExerciseTwoPool(game.Def());
    return 0;
}
