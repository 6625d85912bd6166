// The plug-in's pictures (PluginIcons.h: the icons by the shared numbers,
// the others by their own).
#pragma once

#include "plugins/shared/PluginIcons.h"

namespace lotto {

constexpr vorn::plugin::TPluginPictures kPictures{":/lotto/"};
constexpr const char* kLottoPicture = ":/lotto/1004";
constexpr const char* kExtraPicture = ":/lotto/1005";

}  // namespace lotto
