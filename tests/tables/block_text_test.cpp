// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/block_text.h"

#include <gtest/gtest.h>

using namespace quill::tables;
using namespace std::string_literals;

// Cells join with tabs and rows with line feeds, with no line break after the last row; an empty
// first cell still leaves its tab before the next cell.
TEST(BlockText, RowsByLineBreaksAndCellsByTabs)
{
    EXPECT_EQ(blockToText({{"1.5", "2"}, {"", "-3"}}), "1.5\t2\n\t-3");
    EXPECT_EQ(blockToText({{"x"}}), "x");
}

TEST(BlockText, ReadsWhatSpreadsheetsPutOnTheClipboard)
{
    struct Case {
        const char* name;
        std::string text;
        CellBlock block;
    };
    // Empty text and a lone line break both give one row of one empty cell; a quote opens a quoted
    // cell only at a cell's start, and a doubled quote inside one stands for a quote.
    const Case cases[] = {
        {"plain", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"closing line break", "1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
        {"Windows line breaks", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"empty text", "", {{""}}},
        {"one line break", "\n", {{""}}},
        {"empty cells", "\t\n\t", {{"", ""}, {"", ""}}},
        {"ragged rows", "1\n2\t3\t4", {{"1"}, {"2", "3", "4"}}},
        {"empty row inside", "1\n\n2", {{"1"}, {""}, {"2"}}},
        {"quoted cell", "\"a\tb\nc\"\t\"d\"\"e\"", {{"a\tb\nc", "d\"e"}}},
        {"quote inside a cell", "5\"\t6", {{"5\"", "6"}}},
        {"text after a closing quote", "\"a\"b\tc", {{"ab", "c"}}},
        {"unclosed quote", "\"a\tb", {{"a\tb"}}},
        {"lone carriage return", "a\rb", {{"a\rb"}}},
        {"zero characters", "\0\t1"s, {{"\0"s, "1"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blockFromText(c.text), c.block) << c.name;
}

TEST(BlockText, EveryTextComesBackExactly)
{
    // Cells holding quotes, tabs, line breaks, a zero character and blanks at their edges must
    // survive the trip, so blockToText must write them in a form blockFromText reads back
    // unchanged.
    const CellBlock block = {{"\"quoted\"", "a\tb", "line\r\nbreak", ""}, {"\0"s, " 7 ", "x\"y", "\n"}};
    EXPECT_EQ(blockFromText(blockToText(block)), block);
}
