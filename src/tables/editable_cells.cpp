// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/editable_cells.h"

namespace quill::tables {

int firstSettableColumn(const TableLayout& layout, CellSetter setter)
{
    // Column 0 is settable only by a patch and only in a layout that has a `name`; every other
    // case starts at column 1.
    return setter == CellSetter::Patch && layout.name ? 0 : 1;
}

bool maySetCell(const TableLayout& layout, const Grid& grid, CellPosition cell, CellSetter setter)
{
    // The bounds come from the grid, not the layout, and row 0 is never settable.
    return cell.row >= 1 && cell.row < grid.rowCount() && cell.column >= firstSettableColumn(layout, setter) &&
           cell.column < grid.columnCount();
}

void setCellTexts(std::span<const CellEdit> edits, Grid& grid)
{
    // setText throws for a cell outside the grid, leaving earlier edits applied; when a cell
    // appears twice, its last edit wins.
    for (const CellEdit& edit : edits)
        grid.setText(edit.cell.column, edit.cell.row, edit.newText);
}

} // namespace quill::tables
