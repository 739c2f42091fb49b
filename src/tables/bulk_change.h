// SPDX-License-Identifier: GPL-3.0-or-later
// Changing many cells of a table at once: one operation on the value of every
// cell, each result rounded and written as its field's text form shows it, the
// whole change refused when one result falls outside its field. The one rule
// behind Edit > "Change selected cells…" and the command line's `change`.
#pragma once

#include "tables/editable_cells.h"
#include "tables/grid.h"
#include "tables/table_layout.h"
#include "text/user_text.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::tables {

enum class BulkOperation {
    Set,      // every cell becomes the operand
    Add,      // the operand is added (a negative one subtracts)
    Multiply, // the value is multiplied by the operand
    Percent,  // the value changes by the operand in per cent: 10 adds a tenth, -50 halves
};

struct BulkChange {
    BulkOperation operation = BulkOperation::Set;
    double operand = 0;
};

// The operand as typed: a decimal number with "." as the separator and an
// optional sign and exponent ("12", "-0.5", "1e3"); nothing for any other text.
std::optional<double> parseBulkOperand(std::string_view text);

// The number a cell's text stands for in its field's form: floats and signed
// integers with their sign, the other integer forms (hex among them) as
// unsigned; nothing for a character or a text that does not parse.
std::optional<double> cellNumber(Form form, std::string_view text);

// What a bulk change does to a grid.
struct BulkOutcome {
    // The cells whose text changes, in file order (row by row); what an undo
    // step or a save is given. Empty when refused.
    std::vector<CellEdit> edits;
    // Why nothing may change: the first cell, in file order, whose text is no
    // number or whose result falls outside its field, with the field's limit.
    // Empty when the change may be made.
    text::UserText refusal;

    bool refused() const { return !refusal.empty(); }
};

// Works out `change` for `cells` of `grid`, the grid of `layout`, without
// changing the grid. Cells the user may not set (captions, cells outside the
// grid) and cells that hold a character rather than a number are left out; a
// cell named twice counts once. An integer result rounds half away from zero;
// a float result is stored as the nearest 32-bit float; either way the new
// text is what the field's text form shows for the value stored, so that a
// save stores exactly what the cell then shows.
BulkOutcome bulkChange(const TableLayout& layout, const Grid& grid, std::span<const CellPosition> cells,
                       const BulkChange& change);

// The status line after a bulk change: "1 cell changed", "240 cells changed".
text::UserText changedCellsText(std::size_t changed);

} // namespace quill::tables
