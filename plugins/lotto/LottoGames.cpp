/*
 * Implements the Lotto and Extra games, each a TDrawHistory set up by kLottoHistory or
 * kExtraHistory. Status and entry status go through the shared draw-game helpers, with a callback
 * that sorts each draw into no result, no win, win or big win. Lotto keeps every held draw as a
 * ball mask and bonus in masks_, which is given the history's revision and held count along with a
 * builder. CheckSingleLine and WinsOfLine read those masks, while Extra matches the stored draws
 * one by one. The module's two games sit in function-local static holders, and THeldGames asks
 * them for an entry's status.
 */
#include "plugins/lotto/LottoGames.h"

#include <functional>

#include "common/EditText.h"
#include "platform/RichEdit.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/DrawCheckTexts.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/drawgame/DrawGameStatus.h"
#include "plugins/drawgame/LineCheckReport.h"
#include "plugins/drawgame/ReportTexts.h"

namespace lotto {

using vorn::plugin::TBallMask;
using vorn::plugin::TDrawOutcome;
using vorn::plugin::TEntryDraws;

// The Lotto history's file settings and messages. SmallestRecord 11 is the six ball bytes, the
// int32 draw number and the bonus byte, as TLottoDrawMaker reads them.
const vorn::plugin::TDrawHistoryDef kLottoHistory{
    .Format = {.Identifier = "4BF22F40227511D7A184A2E19646012C",
               .FileName = "Lotto.hist",
               .BackupName = "Lotto.~his",
               .SmallestRecord = 11},
    .Texts = {.CannotOpen = "The lotto game file cannot be opened. Ensure no other application is viewing the file.",
              .WrongType = "The file is not compatable with the lotto game.",
              .BackupFailed =
                  "Unable to save changes to lotto game, ensure no other application is viewing the history files.",
              .CreateFailed = "Failed to create or update the lotto history file",
              .GameName = "lotto"},
    .CurrentDrawCount = &CurrentDrawCount};

// The Extra history's settings; its records are 10 bytes because they have no bonus byte.
const vorn::plugin::TDrawHistoryDef kExtraHistory{
    .Format = {.Identifier = "E0518B4027C511D7A184DA1FA0FA322C",
               .FileName = "Extra.hist",
               .BackupName = "Extra.~his",
               .SmallestRecord = 10},
    .Texts = {.CannotOpen = "The extra game file cannot be opened. Ensure no other application is viewing the file.",
              .WrongType = "The file is not compatable with the lotto game.",
              .BackupFailed =
                  "Unable to save changes to extra game, ensure no other application is viewing the history files.",
              .CreateFailed = "Failed to create or update the extra history file",
              .GameName = "extra"},
    .CurrentDrawCount = &CurrentExtraDrawCount};

namespace {

using vorn::plugin::SetSelectionFont;

constexpr TFontStyles kHeading = fsBold | fsUnderline;
constexpr TFontStyles kPlain = 0;
// WinsOfLine looks no further back than this many draws without a result.
constexpr int kMostDrawsWithoutResult = 20;

// What differs between the Lotto and the Extra single-line check.
struct TCheckTexts {
    const char* heading;
    vorn::plugin::TMissingDrawTexts missing;
};

constexpr TCheckTexts kLottoCheck{
    .heading = "Lotto matches for ",
    .missing = {.One = " LOTTO draw checked against, does not have the draw result stored.",
                .Many = " LOTTO draws checked against, do not have the draw results stored."}};
constexpr TCheckTexts kExtraCheck{
    .heading = "\r\nExtra matches for ",
    .missing = {.One = " EXTRA draw checked against, does not have the draw result stored.",
                .Many = " EXTRA draws checked against, do not have the draw results stored."}};

// The check of a line over draws from..to under the heading. checkDraw
// writes a winning draw's paragraph and answers: no result, no win, or a win.
void CheckLineOverDraws(TRichEdit* edit, const TLine& line, int32_t from, int32_t to, const TCheckTexts& texts,
                        const std::function<TDrawOutcome(int32_t draw)>& checkDraw) {
    // Moves the caret to the end so the heading and the check are appended after any text already
    // there.
    edit->SetSelStart(edit->GetTextLen());
    // A size 16 bold underlined heading, then size 10 plain text for the results.
    SetSelectionFont(edit, 16, kHeading);
    AppendEditText(edit, texts.heading + line.ToText());
    SetSelectionFont(edit, 10, kPlain);
    AppendEditText(edit, " \r\n ");
    vorn::plugin::CheckDrawsForLine(edit, from, to, texts.missing, checkDraw);
}

// Accepts draw numbers only inside the held draws, counted from 1. With 100 held, 1..100 passes,
// but 0..5, 90..101 and 10..9 are all rejected.
bool InRange(int32_t from, int32_t to, int32_t held) { return from >= 1 && from <= to && to <= held; }

// Entries that play no draw day have no draws to look at.
bool HasDrawsToCheck(const TEntry& entry) {
    // An entry that is not purchased, or plays neither day, gets status 0.
    return entry.IsPurchased && (entry.PlaysWednesday || entry.PlaysSaturday);
}

}  // namespace

// ---- Lotto ----

TLottoGame::TLottoGame() : TDrawHistory(kLottoHistory) {}

uint8_t TLottoGame::GetStatus() { return vorn::plugin::GameStatusOf(HasMissingResults(), IsDrawDay(Now())); }

// Missing results are looked for from the draw that falls on the ignore date.
bool TLottoGame::HasMissingResults() { return HasMissingResultsFrom(DrawNumberOfDate(GetIgnoreDate())); }

uint8_t TLottoGame::EntryStatus(const TEntry& entry) {
    // Returns before SyncDraws, so such entries never touch the history.
    if (!HasDrawsToCheck(entry)) return 0;
    const int32_t held = SyncDraws();
    // The entry's draws run from NextDrawToCheck to its last draw in steps of DrawStep. An invalid
    // stored draw counts as no result. Five, five and the bonus, or six on any line is a big win;
    // three or more is a win.
    return vorn::plugin::EntryStatusOverDraws(
        TEntryDraws{entry.NextDrawToCheck, entry.LastDraw(), entry.DrawStep()}, held,
        [&](int32_t n) {
            const TLottoDraw& draw = DrawAt(n);
            if (!draw.IsValid()) return TDrawOutcome::NoResult;
            const TLottoWinTypeCount wins = entry.WinsAgainstDraw(draw);
            if (wins.AnyBigWin()) return TDrawOutcome::BigWin;
            return wins.AnyWin() ? TDrawOutcome::Win : TDrawOutcome::NoWin;
        },
        &DrawDateOf, Now());
}

TDateTime TLottoGame::GetIgnoreDate() const { return RegGetIgnoreDate(); }
bool TLottoGame::SetIgnoreDate(TDateTime date) { return RegSetIgnoreDate(date); }

void TLottoGame::CheckSingleLine(TRichEdit* edit, const TLine& line, int32_t from, int32_t to) {
    const TDrawMasks& masks = HeldMasks();
    // The range is checked against the cached draw count, the size of the masks after SyncDraws.
    if (!InRange(from, to, static_cast<int32_t>(masks.Balls.size()))) return;
    TBallMask lineBalls = 0;
    // byMasks is false for a line whose balls repeat or reach 64; such a line is then matched draw
    // by draw through draw.Match.
    const bool byMasks = LineBallMask(line, lineBalls);
    CheckLineOverDraws(edit, line, from, to, kLottoCheck, [&](int32_t n) {
        // Draw n's masks sit at position n-1.
        const size_t position = static_cast<size_t>(n - 1);
        // HeldMasks stores an empty ball mask for every draw without a valid result.
        if (masks.Balls[position] == 0) return TDrawOutcome::NoResult;
        const TLottoDraw& draw = DrawAt(n);
        if (!TierOf(byMasks ? masks.At(position).Match(lineBalls) : draw.Match(line))) return TDrawOutcome::NoWin;
        vorn::plugin::AddWinningDrawLine(edit, n, DrawResultText(draw));
        RenderLineTier(draw, edit, line);
        return TDrawOutcome::Win;
    });
}

TLottoWinTypeCount TLottoGame::WinsOfLine(const TLine& line) {
    const TDrawMasks& masks = HeldMasks();
    TBallMask lineBalls = 0;
    // A masked line is counted over WinsColumns, the column form of the draws from WinsFrom on.
    if (LineBallMask(line, lineBalls)) return masks.WinsColumns.WinsOf(line);
    // A line of odd bytes, draw by draw; draws without a result count nothing.
    TLottoWinTypeCount wins;
    // Starting at WinsFrom covers the same draws as the masked path above.
    for (size_t position = masks.WinsFrom; position < masks.Balls.size(); ++position)
        if (masks.Balls[position] != 0) wins.Add(DrawAt(static_cast<int32_t>(position + 1)).Match(line));
    return wins;
}

const TLottoGame::TDrawMasks& TLottoGame::HeldMasks() {
    const int32_t held = SyncDraws();
    return masks_.Of(Revision(), held, [this](int32_t count) {
        TDrawMasks masks;
        masks.Balls.reserve(static_cast<size_t>(count));
        masks.Bonus.reserve(static_cast<size_t>(count));
        for (int32_t n = 1; n <= count; ++n) {
            const TLottoDraw& draw = DrawAt(n);
            // An invalid draw is stored as an empty mask with bonus 0, which is how the readers
            // tell a draw without a result.
            const TLottoDrawMask drawn = draw.IsValid() ? TLottoDrawMask(draw) : TLottoDrawMask();
            masks.Balls.push_back(drawn.Balls);
            masks.Bonus.push_back(drawn.Bonus);
        }
        // Walks back from the newest draw, counting empty masks, until 20 have been met or the
        // start is reached. If the newest 20 of 500 draws are empty, WinsFrom ends at 480 and
        // WinsOfLine finds nothing. With only two empty draws, WinsFrom reaches 0 and all 500
        // draws count.
        int withoutResult = 0;
        masks.WinsFrom = masks.Balls.size();
        while (masks.WinsFrom > 0 && withoutResult < kMostDrawsWithoutResult)
            if (masks.Balls[--masks.WinsFrom] == 0) ++withoutResult;
        // Built once per mask set, so each WinsOfLine call reads the columns instead of the draws.
        masks.WinsColumns = TDrawColumns(masks.Balls, masks.Bonus, masks.WinsFrom);
        return masks;
    });
}

// ---- Extra ----

TExtraGame::TExtraGame() : TDrawHistory(kExtraHistory) {}

uint8_t TExtraGame::GetStatus() { return vorn::plugin::GameStatusOf(HasMissingResults(), IsExtraDrawDay(Now())); }

bool TExtraGame::HasMissingResults() {
    // While the Extra ignore flag is set, no missing results are ever reported for Extra.
    if (RegGetExtraIgnoreFlag()) return false;
    // Extra draws have their own numbering, so the ignore date is turned into an Extra draw
    // number.
    return HasMissingResultsFrom(ExtraDrawNumberOfDate(GetIgnoreDate()));
}

uint8_t TExtraGame::EntryStatus(const TEntry& entry) {
    if (!HasDrawsToCheck(entry)) return 0;
    const int32_t held = SyncDraws();
    // Extra draw numbers are the entry's Lotto draw numbers less kExtraOffset. With the 510 the
    // header gives, Lotto draw 1000 is Extra draw 490.
    return vorn::plugin::EntryStatusOverDraws(
        TEntryDraws{entry.NextDrawToCheck - kExtraOffset, entry.LastDraw() - kExtraOffset, entry.DrawStep()}, held,
        [&](int32_t n) {
            const TExtraDraw& draw = DrawAt(n);
            if (!draw.IsValid()) return TDrawOutcome::NoResult;
            // The Extra prize is the jackpot: every win is a big one.
            return entry.HasExtraWin(draw) ? TDrawOutcome::BigWin : TDrawOutcome::NoWin;
        },
        &ExtraDrawDateOf, Now());
}

TDateTime TExtraGame::GetIgnoreDate() const { return RegGetExtraIgnoreDate(); }
bool TExtraGame::SetIgnoreDate(TDateTime date) { return RegSetExtraIgnoreDate(date); }

void TExtraGame::CheckSingleLine(TRichEdit* edit, const TLine& line, int32_t from, int32_t to) {
    // The blank line is added before the range test, so it appears even when nothing else is
    // written.
    edit->Lines().Add(" ");
    if (!InRange(from, to, SyncDraws())) return;
    CheckLineOverDraws(edit, line, from, to, kExtraCheck, [&](int32_t n) {
        const TExtraDraw& draw = DrawAt(n);
        if (!draw.IsValid()) return TDrawOutcome::NoResult;
        // An Extra win needs the line's six balls to equal the draw's.
        if (!draw.Match(line)) return TDrawOutcome::NoWin;
        edit->SelAttributes().SetStyle(fsBold);
        edit->Lines().Add("Draw " + IntToStr(n) + " is a winning match.");
        return TDrawOutcome::Win;
    });
}

// ---- the module's games ----

vorn::TPointerProvider<TLottoGame>& LottoGameHolder() {
    // Made on the first call and shared by every later call in the module.
    static vorn::TPointerProvider<TLottoGame> holder;
    return holder;
}

vorn::TPointerProvider<TExtraGame>& ExtraGameHolder() {
    static vorn::TPointerProvider<TExtraGame> holder;
    return holder;
}

uint8_t THeldGames::LottoEntryStatus(const TEntry& entry) { return LottoGameHolder().Get()->EntryStatus(entry); }
uint8_t THeldGames::ExtraEntryStatus(const TEntry& entry) { return ExtraGameHolder().Get()->EntryStatus(entry); }

}  // namespace lotto
