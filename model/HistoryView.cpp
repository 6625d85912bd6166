// Reading the history back: the date of a line, the history dialog with its
// printable copy, and where the dialog's pruning settings go.
#include "app/SynHistDisplayUnit.h"
#include "model/ReportInternals.h"
#include "model/ReportTypes.h"
#include "model/Syndicate.h"
#include "platform/Application.h"

#include <QWidget>

namespace vorn {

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

AnsiString HistoryDayName(int dayOfWeek) {
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    if (dayOfWeek < 1 || dayOfWeek > 7) return "Invalid Day!";
    return kNames[dayOfWeek - 1];
}

namespace {

std::function<void(const THistoryPruningSettings&)>& PruningWriter() {
    static std::function<void(const THistoryPruningSettings&)> writer;
    return writer;
}

}  // namespace

void SetHistoryPruningSettingsWriter(std::function<void(const THistoryPruningSettings&)> writer) {
    PruningWriter() = std::move(writer);
}

void WriteHistoryPruningSettings(const THistoryPruningSettings& settings) {
    if (PruningWriter()) PruningWriter()(settings);
}

void TSyndicate::ViewHistory() {
    THistoryDisplayForm form(this, History, reports::DialogOwner());
    while (form.exec() == 4) {
        if (QWidget* main = Application()->MainForm()) main->repaint();
        PrintReport(form.PrintRichEdit);
    }
}

}  // namespace vorn
