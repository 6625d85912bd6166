/*
 * Implements the up-down control. Two stacked, auto-repeating arrow buttons that never take focus
 * call StepBy with +1 or −1; StepBy starts from the buddy edit's number when it is readable and in
 * range, else from the stored position, and SetPosition clamps the result and writes it into the
 * edit.
 */
#include "app/DocUpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/AnsiString.h"
#include "platform/Exception.h"

namespace vorndocs {

bool ReadWholeNumber(const QString& text, int& value) {
    try {
        // A throw from ToInt becomes false, and value is left untouched then.
        value = AnsiString::FromQString(text).ToInt();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

TUpDown::TUpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        // NoFocus keeps the focus in the buddy edit while the arrows are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void TUpDown::SetAssociate(QLineEdit* edit) { edit_ = edit; }

void TUpDown::SetRange(int min, int max) {
    min_ = min;
    // A max below min is raised to min: SetRange(5, 2) gives 5..5. The position is re-clamped, but
    // the edit is not rewritten.
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

void TUpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (edit_) edit_->setText(QString::number(position_));
}

void TUpDown::StepBy(int steps) {
    int from = position_;
    int typed = 0;
    if (edit_ && ReadWholeNumber(edit_->text(), typed) && typed >= min_ && typed <= max_) from = typed;
    // The sum is taken in 64 bits, so a step past the int limits cannot overflow before the clamp.
    // Example: range 0..10, edit "10", up gives 11, clamped to 10; with the edit holding "abc",
    // the step starts from the position.
    SetPosition(static_cast<int>(std::clamp<int64_t>(int64_t{from} + steps, min_, max_)));
}

}  // namespace vorndocs
