// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill::tables {

// A rectangle of cell texts, row by row, as spreadsheets exchange them.
using CellBlock = std::vector<std::vector<std::string>>;

// Tab-separated cells, rows separated by "\n", no line break after the last
// row. A text holding a tab, a line break or a leading quote is quoted as
// spreadsheets do ("a""b"), so that every text comes back exactly.
std::string blockToText(const CellBlock& block);

// The block in a spreadsheet's clipboard text: rows end at "\n" or "\r\n",
// cells at tabs, and quoted cells keep their tabs, line breaks and doubled
// quotes. One line break at the very end closes the last row rather than
// starting an empty one; an empty text is one empty cell. Rows may differ in
// length.
CellBlock blockFromText(std::string_view text);

} // namespace quill::tables
