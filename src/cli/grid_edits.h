// SPDX-License-Identifier: GPL-3.0-or-later
// EDITS files of the apply command: a grid in JSON or CSV whose cells replace a grid's.
#pragma once

#include "text_grid.h"

#include "tables/grid.h"

#include <filesystem>
#include <string_view>

namespace quill::cli {

enum class GridFormat { Json, Csv };

struct Edits {
    TextRows rows;
    GridFormat format;
};

// An EDITS file's content: JSON by the extension .json, CSV by .csv; otherwise
// JSON when it opens with two brackets (a CSV grid opens with a caption such as
// "[weapon]"). Throws GridFormatError.
Edits parseEdits(const std::filesystem::path& path, std::string_view content);
// Reads and parses the file. Throws GridFormatError.
Edits readEdits(const std::filesystem::path& path);

// The cells replace the grid's; row 0 and column 0 are the grid's own. Throws
// GridFormatError, leaving the grid alone, when the shape differs from the grid's.
void applyEdits(const Edits& edits, tables::Grid& grid);

} // namespace quill::cli
