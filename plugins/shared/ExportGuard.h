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
#include "plugin-api/PluginApi.h"
#include "plugins/shared/PluginModule.h"

namespace vorn::plugin {

// The text of the exception in flight, for error boxes.
inline AnsiString CurrentExceptionText() { return ::CurrentExceptionText("Unknown error"); }

struct TSilent {
    void operator()(const AnsiString&) const noexcept {}
};

// Runs body as one export call of that kind; on any exception calls
// onError with its text and answers failure.
template <typename R, typename Body, typename OnError>
R GuardCall(TCallKind kind, R failure, Body&& body, OnError&& onError) noexcept {
    try {
        TExportScope scope(kind);
        return static_cast<R>(std::forward<Body>(body)());
    } catch (...) {
        try {
            onError(CurrentExceptionText());
        } catch (...) {
        }
    }
    return failure;
}

// An export that may ask and tell.
template <typename R, typename Body, typename OnError = TSilent>
R GuardExport(R failure, Body&& body, OnError&& onError = OnError()) noexcept {
    return GuardCall<R>(TCallKind::Ordinary, failure, std::forward<Body>(body), std::forward<OnError>(onError));
}

// A void export: no failure value.
template <typename Body, typename OnError = TSilent>
void GuardVoidExport(Body&& body, OnError&& onError = OnError()) noexcept {
    GuardCall<int>(
        TCallKind::Ordinary, 0,
        [&] {
            std::forward<Body>(body)();
            return 0;
        },
        std::forward<OnError>(onError));
}

// An export that shows a dialog entering results: after it, the game's
// status into gameStatus (when given). Answers whether results changed.
template <typename Show, typename Status>
VBool AfterResultsDialog(BYTE* gameStatus, Show&& show, Status&& status) {
    const bool changed = show();
    if (gameStatus) *gameStatus = status();
    return changed;
}

// An export's answer through its out-argument: false when the program passed
// none; otherwise the value is worked out, written, and the answer is true.
template <typename T, typename Compute>
bool AnswerWith(T* out, Compute&& compute) {
    if (!out) return false;
    *out = static_cast<T>(std::forward<Compute>(compute)());
    return true;
}

// An export that only answers a query: whatever goes wrong inside, nothing
// is shown (MessagesHeldBack), and its failure answer is returned.
template <typename R, typename Body>
R GuardQueryExport(R failure, Body&& body) noexcept {
    return GuardCall<R>(TCallKind::Query, failure, std::forward<Body>(body), TSilent());
}

}  // namespace vorn::plugin
