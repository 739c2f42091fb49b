// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_edits.h"

#include "csv.h"
#include "json.h"

#include <fstream>
#include <sstream>
#include <string>

namespace quill::cli {
namespace {

// The extension decides first, in all-lower or all-upper case only. A mixed case such as ".Json"
// falls through to looking at the content.
GridFormat editsFormat(const std::filesystem::path& path, std::string_view content)
{
    const std::string extension = path.extension().string();
    if (extension == ".json" || extension == ".JSON")
        return GridFormat::Json;
    if (extension == ".csv" || extension == ".CSV")
        return GridFormat::Csv;
    content = withoutByteOrderMark(content);
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = content.find_first_not_of(kBlanks);
    // Empty or blank content, or content whose first non-blank character is not '[', is taken as
    // CSV.
    if (first == std::string_view::npos || content[first] != '[')
        return GridFormat::Csv;
    // Two brackets mark JSON: "[[" for a grid, or "[ ]" for an empty one. "[weapon]" has 'w' after
    // its bracket, so it stays CSV.
    const std::size_t second = content.find_first_not_of(kBlanks, first + 1);
    return second != std::string_view::npos && (content[second] == '[' || content[second] == ']') ? GridFormat::Json
                                                                                                   : GridFormat::Csv;
}


// Throws before any cell is written, so a wrong shape leaves the grid untouched. For example, rows
// of 4 cells against a grid of 5 columns fail with "row 0 of the edits has 4 cells".
void checkShape(const TextRows& rows, const tables::Grid& grid)
{
    const auto shape = [](std::size_t rowCount, std::size_t columnCount) {
        return std::to_string(rowCount) + " rows of " + std::to_string(columnCount) + " cells";
    };
    const auto columns = static_cast<std::size_t>(grid.columnCount());
    const std::string expected = "the grid has " + shape(static_cast<std::size_t>(grid.rowCount()), columns);
    if (rows.size() != static_cast<std::size_t>(grid.rowCount()))
        throw GridFormatError("the edits have " + std::to_string(rows.size()) + " rows; " + expected);
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != columns)
            throw GridFormatError("row " + std::to_string(r) + " of the edits has " + std::to_string(rows[r].size()) +
                                  " cells; " + expected);
}

// The argument is taken by value, so the erase works on a copy and not on the grid's text.
std::string withoutNul(std::string text)
{
    std::erase(text, '\0');
    return text;
}

} // namespace

Edits parseEdits(const std::filesystem::path& path, std::string_view content)
{
    Edits edits;
    edits.format = editsFormat(path, content);
    edits.rows = edits.format == GridFormat::Json ? parseJsonRows(content) : parseCsv(content);
    return edits;
}

Edits readEdits(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    // A file that could not be opened leaves the stream failed, so a missing or unreadable path is
    // reported here.
    if (!file)
        throw GridFormatError("cannot read the edits file");
    return parseEdits(path, content.view());
}

// The cells replace the grid's; row 0 and column 0 are the grid's own. CSV
// cannot carry U+0000, so a CSV cell that matches the grid's text without its
// U+0000 characters leaves the cell as it is.
void applyEdits(const Edits& edits, tables::Grid& grid)
{
    checkShape(edits.rows, grid);
    // Starting at 1 skips row 0 and column 0, which stay the grid's own even where the edits
    // differ.
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int column = 1; column < grid.columnCount(); ++column) {
            const std::string& text = edits.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (edits.format == GridFormat::Csv && text == withoutNul(grid.text(column, row)))
                continue;
            grid.setText(column, row, text);
        }
    }
}

} // namespace quill::cli
