// The plug-in's identity: its game type id and version word.
#pragma once

#include <cstdint>
#include <string>

#include "plugin-api/PluginApi.h"

namespace lotto {

constexpr uint32_t kVersionWord = MakeVersionWord(1, 2, 2, 5, 1);
static_assert(kVersionWord == 0x01022501u);

// "1.2.2.5.1"
inline std::string VersionText() { return FormatVersionWord(kVersionWord); }

}  // namespace lotto
