// SPDX-License-Identifier: GPL-3.0-or-later
// Commands that show the configuration tables and change them.
#include "cli_document.h"
#include "csv.h"
#include "json.h"

#include "tables/grid.h"
#include "tables/table_layout.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace quill::cli {
namespace {

enum class GridFormat { Json, Csv };

tables::TableKind tableKindArgument(const std::string& text)
{
    const auto kind = tables::tableKindFromText(text);
    if (!kind)
        throw UsageError("unknown table '" + text + "': handling, weapons, particle or pedstats");
    return *kind;
}

GridFormat formatOption(const Arguments& arguments)
{
    const std::string format = arguments.value("--format").value_or("json");
    if (format == "json")
        return GridFormat::Json;
    if (format == "csv")
        return GridFormat::Csv;
    throw UsageError("unknown format '" + format + "': json or csv");
}

TextRows gridRows(const tables::Grid& grid)
{
    TextRows rows(static_cast<std::size_t>(grid.rowCount()));
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            rows[static_cast<std::size_t>(row)].push_back(grid.text(column, row));
    return rows;
}

int runTable(std::span<const std::string> args, Io io)
{
    const Arguments arguments(args, {}, {"--settings", "--format"});
    arguments.expectPositional(2, 2);
    const tables::TableKind kind = tableKindArgument(arguments.positional()[1]);
    const GridFormat format = formatOption(arguments);
    document::Document document(settingsPath(arguments));
    if (!openDocument(document, arguments.positional()[0], io))
        return kUserError;
    const TextRows rows = gridRows(document.grid(kind));
    io.out << (format == GridFormat::Json ? jsonRows(rows) : csvText(rows));
    return kSuccess;
}

// An EDITS file: JSON by the extension .json, CSV by .csv; otherwise JSON when
// it opens with two brackets (a CSV grid opens with a caption such as "[weapon]").
struct Edits {
    TextRows rows;
    GridFormat format;
};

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
    if (first == std::string_view::npos || content[first] != '[')
        return GridFormat::Csv;
    const std::size_t second = content.find_first_not_of(kBlanks, first + 1);
    return second != std::string_view::npos && (content[second] == '[' || content[second] == ']') ? GridFormat::Json
                                                                                                   : GridFormat::Csv;
}

Edits readEdits(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    if (!file)
        throw GridFormatError("cannot read the edits file");
    Edits edits;
    edits.format = editsFormat(path, content.view());
    edits.rows = edits.format == GridFormat::Json ? parseJsonRows(content.view()) : parseCsv(content.view());
    return edits;
}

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

std::string withoutNul(std::string text)
{
    std::erase(text, '\0');
    return text;
}

// The cells replace the grid's; row 0 and column 0 are the grid's own. CSV
// cannot carry U+0000, so a CSV cell that matches the grid's text without its
// U+0000 characters leaves the cell as it is.
void applyEdits(const Edits& edits, tables::Grid& grid)
{
    checkShape(edits.rows, grid);
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int column = 1; column < grid.columnCount(); ++column) {
            const std::string& text = edits.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (edits.format == GridFormat::Csv && text == withoutNul(grid.text(column, row)))
                continue;
            grid.setText(column, row, text);
        }
    }
}

int runApply(std::span<const std::string> args, Io io)
{
    const Arguments arguments(args, {}, {"-o", "--settings"});
    const auto& positional = arguments.positional();
    if (positional.size() < 3 || positional.size() % 2 == 0)
        throw UsageError("give GAME.DTZ and then pairs of KIND and EDITS");
    std::vector<tables::TableKind> kinds;
    for (std::size_t i = 1; i < positional.size(); i += 2)
        kinds.push_back(tableKindArgument(positional[i]));

    document::Document document(settingsPath(arguments));
    if (!openDocument(document, positional[0], io))
        return kUserError;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string& path = positional[2 * i + 2];
        try {
            applyEdits(readEdits(path), document.grid(kinds[i]));
        } catch (const GridFormatError& error) {
            io.err << path << ": " << error.what() << '\n';
            return kUserError;
        }
    }
    return saveAsAsked(document, arguments.value("-o"), document::OversizedDictionary::SaveTheRest, io);
}

constexpr Command kCommands[] = {
    {"table", "GAME.DTZ KIND [--settings Settings.ini] [--format json|csv]",
     "Prints the KIND grid (handling, weapons, particle or pedstats) of the file's game as the editor shows it,\n"
     "      row 0 and column 0 included: JSON (an array of rows of strings, U+0000 as \\u0000, the default) or\n"
     "      CSV (RFC 4180, UTF-8, U+0000 left out). Captions come from --settings, by default the Settings.ini\n"
     "      beside this program.",
     "table game.dtz weapons --format csv > weapons.csv", runTable},
    {"apply", "GAME.DTZ KIND EDITS [KIND EDITS ...] [-o OUT.DTZ] [--settings Settings.ini]",
     "Replaces the cells of each KIND grid by those of EDITS, a grid of the shape `table` prints (JSON for\n"
     "      *.json, CSV for *.csv, otherwise JSON if it opens with \"[[\"; row 0 and column 0 are ignored), then\n"
     "      saves as the editor's Save does. A cell that does not parse prints \"Error, wrong data, need to be\n"
     "      fixed\" and the cell, exit status 1, nothing written.",
     "apply game.dtz weapons weapons.csv handling handling.json -o modded.dtz", runApply},
};

} // namespace

std::span<const Command> tableCommands()
{
    return kCommands;
}

} // namespace quill::cli
