// SPDX-License-Identifier: GPL-3.0-or-later
// Commands that show the configuration tables and change them.
#include "cli_document.h"
#include "cli_text.h"

#include "document/table_tools.h"
#include "language/shown_text.h"
#include "tables/field_info.h"
#include "tables/grid.h"
#include "tables/grid_files.h"
#include "tables/grid_json.h"
#include "tables/table_io.h"
#include "tables/table_layout.h"
#include "tables/text_escape.h"

#include <charconv>
#include <ostream>

namespace quill::cli {
namespace {

// The match is case-sensitive: only "json" (also the default) and "csv" are accepted, so "JSON" is
// a usage error.
tables::GridFormat formatOption(const Arguments& arguments)
{
    const std::string format = arguments.value("--format").value_or("json");
    if (format == "json")
        return tables::GridFormat::Json;
    if (format == "csv")
        return tables::GridFormat::Csv;
    throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "unknown format '%1': json or csv"), format));
}

// The kind and format are parsed before the file is opened, so a bad argument fails without
// reading it; the whole grid goes to standard output.
int runTable(const Arguments& arguments, Io io)
{
    arguments.expectPositional(2, 2);
    const tables::TableKind kind = tableKindArgument(arguments.positional()[1]);
    const tables::GridFormat format = formatOption(arguments);
    document::Document document(settingsPath(arguments));
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io))
        return kUserError;
    io.out << tables::gridFileText(document.grid(kind), format);
    return kSuccess;
}

// A bad cell of a grid file, told as Save tells one.
document::TableFailure badCellFailure(const document::Document& document, tables::TableKind kind,
                                      const tables::BadCell& bad)
{
    const tables::Grid& grid = document.grid(kind);
    // The row caption comes from column 0 of the bad row and the column caption from row 0 of its
    // column, where the grid keeps its captions.
    return {kind,
            tables::gameOf(document.workMode()),
            bad.cell,
            true,
            grid.text(0, bad.cell.row),
            grid.text(bad.cell.column, 0),
            bad.text};
}

// The positionals are GAME.DTZ and then KIND/EDITS pairs, so their count is odd and at least
// three.
int runApply(const Arguments& arguments, Io io)
{
    const auto& positional = arguments.positional();
    if (positional.size() < 3 || positional.size() % 2 == 0)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "give GAME.DTZ and then pairs of KIND and EDITS")));
    std::vector<tables::TableKind> kinds;
    // Every KIND is parsed before the game is opened.
    for (std::size_t i = 1; i < positional.size(); i += 2)
        kinds.push_back(tableKindArgument(positional[i]));

    document::Document document(settingsPath(arguments));
    if (!openDocument(document, gameLocation(arguments, positional[0]), io))
        return kUserError;
    // Save would stop at the first bad cell of the first table it writes, so that is the one told.
    std::optional<document::TableFailure> firstBad;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Pair i has its kind at 2i+1 and its file at 2i+2; with "game weapons w.csv handling
        // h.json", i=1 takes kind handling and file h.json.
        const std::string& path = positional[2 * i + 2];
        tables::GridImport imported;
        try {
            // A file that cannot be read as a grid stops the command at once with its path, before
            // anything is saved.
            imported = tables::importGridFile(tables::readGridFile(path), document.layout(kinds[i]),
                                              document.grid(kinds[i]));
        } catch (const tables::GridFormatError& error) {
            io.err << path << ": " << language::shownErrorBytes(error) << '\n';
            return kUserError;
        }
        // The bad cell kept is the one of the lowest TableKind, not of the first pair on the
        // command line; a later bad cell of an equal kind does not replace it.
        if (imported.badCell && (!firstBad || kinds[i] < firstBad->kind))
            firstBad = badCellFailure(document, kinds[i], *imported.badCell);
    }
    // Any bad cell means the wrong-data text and that cell on standard error, and no save.
    if (firstBad) {
        io.err << language::shownBytes(tables::wrongDataText()) << '\n';
        reportBadCell(*firstBad, io.err);
        return kUserError;
    }
    // The document is saved, with SaveTheRest, only when every file imported without a bad cell.
    return saveAsAsked(document, arguments, document::OversizedDictionary::SaveTheRest, io);
}

// ---- fields ----

// One line of `fields`: the column number, then its texts with their JSON
// names, in order; the last three only with --row.
struct FieldLine {
    // The grid column number, printed before the texts.
    int column;
    // Pairs of JSON member name and text; the TSV output uses only the texts.
    std::vector<std::pair<std::string_view, std::string>> texts;
};

// A missing offset becomes "", so the TSV column stays in place and the JSON member holds an empty
// string.
std::string offsetText(const std::optional<std::uint64_t>& offset)
{
    return offset ? tables::hexOffsetText(*offset) : std::string();
}

FieldLine fieldLine(const tables::FieldInfo& field, const std::optional<tables::CellInfo>& cell)
{
    // The six field texts always come first, in this order; the three cell texts follow only when
    // there is a cell.
    FieldLine line{field.column,
                   {{"key", field.key},
                    {"caption", field.caption},
                    {"field", field.field},
                    {"type", field.type},
                    {"form", field.form},
                    {"recordOffset", offsetText(field.recordOffset)}}};
    if (cell)
        line.texts.insert(line.texts.end(), {{"imageOffset", offsetText(cell->imageOffset)},
                                             {"bytes", tables::hexBytesText(cell->storedBytes)},
                                             {"text", cell->text}});
    return line;
}

// Texts are escaped with the tab-separated rules, so a tab or newline inside a text cannot split
// the line or shift a column.
std::string tsvLine(const FieldLine& line)
{
    std::string out = std::to_string(line.column);
    for (const auto& [name, text] : line.texts)
        out += '\t' + tables::escapedText(text, tables::EscapeRules::TabSeparated);
    return out + '\n';
}

// Every member but column is written as a JSON string, offsets included.
std::string jsonObject(const FieldLine& line)
{
    std::string out = "{\"column\":" + std::to_string(line.column);
    for (const auto& [name, text] : line.texts)
        out += "," + tables::jsonString(name) + ":" + tables::jsonString(text);
    return out + "}";
}

// --row R: a grid row; nothing without the option.
std::optional<int> rowOption(const Arguments& arguments)
{
    const auto text = arguments.value("--row");
    if (!text)
        return std::nullopt;
    // from_chars must use the whole text: "", "3x" and "+3" fail, as does a number beyond int;
    // "-1" parses here and is refused later by the range check.
    int row = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), row);
    if (error != std::errc() || end != text->data() + text->size())
        throw UsageError(
            translated(QT_TRANSLATE_NOOP("cli", "--row needs a grid row number (1 is the first record), not '%1'"),
                       *text));
    return row;
}

// The table name is checked before the game is opened; a bad --row throws its usage error even
// earlier, before the name is checked.
int runFields(const Arguments& arguments, Io io)
{
    arguments.expectPositional(2, 2);
    const std::string& table = arguments.positional()[1];
    const auto kind = tables::tableKindFromText(table);
    const std::optional<int> row = rowOption(arguments);
    // An unknown table name is printed rather than thrown, and the command exits with kUserError.
    if (!kind) {
        io.err << translated(QT_TRANSLATE_NOOP("cli", "There is no table '%1': handling, weapons, particle or "
                                                      "pedstats."),
                             table)
               << '\n';
        return kUserError;
    }
    document::Document document(settingsPath(arguments));
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io))
        return kUserError;
    const tables::Grid& grid = document.grid(*kind);
    // Row 0 holds the column captions, so records are rows 1 to rowCount-1; with 11 rows, --row 11
    // is refused and the message says 1 to 10.
    if (row && (*row < 1 || *row >= grid.rowCount())) {
        io.err << translated(QT_TRANSLATE_NOOP("cli", "There is no row %1 in the %2 table of %3: its rows are 1 to "
                                                      "%4."),
                             *row, table, tables::gameText(tables::gameOf(document.workMode())), grid.rowCount() - 1)
               << '\n';
        return kUserError;
    }
    const bool json = arguments.has("--json");
    std::string out;
    for (const tables::FieldInfo& field : document::fieldInfos(document, *kind)) {
        // cellInfo is asked only with --row; without it the cell is empty and fieldLine leaves the
        // last three texts out.
        const auto cell = row ? document::cellInfo(document, *kind, {field.column, *row}) : std::nullopt;
        const FieldLine line = fieldLine(field, cell);
        // The JSON opens with "[\n" before the first object and puts ",\n" between the rest; the
        // closing "\n]\n" is added once the loop ends.
        out += json ? (out.empty() ? "[\n" : ",\n") + jsonObject(line) : tsvLine(line);
    }
    // The whole text is built first and written in one piece.
    io.out << out << (json ? "\n]\n" : "");
    return kSuccess;
}

// apply and fields take --settings as table does; only apply takes the saving options.
constexpr Command kCommands[] = {
    {"table", "GAME.DTZ KIND [--settings Settings.ini] [--format json|csv]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Prints the KIND grid (handling, weapons, particle or pedstats) of the file's game as the editor shows it,\n"
         "      row 0 and column 0 included: JSON (an array of rows of strings, U+0000 as \\u0000, the default) or\n"
         "      CSV (RFC 4180, UTF-8, U+0000 left out). Captions come from --settings, by default the Settings.ini\n"
         "      beside this program."),
     "table game.dtz weapons --format csv > weapons.csv",
     {"", "--settings --format --path"}, runTable},
    {"apply", "GAME.DTZ KIND EDITS [KIND EDITS ...] [-o OUT.DTZ | --no-backup] [--settings Settings.ini]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Replaces the cells of each KIND grid by those of EDITS, a grid of the shape `table` prints (JSON for\n"
         "      *.json, CSV for *.csv, otherwise JSON if it opens with \"[[\"; row 0 and column 0 are ignored), then\n"
         "      saves as the editor's Save does. A cell that does not parse prints \"Error, wrong data, need to be\n"
         "      fixed\" and the cell, exit status 1, nothing written. Without -o, GAME.DTZ is first kept as\n"
         "      GAME.DTZ.bak when there is none yet, unless --no-backup."),
     "apply game.dtz weapons weapons.csv handling handling.json -o modded.dtz",
     {"--no-backup --move-if-needed", "-o --settings --path"}, runApply},
    {"fields", "GAME.DTZ KIND [--row R] [--json] [--settings Settings.ini]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Tells what each column of the KIND grid stands for in the file's records, one tab-separated line per\n"
         "      column: column, key (_f18), caption, field name, type (float32, int32, uint32, uint16, uint8, char),\n"
         "      text form and offset in the record (0x18). With --row R (1 is the first record) also the offset in\n"
         "      the inflated image, the bytes stored there as hex pairs and the cell's text. Column 0 holds the row\n"
         "      captions: a record's name in particle and pedstats, a Settings.ini text elsewhere (no field). Control\n"
         "      characters in texts are written as escapes (\\t, \\n, \\\\, \\u0000). --json: an array of objects with\n"
         "      the members column, key, caption, field, type, form, recordOffset (imageOffset, bytes, text)."),
     "fields game.dtz weapons --row 3",
     {"--json", "--row --settings --path"}, runFields},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const Command> tableCommands()
{
    return kCommands;
}

} // namespace quill::cli
