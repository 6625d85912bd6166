// The plug-in's pictures (PluginIcons.h: the icons by the shared numbers,
// the others by their own).
#pragma once

#include "plugins/shared/PluginIcons.h"

namespace cashG {

constexpr vorn::plugin::TPluginPictures kPictures{":/cash/"};
constexpr const char* kProgramPicture = ":/cash/1004";

}  // namespace cashG
