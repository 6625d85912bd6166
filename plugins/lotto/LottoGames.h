// The plug-in's two games, Lotto and Lotto Extra, each holding its draw
// history ("Lotto.hist", "Extra.hist" in the games folder) for one load of
// the plug-in: the history read when the game is first used and written back
// at unload when it changed (DrawHistory.h). They answer the game's status,
// their part of an entry's status, single draws, stored results, and the
// check of one line against a range of draws. The module holds one of each,
// made on first use.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/DateTime.h"
#include "plugins/lotto/DrawColumns.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoLines.h"
#include "plugins/drawgame/DrawHistory.h"
#include "plugins/drawgame/DrawIndex.h"
#include "plugins/drawgame/PointerProvider.h"

class TRichEdit;

namespace lotto {

// The GameCaps of either game: update, display, check single lines,
// create templates.
constexpr uint8_t kLottoGameCaps = 0x1b;

extern const vorn::plugin::TDrawHistoryDef kLottoHistory;
extern const vorn::plugin::TDrawHistoryDef kExtraHistory;

// The one maker of each game's draws (DrawHistory.h): a Lotto record is the
// six ball bytes, the int32 draw number and the bonus byte; an Extra record
// has no bonus byte.
struct TLottoDrawMaker {
    TLottoDraw Empty(int32_t number) const { return TLottoDraw(number); }
    TLottoDraw Read(vorn::plugin::TRecordBytes& bytes, int32_t number) const {
        TLottoDraw draw(number);
        bytes.Take(draw.Balls.data(), kBallsPerLine);
        bytes.Skip(4);  // the record's own draw number
        draw.Bonus = bytes.Byte();
        return draw;
    }
};

struct TExtraDrawMaker {
    TExtraDraw Empty(int32_t number) const { return TExtraDraw(number); }
    TExtraDraw Read(vorn::plugin::TRecordBytes& bytes, int32_t number) const {
        TExtraDraw draw(number);
        bytes.Take(draw.Balls.data(), kBallsPerLine);
        bytes.Skip(4);  // the record's own draw number
        return draw;
    }
};

class TLottoGame : public vorn::plugin::TDrawHistory<TLottoDraw, TLottoDrawMaker> {
public:
    // Reads "Lotto.hist"; raises vorn::plugin::EHistoryUnavailable when the
    // file is there but cannot be opened.
    TLottoGame();

    uint8_t GetCaps() const { return kLottoGameCaps; }
    // ResultsMissing when HasMissingResults, DrawDay when today is a draw day.
    uint8_t GetStatus();
    // A held draw from the draw of the ignore date on has no result.
    bool HasMissingResults();
    // The Lotto part of a purchased entry's status, over all its lines.
    uint8_t EntryStatus(const TEntry& entry);
    TDateTime GetIgnoreDate() const;
    bool SetIgnoreDate(TDateTime date);
    // Appends the check of the line against the Lotto draws from..to; nothing
    // unless 1 <= from <= to <= the held draws.
    void CheckSingleLine(TRichEdit* edit, const TLine& line, int32_t from, int32_t to);
    // The line's prize tiers over the history, from the newest held draw
    // back, until 20 draws without a result were met.
    TLottoWinTypeCount WinsOfLine(const TLine& line);

private:
    // The held draws as matching reads them (after SyncDraws).
    struct TDrawMasks {
        // Draw n's balls and bonus ball at n-1; no balls for a draw without
        // a valid result.
        std::vector<vorn::plugin::TBallMask> Balls;
        std::vector<uint8_t> Bonus;
        // WinsOfLine's draws, those from the 20th draw without a result
        // (counted from the newest back) on, ball by ball.
        size_t WinsFrom = 0;
        TDrawColumns WinsColumns;
        TLottoDrawMask At(size_t position) const { return {Balls[position], Bonus[position]}; }
    };

    const TDrawMasks& HeldMasks();

    vorn::plugin::TDrawIndex<TDrawMasks> masks_;
};

class TExtraGame : public vorn::plugin::TDrawHistory<TExtraDraw, TExtraDrawMaker> {
public:
    // Reads "Extra.hist", as TLottoGame.
    TExtraGame();

    uint8_t GetCaps() const { return kLottoGameCaps; }
    uint8_t GetStatus();
    // Never while "Extra Ignore Flag" is set.
    bool HasMissingResults();
    // The Extra part over the entry's play-both lines, with Extra numbers:
    // the entry's Lotto draws less 510.
    uint8_t EntryStatus(const TEntry& entry);
    TDateTime GetIgnoreDate() const;
    bool SetIgnoreDate(TDateTime date);
    // Appends the check of the line against the Extra draws from..to.
    void CheckSingleLine(TRichEdit* edit, const TLine& line, int32_t from, int32_t to);
};

// The module's holders of the two games.
vorn::TPointerProvider<TLottoGame>& LottoGameHolder();
vorn::TPointerProvider<TExtraGame>& ExtraGameHolder();

// An entry's status from the module's games, each made when first asked.
class THeldGames : public TEntryStatusSource {
public:
    uint8_t LottoEntryStatus(const TEntry& entry) override;
    uint8_t ExtraEntryStatus(const TEntry& entry) override;
};

// What an entry's status is without the games: its own bits only.
class TNoGames : public TEntryStatusSource {
public:
    uint8_t LottoEntryStatus(const TEntry&) override { return 0; }
    uint8_t ExtraEntryStatus(const TEntry&) override { return 0; }
};

}  // namespace lotto
