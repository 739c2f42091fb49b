// SPDX-License-Identifier: GPL-3.0-or-later
// Which cells of a table's grid may be given a new text, and by whom: the one
// rule for typing, pasting, grid files, taking another file's text and patches.
#pragma once

#include "tables/grid.h"
#include "tables/table_layout.h"

#include <span>
#include <string>

namespace quill::tables {

// Who sets a cell's text.
enum class CellSetter {
    // The user: typing, pasting, importing a grid file, taking the text of a
    // compared file. The fields of the records only: row 0 holds the column
    // captions and column 0 the row captions, and both stay as the grid shows them.
    User,
    // A mod patch: the same fields, and in the tables whose records store their
    // name (particle, pedstats) also column 0, since there the row caption is
    // the record's own name and part of the file: a diff lists a renamed record
    // in column 0, and the patch files written since carry such cells. In the
    // other tables column 0 comes from Settings.ini, which no patch changes.
    Patch,
};

// The first column `setter` may set; every column after it may be set as well.
int firstSettableColumn(const TableLayout& layout, CellSetter setter);

// Whether `setter` may set `cell` of `grid`, the grid of `layout`: a record
// row (1 to the last) in a column from firstSettableColumn to the last.
bool maySetCell(const TableLayout& layout, const Grid& grid, CellPosition cell,
                CellSetter setter = CellSetter::User);

// One cell given a new text, with the text it had (what an undo step puts back).
struct CellEdit {
    CellPosition cell;
    std::string oldText;
    std::string newText;

    bool operator==(const CellEdit&) const = default;
};

// Gives each cell its new text, in order.
void setCellTexts(std::span<const CellEdit> edits, Grid& grid);

} // namespace quill::tables
