/*
 * Builds the control from two auto-repeating arrow buttons stacked in a margin-free layout, each
 * calling Step. Step, SetPosition and SetLimits keep position_ clamped to min_..max_. SetPosition
 * and SetThousands rewrite the edit through ShowPosition, while SetLimits clamps without touching
 * it. The edit's text is read back through ReadWholeNumber under the thousands setting, and an
 * event filter on the edit turns its Up and Down keys into steps.
 */
#include "platform/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        // The arrows leave the focus in the edit, so stepping is no leaving.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName("UpButton");
    down_->setObjectName("DownButton");
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::SetAssociate(QLineEdit* edit) {
    // Moves the filter off the old edit, so only the current one steps on keys.
    if (associate_) associate_->removeEventFilter(this);
    associate_ = edit;
    if (!associate_) return;
    associate_->installEventFilter(this);
    // The arrows stand as high as the edit beside them.
    setFixedHeight(associate_->sizeHint().height());
}

void TUpDown::SetLimits(int min, int max) {
    // Reversed limits are swapped: (10, 0) becomes 0..10. The edit keeps its text until the next
    // SetPosition.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

void TUpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    ShowPosition();
}

void TUpDown::Step(int delta) {
    int from = position_;
    int typed = 0;
    // The edit's number counts only when it is whole and within the limits: with 42 typed and
    // position_ at 5, Up gives 43.
    if (TextInLimits(typed)) from = typed;
    // Computed wide: a step never wraps at the ends of int.
    const long long next = static_cast<long long>(from) + delta;
    SetPosition(static_cast<int>(std::clamp<long long>(next, min_, max_)));
}

void TUpDown::SetThousands(bool thousands) {
    thousands_ = thousands;
    ShowPosition();
}

void TUpDown::ShowPosition() {
    if (associate_) associate_->setText(NumberText(position_, thousands_));
}

QString TUpDown::NumberText(int value, bool thousands) {
    // The magnitude is taken in long long, since negating INT_MIN as an int overflows.
    QString digits = QString::number(static_cast<long long>(value) < 0 ? -static_cast<long long>(value)
                                                                         : static_cast<long long>(value));
    if (thousands)
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

namespace {

// The digits of the text without its separators, when they stand where a
// thousands separator stands: every one of them, or none.
bool DigitsOfGroupedText(const QString& text, QString& digits) {
    if (!text.contains(QLatin1Char(','))) {
        digits = text;
        return true;
    }
    const QStringList groups = text.split(QLatin1Char(','));
    // The first group has one to three digits and no leading zero.
    if (groups.front().isEmpty() || groups.front().size() > 3 || groups.front()[0] == QLatin1Char('0')) return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3) return false;
    // Non-digits inside the groups are left for ReadWholeNumber to reject.
    digits = groups.join(QString());
    return true;
}

}  // namespace

bool TUpDown::ReadWholeNumber(const QString& text, int& value, bool thousands) {
    if (text.isEmpty()) return false;
    const bool negative = text[0] == QLatin1Char('-');
    QString digits;
    if (!thousands) {
        digits = text.mid(negative ? 1 : 0);
    } else if (!DigitsOfGroupedText(text.mid(negative ? 1 : 0), digits)) {
        return false;
    }
    if (digits.isEmpty()) return false;
    long long number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        number = number * 10 + (c.unicode() - '0');
        // The bound of INT_MAX+1 lets "-2147483648" through, and long runs of digits stop early
        // instead of overflowing long long.
        if (number > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) number = -number;
    // Rejects +2147483648, which the loop's bound admits.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(number);
    return true;
}

bool TUpDown::TextInLimits(int& value) const {
    if (!associate_) return false;
    int number = 0;
    if (!ReadWholeNumber(associate_->text(), number, thousands_) || number < min_ || number > max_) return false;
    value = number;
    return true;
}

bool TUpDown::TakeEditedText() {
    int typed = 0;
    const bool whole = associate_ && ReadWholeNumber(associate_->text(), typed, thousands_);
    // Non-numeric or out-of-limit text sets the current position again, which rewrites the edit.
    // With limits 0..100, the text "500" is replaced by the old position, and the answer is true.
    SetPosition(whole && typed >= min_ && typed <= max_ ? typed : position_);
    return whole;
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // A disabled edit keeps its keys. Returning true swallows Up and Down, so the edit never
    // receives them.
    if (watched == associate_ && event->type() == QEvent::KeyPress && associate_->isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
