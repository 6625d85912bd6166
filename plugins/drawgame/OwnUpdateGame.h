// The plug-in's own UpdateGame export, called as the program would: the
// results dialog of this very library, from a dialog of the same load.
#pragma once

namespace vorn::plugin {

// True when results were stored; false when they were not, or when the
// library has no such export.
bool RunOwnUpdateGame();

}  // namespace vorn::plugin
