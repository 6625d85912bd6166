// Column widths of the lists of members (the main window's member list and
// the player selection) that fit the desktop's font: the designed pixel
// widths are the least, widened where a column's title (with its sort mark)
// or the widest text the column is made to show whole needs more room.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

#include "platform/Currency.h"

class QTreeWidget;

// The largest credit that every list of members shows whole: 99,999.99.
constexpr Currency WidestWholeCredit = Currency::FromRaw(999'999'900);

// The texts a column of that title must show whole: the widest membership
// number, play count, status and credit; none for the members' names.
QStringList MemberColumnSamples(const QString& title);

// For each column of the list: the larger of its least width, the room its
// title needs in the header and the room the list's rows need for each of
// the column's samples.
std::vector<int> FittedMemberColumnWidths(const QTreeWidget* list, const std::vector<int>& least);

// The outer width of the list when it shows columns of these widths side by
// side without scrolling: the columns, the frame and a vertical scroll bar.
int MemberListWidthFor(const QTreeWidget* list, const std::vector<int>& columns);

// Shows the given columns of a list right-aligned. The whole list shares
// this one delegate, so its rows carry no alignment of their own: thousands
// of rows are made and written the faster.
class TRightAlignedColumns : public QStyledItemDelegate {
public:
    TRightAlignedColumns(QObject* parent, std::vector<int> columns);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::vector<int> columns_;
};

// Right-aligns the columns of the list, titles and rows.
void AlignColumnsRight(QTreeWidget* list, const std::vector<int>& columns);
