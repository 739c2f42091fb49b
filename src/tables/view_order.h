// SPDX-License-Identifier: GPL-3.0-or-later
// How a table's records are shown, never how they are stored: sorted by a
// column with numbers as numbers, and filtered by a text. The file keeps its
// records in their order whatever the view does.
#pragma once

#include "tables/grid.h"
#include "tables/table_layout.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quill::tables {

enum class SortDirection { Ascending, Descending };

// Whether the cell text `a` comes before `b` in a column of `form`: numbers
// by their value (cellNumber), before any text that is no number; those by
// their case-folded text.
bool sortsBefore(Form form, std::string_view a, std::string_view b);

// The record rows (1 to the last) of `grid`, the grid of `layout`, sorted by
// the cells of field column `column`; equal cells keep the file's order, also
// when descending.
std::vector<int> sortedRows(const TableLayout& layout, const Grid& grid, int column, SortDirection direction);

// Whether record row `row` has a cell that contains `part`, letter case set
// aside: with `column`, that column's cell; without, any cell of the row, its
// caption included. An empty `part` matches every row.
bool rowMatches(const Grid& grid, int row, std::string_view part, std::optional<int> column = std::nullopt);

} // namespace quill::tables
