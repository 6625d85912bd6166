// The plug-in's own UpdateGame export, called as the program would.
#include "plugins/drawgame/OwnUpdateGame.h"

#include <dlfcn.h>

#include "plugin-api/PluginApi.h"

namespace vorn::plugin {

bool RunOwnUpdateGame() {
    Dl_info info{};
    // dladdr on a function of this library gives the path of the loaded shared object that
    // contains it.
    if (!dladdr(reinterpret_cast<void*>(&RunOwnUpdateGame), &info) || !info.dli_fname) return false;
    // RTLD_NOLOAD returns the already loaded library without loading it again, and raises its
    // reference count. The dlclose below balances that count.
    void* self = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!self) return false;
    auto updateGame = reinterpret_cast<UpdateGameFn>(dlsym(self, ExportName::UpdateGame));
    BYTE gameStatus = 0;
    // The status that the export writes is discarded.
    const bool changed = updateGame && updateGame(&gameStatus);
    dlclose(self);
    return changed;
}

}  // namespace vorn::plugin
