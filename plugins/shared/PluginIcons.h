// The icon exports of every plug-in: the host creates the bitmaps at the
// agreed sizes and the plug-in only fills them.
#pragma once

#include "platform/AnsiString.h"

class TBitmap;

namespace vorn::plugin {

// Checks the small bitmap's height (16) and width (24), then the large
// one's height (24) and width (32); at the first mismatch, or when a picture
// cannot be loaded, answers false with both bitmaps unchanged. Otherwise
// draws the two pictures (Qt resource paths) into them.
bool LoadIconPair(TBitmap** small, TBitmap** large, const char* smallPicture, const char* largePicture);

// GetGameDisplayIcons: the icon pair and, only when it was loaded, the name.
bool LoadGameDisplayIcons(AnsiString* name, TBitmap** small, TBitmap** large, const AnsiString& displayName,
                          const char* smallPicture, const char* largePicture);

}  // namespace vorn::plugin
