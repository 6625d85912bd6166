/*
 * Implements the line editor's values without any window. Each TLineList keeps its lines and a
 * count map keyed by LineKey; every change goes through Append or Assign, so the two stay in step.
 * Random lines are drawn one candidate at a time and refused when they are already in either list
 * or fail the filter. MergeGroup and FilterLines take their questions as callbacks, so both run
 * without a dialog. The schedule rules turn the weeks text and the draw days into a cost count,
 * and the file readers turn templates and text lists into basic entries.
 */
#include "plugins/lotto/LineLists.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "plugin-api/RandGen.h"

namespace lotto {

// ---- a list of lines ----

uint64_t LineKey(const TLine& line) {
    // Each ball sets the bit at its value masked to 0 to 63, so balls 1 to 6 give 0x7E in any
    // order.
    uint64_t key = 0;
    for (uint8_t ball : line.Balls) key |= uint64_t{1} << (ball & 63u);
    return key;
}

// Reserves the map as well as the vector, so appending that many lines does not rehash it part
// way.
void TLineList::Reserve(size_t count) {
    lines_.reserve(count);
    counts_.reserve(count);
}

// Append and Assign are the only places counts_ changes, and Contains looks only at whether a key
// is present.
void TLineList::Append(const TLine& line) {
    lines_.push_back(line);
    ++counts_[LineKey(line)];
}

// Rebuilds the counts from nothing. This is how removal works, since no count is ever decremented
// in place.
void TLineList::Assign(std::vector<TLine> lines) {
    lines_ = std::move(lines);
    counts_.clear();
    counts_.reserve(lines_.size());
    for (const TLine& line : lines_) ++counts_[LineKey(line)];
}

// Positions out of range are ignored and repeated positions are marked once. For example, lines A,
// B, C, D with positions {3, 1} give B, D back and leave A, C.
std::vector<TLine> TLineList::Extract(const std::vector<int>& positions) {
    std::vector<bool> taken(lines_.size(), false);
    for (int position : positions)
        if (position >= 0 && static_cast<size_t>(position) < lines_.size()) taken[static_cast<size_t>(position)] = true;
    std::vector<TLine> extracted;
    std::vector<TLine> kept;
    kept.reserve(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) (taken[i] ? extracted : kept).push_back(lines_[i]);
    Assign(std::move(kept));
    return extracted;
}

// ---- filters ----

bool TLineFilter::Passes(const TLine& line) const {
    using namespace FilterBits;
    // When filtering is off, the line passes whatever the Options bits say. The first and last
    // balls are read as the lowest and the highest.
    if (!FiltersOn) return true;
    const uint8_t lowest = line.Balls.front();
    const uint8_t highest = line.Balls.back();
    if ((Options & Below32) && highest < 32) return false;
    // A difference under 16 rejects the line: 5 to 20 is rejected, 5 to 21 passes.
    if ((Options & Range15) && highest - lowest < 16) return false;
    if ((Options & Patterns) && line.HasRegularSpacing()) return false;
    if ((Options & Style1Slip) && line.IsBunchedByTens()) return false;
    if ((Options & Style2Slip) && line.IsBunchedByTwelves()) return false;
    // The draw history is only asked when a result bit is set and a Wins callback is present.
    if (!(Options & Results) || !Wins) return true;
    const TLottoWinTypeCount wins = Wins(line);
    if ((Options & SixMatch) && wins.Six > 0) return false;
    if ((Options & FiveAndBonus) && wins.FiveAndBonus > 0) return false;
    if ((Options & FiveMatch) && wins.Five > 0) return false;
    return true;
}

// ---- the two lists ----

namespace {

// A generator that keeps answering one ball would never give six distinct
// ones: after this many draws of one ball the candidate counts as refused.
constexpr int kMostDrawsPerBall = 1000;

// The generator is the program's object, and its type information is the
// program's too, out of a plug-in's sight: the sanitizer's check of a
// virtual call against it is left out here.
__attribute__((no_sanitize("vptr"))) std::optional<TLine> DrawCandidate(vorn::TRandGen& generator) {
    // Draws counts both out-of-range answers and repeats of earlier balls. More than 1000 for one
    // ball gives up the whole candidate.
    TBalls balls{};
    for (int i = 0; i < kBallsPerLine; ++i) {
        int draws = 0;
        bool repeated = true;
        while (repeated) {
            if (++draws > kMostDrawsPerBall) return std::nullopt;
            // Range is set again before every Pick. The 0-based answer plus one maps onto balls 1
            // to kHighestBall.
            generator.Range = kHighestBall;
            const int32_t ball = generator.Pick() + 1;
            if (ball < 1 || ball > kHighestBall) continue;
            balls[static_cast<size_t>(i)] = static_cast<uint8_t>(ball);
            repeated = std::find(balls.begin(), balls.begin() + i, balls[static_cast<size_t>(i)]) != balls.begin() + i;
        }
    }
    return TLine(balls);
}

}  // namespace

// A candidate is refused when the generator gave up, when it is in either list, or when it fails
// the filter. After 25 refusals there is no line.
std::optional<TLine> TLineSelection::RandomLine(vorn::TRandGen& generator, const TLineFilter& filter) const {
    for (int candidate = 0; candidate < kCandidatesPerLine; ++candidate) {
        const std::optional<TLine> line = DrawCandidate(generator);
        if (line && !ContainsLine(*line) && filter.Passes(*line)) return line;
    }
    return std::nullopt;
}

// A negative count appends nothing and answers 0. On the first failure the lines added so far stay
// and their number is returned: a count of 100 failing on the 41st line answers 40. Each appended
// line is in the target, so later candidates in the same run are checked against it.
int TLineSelection::GenerateInto(TLineList& target, int count, vorn::TRandGen& generator, const TLineFilter& filter) {
    target.Reserve(target.Size() + static_cast<size_t>(std::max(count, 0)) + 10);
    for (int i = 0; i < count; ++i) {
        const std::optional<TLine> line = RandomLine(generator, filter);
        if (!line) return i;
        target.Append(*line);
    }
    return std::max(count, 0);
}

// ---- merging ----

AnsiString MergeQuestionText(TMergeQuestion question, bool lottoOnlyGroup, int number) {
    const AnsiString group = lottoOnlyGroup ? "Lotto only line " : "Lotto and extra line ";
    const AnsiString tail = question == TMergeQuestion::Duplicate
                                ? " in the group, matches one of your existing lines. Duplicate the line?"
                                : " in the group, has failed the current filters. Add the line?";
    return group + IntToStr(number) + tail;
}

// Beeps, then returns the dialog's modal result unchanged.
int AskMergeQuestion(const AnsiString& question) {
    MessageBeep();
    return MessageDlg(question, mtConfirmation, mbYes | mbNo | mbNoToAll | mbYesToAll);
}

// The answer carries from line to line. After Yes to All or No to All, ask is never called again,
// and that answer settles both kinds of question. Any answer other than No or No to All adds the
// line. The duplicate question comes first, and refusing it skips the filter question for that
// line.
int MergeGroup(const std::vector<TLine>& group, bool lottoOnlyGroup, TLineSelection& selection, TLineList& target,
               const TLineFilter& filter, const TMergeAsk& ask) {
    int answer = mrNone;
    int added = 0;
    target.Reserve(target.Size() + group.size() + 10);
    auto refused = [&](bool doubtful, TMergeQuestion question, int number) {
        if (!doubtful) return false;
        if (answer != mrYesToAll && answer != mrNoToAll) answer = ask(MergeQuestionText(question, lottoOnlyGroup, number));
        return answer == mrNo || answer == mrNoToAll;
    };
    for (size_t i = 0; i < group.size(); ++i) {
        const TLine& line = group[i];
        const int number = static_cast<int>(i) + 1;
        if (refused(selection.ContainsLine(line), TMergeQuestion::Duplicate, number)) continue;
        if (refused(!filter.Passes(line), TMergeQuestion::FailsFilters, number)) continue;
        target.Append(line);
        ++added;
    }
    return added;
}

// ---- the keep-or-remove walk ----

TFilterWalkEnd FilterLines(TLineSelection& selection, const TLineFilter& filter, const TKeepOrRemoveAsk& ask,
                           bool changed[2]) {
    // Kept lines are gathered for both lists before either list changes, so a Stopped return
    // leaves the selection as it was.
    changed[0] = changed[1] = false;
    TLineList* lists[2] = {&selection.LottoOnly, &selection.PlayBoth};
    const char* const names[2] = {"Lotto Only", "Play Both"};
    std::array<std::vector<TLine>, 2> kept;
    bool keepAll = false;
    bool removeAll = false;
    bool dropped = false;
    for (int l = 0; l < 2; ++l) {
        kept[static_cast<size_t>(l)].reserve(lists[l]->Size());
        for (size_t i = 0; i < lists[l]->Size(); ++i) {
            const TLine& line = (*lists[l])[i];
            bool keep = true;
            // Keep All is acted on at the next line visited. With nothing dropped yet the walk
            // stops. Otherwise every remaining line is kept without a filter check.
            if (keepAll) {
                if (!dropped) return TFilterWalkEnd::Stopped;
            } else if (!filter.Passes(line)) {
                if (removeAll) {
                    keep = false;
                } else {
                    // Line numbers restart at 1 in each list.
                    const AnsiString caption =
                        "Line " + IntToStr(static_cast<int64_t>(i) + 1) + " in the " + names[l] + " Lines:";
                    const int answer = ask(caption, line);
                    // An answer outside the four keeps the line and leaves both all-flags as they
                    // were.
                    keep = answer != kRemoveLine && answer != kRemoveAllLines;
                    keepAll = answer == kKeepAllLines;
                    removeAll = answer == kRemoveAllLines;
                }
            }
            if (keep) kept[static_cast<size_t>(l)].push_back(line);
            dropped = dropped || !keep;
        }
    }
    for (int l = 0; l < 2; ++l) {
        // A list is replaced only when it lost a line, and only then is its changed flag set.
        if (kept[static_cast<size_t>(l)].size() == lists[l]->Size()) continue;
        lists[l]->Assign(std::move(kept[static_cast<size_t>(l)]));
        changed[l] = true;
    }
    return TFilterWalkEnd::Done;
}

// ---- the schedule ----

bool ReadWeeks(const AnsiString& text, int& weeks) {
    // Accepts one or two decimal digits with no sign or spaces. The string is indexed from 1. "08"
    // gives 8, while "0", "9" and "12" fail. weeks is left alone on failure.
    if (text.Length() < 1 || text.Length() > 2) return false;
    int value = 0;
    for (int i = 1; i <= text.Length(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMostWeeks) return false;
    weeks = value;
    return true;
}

bool IsScheduleValid(bool wednesday, bool saturday, const AnsiString& weeksText) {
    int weeks = 0;
    return (wednesday || saturday) && ReadWeeks(weeksText, weeks);
}

// For 2 weeks, both days, 3 Lotto-only and 4 play-both lines: 2 x (3 + 8) x 2 = 44. Play-both
// lines count twice, once for each game.
int64_t LineCostCount(int weeks, bool wednesday, bool saturday, size_t lottoOnly, size_t playBoth) {
    const int64_t days = int64_t{wednesday} + int64_t{saturday};
    return int64_t{weeks} * (static_cast<int64_t>(lottoOnly) + 2 * static_cast<int64_t>(playBoth)) * days;
}

// ---- files and the clipboard ----

const char* const kTemplateExtension = ".nltm";
const char* const kTemplateFolderName = "Lotto Templates";
const char* const kTemplateDamagedText = "The template file is damaged: ";

// The extension is compared in lower case, so "list.TXT" is a text list.
bool IsTextListFile(const AnsiString& fileName) { return LowerCase(ExtractFileExt(fileName)) == ".txt"; }

TBasicEntry ReadTemplate(TStream* stream) {
    TBasicEntry entry(stream);
    // Checks the weeks after the entry's own reader has succeeded.
    if (entry.Weeks < 1 || entry.Weeks > kMostWeeks) throw EReadError("weeks out of range");
    return entry;
}

TBasicEntry ReadTemplateFile(const AnsiString& fileName) {
    // Opening happens outside the try, so an open failure reaches the caller without the
    // damaged-file prefix. The unique_ptr closes the file on every path.
    const std::unique_ptr<TFileStream> file = vorn::plugin::OpenHeldFile(fileName);
    try {
        return ReadTemplate(file.get());
    } catch (const Exception& failure) {
        // Any Exception the reader raises is raised again with kTemplateDamagedText in front of
        // its message.
        throw Exception(kTemplateDamagedText + failure.Message);
    }
}

void WriteTemplateFile(const AnsiString& fileName, const TBasicEntry& entry) {
    vorn::plugin::WriteObjectFile(fileName, entry);
}

TBasicEntry EntryOfText(const AnsiString& text, bool ask, bool lottoOnly, bool quiet) {
    TStringList texts;
    texts.SetText(text);
    return TBasicEntry(&texts, ask, lottoOnly, quiet);
}

TBasicEntry ReadTextListFile(const AnsiString& fileName) {
    TStringList texts;
    texts.LoadFromFile(fileName);
    // A text list file always asks for the group, starts from the Lotto-only choice, and shows the
    // message for text that is no lines.
    return TBasicEntry(&texts, true, true, false);
}

}  // namespace lotto
