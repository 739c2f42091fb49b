// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grids/grid_view_order.h"

#include "app/grids/table_grid_model.h"
#include "tables/view_order.h"

namespace quill::app {

GridViewOrder::GridViewOrder(TableGridModel& source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source)
{
    // With dynamic sorting off, edits never move rows. Rows move only when cycleSort, setFilter or
    // reapply ask.
    setDynamicSortFilter(false);
    setSourceModel(&source);
}

void GridViewOrder::cycleSort(int viewColumn)
{
    // Each click steps one column through the cycle ascending, descending, then -1. Sorting by -1
    // puts the rows back in the source model's order.
    if (viewColumn != sortedColumn_) {
        sortedColumn_ = viewColumn;
        order_ = Qt::AscendingOrder;
    } else if (order_ == Qt::AscendingOrder) {
        order_ = Qt::DescendingOrder;
    } else {
        sortedColumn_ = -1;
        order_ = Qt::AscendingOrder;
    }
    sort(sortedColumn_, order_);
}

void GridViewOrder::setFilter(const QString& part, std::optional<int> column)
{
    filterText_ = part;
    // The filter is kept as a std::string as well, so filterAcceptsRow does not convert it for
    // every row.
    filterPart_ = part.toStdString();
    filterColumn_ = column;
    invalidateFilter();
}

void GridViewOrder::reapply()
{
    invalidate();
    // invalidate rebuilds the row mapping from the reloaded model, and sort then puts the chosen
    // column's order back on top of it.
    sort(sortedColumn_, order_);
}

bool GridViewOrder::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const tables::CellPosition a = TableGridModel::cellOf(left);
    const tables::CellPosition b = TableGridModel::cellOf(right);
    const tables::Grid& grid = source_.grid();
    // Both cells are compared as grid texts by their column's form, so a column of numbers sorts
    // by value.
    return tables::sortsBefore(source_.form(a.column), grid.text(a.column, a.row), grid.text(b.column, b.row));
}

bool GridViewOrder::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    // Model rows start at grid row 1, because grid row 0 holds the captions.
    return tables::rowMatches(source_.grid(), sourceRow + 1, filterPart_, filterColumn_);
}

} // namespace quill::app
