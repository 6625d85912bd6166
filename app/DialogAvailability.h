// Whether the manager's dialogs offer printing and mail. The main window
// knows (a printer is installed; the mail library can be loaded) and
// installs its answers here; until it does, neither is offered.
#pragma once

#include <functional>

namespace vorndialogs {

using TFlagSource = std::function<bool()>;

// An empty function restores the default answer (false).
void SetPrintersAvailableSource(TFlagSource source);
void SetMapiAvailableSource(TFlagSource source);

bool PrintersAvailable();
bool MapiAvailable();

}  // namespace vorndialogs
