// Small rules shared by the option dialogs.
#pragma once

#include <QCheckBox>
#include <initializer_list>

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

}  // namespace vornforms
