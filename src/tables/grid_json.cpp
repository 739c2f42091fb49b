// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/grid_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace quill::tables {
namespace {

// 1-based line and column of the byte at `offset`, as an editor counts them
// (a byte-order mark counts in the columns of line 1).
std::string positionText(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n') + 1; // 0 when there is no line break
    return "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) + ", column " +
           std::to_string(offset - lineStart + 1);
}

// nlohmann's reason without its own position and without its echo of the text
// read, which may hold the very bytes that are wrong.
std::string_view parseErrorReason(const nlohmann::json::parse_error& error)
{
    std::string_view what = error.what();
    if (const std::size_t dash = what.find(" - "); dash != std::string_view::npos)
        what.remove_prefix(dash + 3);
    return what.substr(0, what.find("; last read: "));
}

nlohmann::json parseJson(std::string_view json)
{
    try {
        return nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& error) {
        // `byte` counts from 1 and names the last byte read, the one that made the text wrong.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        throw GridFormatError("JSON, " + positionText(json, offset) + ": " + std::string(parseErrorReason(error)));
    } catch (const nlohmann::json::exception& error) {
        // A number beyond a double's range; nlohmann names no position for it.
        std::string_view what = error.what();
        if (const std::size_t idEnd = what.find("] "); idEnd != std::string_view::npos)
            what.remove_prefix(idEnd + 2);
        throw GridFormatError("JSON: " + std::string(what));
    }
}

std::vector<std::string> rowCells(nlohmann::json& row, std::size_t index)
{
    const auto isString = [](const nlohmann::json& cell) { return cell.is_string(); };
    if (!row.is_array() || !std::all_of(row.begin(), row.end(), isString))
        throw GridFormatError("JSON: row " + std::to_string(index) + " is not an array of strings");
    std::vector<std::string> cells;
    cells.reserve(row.size());
    for (nlohmann::json& cell : row)
        cells.push_back(std::move(cell.get_ref<std::string&>()));
    return cells;
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string jsonRows(const TextRows& rows)
{
    std::string out = "[\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += '[';
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            out += (c ? "," : "") + jsonString(rows[r][c]);
        out += r + 1 < rows.size() ? "],\n" : "]\n";
    }
    return out + "]\n";
}

TextRows parseJsonRows(std::string_view json)
{
    nlohmann::json grid = parseJson(json);
    if (!grid.is_array())
        throw GridFormatError("JSON: the grid is not an array of rows");
    TextRows rows;
    rows.reserve(grid.size());
    for (nlohmann::json& row : grid)
        rows.push_back(rowCells(row, rows.size()));
    return rows;
}

} // namespace quill::tables
