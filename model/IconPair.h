// The two display pictures (small and large) that a game or a gamble gets
// from its plug-in. They are kept together: an object has both or neither,
// so the lists never draw half a pair.
#pragma once

#include <functional>
#include <memory>

#include "platform/AnsiString.h"
#include "platform/Bitmap.h"

namespace vorn {

// Makes small and large copies of the source pair; a source lacking either
// picture leaves none. Bitmaps already held are reused, as assignment keeps
// the pictures the lists point at.
void AssignIconPair(std::unique_ptr<TBitmap>& small, std::unique_ptr<TBitmap>& large,
                    const std::unique_ptr<TBitmap>& fromSmall, const std::unique_ptr<TBitmap>& fromLarge);

// Gives the pair fresh bitmaps of the agreed sizes and lets draw fill them
// (the plug-in's icon export, called through its library). When draw throws
// the pair is dropped and errorPrefix + the message is shown.
void DrawIconPair(std::unique_ptr<TBitmap>& small, std::unique_ptr<TBitmap>& large,
                  const std::function<void(TBitmap** small, TBitmap** large)>& draw, const AnsiString& errorPrefix);

}  // namespace vorn
