// A list box whose items are drawn and measured by their owner: the list
// asks its owner for each item's height and hands it the painter, the item's
// index, its rectangle and its state.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

class QListWidget;

// The framework's owner-draw state as the drawing needs it.
struct TOwnerDrawState {
    bool Selected = false;
    bool Focused = false;
};

class TOwnerDrawDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using DrawItem = std::function<void(QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state)>;
    using MeasureItem = std::function<void(int index, int& height)>;

    TOwnerDrawDelegate(QListWidget* list, DrawItem draw, MeasureItem measure);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QListWidget* list_;
    DrawItem draw_;
    MeasureItem measure_;
};
