// The screen's numbered cursors. The program installs its own cursors under
// numbers above zero at start-up; any window (a plug-in's included) shows one
// by its number.
#pragma once

#include <QCursor>

namespace vcl {

// Installs (or replaces) the cursor under the number.
void SetScreenCursor(int index, const QCursor& cursor);
// Whether a cursor is installed under the number.
bool HasScreenCursor(int index);
// The cursor under the number; the arrow when none is installed.
QCursor ScreenCursor(int index);
// Forgets every installed cursor (the program's end, tests).
void ClearScreenCursors();

}  // namespace vcl
