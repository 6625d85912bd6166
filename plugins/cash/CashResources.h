// The plug-in's pictures, by their resource numbers, under its own prefix so
// that another plug-in mapped at the same time never shadows them.
#pragma once

namespace cashG {

constexpr const char* kGameSmallIcon = ":/cash/1000";
constexpr const char* kGameLargeIcon = ":/cash/1001";
constexpr const char* kGambleSmallIcon = ":/cash/1002";
constexpr const char* kGambleLargeIcon = ":/cash/1003";
constexpr const char* kProgramPicture = ":/cash/1004";

}  // namespace cashG
