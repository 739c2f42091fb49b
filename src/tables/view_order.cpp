// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/view_order.h"

#include "tables/bulk_change.h"
#include "tables/case_fold.h"

#include <algorithm>
#include <numeric>

namespace quill::tables {
namespace {

// A cell as sorting weighs it: its number, or else its folded text.
struct SortKey {
    // Set when the text parses in the column's form; folded is filled only when it is not.
    std::optional<double> number;
    std::string folded;
};

SortKey sortKey(Form form, std::string_view text)
{
    SortKey key{cellNumber(form, text), {}};
    // Folding is done only for text with no number, so numeric keys leave folded empty.
    if (!key.number)
        key.folded = foldCase(text);
    return key;
}

bool keyBefore(const SortKey& a, const SortKey& b)
{
    if (a.number && b.number)
        return *a.number < *b.number;
    // When exactly one side has a number, that side comes first: "5" sorts before "abc". Two
    // non-numbers are compared by their folded bytes.
    if (a.number || b.number)
        return a.number.has_value();
    return a.folded < b.folded;
}

} // namespace

bool sortsBefore(Form form, std::string_view a, std::string_view b)
{
    return keyBefore(sortKey(form, a), sortKey(form, b));
}

std::vector<int> sortedRows(const TableLayout& layout, const Grid& grid, int column, SortDirection direction)
{
    // The rows are 1 to rowCount - 1. std::max keeps a grid with no rows from giving a negative
    // size.
    std::vector<int> rows(static_cast<std::size_t>(std::max(grid.rowCount() - 1, 0)));
    std::iota(rows.begin(), rows.end(), 1);
    // Column 0, the caption column, and any column past the layout give the rows in file order,
    // unsorted.
    if (column < 1 || column > static_cast<int>(layout.columns.size()))
        return rows;
    const Form form = layout.columns[static_cast<std::size_t>(column - 1)].form;
    // Each cell is parsed once, not at every comparison.
    std::vector<SortKey> keys;
    keys.reserve(rows.size() + 1);
    // A blank key at index 0 lets keys be indexed by row number, with row r at keys[r].
    keys.emplace_back();
    for (const int row : rows)
        keys.push_back(sortKey(form, grid.text(column, row)));
    const bool descending = direction == SortDirection::Descending;
    // stable_sort keeps equal cells in file order. Descending swaps the comparison's arguments
    // rather than reversing the result, because reversing would also reverse the ties.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return descending ? keyBefore(keys[static_cast<std::size_t>(b)], keys[static_cast<std::size_t>(a)])
                          : keyBefore(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
    });
    return rows;
}

bool rowMatches(const Grid& grid, int row, std::string_view part, std::optional<int> column)
{
    if (part.empty())
        return true;
    if (column)
        return containsIgnoringCase(grid.text(*column, row), part);
    // Without a column, column 0 is searched too, so the row's caption can match.
    for (int c = 0; c < grid.columnCount(); ++c)
        if (containsIgnoringCase(grid.text(c, row), part))
            return true;
    return false;
}

} // namespace quill::tables
