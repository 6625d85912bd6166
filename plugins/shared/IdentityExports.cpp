// The exports that say who a game plug-in is, written once over its module
// definition (ThisModule()): the version word with the game type, and the
// game's and the gamble's icons. Compiled into each plug-in that links
// plugin_identity_exports.
#include "platform/Bitmap.h"
#include "plugin-api/PluginApi.h"
#include "plugins/shared/ExportGuard.h"
#include "plugins/shared/PluginIcons.h"
#include "plugins/shared/PluginModule.h"

using namespace vorn::plugin;

uint32_t VornVersion(int32_t* gameId) {
    const TModuleDef& module = ThisModule();
    return GuardQueryExport<uint32_t>(module.VersionWord, [&] {
        if (gameId) *gameId = module.GameId;
        return module.VersionWord;
    });
}

VBool GetGameDisplayIcons(AnsiString* name, TBitmap** small, TBitmap** large) {
    return GuardQueryExport<VBool>(false, [&] {
        const TModuleDef& module = ThisModule();
        return LoadGameDisplayIcons(name, small, large, module.DisplayName, module.Pictures.Path(1000).c_str(),
                                    module.Pictures.Path(1001).c_str());
    });
}

VBool GetGambleDisplayIcons(TBitmap** small, TBitmap** large) {
    return GuardQueryExport<VBool>(false, [&] {
        const TPluginPictures& pictures = ThisModule().Pictures;
        return LoadIconPair(small, large, pictures.Path(1002).c_str(), pictures.Path(1003).c_str());
    });
}
