/*
 * Streams, prices and matches Lotto entries. TBasicEntry holds the lines and the schedule and is
 * written as a length-prefixed block followed by the two line lists. TEntry streams that first,
 * then History, then the TEntryState block, and reads them back in the same order. GetStatus
 * merges the Lotto and Extra games' answers into one status byte. The remaining methods match the
 * lines against a Lotto or Extra draw.
 */
#include "plugins/lotto/LottoEntry.h"

#include <algorithm>
#include <limits>

#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/LineList.h"

namespace lotto {

const char* const kLinesNotConvertedText = vorn::plugin::kLinesNotConvertedText;
const char* const kLottoOnlyQuestionText = "Are the lines for lotto only play?";

namespace {

// Zero bytes written after the three known fields, so the written block length is 3 + 12 = 15
// (kBasicEntryBlock).
constexpr int kReservedBytes = 12;
// Bytes of the fields the readers know in each block.
constexpr int32_t kBasicEntryFields = 3;

// Every read failure goes through here, so a damaged entry always surfaces as one EReadError with
// the failing item named.
[[noreturn]] void Damaged(const char* what) { throw EReadError(AnsiString("Lotto entry stream damaged: ") + what); }

std::vector<TLine> ReadLineList(TStream* stream) {
    const int32_t count = stream->ReadInt32();
    // Every line of an entry is a whole line of six bytes.
    if (count < 0 || count > stream->Remaining() / kBallsPerLine) Damaged("line count");
    // The count was already bounded by the bytes left, so a damaged count cannot make reserve ask
    // for a huge allocation.
    std::vector<TLine> lines;
    lines.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        lines.emplace_back(stream);
        // A line that reads but is not valid fails the whole entry rather than being skipped.
        if (!lines.back().IsValid()) Damaged("line");
    }
    return lines;
}

void WriteLineList(TStream* stream, const std::vector<TLine>& lines) {
    stream->WriteInt32(static_cast<int32_t>(lines.size()));
    for (const TLine& line : lines) line.Write(stream);
}

}  // namespace

TBasicEntry::TBasicEntry(std::vector<TLine> lottoOnlyLines, std::vector<TLine> playBothLines, uint8_t weeks,
                         bool playsWednesday, bool playsSaturday)
    : LottoOnlyLines(std::move(lottoOnlyLines)),
      PlayBothLines(std::move(playBothLines)),
      Weeks(weeks),
      PlaysWednesday(playsWednesday),
      PlaysSaturday(playsSaturday) {}

TBasicEntry::TBasicEntry(TStringList* texts, bool ask, bool lottoOnly, bool quiet) {
    std::vector<TLine> lines;
    if (!ParseLines(texts, lines, quiet)) return;
    // The question is asked only once parsing has succeeded, and its answer replaces the lottoOnly
    // argument.
    if (ask) lottoOnly = MessageDlg(kLottoOnlyQuestionText, mtConfirmation, mbYes | mbNo) == mrYes;
    (lottoOnly ? LottoOnlyLines : PlayBothLines) = std::move(lines);
}

TBasicEntry::TBasicEntry(TStream* stream) {
    const int64_t blockEnd = vorn::plugin::ReadBlockEnd(stream, kBasicEntryFields, "block length");
    Weeks = stream->ReadUInt8();
    PlaysWednesday = stream->ReadBool();
    PlaysSaturday = stream->ReadBool();
    // Jumping to the block end skips the reserved bytes and any fields a longer block carries, so
    // the line lists are read from their true start.
    stream->SetPosition(blockEnd);
    LottoOnlyLines = ReadLineList(stream);
    PlayBothLines = ReadLineList(stream);
}

void TBasicEntry::Write(TStream* stream) const {
    // The length written is always 15; a reader relies on it to find where the line lists begin.
    stream->WriteInt32(kBasicEntryBlock);
    stream->WriteUInt8(Weeks);
    stream->WriteBool(PlaysWednesday);
    stream->WriteBool(PlaysSaturday);
    stream->WriteZeros(kReservedBytes);
    WriteLineList(stream, LottoOnlyLines);
    WriteLineList(stream, PlayBothLines);
}

// Each factor is multiplied in with a check, so an overflow at any step throws. Example: 4 weeks,
// both days, 3 Lotto-only and 2 play-both lines give lines = 3 + 4 = 7, so the cost is 4 x 2 x 7 =
// 56 line prices. No draw day or no lines gives zero.
Currency TBasicEntry::Cost() const {
    const int64_t days = int64_t{PlaysWednesday} + int64_t{PlaysSaturday};
    const int64_t lines = static_cast<int64_t>(LottoOnlyLines.size()) + 2 * static_cast<int64_t>(PlayBothLines.size());
    Currency cost = kLinePrice;
    for (int64_t factor : {int64_t{Weeks}, days, lines})
        if (!CurrencyCheckedMul(cost, factor, cost)) throw EOverflow("The cost of the entry is too large");
    return cost;
}

// Example with 3 Lotto-only and 2 play-both lines: n = 4 gives PlayBothLines[0] and true; n = 0 or
// 6 gives the empty line and false.
std::pair<TLine, bool> TBasicEntry::GetLine(int n) const {
    const int64_t lottoOnly = static_cast<int64_t>(LottoOnlyLines.size());
    if (n >= 1 && n <= lottoOnly) return {LottoOnlyLines[static_cast<size_t>(n - 1)], false};
    if (n > lottoOnly && n <= LineCount()) return {PlayBothLines[static_cast<size_t>(n - lottoOnly - 1)], true};
    return {TLine(), false};
}

bool TBasicEntry::ParseLines(TStringList* texts, std::vector<TLine>& lines, bool quiet) {
    return vorn::plugin::ParseLineTexts(texts, lines, quiet, [](const AnsiString& text) { return TLine(text); });
}

TEntryStatusSource::~TEntryStatusSource() = default;

TEntry::TEntry(std::vector<TLine> lottoOnlyLines, std::vector<TLine> playBothLines, uint8_t weeks,
               bool playsWednesday, bool playsSaturday, const AnsiString& name)
    : TBasicEntry(std::move(lottoOnlyLines), std::move(playBothLines), weeks, playsWednesday, playsSaturday) {
    Name = name;
    Created = Now();
}

// History and the state block are read in the order Write puts them.
TEntry::TEntry(TStream* stream) : TBasicEntry(stream), History(stream) { ReadBlock(stream, 0, nullptr); }

void TEntry::Write(TStream* stream) const {
    TBasicEntry::Write(stream);
    History.Write(stream);
    WriteBlock(stream, 0, nullptr);
}

int32_t TEntry::LastDraw() const {
    if (!IsPurchased) return 0;
    // Example: FirstDraw 100, Weeks 4. Both days gives 100 + 8 - 1 = 107, covering draws 100 to
    // 107. One day gives 100 + 8 - 2 = 106, covering draws 100, 102, 104 and 106.
    const int64_t last = int64_t{FirstDraw} + 2 * int64_t{Weeks} - (PlaysBothDays() ? 1 : 2);
    // A damaged first draw near either end of the range must not wrap around.
    return static_cast<int32_t>(std::clamp<int64_t>(last, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

uint8_t TEntry::GetStatus(TEntryStatusSource& games) const {
    namespace gs = GambleStatus;
    if (!IsPurchased) return 0;
    uint8_t status;
    // Once NextDrawToCheck is past the last draw, the entry is finished whatever the games say.
    if (LastDraw() < NextDrawToCheck) {
        status = gs::Finished;
    } else {
        // Only these bits come from the games; the purchased and report bits are set from the
        // entry itself below.
        constexpr uint8_t kGameBits = gs::Finished | gs::HasWinnings | gs::BigWin | gs::ResultOutstanding |
                                      gs::ClaimEndingSoon;
        status = games.LottoEntryStatus(*this) & kGameBits;
        if (!PlayBothLines.empty()) {
            const uint8_t extra = games.ExtraEntryStatus(*this) & kGameBits;
            const uint8_t finished = status & extra & gs::Finished;
            // Finished survives only when both games report it, while every other bit is or-ed.
            // Example: Lotto gives Finished|HasWinnings and Extra gives ResultOutstanding, so the
            // result is HasWinnings|ResultOutstanding.
            status = static_cast<uint8_t>(((status | extra) & ~gs::Finished) | finished);
        }
    }
    status |= gs::Purchased;
    if (ReportProduced) status |= gs::ReportProduced;
    if (FinalReportProduced) status |= gs::FinalReportProduced;
    return status;
}

TLottoWinTypeCount TEntry::WinsAgainstDraw(const TLottoDraw& draw) const {
    TLottoWinTypeCount wins;
    const TLottoDrawMask drawn(draw);
    for (const auto* lines : {&LottoOnlyLines, &PlayBothLines}) {
        for (const TLine& line : *lines) {
            vorn::plugin::TBallMask lineBalls = 0;
            // When the line converts to a ball mask, the drawn mask counts it directly; otherwise
            // draw.Match classifies the line.
            if (LineBallMask(line, lineBalls))
                drawn.CountIn(wins, lineBalls);
            else
                wins.Add(draw.Match(line));
        }
    }
    return wins;
}

TLottoWinTypeCount TEntry::ClassifyLines(const TLottoDraw& draw, TClassifiedLines& classified) const {
    TLottoWinTypeCount wins;
    const std::pair<const std::vector<TLine>*, std::array<std::vector<int32_t>, 5>*> lists[] = {
        {&LottoOnlyLines, &classified.LottoOnly}, {&PlayBothLines, &classified.PlayBoth}};
    for (const auto& [lines, tiers] : lists) {
        for (size_t i = 0; i < lines->size(); ++i) {
            const TLottoMatchResult match = draw.Match((*lines)[i]);
            wins.Add(match);
            // A match with no tier still counts in wins but lists no index.
            if (const auto tier = TierOf(match)) (*tiers)[static_cast<size_t>(*tier)].push_back(static_cast<int32_t>(i));
        }
    }
    return wins;
}

bool TEntry::HasWin(const TLottoDraw& draw) const { return WinsAgainstDraw(draw).AnyWin(); }

bool TEntry::HasExtraWin(const TExtraDraw& draw) const { return ExtraWinCount(draw) > 0; }

int32_t TEntry::ExtraWinCount(const TExtraDraw& draw) const {
    int32_t count = 0;
    for (const TLine& line : PlayBothLines)
        if (draw.Match(line)) ++count;
    return count;
}

// indexes is appended to and never cleared, so the caller's earlier contents stay in front.
int32_t TEntry::ExtraWinningLines(const TExtraDraw& draw, std::vector<int32_t>& indexes) const {
    int32_t count = 0;
    for (size_t i = 0; i < PlayBothLines.size(); ++i) {
        if (!draw.Match(PlayBothLines[i])) continue;
        indexes.push_back(static_cast<int32_t>(i));
        ++count;
    }
    return count;
}

}  // namespace lotto
