/*
 * Fits member-list columns to the texts they must show whole, and right-aligns chosen columns.
 * Samples are picked by the column's header title and measured the way the view's style sizes an
 * item cell. Each column's width is the largest of its least width, the header's size hint and
 * those sample widths. MemberListWidthFor then adds frame and scroll-bar room to the fitted
 * widths.
 */
#include "app/MemberColumns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <algorithm>

#include "model/OperationTexts.h"

QStringList MemberColumnSamples(const QString& title) {
    // Titles are matched exactly; any other title gets no samples and keeps its least width unless
    // the header needs more.
    if (title == QLatin1String("Number")) return {QStringLiteral("99999")};
    if (title == QLatin1String("Play Count")) return {QStringLiteral("9999")};
    if (title == QLatin1String("Status"))
        return {QStringLiteral("Active"), QStringLiteral("Suspended"), QStringLiteral("Leaving")};
    if (title == QLatin1String("Credit")) return {vorn::MoneyText(WidestWholeCredit).ToQString()};
    return {};
}

namespace {

// The room a row of the list needs for the text, as its item delegate
// measures a cell.
int CellWidth(const QTreeWidget* list, const QString& text) {
    // Describes a plain text cell in the list's font, so the style returns the cell size with its
    // item margins rather than the bare text width.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).width();
}

}  // namespace

std::vector<int> FittedMemberColumnWidths(const QTreeWidget* list, const std::vector<int>& least) {
    // The result has one width per entry of least, for columns 0, 1, 2 and on in that order.
    std::vector<int> widths = least;
    const QTreeWidgetItem* titles = list->headerItem();
    for (size_t i = 0; i < widths.size(); ++i) {
        const int column = static_cast<int>(i);
        widths[i] = std::max(widths[i], list->header()->sectionSizeHint(column));
        for (const QString& sample : MemberColumnSamples(titles->text(column)))
            widths[i] = std::max(widths[i], CellWidth(list, sample));
    }
    return widths;
}

int MemberListWidthFor(const QTreeWidget* list, const std::vector<int>& columns) {
    // The frame is counted once per side, and the scroll bar's extent is always added; for example
    // a frame of 1, a bar of 17 and columns 119+60+63+75 give 2+17+317 = 336.
    int width = 2 * list->frameWidth() +
                list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    for (int column : columns) width += column;
    return width;
}

TRightAlignedColumns::TRightAlignedColumns(QObject* parent, std::vector<int> columns)
    : QStyledItemDelegate(parent), columns_(std::move(columns)) {}

void TRightAlignedColumns::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Only the display alignment changes; every other option comes from the base delegate.
    if (std::find(columns_.begin(), columns_.end(), index.column()) != columns_.end())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void AlignColumnsRight(QTreeWidget* list, const std::vector<int>& columns) {
    // Parenting the delegate to the list ties its lifetime to the list.
    list->setItemDelegate(new TRightAlignedColumns(list, columns));
    for (int column : columns) list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}
