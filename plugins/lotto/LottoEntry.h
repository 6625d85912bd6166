// A Lotto entry: the lines it plays (Lotto only, or Lotto and Extra both),
// on which draw days and for how many weeks (lotto::TBasicEntry, also the
// whole content of a template file), and the purchase, collection and
// report state with the collection history (lotto::TEntry, whose stream is
// the Lotto gamble's data blob).
//
// Stream forms: the basic entry is a block (int32 length, written 15: weeks,
// Wednesday, Saturday, 12 reserved bytes) followed by the two line lists,
// each an int32 count and that many line records. The entry adds the
// collection history, a second block (int32 length, written 27: next draw to
// check, first draw, created, purchased, and the purchased and two report
// flags) and the name. A reader resumes after each block at its start plus
// its length, so a longer block of a later version is skipped. Readers check
// every count and length against the bytes left and take only valid lines;
// anything else raises Exception.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugins/lotto/LottoLines.h"
#include "plugins/lotto/ReportStorer.h"
#include "plugins/drawgame/EntryState.h"

class TStream;
class TStringList;

namespace lotto {

// The price of one line in one draw; also the plug-in's minimum gamble sum.
constexpr Currency kLinePrice = Currency::FromUnits(1);
// The highest draw number an entry may hold: beyond every draw the calendar
// can give for any date (about 835,000 by the year 9999), so that reading
// refuses damage, and the arithmetic on draw numbers never leaves int32.
constexpr int32_t kMostDrawNumber = vorn::plugin::TEntryState::kMostDrawNumber;
// The known bytes of the two blocks, as written.
constexpr int32_t kBasicEntryBlock = 15;
constexpr int32_t kEntryBlock = vorn::plugin::TEntryState::kBlockFields;

extern const char* const kLinesNotConvertedText;  // "Failed to convert text into a valid line selection."
extern const char* const kLottoOnlyQuestionText;  // "Are the lines for lotto only play?"

class TBasicEntry {
public:
    TBasicEntry(std::vector<TLine> lottoOnlyLines, std::vector<TLine> playBothLines, uint8_t weeks,
                bool playsWednesday, bool playsSaturday);
    // From a list of texts, one line each: weeks 1, no draw day, and the
    // lines read by ParseLines (none when that fails). ask: asks whether
    // the lines play Lotto only; otherwise lottoOnly chooses their list.
    TBasicEntry(TStringList* texts, bool ask, bool lottoOnly, bool quiet);
    explicit TBasicEntry(TStream* stream);
    void Write(TStream* stream) const;

    // Line price x weeks x draw days x (Lotto-only lines + 2 x play-both
    // lines), exact; raises EOverflow when that does not fit.
    Currency Cost() const;
    // Line n counted from 1 over both lists, Lotto-only lines first, and
    // whether it plays Extra; the empty line and false for any other n.
    std::pair<TLine, bool> GetLine(int n) const;
    int64_t LineCount() const { return static_cast<int64_t>(LottoOnlyLines.size()) + PlayBothLines.size(); }
    bool PlaysBothDays() const { return PlaysWednesday && PlaysSaturday; }

    // Reads every text of the list as a line and appends them to lines. A
    // last text shorter than six characters is first deleted from the list.
    // A text that is no line, a list without texts and a list left without
    // lines are failures: nothing is appended, and unless quiet the
    // exclamation beep and the warning kLinesNotConvertedText are shown.
    static bool ParseLines(TStringList* texts, std::vector<TLine>& lines, bool quiet);

    std::vector<TLine> LottoOnlyLines;
    std::vector<TLine> PlayBothLines;
    uint8_t Weeks = 1;
    bool PlaysWednesday = false;
    bool PlaysSaturday = false;
};

class TEntry;

// The games' part of an entry's status, from their draw histories: the
// plug-in's Lotto and Extra games answer it.
class TEntryStatusSource {
public:
    virtual ~TEntryStatusSource();
    virtual uint8_t LottoEntryStatus(const TEntry& entry) = 0;
    virtual uint8_t ExtraEntryStatus(const TEntry& entry) = 0;
};

// The winning lines of each tier (in TLottoTier order), as 0-based indexes
// within their own list, in line order.
struct TClassifiedLines {
    std::array<std::vector<int32_t>, 5> LottoOnly;
    std::array<std::vector<int32_t>, 5> PlayBoth;
};

class TEntry : public TBasicEntry, public vorn::plugin::TEntryState {
public:
    // A new, unpurchased entry made now.
    TEntry(std::vector<TLine> lottoOnlyLines, std::vector<TLine> playBothLines, uint8_t weeks, bool playsWednesday,
           bool playsSaturday, const AnsiString& name);
    explicit TEntry(TStream* stream);
    void Write(TStream* stream) const;

    // The GambleStatus byte: 0 unless purchased; finished once every draw is
    // collected; otherwise what the games answer (finished only when both
    // do, for an entry with play-both lines); then purchased and the report
    // bits.
    uint8_t GetStatus(TEntryStatusSource& games) const;
    // The last Lotto draw the entry plays; 0 unless purchased.
    int32_t LastDraw() const;
    // 1 when the entry plays every draw (both days), 2 when every second one.
    int32_t DrawStep() const { return PlaysBothDays() ? 1 : 2; }

    // Every line against the Lotto draw (play-both lines play it too).
    TLottoWinTypeCount WinsAgainstDraw(const TLottoDraw& draw) const;
    TLottoWinTypeCount ClassifyLines(const TLottoDraw& draw, TClassifiedLines& lines) const;
    bool HasWin(const TLottoDraw& draw) const;
    // The play-both lines equal to the Extra result.
    bool HasExtraWin(const TExtraDraw& draw) const;
    int32_t ExtraWinCount(const TExtraDraw& draw) const;
    // Appends the winning lines' indexes within PlayBothLines; answers their number.
    int32_t ExtraWinningLines(const TExtraDraw& draw, std::vector<int32_t>& indexes) const;

    TReportStorer History;
};

}  // namespace lotto
