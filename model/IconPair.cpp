/*
 * Keeps a game's or gamble's small and large icons as a pair, either both present or neither. A
 * copy reuses the bitmaps already held where it can, and drawing always starts from fresh bitmaps
 * that the plug-in's export fills.
 */
#include "model/IconPair.h"

#include "platform/Exception.h"
#include "model/PluginBinding.h"
#include "plugin-api/PluginApi.h"

namespace vorn {

void AssignIconPair(std::unique_ptr<TBitmap>& small, std::unique_ptr<TBitmap>& large,
                    const std::unique_ptr<TBitmap>& fromSmall, const std::unique_ptr<TBitmap>& fromLarge) {
    // If the source lacks either picture, the target ends with neither. If both targets exist they
    // are reused through Assign; otherwise both are rebuilt as copies.
    if (!fromSmall || !fromLarge) {
        small.reset();
        large.reset();
    } else if (small && large) {
        small->Assign(*fromSmall);
        large->Assign(*fromLarge);
    } else {
        small = std::make_unique<TBitmap>(*fromSmall);
        large = std::make_unique<TBitmap>(*fromLarge);
    }
}

void DrawIconPair(std::unique_ptr<TBitmap>& small, std::unique_ptr<TBitmap>& large,
                  const std::function<void(TBitmap** small, TBitmap** large)>& draw, const AnsiString& errorPrefix) {
    small = std::make_unique<TBitmap>(kSmallIconWidth, kSmallIconHeight);
    large = std::make_unique<TBitmap>(kLargeIconWidth, kLargeIconHeight);
    try {
        // draw gets the addresses of these local pointers, so a callee that overwrites them
        // changes only the locals and not the owning unique_ptrs.
        TBitmap* smallTarget = small.get();
        TBitmap* largeTarget = large.get();
        draw(&smallTarget, &largeTarget);
    } catch (const Exception& e) {
        small.reset();
        large.reset();
        ShowErrorMessage(errorPrefix + e.Message);
    }
}

}  // namespace vorn
