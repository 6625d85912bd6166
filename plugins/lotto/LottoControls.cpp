/*
 * Builds the Lotto composing dialogs' controls and fills the cost edit from the line editor frame.
 * Each control is made with its parent as Qt parent, so the parent widget deletes it. The object
 * name set on each is how the control is found again by name.
 */
#include "plugins/lotto/LottoControls.h"

#include <QLineEdit>
#include <QPushButton>

#include "plugins/lotto/EntryGenFrame.h"
#include "plugins/drawgame/DialogParts.h"
#include "plugins/shared/PluginModule.h"

namespace lotto {

using vorn::plugin::MakeBold;

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption, bool bold) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in an edit moves on; it never clicks a button of the dialog.
    button->setAutoDefault(false);
    if (bold) MakeBold(button);
    return button;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name, bool readOnly, bool bold) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    // A read-only edit also takes no focus, so Tab skips it.
    if (readOnly) edit->setFocusPolicy(Qt::NoFocus);
    if (bold) MakeBold(edit);
    return edit;
}

// An invalid selection clears the edit so that no earlier cost stays shown.
void ShowSelectionCost(QLineEdit* edit, const TEntryGenFrame& frame) {
    if (frame.IsSelectionValid())
        edit->setText(CurrToStrF(frame.SelectionCost(), ffCurrency, vorn::plugin::CurrencyDigits()).ToQString());
    else
        edit->clear();
}

}  // namespace lotto
