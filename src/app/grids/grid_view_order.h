// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>

#include <optional>

namespace quill::app {

class TableGridModel;

// The order and the rows a TableGrid shows, between its model and the view:
// sorted by one column (numbers as numbers, tables::sortsBefore) or in the
// file's order, and only the rows a filter text matches (tables::rowMatches).
// It changes nothing in the table; edits go through the model to the record
// they name. The view is sorted and filtered when asked, not again at every
// edit, so that a row does not jump away from under the cell just typed.
class GridViewOrder : public QSortFilterProxyModel {
public:
    GridViewOrder(TableGridModel& source, QObject* parent);

    // A click on a column's caption (a view column): sorted ascending, then
    // descending, then back in the file's order; another column starts ascending.
    void cycleSort(int viewColumn);
    // The view column sorted by, -1 for the file's order.
    int sortedColumn() const { return sortedColumn_; }
    Qt::SortOrder order() const { return order_; }

    // Shows only the rows with a cell containing `part`, letter case set aside:
    // in grid column `column`, or in any cell of the row (its caption included).
    void setFilter(const QString& part, std::optional<int> column);
    const QString& filterText() const { return filterText_; }

    // Sorts and filters again after the table changed as a whole.
    void reapply();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    TableGridModel& source_;
    int sortedColumn_ = -1;
    Qt::SortOrder order_ = Qt::AscendingOrder;
    QString filterText_;
    std::string filterPart_;
    std::optional<int> filterColumn_;
};

} // namespace quill::app
