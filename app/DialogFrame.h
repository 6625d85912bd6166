// The frame, the size and the place of the manager's dialogs. Fixed dialogs
// have a title bar with the window menu and the close button, and neither
// minimise nor maximise. A dialog opens centred over its owner (the main
// window), unless it is one of those that open in the middle of the screen.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QRect>
#include <QScreen>

inline void SetDialogFrame(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// The dialog keeps the size of its design (its layout's) and offers no
// context help in its title bar.
inline void FixDialogSize(QDialog* dialog) {
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Moves its dialog to the middle of the screen (the one its owner is on)
// each time the dialog is shown, before the dialog's own placement over its
// owner would take place.
class TScreenCentring : public QObject {
public:
    explicit TScreenCentring(QDialog* dialog) : QObject(dialog), dialog_(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Show) {
            const QWidget* owner = dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
            if (const QScreen* screen = owner ? owner->screen() : dialog_->screen()) {
                QRect placed(QPoint(), dialog_->frameGeometry().size());
                placed.moveCenter(screen->availableGeometry().center());
                dialog_->move(placed.topLeft());
            }
        }
        return false;
    }

private:
    QDialog* dialog_;
};

inline void CentreOnScreen(QDialog* dialog) { new TScreenCentring(dialog); }
