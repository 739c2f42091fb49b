// SPDX-License-Identifier: GPL-3.0-or-later
// A grid as a CSV or JSON file for spreadsheets, written and read exactly as
// the command line's `table` and `apply` do: what the session's exportTable
// and importTable run.
#pragma once

#include "app/session/edit_targets.h"

#include <QString>

#include <optional>
#include <vector>

namespace quill::app {

// What an import did.
struct TableImport {
    bool changed = false;
    // The first cell of the file that the table writer would not take; the
    // grid was left as it was.
    std::optional<tables::CellPosition> badCell;
};

// Writes `table` into `path`: CSV for a .csv name, JSON for a .json name; any
// other name is refused. What to tell the user when the file was not written.
std::optional<QString> writeTableFile(const tables::Grid& table, const QString& path);

// What the grid file at `path` changes in `table`, the grid of `grid`: its
// cells get the file's texts, as one step named `stepText`; the file's
// caption row and column are ignored. A file of another shape, or with a cell
// that does not parse, changes nothing, and `message` says why (a bad cell by
// its row and column), as it does when no cell changes.
struct TableFileImport {
    std::vector<CellChange> changes;
    QString stepText;
    std::optional<tables::CellPosition> badCell;
    QString message;
};
TableFileImport readTableFile(GridRef grid, const tables::Grid& table, const QString& path);

} // namespace quill::app
