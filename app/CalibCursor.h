// The calibration cursor ("CALIBCURSOR") and the marker that the print
// calibration dialog puts where the manager says the test cross landed.
// Both pictures are drawn here: a thin cross-hair with an open centre, so
// the point under it stays visible.
#pragma once

#include <QCursor>
#include <QImage>

// The program's calibration cursor; its hot spot is the cross-hair's centre.
// The main window installs it as screen cursor number 1.
QCursor CalibrationCursor();

// The 32 x 32 marker with a transparent background; its centre is pixel
// (15, 15), so it is drawn with its top left corner at the mark less 15.
QImage CalibrationMarkerImage();
