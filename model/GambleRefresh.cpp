/*
 * Re-queries the status of every gamble whose plug-in path matches. It can skip one index and
 * reports whether any status changed.
 */
#include "model/Syndicate.h"
#include "platform/Exception.h"

namespace vorn {

bool TSyndicate::RefreshGamblesOfLibrary(const AnsiString& pluginPath, bool all, unsigned exceptIndex) {
    // The index is checked only when it is used, so with all set any value passes.
    if (!all && exceptIndex >= Gambles.size())
        throw Exception("Miss Index in Refresh gambles of libname is out of range!");
    bool changed = false;
    for (size_t i = 0; i < Gambles.size(); ++i) {
        if (!all && i == exceptIndex) continue;
        TGamble& gamble = Gambles[i];
        // Compares full paths, so only gambles of that exact library are asked.
        if (gamble.GetPluginPath() != pluginPath) continue;
        const uint8_t before = gamble.GetStatus();
        gamble.UpdateStatus();
        if (gamble.GetStatus() != before) changed = true;
    }
    return changed;
}

}  // namespace vorn
