// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/bulk_change.h"

#include "tables/layouts.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quill::tables;

namespace {

// The first grid column of a layout whose field has `form`.
struct FormColumn {
    const TableLayout* layout;
    // The grid column of the field is its layout column index plus one, since grid column 0 holds
    // the row captions.
    int column;
};

// Searches every table kind in both games and returns the first layout column of the form; the
// case table relies on each form it uses being present in some layout.
FormColumn firstColumnOf(Form form)
{
    for (const TableKind kind : kTableKinds) {
        for (const Game game : {Game::Lcs, Game::Vcs}) {
            const TableLayout& layout = tableLayout(kind, game);
            for (std::size_t i = 0; i < layout.columns.size(); ++i)
                if (layout.columns[i].form == form)
                    return {&layout, static_cast<int>(i) + 1};
        }
    }
    // On no match the test fails, but callers still get a valid layout to work on.
    ADD_FAILURE() << "no column of form " << formName(form);
    return {&kWeaponsLcs, 1};
}

// A grid of `layout` with three records, captions in row 0 and column 0.
Grid gridOf(const TableLayout& layout)
{
    // gridColumns gives the field columns plus the caption column; row 0 takes captions such as
    // "[c3]" and rows 1 to 3 the names "R1" to "R3", which refusal messages quote.
    Grid grid(layout.gridColumns());
    grid.setRowCount(4);
    for (int column = 1; column < grid.columnCount(); ++column)
        grid.setText(column, 0, "[c" + std::to_string(column) + "]");
    for (int row = 1; row < 4; ++row)
        grid.setText(0, row, "R" + std::to_string(row));
    return grid;
}

// One bulk operation on one cell: the field's form, the cell's text before, the operation and its
// operand, and the expected outcome.
struct BulkCase {
    const char* what;
    Form form;
    const char* before;
    BulkOperation operation;
    double operand;
    // The cell's new text, or for a refusal its message.
    const char* after;
};

// Short names keep each case of the table on one line.
constexpr auto Set = BulkOperation::Set;
constexpr auto Add = BulkOperation::Add;
constexpr auto Multiply = BulkOperation::Multiply;
constexpr auto Percent = BulkOperation::Percent;

} // namespace

TEST(BulkChange, EachOperationRoundsAndWritesAsTheFieldsForm)
{
    // Int results round half away from zero: 15 plus 10 percent is 16.5, giving 17, -16.5 gives
    // -17, and 3 times 0.5 is 1.5, giving 2. Float results keep at most three decimals, so 2.12345
    // becomes 2.123. Hex keeps its dollar sign, hex8 pads to eight digits, and an expected text
    // starting with "Row " is a refusal where %C stands for the column number.
    const BulkCase cases[] = {
        {"int add", Form::Int, "10", Add, 5, "15"},
        {"int add negative", Form::Int, "10", Add, -15, "-5"},
        {"int percent rounds half away from zero", Form::Int, "15", Percent, 10, "17"},
        {"negative int percent", Form::Int, "-15", Percent, 10, "-17"},
        {"int multiply", Form::Int, "3", Multiply, 0.5, "2"},
        {"int set rounds", Form::Int, "7", Set, 2.5, "3"},
        {"int as float", Form::IntAsFloat, "100", Percent, -25, "75"},
        {"float percent", Form::Float, "100", Percent, 10, "110"},
        {"float keeps three decimals", Form::Float, "2", Add, 0.12345, "2.123"},
        {"float of 32 bits", Form::Float, "0.1", Multiply, 3, "0.3"},
        {"float set", Form::Float, "1", Set, -0.0625, "-0.063"},
        {"hex", Form::Hex, "$FF", Add, 1, "$100"},
        {"hex8", Form::Hex8, "$0000000F", Multiply, 2, "$0000001E"},
        {"uint to its top", Form::Uint, "4294967294", Add, 1, "4294967295"},
        {"byte", Form::Byte, "200", Percent, 10, "220"},
        {"word", Form::Word, "65534", Add, 1, "65535"},
        {"text before with a sign and blank", Form::Int, " +4", Multiply, 2, "8"},
        {"uint below zero", Form::Uint, "0", Set, -1,
         "Row 1 \"R1\", column %C \"[c%C]\" would become -1, below its smallest value 0. Nothing was changed."},
        {"byte above 255", Form::Byte, "250", Add, 10,
         "Row 1 \"R1\", column %C \"[c%C]\" would become 260, above its largest value 255. Nothing was changed."},
        {"int above", Form::Int, "2147483647", Add, 1,
         "Row 1 \"R1\", column %C \"[c%C]\" would become 2147483648, above its largest value 2147483647. Nothing "
         "was changed."},
        {"float above", Form::Float, "1", Set, 1e39,
         "Row 1 \"R1\", column %C \"[c%C]\" would become 1E39, above its largest value 3.40282346638529E38. "
         "Nothing was changed."},
        {"no number", Form::Int, "abc", Add, 1,
         "Row 1 \"R1\", column %C \"[c%C]\" holds \"abc\", which is no number. Nothing was changed."},
    };
    for (const BulkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Picks a real layout column of the case's form, so the rounding and range are those of a
        // real field.
        const auto [layout, column] = firstColumnOf(c.form);
        Grid grid = gridOf(*layout);
        grid.setText(column, 1, c.before);
        const CellPosition cells[] = {{column, 1}};
        const BulkOutcome outcome = bulkChange(*layout, grid, cells, {c.operation, c.operand});
        std::string expected = c.after;
        // Replaces each %C with the column found, since which column holds a form depends on the
        // layouts.
        for (std::size_t at; (at = expected.find("%C")) != std::string::npos;)
            expected.replace(at, 2, std::to_string(column));
        // A refusal must come with no edits; any other case with an empty message and exactly one
        // edit holding the old and new text.
        if (expected.starts_with("Row ")) {
            EXPECT_EQ(outcome.refusal.english(), expected);
            EXPECT_TRUE(outcome.edits.empty());
        } else {
            EXPECT_EQ(outcome.refusal.english(), "");
            ASSERT_EQ(outcome.edits.size(), 1u);
            EXPECT_EQ(outcome.edits[0], (CellEdit{{column, 1}, c.before, expected}));
        }
        // bulkChange only reports edits and does not write them into the grid.
        EXPECT_EQ(grid.text(column, 1), c.before) << "the grid itself is left alone";
    }
}

TEST(BulkChange, TheFirstCellOutOfRangeInFileOrderRefusesTheWhole)
{
    const auto [layout, column] = firstColumnOf(Form::Byte);
    Grid grid = gridOf(*layout);
    grid.setText(column, 1, "10");
    grid.setText(column, 2, "250");
    grid.setText(column, 3, "251");
    // Named last to first: still the file's order decides which cell is told.
    const CellPosition cells[] = {{column, 3}, {column, 2}, {column, 1}};
    // Adding 10 gives 20, 260 and 261; the refusal names row 2, the first out of range in file
    // order, and even the valid edit of row 1 is dropped.
    const BulkOutcome outcome = bulkChange(*layout, grid, cells, {Add, 10});
    EXPECT_TRUE(outcome.refused());
    EXPECT_TRUE(outcome.refusal.english().starts_with("Row 2 \"R2\"")) << outcome.refusal.english();
    EXPECT_TRUE(outcome.edits.empty());
}

TEST(BulkChange, LeavesOutCaptionsCharactersUnchangedAndRepeatedCells)
{
    // Handling LCS holds the first char column, as the assertion below checks, and its column 2 is
    // a float field.
    const TableLayout& layout = kHandlingLcs;
    Grid grid = gridOf(layout);
    const int charColumn = firstColumnOf(Form::Char).column;
    ASSERT_EQ(firstColumnOf(Form::Char).layout, &layout);
    const int floatColumn = 2;
    ASSERT_EQ(layout.columns[floatColumn - 1].form, Form::Float);
    grid.setText(charColumn, 1, "A");
    grid.setText(floatColumn, 1, "1");
    grid.setText(floatColumn, 2, "5");
    grid.setText(floatColumn, 3, "1");
    // The cells are a row caption, a column caption, a char cell, rows 3, 1, 2, row 1 again and a
    // row past the grid; only rows 1 and 3 change, since row 2 already reads 5, and the edits come
    // out in row order.
    const CellPosition cells[] = {{0, 1}, {floatColumn, 0}, {charColumn, 1}, {floatColumn, 3},
                                  {floatColumn, 1}, {floatColumn, 2}, {floatColumn, 1}, {floatColumn, 9}};
    const BulkOutcome outcome = bulkChange(layout, grid, cells, {Set, 5});
    EXPECT_FALSE(outcome.refused());
    EXPECT_EQ(outcome.edits, (std::vector<CellEdit>{{{floatColumn, 1}, "1", "5"}, {{floatColumn, 3}, "1", "5"}}));
    // changedCellsText chooses singular or plural from the count.
    EXPECT_EQ(changedCellsText(outcome.edits.size()).english(), "2 cells changed");
    EXPECT_EQ(changedCellsText(1).english(), "1 cell changed");
}

TEST(BulkChange, OperandIsADecimalNumber)
{
    // Only a finite decimal number parses: empty text, inf, nan, a comma, a trailing blank,
    // repeated signs and 1e999, which overflows a double, give no operand.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12", 12},     {"+1.5", 1.5},      {"-0.5", -0.5},     {"1e3", 1000},  {".5", 0.5},
        {"", {}},       {"abc", {}},        {"inf", {}},        {"nan", {}},    {"1,5", {}},
        {"12 ", {}},    {"--1", {}},        {"+-1", {}},        {"-", {}},      {"1e999", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseBulkOperand(text), expected) << text;
}
