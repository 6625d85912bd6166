// The message with which a two-pool plug-in tells a host of product version
// 1.0 that a feature needs a newer manager.
#pragma once

namespace twopool {

// A plain box, without the beep: "This Plugin requires Vorn v1.1 or later."
// and, on the next line, where the updates are.
void ShowHostVersionTooOld();

}  // namespace twopool
