/*
 * Reads the day and time-of-day parts of a TDateTime as the double it holds.
 */
#include "plugins/drawgame/DrawTime.h"

#include <cmath>

namespace vorn::plugin {

int32_t DayNumber(TDateTime moment) {
    const double value = moment.Val;
    if (std::isnan(value)) return 0;
    if (value <= kMinDateTime) return static_cast<int32_t>(kMinDateTime);
    if (value >= kMaxDateTime) return static_cast<int32_t>(kMaxDateTime);
    return static_cast<int32_t>(std::trunc(value));
}

bool IsAtOrAfterTimeOfDay(TDateTime moment, double timeOfDay) {
    // For a negative moment the fraction is zero or negative, so -1.5 gives -1.5 - (-1) = -0.5.
    return moment.Val - std::trunc(moment.Val) >= timeOfDay;
}

}  // namespace vorn::plugin
