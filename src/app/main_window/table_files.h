// SPDX-License-Identifier: GPL-3.0-or-later
// File > "Export table…" and "Import table…": a grid as a CSV or JSON file for
// spreadsheets, written and read exactly as the command line's `table` and
// `apply` do.
#pragma once

#include "app/session/edit_targets.h"

#include <optional>

namespace quill::app {

class EditorSession;

// Asks for a file name (beside the open file, named after the table) and
// writes `grid` into it: CSV for a .csv name, JSON for a .json name; any other
// name is refused. Failures are told through the session's channel. True
// when the file was written.
bool exportTable(EditorSession& session, GridRef grid);

// What an import did.
struct TableImport {
    bool changed = false;
    // The first cell of the file that the table writer would not take; the
    // grid was left as it was.
    std::optional<tables::CellPosition> badCell;
};

// Asks for a CSV or JSON grid file and gives the cells of `grid` its texts as
// one undo step "Import table NAME"; its caption row and column are ignored.
// A file of another shape, or with a cell that does not parse, changes
// nothing and is told through the session's channel, a bad cell by its row
// and column.
TableImport importTable(EditorSession& session, GridRef grid);

} // namespace quill::app
