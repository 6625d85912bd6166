// The plug-in's pictures, by their resource numbers, under its own prefix so
// that another plug-in mapped at the same time never shadows them.
#pragma once

namespace lotto {

constexpr const char* kGameSmallIcon = ":/lotto/1000";
constexpr const char* kGameLargeIcon = ":/lotto/1001";
constexpr const char* kGambleSmallIcon = ":/lotto/1002";
constexpr const char* kGambleLargeIcon = ":/lotto/1003";
constexpr const char* kLottoPicture = ":/lotto/1004";
constexpr const char* kExtraPicture = ":/lotto/1005";

}  // namespace lotto
