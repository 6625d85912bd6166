// The life of a plug-in module. The program loads a plug-in for one call
// and frees it again, so every load is one whole life of the module's
// globals: the platform loader calls DllEntryPoint with the attach reason
// after the first load and with the detach reason before the last free, and
// this code runs the plug-in's start-up and exit routines there.
//
// Every plug-in defines ThisModule() once; every export runs its body
// through GuardExport (ExportGuard.h), which also starts the module when it
// was mapped without the attach call (a plain dlopen).
#pragma once

#include <cstdint>

#include "plugin-api/PluginApi.h"
#include "platform/Currency.h"
#include "plugins/shared/PluginIcons.h"
#include "plugins/shared/PluginMessages.h"

namespace vorn::plugin {

struct TModuleDef {
    // Runs once per load, after the shared globals are cleared: sets the
    // plug-in's own globals (its minimum gamble sum, empty game holders).
    void (*StartUp)() = nullptr;
    // Runs once per load, before the library goes: releases what the load
    // created (game objects, which write their histories back).
    void (*Exit)() = nullptr;
    // Who the plug-in is, answered by the identity exports
    // (IdentityExports.cpp): its version word and game type, the game's
    // display name and its pictures.
    uint32_t VersionWord = 0;
    int32_t GameId = 0;
    const char* DisplayName = "";
    TPluginPictures Pictures;
};

// Defined by each plug-in.
const TModuleDef& ThisModule();

// The entry routine behind DllEntryPoint: start-up on attach, exit on
// detach, and the locale's currency values read at every call.
int ModuleEntryPoint(uint32_t reason);

// Module globals, valid for one load.
// The locale's number of currency digits, read when the module was loaded.
int32_t CurrencyDigits();
// The first character of the locale's currency symbol (Windows-1252).
char CurrencySymbol();
// The least budget a gamble of this game needs; set by the start-up routine.
Currency MinimumGambleSum();
void SetMinimumGambleSum(Currency minimum);

// Whether the module is started (tests of the module code).
bool IsModuleStarted();

// The list keys' once-per-press flag, shared by every line list of the
// plug-in: set at every start-up, cleared by select-all and paste, set
// again by a key release.
bool& ShortcutArmed();

// Marks one export call on the stack. The outermost call of a module that
// was mapped without an attach runs the start-up on entry and the exit on
// leaving, so such a load is still one whole life per call.
class TExportScope {
public:
    explicit TExportScope(TCallKind kind = TCallKind::Ordinary);
    ~TExportScope();
    TExportScope(const TExportScope&) = delete;
    TExportScope& operator=(const TExportScope&) = delete;

private:
    bool ownsLife_ = false;
    TCallKind kind_;
};

}  // namespace vorn::plugin

// The platform loader's entry point, defined by the shared module code.
VORN_EXPORT int DllEntryPoint(void* instance, uint32_t reason, void* reserved);
