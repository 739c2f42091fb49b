// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/view_order.h"

#include "tables/layouts.h"

#include <gtest/gtest.h>

using namespace quill::tables;

// Numbers compare by their value in the column's form: ints with a sign, floats with an exponent,
// and hex written with a leading $. A cell that is not a number sorts after every number. Two
// equal cells are never "before" each other.
TEST(ViewOrder, NumbersSortByValueBeforeTexts)
{
    EXPECT_TRUE(sortsBefore(Form::Int, "9", "10"));
    EXPECT_TRUE(sortsBefore(Form::Int, "-5", "2"));
    EXPECT_TRUE(sortsBefore(Form::Float, "1E15", "1E16"));
    EXPECT_TRUE(sortsBefore(Form::Hex, "$F", "$10"));
    EXPECT_TRUE(sortsBefore(Form::Int, "99999", "abc"));
    EXPECT_FALSE(sortsBefore(Form::Int, "abc", "7"));
    EXPECT_TRUE(sortsBefore(Form::Char, "a", "B")); // letter case aside
    EXPECT_FALSE(sortsBefore(Form::Int, "3", "3"));
}

// Trace: rows 1 to 5 hold 5, 10, 5, -1 and 10. Ascending gives -1 (row 4), then the 5s as rows 1
// and 3, then the 10s as rows 2 and 5. Descending reverses the order of the values, but rows with
// equal cells still keep their file order (2 before 5, 1 before 3).
TEST(ViewOrder, SortedRowsKeepTheFilesOrderAmongEqualCells)
{
    const TableLayout& layout = kWeaponsLcs; // column 1 is an int
    Grid grid(layout.gridColumns());
    grid.setRowCount(6);
    const char* values[] = {"5", "10", "5", "-1", "10"};
    for (int row = 1; row <= 5; ++row)
        grid.setText(1, row, values[row - 1]);
    EXPECT_EQ(sortedRows(layout, grid, 1, SortDirection::Ascending), (std::vector<int>{4, 1, 3, 2, 5}));
    EXPECT_EQ(sortedRows(layout, grid, 1, SortDirection::Descending), (std::vector<int>{2, 5, 1, 3, 4}));
}

// Matching is a case-insensitive substring search, since "PIST" finds "Pistol". The optional last
// argument limits the search to one column index. An empty filter matches every row.
TEST(ViewOrder, ARowMatchesInAnyCellOrInItsChosenColumn)
{
    Grid grid(3);
    grid.setRowCount(2);
    grid.setText(0, 1, "Pistol");
    grid.setText(2, 1, "42.5");
    EXPECT_TRUE(rowMatches(grid, 1, "PIST"));
    EXPECT_TRUE(rowMatches(grid, 1, "42"));
    EXPECT_TRUE(rowMatches(grid, 1, "42", 2));
    EXPECT_FALSE(rowMatches(grid, 1, "42", 1));
    EXPECT_FALSE(rowMatches(grid, 1, "uzi"));
    EXPECT_TRUE(rowMatches(grid, 1, ""));
}
