// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/grid_json.h"

#include "tables/json_fault.h"
#include "tables/text_escape.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quill::tables {
namespace {

// Only on failure is the text parsed a second time, by jsonFault, to name the place that went
// wrong.
nlohmann::json parseJson(std::string_view json)
{
    try {
        return nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception&) {
        throw GridFormatError(text::UserText(USER_TEXT("tables", "JSON, %1"), jsonFault(json)));
    }
}

std::vector<std::string> rowCells(nlohmann::json& row, std::size_t index)
{
    const auto isString = [](const nlohmann::json& cell) { return cell.is_string(); };
    // Every cell is checked before any is moved, so a bad row throws before any of its strings are
    // taken.
    if (!row.is_array() || !std::all_of(row.begin(), row.end(), isString))
        throw GridFormatError(text::UserText(USER_TEXT("tables", "JSON: row %1 is not an array of strings"), index));
    std::vector<std::string> cells;
    cells.reserve(row.size());
    for (nlohmann::json& cell : row)
        cells.push_back(std::move(cell.get_ref<std::string&>()));
    return cells;
}

} // namespace

std::string jsonString(std::string_view text)
{
    return '"' + escapedText(text, EscapeRules::Json) + '"';
}

std::string jsonRows(const TextRows& rows)
{
    std::string out = "[\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += '[';
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            out += (c ? "," : "") + jsonString(rows[r][c]);
        // Every row's line but the last ends in a comma: the two rows ["a"] and ["b"] give
        // "[\n["a"],\n["b"]\n]\n".
        out += r + 1 < rows.size() ? "],\n" : "]\n";
    }
    return out + "]\n";
}

TextRows parseJsonRows(std::string_view json)
{
    nlohmann::json grid = parseJson(json);
    if (!grid.is_array())
        throw GridFormatError(text::UserText(USER_TEXT("tables", "JSON: the grid is not an array of rows")));
    TextRows rows;
    rows.reserve(grid.size());
    for (nlohmann::json& row : grid)
        rows.push_back(rowCells(row, rows.size()));
    return rows;
}

} // namespace quill::tables
