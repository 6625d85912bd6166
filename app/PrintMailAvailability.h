// Whether printing and mail can be offered. The main window owns the answers
// (PrintersAvailable and MapiAvailable, found at its first activation) and
// installs them here; until it does, printing is offered when a printer is
// installed (or output goes to a PDF file) and mail is not offered.
#pragma once

#include <functional>

namespace vornavail {

using FlagSource = std::function<bool()>;

// An empty function restores the default answer.
void SetPrintersAvailableSource(FlagSource source);
void SetMapiAvailableSource(FlagSource source);

bool PrintersAvailableNow();
bool MapiAvailableNow();

}  // namespace vornavail
