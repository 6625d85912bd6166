/*
 * Both helpers find the main window through Application(); the repaint skips a missing or hidden
 * window.
 */
#include "app/operations/OperationSupport.h"

#include <QWidget>

#include "platform/Application.h"

namespace vorn {

QWidget* DialogOwner() { return Application()->MainForm(); }

void RepaintMainWindow() {
    if (QWidget* form = Application()->MainForm(); form && form->isVisible()) form->repaint();
}

}  // namespace vorn
