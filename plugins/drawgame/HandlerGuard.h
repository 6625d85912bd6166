// A dialog's handler never lets an exception into the event loop: what it
// throws is shown in an error box after the exclamation beep, and the dialog
// goes on.
#pragma once

#include <utility>

#include "platform/Exception.h"
#include "plugins/shared/PluginDialogs.h"

namespace vorn::plugin {

template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        try {
            ShowErrorBox(::CurrentExceptionText("Unknown error"));
        } catch (...) {
        }
    }
}

}  // namespace vorn::plugin
