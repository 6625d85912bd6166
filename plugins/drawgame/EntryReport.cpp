// What the draw games' entry reports share.
#include "plugins/drawgame/EntryReport.h"

#include "plugins/drawgame/ReportOptionsPage.h"

namespace vorn::plugin {

TReportChoice AskReportOptions(bool historyPresent, const char* picture) {
    TReportChoice choice;
    choice.Result = ShowReportOptions(historyPresent, picture, choice.Lines, choice.History);
    return choice;
}

int ReportPageResult(const TReportChoice& choice) { return choice.Result == 4 ? 4 : 2; }

bool MarkReportProduced(TEntryState& entry, bool finished) {
    bool changed = false;
    if (!entry.ReportProduced) {
        entry.ReportProduced = true;
        changed = true;
    }
    if (!entry.FinalReportProduced && finished) {
        entry.FinalReportProduced = true;
        changed = true;
    }
    return changed;
}

}  // namespace vorn::plugin
