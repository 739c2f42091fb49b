// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/grid.h"

#include <gtest/gtest.h>

using namespace quill::tables;

// Grid(11) starts with row 0 for captions and one empty record row. Reading outside the grid,
// column 11 of 11 or row 2 of 2, gives an empty text instead of throwing.
TEST(Grid, StartsWithACaptionRowAndOneRecordRow)
{
    const Grid grid(11);
    EXPECT_EQ(grid.columnCount(), 11);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.text(10, 1), "");
    EXPECT_EQ(grid.text(11, 1), ""); // outside
    EXPECT_EQ(grid.text(1, 2), "");
}

// setReadText keeps both the shown text and the raw value. unchangedValue returns the value only
// while the text equals that read text, and valueReadAs does the same for a text passed in.
TEST(Grid, RemembersWhatTheReaderShowed)
{
    Grid grid(3);
    grid.setRowCount(4);
    grid.setReadText(1, 3, "1.235", 0x3F9E0610);
    EXPECT_EQ(grid.text(1, 3), "1.235");
    EXPECT_EQ(grid.unchangedValue(1, 3), 0x3F9E0610u);

    grid.setText(1, 3, "1.2350");
    EXPECT_EQ(grid.unchangedValue(1, 3), std::nullopt);
    EXPECT_EQ(grid.readText(1, 3), "1.235");
    EXPECT_EQ(grid.valueReadAs(1, 3, "1.235"), 0x3F9E0610u);
    EXPECT_EQ(grid.valueReadAs(1, 3, "1.2350"), std::nullopt);
    // Typed back to what was shown, the cell is unchanged again.
    grid.setText(1, 3, "1.235");
    EXPECT_EQ(grid.unchangedValue(1, 3), 0x3F9E0610u);

    // A cell filled only by setText has no read text, so it has no unchanged value at all.
    grid.setText(2, 3, "7");
    EXPECT_EQ(grid.unchangedValue(2, 3), std::nullopt);
    EXPECT_EQ(grid.readText(2, 3), std::nullopt);
    // Unlike text(), setText outside the grid throws: column 3 does not exist in a 3-column grid.
    EXPECT_THROW(grid.setText(3, 1, "x"), std::out_of_range);
}

// isChanged compares texts exactly, so "0.5" differs from the read "0.500" even though both parse
// to the same number.
TEST(Grid, TellsTheCellsThatDifferFromWhatWasRead)
{
    Grid grid(3);
    grid.setRowCount(3);
    grid.setReadText(1, 1, "0.500", 0x3F000000);
    grid.setReadText(2, 1, "", 0);
    EXPECT_FALSE(grid.isChanged(1, 1));
    EXPECT_FALSE(grid.isChanged(2, 1));

    grid.setText(1, 1, "0.5");
    EXPECT_TRUE(grid.isChanged(1, 1));
    grid.setText(1, 1, "0.500");
    EXPECT_FALSE(grid.isChanged(1, 1));
    grid.setText(2, 1, "0");
    EXPECT_TRUE(grid.isChanged(2, 1));

    // A cell no reader filled counts as read empty; outside the grid nothing changed.
    EXPECT_FALSE(grid.isChanged(1, 2));
    grid.setText(1, 2, "1");
    EXPECT_TRUE(grid.isChanged(1, 2));
    EXPECT_FALSE(grid.isChanged(3, 1));
    EXPECT_FALSE(grid.isChanged(1, -1));
}

// Shrinking to 3 rows drops row 4 and its "d", and growing back gives an empty row. clearRecords
// returns to the caption row plus one empty record row, keeping captions and forgetting read
// values.
TEST(Grid, RowCountKeepsTheRemainingRows)
{
    Grid grid(2);
    grid.setText(1, 0, "[caption]");
    grid.setRowCount(5);
    grid.setReadText(1, 1, "a", 1);
    grid.setText(1, 4, "d");
    grid.setRowCount(3);
    EXPECT_EQ(grid.text(1, 1), "a");
    EXPECT_EQ(grid.text(1, 4), "");
    grid.setRowCount(5);
    EXPECT_EQ(grid.text(1, 4), "");

    grid.clearRecords();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.text(1, 0), "[caption]");
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.unchangedValue(1, 1), std::nullopt);
}
