// The binding of game plug-ins. The program keeps no plug-in loaded: every
// operation on a game or a gamble loads the library, looks one export up by
// name, calls it and frees the library again.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/AnsiString.h"
#include "platform/DynLib.h"
#include "platform/Exception.h"

namespace vorn {

// ---- where plug-ins live ----

// The program's folder followed by "Games/": where the plug-ins are found.
// (The games keep their data in the user's folder that HOSTINFO names.)
AnsiString PluginFolder();
// The one way a plug-in's path is built, for games and gambles alike, so the
// two can be compared as texts.
AnsiString PluginPath(const AnsiString& fileName);
// A plug-in named by a syndicate file must be a bare file name inside the
// games folder: not empty, no "/", "\", "..", NUL or other control
// character, and ending in ".dll" (any case).
bool IsBarePluginFileName(const AnsiString& fileName);

// ---- plug-in calls in progress ----

// How many plug-in libraries the program holds loaded right now, nested
// loads counted. While it is above zero a plug-in's code is on the stack
// (its dialogs may be showing), so periodic work must not call plug-ins.
int PluginCallDepth();

// Counts one plug-in call for its lifetime.
class TPluginCallGuard {
public:
    TPluginCallGuard();
    ~TPluginCallGuard();
    TPluginCallGuard(const TPluginCallGuard&) = delete;
    TPluginCallGuard& operator=(const TPluginCallGuard&) = delete;
};

// ---- reporting a library that cannot be loaded ----

enum class TLoadFailureReport {
    Always,          // every failure shows its message
    OncePerLibrary,  // a library already reported stays silent until it loads again
};

// Shows, after the exclamation beep, the error message box with prefix + the
// library's path + "." unless the mode says this library was reported
// already. Every report (of either mode) marks the library as reported.
void ReportUnloadableLibrary(const AnsiString& prefix, const AnsiString& path, TLoadFailureReport mode);
// Forgets every report, so the next failure of any library is shown again.
void ForgetUnloadableLibraryReports();

constexpr const char* kGameLoadFailurePrefix = "Unable to load the games' plugin, need file : ";
constexpr const char* kGambleLoadFailurePrefix = "Unable to load the gambles' plugin, need file : ";

// The exclamation beep and a modal error box with one OK button.
void ShowErrorMessage(const AnsiString& text);

// ---- one loaded plug-in ----

// Loads a plug-in library for the lifetime of the object (or until Free) and
// counts as a plug-in call meanwhile. Only bare names inside the games folder
// are loaded when the path was built by PluginPath.
class TPluginLibrary {
public:
    explicit TPluginLibrary(const AnsiString& path);
    ~TPluginLibrary();
    TPluginLibrary(const TPluginLibrary&) = delete;
    TPluginLibrary& operator=(const TPluginLibrary&) = delete;

    explicit operator bool() const { return static_cast<bool>(handle_); }
    const AnsiString& Path() const { return path_; }

    // The export by name, null when it is missing (or nothing is loaded).
    template <typename Fn>
    Fn Proc(const char* name) const {
        return handle_.Proc<Fn>(name);
    }

    // Runs one export call. An exception raised inside the plug-in is caught
    // here, its message copied, the library freed, and then a host Exception
    // with that message is raised: the plug-in's own exception object must
    // never be alive once its code is unmapped.
    template <typename F>
    auto Call(F&& call) -> decltype(call()) {
        AnsiString failure;
        try {
            if constexpr (std::is_void_v<decltype(call())>) {
                call();
                return;
            } else {
                return call();
            }
        } catch (...) {
            failure = CurrentExceptionText("A game plug-in raised an unknown exception");
        }
        Free();
        throw Exception(failure);
    }

    // Looks the export up by name and runs call(export) through Call. The
    // answer is call's result, or an empty optional when the export is
    // missing or nothing is loaded; for a call without a result, whether the
    // export was called.
    template <typename Fn, typename F>
    auto CallExport(const char* name, F&& call) {
        using R = std::invoke_result_t<F&, Fn>;
        const Fn fn = Proc<Fn>(name);
        if constexpr (std::is_void_v<R>) {
            if (!fn) return false;
            Call([&] { call(fn); });
            return true;
        } else {
            if (!fn) return std::optional<R>();
            return std::optional<R>(Call([&] { return call(fn); }));
        }
    }

    // Frees the library now (once).
    void Free();

private:
    AnsiString path_;
    TLibraryHandle handle_;
    bool counted_ = false;
};

// Where a call into a plug-in goes, and what a library that cannot be loaded
// makes it say.
struct TPluginSite {
    AnsiString LoadPath;                  // the library loaded (empty: none can be)
    AnsiString ReportPath;                // the path a failed load names
    const char* FailurePrefix = nullptr;  // null: a failed load stays silent
    TLoadFailureReport Mode = TLoadFailureReport::Always;
};

// The one sequence of a call into a plug-in: load the library (a failed load
// reported as the site says), look the export up, call it, free the library.
// Answers as TPluginLibrary::CallExport, empty when the load failed too.
template <typename Fn, typename F>
auto CallPluginExport(const TPluginSite& site, const char* name, F&& call) {
    TPluginLibrary library(site.LoadPath);
    if (!library) {
        if (site.FailurePrefix) ReportUnloadableLibrary(site.FailurePrefix, site.ReportPath, site.Mode);
        return decltype(library.CallExport<Fn>(name, call))();
    }
    return library.CallExport<Fn>(name, std::forward<F>(call));
}

// Loads the library, calls its VornVersion and frees it. False when the
// library cannot be loaded or has no VornVersion (a library that is no game).
bool QueryPluginVersion(const AnsiString& path, uint32_t& version);

}  // namespace vorn
