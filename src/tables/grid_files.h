// SPDX-License-Identifier: GPL-3.0-or-later
// Grid files: a table's grid as a JSON or CSV file, written for spreadsheets and
// read back into the grid, by the command line and the window alike.
#pragma once

#include "tables/editable_cells.h"
#include "tables/grid.h"
#include "tables/table_layout.h"
#include "tables/text_rows.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::tables {

enum class GridFormat { Json, Csv };

// A grid file's content.
struct GridFile {
    TextRows rows;
    GridFormat format;
};

// The grid's texts, row 0 and column 0 included.
TextRows gridRows(const Grid& grid);
// The grid as a file of `format`: a JSON array of rows (jsonRows) or RFC 4180 CSV (csvText).
std::string gridFileText(const Grid& grid, GridFormat format);

// The format a file name asks for: JSON for .json, CSV for .csv (either letter
// case); nothing for any other name.
std::optional<GridFormat> gridFormatOfName(const std::filesystem::path& path);

// A grid file's content: by the name's extension (gridFormatOfName); otherwise
// JSON when it opens with two brackets (a CSV grid opens with a caption such as
// "[weapon]"). Throws GridFormatError.
GridFile parseGridFile(const std::filesystem::path& path, std::string_view content);
// Reads and parses the file. Throws GridFormatError.
GridFile readGridFile(const std::filesystem::path& path);

// A cell whose text the table writer would not take.
struct BadCell {
    CellPosition cell;
    std::string text;
};

// What a grid file changes in a grid: the cells that get another text, row by
// row, and the first cell, in the order the writer parses them, whose text the
// writer would not take. With a bad cell nothing is to be changed.
struct GridImport {
    std::vector<CellEdit> edits;
    std::optional<BadCell> badCell;
};

// Plans taking `file` into `grid`, the grid of `layout`: each cell a user may
// set takes the file's text; the file's row 0 and column 0 are ignored. CSV
// cannot carry U+0000, so a CSV cell that matches the grid's text without its
// U+0000 characters leaves the cell as it is. Throws GridFormatError when the
// file's shape differs from the grid's.
GridImport planGridImport(const GridFile& file, const TableLayout& layout, const Grid& grid);
// Plans the import and, when no cell is bad, makes its edits.
GridImport importGridFile(const GridFile& file, const TableLayout& layout, Grid& grid);

} // namespace quill::tables
