// The guard around every export: nothing thrown inside a plug-in may cross
// the C boundary back into the program (it would refer to code that the
// unload is about to unmap), so every export body runs inside a catch-all
// mapped to the export's failure answer. The guard also marks the export
// call for the module life (PluginModule.h).
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "platform/AnsiString.h"
#include "platform/Exception.h"
#include "plugins/shared/PluginModule.h"

namespace vorn::plugin {

// The text of the exception in flight, for error boxes.
inline AnsiString CurrentExceptionText() { return ::CurrentExceptionText("Unknown error"); }

struct TSilent {
    void operator()(const AnsiString&) const noexcept {}
};

// Runs body; on any exception calls onError with its text and answers
// failure. For a void export pass no failure value (GuardVoidExport).
template <typename R, typename Body, typename OnError = TSilent>
R GuardExport(R failure, Body&& body, OnError&& onError = OnError()) noexcept {
    try {
        TExportScope scope;
        return static_cast<R>(std::forward<Body>(body)());
    } catch (...) {
        try {
            onError(CurrentExceptionText());
        } catch (...) {
        }
    }
    return failure;
}

template <typename Body, typename OnError = TSilent>
void GuardVoidExport(Body&& body, OnError&& onError = OnError()) noexcept {
    try {
        TExportScope scope;
        std::forward<Body>(body)();
    } catch (...) {
        try {
            onError(CurrentExceptionText());
        } catch (...) {
        }
    }
}

}  // namespace vorn::plugin
