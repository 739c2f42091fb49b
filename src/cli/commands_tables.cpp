// SPDX-License-Identifier: GPL-3.0-or-later
// Commands that show the configuration tables and change them.
#include "cli_document.h"
#include "csv.h"
#include "grid_edits.h"
#include "json.h"

#include "tables/grid.h"
#include "tables/table_layout.h"

#include <ostream>

namespace quill::cli {
namespace {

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

int runTable(const Arguments& arguments, Io io)
{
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

int runApply(const Arguments& arguments, Io io)
{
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
    return saveAsAsked(document, arguments, document::OversizedDictionary::SaveTheRest, io);
}

constexpr Command kCommands[] = {
    {"table", "GAME.DTZ KIND [--settings Settings.ini] [--format json|csv]",
     "Prints the KIND grid (handling, weapons, particle or pedstats) of the file's game as the editor shows it,\n"
     "      row 0 and column 0 included: JSON (an array of rows of strings, U+0000 as \\u0000, the default) or\n"
     "      CSV (RFC 4180, UTF-8, U+0000 left out). Captions come from --settings, by default the Settings.ini\n"
     "      beside this program.",
     "table game.dtz weapons --format csv > weapons.csv",
     {"", "--settings --format"}, runTable},
    {"apply", "GAME.DTZ KIND EDITS [KIND EDITS ...] [-o OUT.DTZ | --no-backup] [--settings Settings.ini]",
     "Replaces the cells of each KIND grid by those of EDITS, a grid of the shape `table` prints (JSON for\n"
     "      *.json, CSV for *.csv, otherwise JSON if it opens with \"[[\"; row 0 and column 0 are ignored), then\n"
     "      saves as the editor's Save does. A cell that does not parse prints \"Error, wrong data, need to be\n"
     "      fixed\" and the cell, exit status 1, nothing written. Without -o, GAME.DTZ is first kept as\n"
     "      GAME.DTZ.bak when there is none yet, unless --no-backup.",
     "apply game.dtz weapons weapons.csv handling handling.json -o modded.dtz",
     {"--no-backup", "-o --settings"}, runApply},
};

} // namespace

std::span<const Command> tableCommands()
{
    return kCommands;
}

} // namespace quill::cli
