// The frame of the manager's fixed dialogs: a title bar with the window menu
// and the close button, and neither minimise nor maximise.
#pragma once

#include <QDialog>

inline void SetDialogFrame(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}
