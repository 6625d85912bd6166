// The line editor's values without any window: lists of lines with a set of
// their lines beside them, the line filters, random lines, merging with its
// questions, the keep-or-remove walk, the schedule rules, and the template
// and text-list files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/AnsiString.h"
#include "plugins/lotto/LottoEntry.h"
#include "plugins/lotto/LottoLines.h"
#include "plugins/drawgame/TemplateFiles.h"

class TStream;

namespace vorn {
class TRandGen;
}

namespace lotto {

// ---- a list of lines ----

// One bit per ball: equal keys are equal lines.
uint64_t LineKey(const TLine& line);

// Lines in their list order, with a count of each line beside them, so that
// asking whether a line is in the list costs the same at any length.
class TLineList {
public:
    const std::vector<TLine>& Lines() const { return lines_; }
    size_t Size() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    const TLine& operator[](size_t i) const { return lines_[i]; }
    bool Contains(const TLine& line) const { return counts_.count(LineKey(line)) != 0; }

    void Reserve(size_t count);
    void Append(const TLine& line);
    void Assign(std::vector<TLine> lines);
    void Clear() { Assign({}); }
    // Takes out the lines at the positions (0-based, any order, each once):
    // answers them in list order; the others keep their order.
    std::vector<TLine> Extract(const std::vector<int>& positions);

private:
    std::vector<TLine> lines_;
    std::unordered_map<uint64_t, int> counts_;
};

// ---- filters ----

// The bits of the filter options word.
namespace FilterBits {
constexpr uint16_t On = 0x0001;            // filtering is switched on
constexpr uint16_t SixMatch = 0x0002;      // matched six balls of a held draw
constexpr uint16_t FiveAndBonus = 0x0004;  // matched five balls and the bonus
constexpr uint16_t FiveMatch = 0x0008;     // matched five balls
constexpr uint16_t Below32 = 0x0010;       // highest ball below 32
constexpr uint16_t Patterns = 0x0020;      // regular spacing
constexpr uint16_t Style1Slip = 0x0040;    // bunched on the original slip
constexpr uint16_t Style2Slip = 0x0080;    // bunched on the current slip
constexpr uint16_t Range15 = 0x0100;       // all balls within a range of 15
constexpr uint16_t Results = SixMatch | FiveAndBonus | FiveMatch;
}  // namespace FilterBits

// A line's prize tiers over the held Lotto draws.
using TWinsOfLine = std::function<TLottoWinTypeCount(const TLine&)>;

struct TLineFilter {
    // True when filtering is off, or when no chosen filter rejects the line.
    // The draw history (Wins) is asked only for the result filters, last.
    bool Passes(const TLine& line) const;

    bool FiltersOn = false;
    uint16_t Options = 0;
    TWinsOfLine Wins;
};

// ---- the two lists of an entry ----

// The message and the text that a bulk generation gives when the generator
// finds no new line: "Application failed to generate all desired lines.
// Reached line " n ".".
using vorn::plugin::ReachedLineText;
// Most candidates drawn for one random line.
constexpr int kCandidatesPerLine = 25;
// Most lines one bulk generation makes.
constexpr int kMostLinesPerGeneration = 5000;

class TLineSelection {
public:
    // The line is in either list.
    bool ContainsLine(const TLine& line) const { return LottoOnly.Contains(line) || PlayBoth.Contains(line); }
    // A random line in neither list that passes the filter, from at most 25
    // candidates; none when every candidate was refused.
    std::optional<TLine> RandomLine(vorn::TRandGen& generator, const TLineFilter& filter) const;
    // Appends up to count random lines to the target (one of the two lists);
    // answers how many, fewer when the generator found no new line.
    int GenerateInto(TLineList& target, int count, vorn::TRandGen& generator, const TLineFilter& filter);

    TLineList LottoOnly;
    TLineList PlayBoth;
};

// ---- merging a group of lines ----

enum class TMergeQuestion { Duplicate, FailsFilters };
// "Lotto only line 3 in the group, matches one of your existing lines.
// Duplicate the line?" and the like.
AnsiString MergeQuestionText(TMergeQuestion question, bool lottoOnlyGroup, int number);
// Asks one question of a merge; answers mrYes, mrNo, mrNoToAll or mrYesToAll.
using TMergeAsk = std::function<int(const AnsiString& question)>;
// The exclamation beep and the question with Yes, No, No to All and Yes to All.
int AskMergeQuestion(const AnsiString& question);

// Appends the group's lines to the target, asking about every line already
// in the selection (lines added before count) and every line that fails the
// filter, until Yes to All or No to All answers the rest. Answers how many
// lines were added.
int MergeGroup(const std::vector<TLine>& group, bool lottoOnlyGroup, TLineSelection& selection, TLineList& target,
               const TLineFilter& filter, const TMergeAsk& ask);

// ---- the keep-or-remove walk ----

// The keep-or-remove dialog's answers.
enum : int { kKeepLine = 6, kRemoveLine = 7, kRemoveAllLines = 9, kKeepAllLines = 10 };
// Asks about one failing line: the caption ("Line 3 in the Lotto Only
// Lines:") and the line; answers one of the four, or anything else when the
// question was closed unanswered, which keeps the line.
using TKeepOrRemoveAsk = std::function<int(const AnsiString& caption, const TLine& line)>;

enum class TFilterWalkEnd {
    Stopped,  // Keep All before any line was dropped: nothing changes
    Done,     // the walk went through both lists
};
// Walks the Lotto-only lines, then the play-both lines; failing lines are
// kept or dropped by the answers. The lists change only when the walk is
// done, and then only those that lost a line; changed tells which.
TFilterWalkEnd FilterLines(TLineSelection& selection, const TLineFilter& filter, const TKeepOrRemoveAsk& ask,
                           bool changed[2]);

// ---- the schedule ----

constexpr int kMostWeeks = 8;
// A whole number of weeks from 1 to 8 in decimal digits.
bool ReadWeeks(const AnsiString& text, int& weeks);
// At least one draw day and weeks from 1 to 8.
bool IsScheduleValid(bool wednesday, bool saturday, const AnsiString& weeksText);
// weeks x (Lotto-only lines + 2 x play-both lines) x draw days.
int64_t LineCostCount(int weeks, bool wednesday, bool saturday, size_t lottoOnly, size_t playBoth);

// ---- files and the clipboard ----

extern const char* const kTemplateExtension;       // ".nltm"
extern const char* const kTemplateFolderName;      // "Lotto Templates"
using vorn::plugin::kFileNotFoundText;        // "Unable to find selected file."
using vorn::plugin::kFileNotOpenedText;       // "Failed to open the selected file. ..."
extern const char* const kTemplateDamagedText;     // "The template file is damaged: "
using vorn::plugin::kTemplateSaveFailureText; // "Template save failure."

// A text list is a ".txt" file (any case); every other file is a template.
bool IsTextListFile(const AnsiString& fileName);
// A template's stream: a basic entry whose weeks lie from 1 to 8 (its lines
// are checked by the entry's reader). Raises Exception for anything else.
TBasicEntry ReadTemplate(TStream* stream);
// Opens the file for reading, held exclusively, and reads the template:
// kFileNotOpenedText when it cannot be opened, kTemplateDamagedText and the
// reader's text when its bytes are no template.
TBasicEntry ReadTemplateFile(const AnsiString& fileName);
// Writes the template in one piece: the old file stays whole on failure.
void WriteTemplateFile(const AnsiString& fileName, const TBasicEntry& entry);
// Lines of text (a text list's or the clipboard's) as a basic entry: one
// week, no draw day. ask: the user chooses the group; quiet: text that is
// no lines gives an entry without lines and no message.
TBasicEntry EntryOfText(const AnsiString& text, bool ask, bool lottoOnly, bool quiet);
// A text list file read as EntryOfText with the question and the message.
TBasicEntry ReadTextListFile(const AnsiString& fileName);

}  // namespace lotto
