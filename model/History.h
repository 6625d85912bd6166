// The settings that bound a syndicate's history when it is stored. They
// belong to the program's settings; the program installs a provider at
// start-up and the model asks it afresh at every pruning.
#pragma once

#include <cstdint>
#include <functional>

namespace vorn {

struct THistoryPruningSettings {
    bool EventsByDays = true;  // prune by age; false: by number of lines
    int32_t DaysToKeep = 200;
    int32_t NumToKeep = 250;
};

// Null restores the defaults above.
void SetHistoryPruningSettings(std::function<THistoryPruningSettings()> provider);
// The settings now; the defaults when the provider fails.
THistoryPruningSettings HistoryPruningSettings();

}  // namespace vorn
