// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/grid_files.h"

#include "tables/grid_csv.h"
#include "tables/grid_json.h"
#include "tables/table_io.h"

#include <fstream>
#include <sstream>

namespace quill::tables {
namespace {

// The text is JSON only when its first non-blank (after any byte-order mark) is '[' and its next
// non-blank is '[' or ']'. So "[[..." and "[]" give JSON, "[vehicle],..." gives CSV, and blank
// text gives CSV.
GridFormat formatByContent(std::string_view content)
{
    content = withoutByteOrderMark(content);
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = content.find_first_not_of(kBlanks);
    if (first == std::string_view::npos || content[first] != '[')
        return GridFormat::Csv;
    const std::size_t second = content.find_first_not_of(kBlanks, first + 1);
    return second != std::string_view::npos && (content[second] == '[' || content[second] == ']') ? GridFormat::Json
                                                                                                   : GridFormat::Csv;
}

// The file must match the grid cell for cell, row 0 and column 0 included, although those are
// never imported. Row numbers in the message count from 0.
void checkShape(const TextRows& rows, const Grid& grid)
{
    const auto columns = static_cast<std::size_t>(grid.columnCount());
    const auto rowCount = static_cast<std::size_t>(grid.rowCount());
    if (rows.size() != rowCount)
        throw GridFormatError(text::UserText(
            USER_TEXT("tables", "the edits have %1 rows; the grid has %2 rows of %3 cells"), rows.size(), rowCount,
            columns));
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != columns)
            throw GridFormatError(text::UserText(
                USER_TEXT("tables", "row %1 of the edits has %2 cells; the grid has %3 rows of %4 cells"), r,
                rows[r].size(), rowCount, columns));
}

// Takes the text by value, so the grid's own text is left untouched.
std::string withoutNul(std::string text)
{
    std::erase(text, '\0');
    return text;
}

// The text a cell takes from the file.
const std::string& importedText(const GridFile& file, const Grid& grid, CellPosition cell)
{
    // Returns a reference into either the file or the grid, so both must outlive its use.
    // checkShape has already made the indices valid.
    const std::string& text = file.rows[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)];
    const std::string& current = grid.text(cell.column, cell.row);
    return file.format == GridFormat::Csv && text == withoutNul(current) ? current : text;
}

} // namespace

TextRows gridRows(const Grid& grid)
{
    TextRows rows(static_cast<std::size_t>(grid.rowCount()));
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            rows[static_cast<std::size_t>(row)].push_back(grid.text(column, row));
    return rows;
}

std::string gridFileText(const Grid& grid, GridFormat format)
{
    const TextRows rows = gridRows(grid);
    return format == GridFormat::Json ? jsonRows(rows) : csvText(rows);
}

// Only the all-lower and all-upper spellings match; ".Csv" gives nothing and falls back to the
// content.
std::optional<GridFormat> gridFormatOfName(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    if (extension == ".json" || extension == ".JSON")
        return GridFormat::Json;
    if (extension == ".csv" || extension == ".CSV")
        return GridFormat::Csv;
    return std::nullopt;
}

GridFile parseGridFile(const std::filesystem::path& path, std::string_view content)
{
    GridFile file;
    // The name's extension wins. value_or still evaluates formatByContent in every case, but that
    // call only scans the text.
    file.format = gridFormatOfName(path).value_or(formatByContent(content));
    file.rows = file.format == GridFormat::Json ? parseJsonRows(content) : parseCsv(content);
    return file;
}

GridFile readGridFile(const std::filesystem::path& path)
{
    // Binary mode keeps CR bytes for the CSV reader. A file that cannot be opened leaves this
    // stream failed, which the check below catches.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    if (!file)
        throw GridFormatError(text::UserText(USER_TEXT("tables", "cannot read the edits file")));
    // The view points into content, which lives until parseGridFile returns.
    return parseGridFile(path, content.view());
}

GridImport planGridImport(const GridFile& file, const TableLayout& layout, const Grid& grid)
{
    checkShape(file.rows, grid);
    GridImport plan;
    // Row 0 is skipped here. Column 0 is left to maySetCell, like every other column.
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            const CellPosition cell{column, row};
            if (!maySetCell(layout, grid, cell))
                continue;
            const std::string& text = importedText(file, grid, cell);
            // Only the first cell the writer refuses, row by row, is kept. Edits are still
            // gathered after it and dropped below.
            if (!plan.badCell && !writerTakes(layout, grid, cell, text))
                plan.badCell = BadCell{cell, text};
            // Each edit records the old and the new text. A cell whose text stays the same makes
            // no edit.
            if (text != grid.text(column, row))
                plan.edits.push_back({cell, grid.text(column, row), text});
        }
    }
    if (plan.badCell)
        plan.edits.clear();
    return plan;
}

GridImport importGridFile(const GridFile& file, const TableLayout& layout, Grid& grid)
{
    // The plan is made before any cell changes, and its edits go in only when no cell is bad, so
    // the grid changes wholly or not at all. The plan is returned either way, so the caller can
    // report the bad cell.
    GridImport plan = planGridImport(file, layout, grid);
    if (!plan.badCell)
        setCellTexts(plan.edits, grid);
    return plan;
}

} // namespace quill::tables
