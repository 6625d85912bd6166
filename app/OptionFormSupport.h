// Small rules shared by the option dialogs.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace vornforms {

// Only the checked state counts; a greyed box is not checked.
inline bool IsChecked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

inline bool AnyChecked(std::initializer_list<const QCheckBox*> boxes) {
    for (const QCheckBox* box : boxes)
        if (IsChecked(box)) return true;
    return false;
}

// A check box and the bits it stands for.
struct TBoxBits {
    const QCheckBox* box;
    int bits;
};

// The bits of the checked boxes, or-ed together.
inline int CheckedBits(std::initializer_list<TBoxBits> boxes) {
    int bits = 0;
    for (const TBoxBits& entry : boxes)
        if (IsChecked(entry.box)) bits |= entry.bits;
    return bits;
}

// A dialog that ended without a result of its own (closed from outside)
// counts as cancelled.
inline int ModalResult(int execResult) { return execResult == 0 ? 2 : execResult; }
// A dialog that answers OK or Cancel: every other end counts as Cancel.
inline int OkOrCancel(int execResult) { return execResult == 1 ? 1 : 2; }

// The wiring of an option dialog: every change of a box runs the handler
// (which enables the dialog's OK or Next), OK ends the dialog with 1 and
// Cancel with 2.
template <typename Handler>
void WireOptionDialog(QDialog* dialog, std::initializer_list<QCheckBox*> boxes, Handler handler,
                      QAbstractButton* ok, QAbstractButton* cancel) {
    for (QCheckBox* box : boxes) QObject::connect(box, &QCheckBox::stateChanged, dialog, handler);
    QObject::connect(ok, &QAbstractButton::clicked, dialog, [dialog] { dialog->done(1); });
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, [dialog] { dialog->done(2); });
}

// A box of an e-mail group and whether it is offered.
struct TOfferedBox {
    QCheckBox* box;
    bool offered;
};

// The e-mail group of an option dialog: every box unticked; without mail the
// group and all its boxes greyed, with mail each box enabled as offered.
inline void OfferEmailGroup(QWidget* group, bool mailAvailable, std::initializer_list<TOfferedBox> boxes) {
    group->setEnabled(mailAvailable);
    for (const TOfferedBox& entry : boxes) {
        entry.box->setChecked(false);
        entry.box->setEnabled(mailAvailable && entry.offered);
    }
}

// The first showing of a dialog whose OK waits for a change: OK is disabled
// then, and only then (firstShow is the dialog's flag).
inline void DisableOkOnFirstShow(bool& firstShow, QWidget* ok) {
    if (!std::exchange(firstShow, false)) return;
    ok->setEnabled(false);
}

}  // namespace vornforms
