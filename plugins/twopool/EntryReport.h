// The report on a two-pool entry that the program asks for as the
// gamble's report: a description of the entry, optionally its lines and its
// collection history, written into the program's rich-edit control after
// the report options page; it marks in the entry that a report, and once
// the entry is finished the final report, was produced.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"
#include "plugins/drawgame/EntryReport.h"
#include "plugins/twopool/Entries.h"

class TRichEdit;

namespace twopool {

// Writes the report after what the control holds and answers 1, setting
// changed when the entry's report flags changed; after Back (4) or Cancel
// (2) on the page writes nothing, leaves changed false and answers that
// result. status is the entry's gamble status (Finished decides the
// no-wins line and the final report); now decides whether the first and
// last draws "will be" or "was".
int CreateEntryReport(TEntry& entry, TRichEdit* edit, bool& changed, uint8_t status,
                      const vorn::plugin::TReportOptionsPage& page, TDateTime now);

}  // namespace twopool
