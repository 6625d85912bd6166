// Checks shared by the tests of the lists of members: every column shows
// its title and its rows' texts whole, all of them fit in the list's view
// side by side, and a cell's text stands at the side it is aligned to.
#pragma once

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace vorntest {

// The room the widest row of the column needs, as the list's delegate
// measures it.
inline int WidestCell(const QTreeWidget* list, int column) {
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    int widest = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QModelIndex index = list->model()->index(row, column);
        widest = std::max(widest, list->itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return widest;
}

// least: the designed widths, which the columns never fall below.
inline void ExpectColumnsShowWhole(const QTreeWidget* list, const std::vector<int>& least) {
    const int columns = list->columnCount();
    ASSERT_EQ(static_cast<size_t>(columns), least.size());
    for (int i = 0; i < columns; ++i) {
        const std::string title = list->headerItem()->text(i).toStdString();
        EXPECT_GE(list->columnWidth(i), least[static_cast<size_t>(i)]) << title;
        EXPECT_GE(list->columnWidth(i), list->header()->sectionSizeHint(i)) << title;
        EXPECT_GE(list->columnWidth(i), WidestCell(list, i)) << title;
    }
    const int last = columns - 1;
    EXPECT_LE(list->header()->sectionViewportPosition(last) + list->columnWidth(last), list->viewport()->width());
}

// Whether the text of the row's cell stands nearer the cell's right edge
// than its left one, as painted.
inline bool PaintedRightAligned(const QTreeWidget* list, int row, int column) {
    const QRect cell = list->visualRect(list->model()->index(row, column));
    const QImage shot = list->viewport()->grab().toImage();
    const QRgb background = shot.pixel(cell.left() + 1, cell.top() + 1);
    int left = cell.right();
    int right = cell.left();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (shot.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return left <= right && right - cell.left() > cell.right() - left &&
           left - cell.left() > cell.right() - right;
}

}  // namespace vorntest
