// The controls of the Lotto plug-in's composing dialogs as they are all
// made: named for the tests and the program, buttons that Enter never
// clicks, read-only edits outside the tab order; and the cost of the line
// editor's selection shown in an edit.
#pragma once

class QLineEdit;
class QPushButton;
class QWidget;

namespace lotto {

class TEntryGenFrame;

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption, bool bold = false);
QLineEdit* NamedEdit(QWidget* parent, const char* name, bool readOnly, bool bold = false);
// Shows what the selection costs to play, in the currency format, or
// nothing while the selection is not valid.
void ShowSelectionCost(QLineEdit* edit, const TEntryGenFrame& frame);

}  // namespace lotto
