// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

using quill::tables::CellPosition;
using quill::tables::Grid;
using namespace quill::app;
using namespace quill::apptest;

namespace {

using GridBlock = GridFixture;

// Compares every cell inside the expected grid's bounds, the captions in row 0 and column 0
// included. Cells of the actual grid beyond those bounds are not looked at. The streamed column
// and row name the cell that differs.
void expectSameTexts(const Grid& actual, const Grid& expected)
{
    for (int row = 0; row < expected.rowCount(); ++row) {
        for (int column = 0; column < expected.columnCount(); ++column)
            EXPECT_EQ(actual.text(column, row), expected.text(column, row)) << column << ", " << row;
    }
}

} // namespace

TEST_F(GridBlock, CtrlCCopiesTheSelectedCellsAsTabSeparatedLines)
{
    showFocused();
    putText({3, 3}, "a\tb");
    // CellPosition is {column, row}, so this selects columns 2 to 4 of rows 2 and 3, with (2, 2)
    // current.
    selectBlock({2, 2}, {4, 3});
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    // Each record cell reads "row.column". Cells are joined with tabs and rows with a newline,
    // with no newline after the last row. The cell holding a tab is wrapped in double quotes so
    // that it stays one cell.
    EXPECT_EQ(clipboard().text(), "2.2\t2.3\t2.4\n3.2\t\"a\tb\"\t3.4");

    // Ctrl+A then Ctrl+C copies the whole table without its captions.
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = clipboard().text().split(u'\n');
    // The default grid has records in rows 1 to 5 and columns 1 to 10, so there are five lines,
    // the first starting with 1.1 and the last ending with 5.10.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("1.1\t1.2\t")));
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral("\t5.10")));
    // Copying records no undo step, and putText left the stack empty.
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(GridBlock, ACellRangeCopiesTheRectangleItSpans)
{
    showFocused();
    view.showCell({2, 2});
    view.selectionModel()->select(indexOf({3, 3}), QItemSelectionModel::Select);
    // Only (2, 2) and (3, 3) are selected, yet 2.3 and 3.2 are copied too: the copy takes the
    // rectangle that the selection spans.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "2.2\t2.3\n3.2\t3.3");
}

TEST_F(GridBlock, OneCellKeepsTheSingleCellCopyAndPaste)
{
    showFocused();
    putText({2, 2}, "x\ty");
    view.showCell({2, 2});
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "x\ty"); // as it is, not quoted

    // With one cell current, a plain paste keeps the tabs and newlines inside that cell's text,
    // and the neighbour at (6, 5) is left alone.
    clipboard().setText(QStringLiteral("1\t2\n3\t4\n"));
    view.showCell({5, 5});
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(5, 5), "1\t2\n3\t4\n"); // the whole text in the one cell
    EXPECT_EQ(text(6, 5), "5.6");
}

TEST_F(GridBlock, CtrlShiftVFillsTheBlockFromTheCurrentCell)
{
    showFocused();
    view.showCell({9, 4});
    // Both CRLF and LF end a row, and the trailing newline adds no empty row: "a\tb" fills (9, 4)
    // and (10, 4), and "c" fills (9, 5).
    clipboard().setText(QStringLiteral("a\tb\r\nc\n"));
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(9, 4), "a");
    EXPECT_EQ(text(10, 4), "b");
    EXPECT_EQ(text(9, 5), "c");
    EXPECT_EQ(text(10, 5), "5.10"); // a short row leaves the rest of its line
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(stack.count(), 1);

    // What Ctrl+C copied comes back exactly, quoted texts included.
    putText({2, 1}, "\"q\"\t\n");
    selectBlock({1, 1}, {3, 2});
    view.copySelection();
    view.showCell({4, 2});
    view.pasteBlock();
    // The block is copied from columns 1-3 of rows 1-2 and pasted at (4, 2), so each cell lands
    // three columns right and one row down.
    for (int row = 1; row <= 2; ++row) {
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(text(column + 3, row + 1), text(column, row));
    }
}

TEST_F(GridBlock, ABlockThatDoesNotFitIsRefusedWithNothingChanged)
{
    struct Case {
        const char* name;
        CellPosition current;
        const char* clipboardText;
        const char* messageStart;
    };
    // The last record cell is (10, 5). From (9, 1), three columns would need column 11. From (1,
    // 4), three rows would need row 6. From (8, 2), the widest line of four cells sets the block's
    // width and would need column 11.
    const Case cases[] = {
        {"past the last column", {9, 1}, "1\t2\t3", "The block on the clipboard has 1 row(s) and 3 column(s)"},
        {"past the last row", {1, 4}, "1\n2\n3", "The block on the clipboard has 3 row(s) and 1 column(s)"},
        {"a long line past the last column", {8, 2}, "1\n2\t3\t4\t5", "The block on the clipboard has 2 row(s) and 4"},
    };
    // Copied before any case, so each refusal is checked against the untouched grid.
    const Grid before = grid;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the size check counts only this paste's message.
        messages.clear();
        view.showCell(c.current);
        clipboard().setText(QString::fromLatin1(c.clipboardText));
        view.pasteBlockAction()->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages.front().startsWith(QString::fromLatin1(c.messageStart))) << messages.front().toStdString();
        EXPECT_TRUE(messages.front().endsWith(QStringLiteral("Nothing was pasted.")));
        expectSameTexts(grid, before);
        EXPECT_EQ(stack.count(), 0);
    }

    // The last cell still takes a block that just fits.
    messages.clear();
    // From (9, 4) a 2 by 2 block covers columns 9-10 and rows 4-5, ending exactly on the last cell
    // (10, 5).
    view.showCell({9, 4});
    clipboard().setText(QStringLiteral("1\t2\n3\t4"));
    view.pasteBlockAction()->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(text(10, 5), "4");
}
