// The icon exports of every plug-in: the host creates the bitmaps at the
// agreed sizes and the plug-in only fills them.
#pragma once

#include <string>

#include "platform/AnsiString.h"

class TBitmap;

namespace vorn::plugin {

// A plug-in's pictures, under a resource prefix of its own (":/lotto/") so
// that another plug-in mapped at the same time never shadows them, numbered
// as they are drawn: the game's icons 1000 (small) and 1001 (large), the
// gamble's 1002 and 1003, the plug-in's other pictures from 1004 on.
struct TPluginPictures {
    constexpr TPluginPictures() = default;
    constexpr explicit TPluginPictures(const char* prefix) : Prefix(prefix) {}
    const char* Prefix = nullptr;
    std::string Path(int number) const { return Prefix + std::to_string(number); }
};

// Checks the small bitmap's height (16) and width (24), then the large
// one's height (24) and width (32); at the first mismatch, or when a picture
// cannot be loaded, answers false with both bitmaps unchanged. Otherwise
// draws the two pictures (Qt resource paths) into them.
bool LoadIconPair(TBitmap** small, TBitmap** large, const char* smallPicture, const char* largePicture);

// GetGameDisplayIcons: the icon pair and, only when it was loaded, the name.
bool LoadGameDisplayIcons(AnsiString* name, TBitmap** small, TBitmap** large, const AnsiString& displayName,
                          const char* smallPicture, const char* largePicture);

}  // namespace vorn::plugin
