#include "plugins/shared/PluginModule.h"

#include "platform/DynLib.h"
#include "platform/Locale.h"
#include "plugins/shared/VersionTest.h"

namespace vorn::plugin {

namespace {

// The module globals of this plug-in. The library is hidden and linked
// statically into each plug-in, so every plug-in has its own set.
struct TModuleState {
    bool started = false;
    bool shortcutArmed = true;
    int depth = 0;  // export calls on the stack
    int32_t currencyDigits = 2;
    char currencySymbol = '\xA4';
    Currency minimumGambleSum;
};

TModuleState g_state;

void ReadLocaleCurrency() {
    g_state.currencyDigits = LocaleCurrencyDigits();
    g_state.currencySymbol = LocaleCurrencySymbolChar();
}

void StartModule() {
    const int depth = g_state.depth;
    g_state = TModuleState();
    g_state.depth = depth;
    NoteModuleStarted();
    HostVersionTest() = TVersionTest();
    if (ThisModule().StartUp) ThisModule().StartUp();
    g_state.started = true;
}

void ExitModule() {
    if (!g_state.started) return;
    g_state.started = false;
    struct TExiting {
        TExiting() { NoteModuleExiting(true); }
        ~TExiting() { NoteModuleExiting(false); }
    } exiting;
    if (ThisModule().Exit) ThisModule().Exit();
}

}  // namespace

int ModuleEntryPoint(uint32_t reason) {
    try {
        if (reason == DLL_PROCESS_ATTACH) StartModule();
        if (reason == DLL_PROCESS_DETACH) {
            ExitModule();
            return 1;
        }
        ReadLocaleCurrency();
        return 1;
    } catch (...) {
        // A failed start-up refuses the load; a failed exit can only be
        // swallowed, the library goes either way.
        return reason == DLL_PROCESS_DETACH ? 1 : 0;
    }
}

int32_t CurrencyDigits() { return g_state.currencyDigits; }
char CurrencySymbol() { return g_state.currencySymbol; }
Currency MinimumGambleSum() { return g_state.minimumGambleSum; }
void SetMinimumGambleSum(Currency minimum) { g_state.minimumGambleSum = minimum; }
bool IsModuleStarted() { return g_state.started; }
bool& ShortcutArmed() { return g_state.shortcutArmed; }

TExportScope::TExportScope(TCallKind kind) : kind_(kind) {
    if (g_state.depth == 0 && !g_state.started) {
        StartModule();
        ReadLocaleCurrency();
        ownsLife_ = true;
    }
    ++g_state.depth;
    NoteCallEntered(kind_);
}

TExportScope::~TExportScope() {
    --g_state.depth;
    NoteCallLeft(kind_);
    if (ownsLife_) {
        try {
            ExitModule();
        } catch (...) {
        }
    }
}

}  // namespace vorn::plugin

int DllEntryPoint(void*, uint32_t reason, void*) { return vorn::plugin::ModuleEntryPoint(reason); }
