// The test program is the module whose shared plug-in code it links, and
// its game is Euro Millions (tests of another game name its definition).
#include "plugins/euro/EuroGame.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/twopool/GameDef.h"

const twopool::TGameDef& twopool::ThisGame() { return euro::EuroGame(); }
const vorn::plugin::TModuleDef& vorn::plugin::ThisModule() {
    static const TModuleDef module{};
    return module;
}
