/*
 * Picks the opening words of a summary by match count: only exactly 1 takes the singular, and 0
 * gets "no" instead of a number.
 */
#include "plugins/shared/ReportTexts.h"

namespace vorn::plugin {

AnsiString MatchCountText(int32_t count) {
    if (count == 0) return "You have no matches for ";
    if (count == 1) return "You have 1 match for ";
    return "You have " + IntToStr(count) + " matches for ";
}

}  // namespace vorn::plugin
