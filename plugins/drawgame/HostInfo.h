// What a plug-in reads of the host information record that the program
// hangs on the application object's Tag, read afresh at every use.
#pragma once

#include "platform/AnsiString.h"
#include "plugin-api/PluginApi.h"

namespace vorn::plugin {

// The record; raises Exception when the program hung none.
const HOSTINFO& HostInfo();
// The folder the games keep their data in (histories, templates), ending
// with its path delimiter.
AnsiString HostGamesFolder();
// The program's settings key, to which a plug-in appends its sub-key.
AnsiString HostRegistryKey();

}  // namespace vorn::plugin
