// The report on a Lotto entry that the program asks for as the gamble's
// report: a description of the entry, optionally its lines and its
// collection history, written into the program's rich-edit control after
// the report options page; it marks in the entry that a report, and once
// the entry is finished the final report, was produced.
#pragma once

#include <cstdint>
#include <functional>

#include "plugins/lotto/LottoEntry.h"
#include "plugins/drawgame/EntryReport.h"

class TRichEdit;

namespace lotto {

using vorn::plugin::TReportChoice;
using vorn::plugin::TReportOptionsPage;

// Writes the report and answers 1, setting changed when the entry's report
// flags changed; after Back (4) or Cancel (2) on the page writes nothing,
// leaves changed false and answers that result. now decides whether the
// first and last draws "will be" or "was".
int CreateEntryReport(TEntry& entry, TRichEdit* edit, bool& changed, TEntryStatusSource& games,
                      const TReportOptionsPage& page, TDateTime now);

}  // namespace lotto
