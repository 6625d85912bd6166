// Controls that the plug-ins' dialogs build alike: a named button that Enter
// does not click, the plug-in's picture in a label, a bold control, and a
// tab order.
#pragma once

#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace vorn::plugin {

// A push button with its object name; not auto-default, so that Enter in
// an edit never clicks it.
QPushButton* NamedButton(QWidget* parent, const char* caption, const char* name);
// "ProgramImage": the picture at the Qt resource path.
QLabel* ProgramPicture(QWidget* parent, const char* picture);

// The control's font made bold.
void MakeBold(QWidget* control);

// Tab moves through the controls in the order given, from the place of the
// first in the focus chain.
void SetTabOrder(const std::vector<QWidget*>& order);

}  // namespace vorn::plugin
