// SPDX-License-Identifier: GPL-3.0-or-later
// Commands that show the configuration tables and change them.
#include "cli_document.h"

#include "tables/grid.h"
#include "tables/grid_files.h"
#include "tables/table_io.h"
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

tables::GridFormat formatOption(const Arguments& arguments)
{
    const std::string format = arguments.value("--format").value_or("json");
    if (format == "json")
        return tables::GridFormat::Json;
    if (format == "csv")
        return tables::GridFormat::Csv;
    throw UsageError("unknown format '" + format + "': json or csv");
}

int runTable(const Arguments& arguments, Io io)
{
    arguments.expectPositional(2, 2);
    const tables::TableKind kind = tableKindArgument(arguments.positional()[1]);
    const tables::GridFormat format = formatOption(arguments);
    document::Document document(settingsPath(arguments));
    if (!openDocument(document, arguments.positional()[0], io))
        return kUserError;
    io.out << tables::gridFileText(document.grid(kind), format);
    return kSuccess;
}

// A bad cell of a grid file, told as Save tells one.
document::TableFailure badCellFailure(const document::Document& document, tables::TableKind kind,
                                      const tables::BadCell& bad)
{
    const tables::Grid& grid = document.grid(kind);
    return {kind,
            tables::gameOf(document.workMode()),
            bad.cell,
            true,
            grid.text(0, bad.cell.row),
            grid.text(bad.cell.column, 0),
            bad.text};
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
    // Save would stop at the first bad cell of the first table it writes, so that is the one told.
    std::optional<document::TableFailure> firstBad;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string& path = positional[2 * i + 2];
        tables::GridImport imported;
        try {
            imported = tables::importGridFile(tables::readGridFile(path), document.layout(kinds[i]),
                                              document.grid(kinds[i]));
        } catch (const tables::GridFormatError& error) {
            io.err << path << ": " << error.what() << '\n';
            return kUserError;
        }
        if (imported.badCell && (!firstBad || kinds[i] < firstBad->kind))
            firstBad = badCellFailure(document, kinds[i], *imported.badCell);
    }
    if (firstBad) {
        io.err << tables::kWrongDataMessage << '\n';
        reportBadCell(*firstBad, io.err);
        return kUserError;
    }
    return saveAsAsked(document, arguments.value("-o"), document::OversizedDictionary::SaveTheRest, io);
}

constexpr Command kCommands[] = {
    {"table", "GAME.DTZ KIND [--settings Settings.ini] [--format json|csv]",
     "Prints the KIND grid (handling, weapons, particle or pedstats) of the file's game as the editor shows it,\n"
     "      row 0 and column 0 included: JSON (an array of rows of strings, U+0000 as \\u0000, the default) or\n"
     "      CSV (RFC 4180, UTF-8, U+0000 left out). Captions come from --settings, by default the Settings.ini\n"
     "      beside this program.",
     "table game.dtz weapons --format csv > weapons.csv",
     {"", "--settings --format"}, runTable},
    {"apply", "GAME.DTZ KIND EDITS [KIND EDITS ...] [-o OUT.DTZ] [--settings Settings.ini]",
     "Replaces the cells of each KIND grid by those of EDITS, a grid of the shape `table` prints (JSON for\n"
     "      *.json, CSV for *.csv, otherwise JSON if it opens with \"[[\"; row 0 and column 0 are ignored), then\n"
     "      saves as the editor's Save does. A cell that does not parse prints \"Error, wrong data, need to be\n"
     "      fixed\" and the cell, exit status 1, nothing written.",
     "apply game.dtz weapons weapons.csv handling handling.json -o modded.dtz",
     {"", "-o --settings"}, runApply},
};

} // namespace

std::span<const Command> tableCommands()
{
    return kCommands;
}

} // namespace quill::cli
