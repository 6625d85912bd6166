/*
 * Reads the host record hung on the application object's Tag at every call, and raises Exception
 * when the record, or the field a caller asks for, is missing.
 */
#include "plugins/drawgame/HostInfo.h"

#include "platform/Application.h"
#include "platform/Exception.h"

namespace vorn::plugin {

const HOSTINFO& HostInfo() {
    const auto* host = reinterpret_cast<const HOSTINFO*>(Application()->Tag);
    // A record whose Size is below this HOSTINFO is refused, so no field beyond its stated size is
    // read.
    if (!host || host->Size < static_cast<int32_t>(sizeof(HOSTINFO)))
        throw Exception("The program has handed over no host information.");
    return *host;
}

AnsiString HostGamesFolder() {
    const HOSTINFO& host = HostInfo();
    if (!host.GamesFolder || host.GamesFolder->IsEmpty()) throw Exception("The program names no games folder.");
    return IncludeTrailingPathDelimiter(*host.GamesFolder);
}

AnsiString HostRegistryKey() {
    const HOSTINFO& host = HostInfo();
    if (!host.RegistryKey) throw Exception("The program names no settings key.");
    return *host.RegistryKey;
}

}  // namespace vorn::plugin
