// What the draw games' entry reports share.
#include "plugins/drawgame/EntryReport.h"

namespace vorn::plugin {

// Any answer other than 4 (Back), Next's 1 included, maps to 2; callers use this only when the
// page did not answer Next.
int ReportPageResult(const TReportChoice& choice) { return choice.Result == 4 ? 4 : 2; }

// The flags are only ever set, never cleared, so a repeated call with the same arguments answers
// false.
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
