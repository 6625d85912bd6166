/*
 * A splitter that lets a hook adjust or veto each drag of its first handle. Each handle it creates
 * records where it was grabbed on a left press. On a move it turns the mouse's global position
 * into splitter coordinates and calls ProposeSize, which asks the hook first and then applies the
 * size.
 */
#include "app/LimitSplitter.h"

#include <QMouseEvent>

TLimitSplitter::TLimitSplitter(QWidget* parent) : QSplitter(parent) {}

TLimitSplitter::TLimitSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

QSplitterHandle* TLimitSplitter::createHandle() { return new TLimitSplitterHandle(orientation(), this); }

void TLimitSplitter::ProposeSize(int proposed) {
    if (count() < 2) return;
    bool accept = true;
    if (canResize_) canResize_(this, proposed, accept);
    if (!accept) return;
    // Only the first two panes change, and their sum stays the same. With sizes 200 and 400, a
    // proposal of 700 is clamped to 600, which gives 600 and 0.
    QList<int> sizes = this->sizes();
    const int total = sizes[0] + sizes[1];
    if (proposed < 0) proposed = 0;
    if (proposed > total) proposed = total;
    sizes[1] = total - proposed;
    sizes[0] = proposed;
    setSizes(sizes);
}

TLimitSplitterHandle::TLimitSplitterHandle(Qt::Orientation orientation, TLimitSplitter* parent)
    : QSplitterHandle(orientation, parent), splitter_(parent) {}

void TLimitSplitterHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The grab offset inside the handle is kept so the pane edge follows the grabbed point
        // instead of jumping to the cursor.
        mouseOffset_ = Pick(event->position().toPoint());
        pressed_ = true;
    }
    event->accept();
}

void TLimitSplitterHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    // The global position is used because the handle itself moves during the drag, which would
    // make positions relative to it drift.
    const QPoint inSplitter = splitter_->mapFromGlobal(event->globalPosition().toPoint());
    splitter_->ProposeSize(Pick(inSplitter) - mouseOffset_);
}

void TLimitSplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = false;
    event->accept();
}
