// SPDX-License-Identifier: GPL-3.0-or-later
// `change`: one operation on many cells of a column, as Edit > "Change selected cells…" does it.
#include "cli_document.h"
#include "cli_text.h"

#include "document/table_tools.h"
#include "language/shown_text.h"
#include "tables/bulk_change.h"
#include "tables/case_fold.h"
#include "tables/editable_cells.h"
#include "tables/field_info.h"
#include "tables/grid.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace quill::cli {
namespace {

// The operation options; exactly one is given.
constexpr std::pair<std::string_view, tables::BulkOperation> kOperations[] = {
    {"--set", tables::BulkOperation::Set},
    {"--add", tables::BulkOperation::Add},
    {"--multiply", tables::BulkOperation::Multiply},
    {"--percent", tables::BulkOperation::Percent},
};

// Shared by both misuse cases in changeOption: no operation option given, and more than one given.
UsageError oneOperationNeeded()
{
    return UsageError(translated(QT_TRANSLATE_NOOP("cli", "give one of --set, --add, --multiply and --percent")));
}

tables::BulkChange changeOption(const Arguments& arguments)
{
    // Options are checked in kOperations order. A second one found throws, so only one can
    // survive. A bad operand names its option, e.g. "--add x" throws naming --add and x.
    std::optional<tables::BulkChange> change;
    for (const auto& [option, operation] : kOperations) {
        const auto text = arguments.value(std::string(option));
        if (!text)
            continue;
        if (change)
            throw oneOperationNeeded();
        const auto operand = tables::parseBulkOperand(*text);
        if (!operand)
            throw UsageError(
                translated(QT_TRANSLATE_NOOP("cli", "%1 needs a number (\"12\", \"-0.5\"), not '%2'"), option, *text));
        change = tables::BulkChange{operation, *operand};
    }
    if (!change)
        throw oneOperationNeeded();
    return *change;
}

std::optional<int> wholeNumber(std::string_view text)
{
    int number = 0;
    // Accepts only text that from_chars consumes whole as an int. "12" gives 12 and "-4" gives -4,
    // while "", "12a", "+5" and out-of-range values give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// --rows A-B, A or all (the default), as grid rows; not checked against the grid yet.
std::pair<int, int> rowsOption(const Arguments& arguments, int lastRow)
{
    // "all" covers rows 1 to lastRow, the last grid row the caller passes.
    const std::string text = arguments.value("--rows").value_or("all");
    if (text == "all")
        return {1, lastRow};
    // The dash search starts at index 1, so a leading minus is read as a sign. "-3" gives the
    // single row -3, which the caller rejects; "2-5" gives 2 and 5; "3-" and "5-2" throw.
    const auto dash = text.find('-', 1);
    const auto first = wholeNumber(std::string_view(text).substr(0, dash));
    const auto last = dash == std::string::npos ? first : wholeNumber(std::string_view(text).substr(dash + 1));
    if (!first || !last || *first > *last)
        throw UsageError(translated(
            QT_TRANSLATE_NOOP("cli", "--rows needs A-B (rows numbered from 1 as `table` shows them), one row or all, "
                                     "not '%1'"),
            text));
    return {*first, *last};
}

// --column: the column's number as `fields` lists it, or its key (_f18).
std::optional<tables::FieldInfo> chosenColumn(const std::vector<tables::FieldInfo>& fields, const std::string& text)
{
    // Text that parses as an integer is matched only against column numbers, never keys. Other
    // text is compared with keys case-folded, and fields with empty keys never match.
    const auto number = wholeNumber(text);
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const tables::FieldInfo& field) {
        return number ? field.column == *number
                      : !field.key.empty() && tables::foldCase(field.key) == tables::foldCase(text);
    });
    return found == fields.end() ? std::nullopt : std::optional(*found);
}

int runChange(const Arguments& arguments, Io io)
{
    // Exactly two positional arguments: the game file and KIND.
    arguments.expectPositional(2, 2);
    // The kind, the operation and --column are checked before the file is opened, so a usage error
    // costs no load.
    const tables::TableKind kind = tableKindArgument(arguments.positional()[1]);
    const tables::BulkChange change = changeOption(arguments);
    const auto columnText = arguments.value("--column");
    if (!columnText)
        throw UsageError(translated(
            QT_TRANSLATE_NOOP("cli", "give the column with --column (its number as `fields` lists it, or its key)")));

    document::Document document(settingsPath(arguments));
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io))
        return kUserError;
    // A reference: the edits below change the document's own grid, which saveAsAsked then writes.
    tables::Grid& grid = document.grid(kind);
    const std::string table = translated(QT_TRANSLATE_NOOP("cli", "%1 table of %2"), tables::tableKindText(kind),
                                         tables::gameText(tables::gameOf(document.workMode())));
    const auto column = chosenColumn(document::fieldInfos(document, kind), *columnText);
    // A column that is unknown, or that lies before the first column a user may set, is refused in
    // the same way. The message gives the range as 1 to columnCount - 1.
    if (!column || column->column < tables::firstSettableColumn(document.layout(kind), tables::CellSetter::User)) {
        io.err << translated(QT_TRANSLATE_NOOP("cli", "There is no column %1 to change in the %2: its columns are 1 to "
                                                      "%3 or their keys, as `fields` lists them."),
                             *columnText, table, grid.columnCount() - 1)
               << '\n';
        return kUserError;
    }
    // Columns of the Char form are refused; the comparison is against the form's name text.
    if (column->form == tables::formName(tables::Form::Char)) {
        io.err << translated(QT_TRANSLATE_NOOP("cli", "Column %1 %2 of the %3 holds characters, not numbers."),
                             column->column, column->caption, table)
               << '\n';
        return kUserError;
    }
    // Rows run from 1 to rowCount - 1, so a grid of 11 rows gives lastRow 10.
    const int lastRow = grid.rowCount() - 1;
    const auto [firstRow, endRow] = rowsOption(arguments, lastRow);
    // The range from rowsOption is checked here against the grid. The message names the end that
    // is out: the first row when it is below 1, otherwise the last.
    if (firstRow < 1 || endRow > lastRow) {
        io.err << translated(QT_TRANSLATE_NOOP("cli", "There is no row %1 in the %2: its rows are 1 to %3."),
                             firstRow < 1 ? firstRow : endRow, table, lastRow)
               << '\n';
        return kUserError;
    }

    // One cell per row in the chosen column; CellPosition takes the column first, then the row.
    std::vector<tables::CellPosition> cells;
    for (int row = firstRow; row <= endRow; ++row)
        cells.push_back({column->column, row});
    const tables::BulkOutcome outcome = tables::bulkChange(document.layout(kind), grid, cells, change);
    // On refusal the command returns before setCellTexts, so no edit is applied and nothing is
    // saved.
    if (outcome.refused()) {
        io.err << language::shownBytes(outcome.refusal) << '\n';
        return kUserError;
    }
    tables::setCellTexts(outcome.edits, grid);
    // The count printed is the number of edits bulkChange returned, not the number of rows asked
    // for.
    io.out << language::shownBytes(tables::changedCellsText(outcome.edits.size())) << '\n';
    return saveAsAsked(document, arguments, document::OversizedDictionary::SaveTheRest, io);
}

// The first option string lists options the code tests with has(); the second lists options it
// reads with value().
constexpr Command kCommands[] = {
    {"change",
     "GAME.DTZ KIND --column COL [--rows A-B|all] (--set V | --add V | --multiply V | --percent V) "
     "[-o OUT.DTZ | --no-backup] [--settings Settings.ini]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Changes every cell of one column of the KIND grid in the rows A to B (numbered from 1 as `table` shows\n"
         "      them; all by default) as Edit > \"Change selected cells\u2026\" does: --set gives them the value V, --add\n"
         "      adds V, --multiply multiplies by V, --percent changes by V per cent (-10 takes a tenth away). COL is\n"
         "      the column's number or key as `fields` lists them. Integers round half away from zero, and each cell\n"
         "      gets the text its field shows for the value stored. A result outside its field changes nothing: the\n"
         "      first such cell and its limit are told, exit status 1. Prints how many cells changed, then saves as\n"
         "      `apply` does."),
     "change game.dtz weapons --column 5 --rows 1-10 --percent 10 -o modded.dtz",
     {"--no-backup --move-if-needed",
      "-o --settings --path --column --rows --set --add --multiply --percent"},
     runChange},
};

} // namespace

// The span views the static table, which lives for the whole program.
std::span<const Command> changeCommands()
{
    return kCommands;
}

} // namespace quill::cli
