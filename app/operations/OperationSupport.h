// What the syndicate's operations share: the owner of their dialogs and the
// main window brought up to date between two showings of a dialog.
#pragma once

class QWidget;

namespace vorn {

// The owner of the dialogs the operations show: the program's main window
// (none in tests).
QWidget* DialogOwner();

// Brings the main window up to date between two showings of a dialog.
void RepaintMainWindow();

}  // namespace vorn
