/*
 * Bridges a list widget's item delegate to owner callbacks: paint turns the view's option into a
 * selected and focused state for the draw callback, and sizeHint lets the measure callback change
 * the style's default height.
 */
#include "app/OwnerDrawList.h"

#include <QListWidget>
#include <QPainter>

TOwnerDrawDelegate::TOwnerDrawDelegate(QListWidget* list, DrawItem draw, MeasureItem measure)
    : QStyledItemDelegate(list), list_(list), draw_(std::move(draw)), measure_(std::move(measure)) {}

void TOwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    TOwnerDrawState state;
    state.Selected = option.state & QStyle::State_Selected;
    // Focused only while the list itself has focus, not merely the item's focus flag.
    state.Focused = (option.state & QStyle::State_HasFocus) && list_->hasFocus();
    // Save and restore keep pen, brush or clip changes made by the draw callback from reaching the
    // next item.
    painter->save();
    // Drawing must never fail the paint event; what cannot be drawn is left
    // as the list's background.
    try {
        draw_(*painter, index.row(), option.rect, state);
    } catch (...) {
    }
    painter->restore();
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int height = QStyledItemDelegate::sizeHint(option, index).height();
    measure_(index.row(), height);
    // Only the height comes from the owner; the width is a nominal 1.
    return QSize(1, height);
}
