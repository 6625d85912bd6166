// Date pickers that the program itself moves: every setter here blocks the
// picker's change signal, so that only a user's change runs its handler,
// and bounds that would cross are not applied at all.
#pragma once

#include <optional>

#include "platform/DateTime.h"

class QDateEdit;

namespace vorn::plugin {

// Sets the earliest and latest selectable dates (whole days; nothing for no
// bound). When the earliest would lie after the latest, neither bound is
// applied and the picker can take any date; the answer is then false. The
// picker's date is clamped into the bounds without its handler running.
bool SetPickerBounds(QDateEdit* picker, std::optional<TDateTime> earliest, std::optional<TDateTime> latest);

// The picker's date as a moment at midnight.
TDateTime PickerDay(const QDateEdit* picker);

}  // namespace vorn::plugin
