// A splitter whose drags are first offered to a can-resize hook, which may
// change the proposed size of the pane before the handle or refuse the move.
// Resizing is live.
#pragma once

#include <QSplitter>
#include <QSplitterHandle>
#include <functional>

class TLimitSplitter : public QSplitter {
    Q_OBJECT
public:
    // proposed: the new size of the pane before the handle (in-out);
    // accept: whether the move happens (in-out, true on entry).
    using CanResizeHook = std::function<void(TLimitSplitter* splitter, int& proposed, bool& accept)>;

    explicit TLimitSplitter(QWidget* parent = nullptr);
    explicit TLimitSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetCanResize(CanResizeHook hook) { canResize_ = std::move(hook); }
    // The width of a vertical splitter's handle, the height of a horizontal one.
    int SplitterSize() const { return handleWidth(); }
    // Offers a drag of the first handle to the size given, as the mouse does.
    void ProposeSize(int proposed);

protected:
    QSplitterHandle* createHandle() override;

private:
    CanResizeHook canResize_;
};

class TLimitSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    TLimitSplitterHandle(Qt::Orientation orientation, TLimitSplitter* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int Pick(const QPoint& p) const { return orientation() == Qt::Horizontal ? p.x() : p.y(); }
    TLimitSplitter* splitter_;
    int mouseOffset_ = 0;
    bool pressed_ = false;
};
