// What the draw games' entry reports share: the answer of the report
// options page, the page as the report calls it (the page itself is
// ReportOptionsPage.h), and the marks a report leaves in the entry.
#pragma once

#include <functional>

#include "plugins/drawgame/EntryState.h"

namespace vorn::plugin {

// What the report options page answered: its modal result (1 Next, 4 Back,
// 2 Cancel) and, after Next, whether to include the lines and the history.
struct TReportChoice {
    int Result = 2;
    bool Lines = false;
    bool History = false;
};
// Shows the page; historyPresent enables the history option.
using TReportOptionsPage = std::function<TReportChoice(bool historyPresent)>;

// The page's answer as the report's result when it was not Next: 4 for
// Back, 2 for anything else.
int ReportPageResult(const TReportChoice& choice);

// Sets ReportProduced, and FinalReportProduced when the entry is finished;
// true when either changed.
bool MarkReportProduced(TEntryState& entry, bool finished);

}  // namespace vorn::plugin
