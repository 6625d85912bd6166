// The windows of the shared exports that a two-pool game shows under its
// own class names (its game window, about box and create-entry dialog):
// each plug-in defines ThisGameWindows() as WindowsOf its thin classes over
// the shared ones. Header only.
#pragma once

#include <functional>
#include <memory>

#include "platform/Currency.h"
#include "plugin-api/PluginApi.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/AboutBox.h"
#include "plugins/twopool/ComposeDialogs.h"
#include "plugins/twopool/GameWindow.h"

namespace twopool {

struct TGameWindows {
    // The game window; showAbout is what its About button does.
    std::unique_ptr<TDisplayGameForm> (*NewDisplayForm)(std::function<void()> showAbout);
    std::unique_ptr<TAboutBox> (*NewAboutBox)();
    std::unique_ptr<TCreateGambleForm> (*NewCreateGambleForm)(CheckGambleNameFn nameCheck, Currency maximumAmount);
};

// Defined by each plug-in.
const TGameWindows& ThisGameWindows();

// The windows of the classes, each made without an owner.
template <typename Display, typename About, typename Create>
const TGameWindows& WindowsOf() {
    static const TGameWindows windows{
        [](std::function<void()> showAbout) -> std::unique_ptr<TDisplayGameForm> {
            return std::make_unique<Display>(nullptr, std::move(showAbout));
        },
        []() -> std::unique_ptr<TAboutBox> { return std::make_unique<About>(); },
        [](CheckGambleNameFn nameCheck, Currency maximumAmount) -> std::unique_ptr<TCreateGambleForm> {
            return std::make_unique<Create>(nameCheck, maximumAmount);
        },
    };
    return windows;
}

// The game's about box, shown modally.
inline void ShowAboutBox() {
    const std::unique_ptr<TAboutBox> box = ThisGameWindows().NewAboutBox();
    vorn::plugin::ShowModal(*box);
}

// The game's window, shown modally; its About shows the game's about box.
// True when results were stored or the ignore date changed in it.
bool ShowGameDisplay();

}  // namespace twopool
