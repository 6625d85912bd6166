/*
 * Applies optional day bounds to a QDateEdit and reads its day back. Conversion between TDateTime
 * moments and QDate goes through DateOfMoment and MomentOfDate.
 */
#include "plugins/drawgame/PickerBounds.h"

#include <QDateEdit>
#include <QSignalBlocker>

#include "plugins/shared/PluginDialogs.h"

namespace vorn::plugin {

namespace {
// These are the picker's limits on a side that has no bound.
const QDate kNoEarliest(100, 1, 1);
const QDate kNoLatest(9999, 12, 31);
}  // namespace

bool SetPickerBounds(QDateEdit* picker, std::optional<TDateTime> earliest, std::optional<TDateTime> latest) {
    const QDate low = earliest ? DateOfMoment(*earliest) : kNoEarliest;
    const QDate high = latest ? DateOfMoment(*latest) : kNoLatest;
    // setDateRange may clamp the current date and emit dateChanged, so the blocker covers both
    // branches.
    const QSignalBlocker block(picker);
    if (low > high) {
        picker->setDateRange(kNoEarliest, kNoLatest);
        return false;
    }
    picker->setDateRange(low, high);
    return true;
}

TDateTime PickerDay(const QDateEdit* picker) { return MomentOfDate(picker->date()); }

}  // namespace vorn::plugin
