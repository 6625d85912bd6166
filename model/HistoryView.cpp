// Reading the history back: the date and the day of a line, and where the
// history dialog's pruning settings go.
#include "model/ReportTypes.h"

namespace vorn {

// The text before the first " - " is parsed as a date and time, and the comment starts 3
// characters after the separator. A line without the separator is parsed whole and gets an empty
// comment. On a parse failure the whole line becomes the comment and false is returned.
bool ParseHistoryLine(const AnsiString& line, TDateTime& when, AnsiString& comment) {
    const int separator = line.Pos(" - ");
    const AnsiString prefix = separator > 0 ? line.SubString(1, separator - 1) : line;
    if (!TryStrToDateTime(prefix, when)) {
        comment = line;
        return false;
    }
    comment = separator > 0 ? line.SubString(separator + 3, line.Length()) : AnsiString();
    return true;
}

// The day is 1-based: 1 gives Sunday and 7 gives Saturday. Any other value gives the invalid
// marker instead of indexing outside the table.
AnsiString HistoryDayName(int dayOfWeek) {
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    if (dayOfWeek < 1 || dayOfWeek > 7) return "Invalid Day!";
    return kNames[dayOfWeek - 1];
}

namespace {

// A function-local static, so the writer exists on first use whatever the order of start-up.
std::function<void(const THistoryPruningSettings&)>& PruningWriter() {
    static std::function<void(const THistoryPruningSettings&)> writer;
    return writer;
}

}  // namespace

void SetHistoryPruningSettingsWriter(std::function<void(const THistoryPruningSettings&)> writer) {
    PruningWriter() = std::move(writer);
}

void WriteHistoryPruningSettings(const THistoryPruningSettings& settings) {
    // With no writer installed, the settings are dropped without any message.
    if (PruningWriter()) PruningWriter()(settings);
}

}  // namespace vorn
