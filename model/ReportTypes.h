// What the syndicate's report operations hand around: where a composed
// report goes, how it is mailed, which history lines record it, and what
// became of it; and the reading of a history line's date.
#pragma once

#include <functional>

#include "model/History.h"
#include "model/ReportDistribution.h"
#include "platform/AnsiString.h"
#include "platform/DateTime.h"

class TRichEdit;

namespace vorn {

class TMember;

// How a composed report is mailed: to the groups and the member
// (EmailReport), or, with a gamble index, to the gamble's players and the
// groups (EmailGambleReport). The comments preamble always leads the body.
struct TReportMail {
    AnsiString Subject;
    const TMember* Member = nullptr;
    int GambleIndex = -1;
};

// The history line each channel adds once it has succeeded; an empty text
// adds none.
struct TReportHistory {
    AnsiString Saved;
    AnsiString Printed;
    AnsiString Emailed;
};

// Which channels a report reached.
struct TReportOutcome {
    bool Saved = false;
    bool Printed = false;
    bool Emailed = false;
    bool Any() const { return Saved || Printed || Emailed; }
};

// The preamble of every report mail, for the manager to replace.
extern const char* const kReportMailPreamble;

// A history line's date and time and its comment. The date is the text
// before the first " - "; when it reads as a date and time, the comment is
// what follows that " - " and the result is true. Otherwise the result is
// false and the comment is the whole line. Never raises.
bool ParseHistoryLine(const AnsiString& line, TDateTime& when, AnsiString& comment);
// "Sunday" ... "Saturday" for DayOfWeek 1 to 7, "Invalid Day!" otherwise.
AnsiString HistoryDayName(int dayOfWeek);

// Where the history dialog keeps the pruning settings it changes. The
// program installs the writer at start-up beside the reader
// (SetHistoryPruningSettings); until then nothing is written. Null removes it.
void SetHistoryPruningSettingsWriter(std::function<void(const THistoryPruningSettings&)> writer);
void WriteHistoryPruningSettings(const THistoryPruningSettings& settings);

}  // namespace vorn
