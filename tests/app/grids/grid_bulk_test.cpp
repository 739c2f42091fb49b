// SPDX-License-Identifier: GPL-3.0-or-later
// Changing many selected cells at once from the grid: Change selected cells,
// Ctrl+Enter, Paste of one value, Fill down and Fill right.
#include "grid_fixture.h"

using quill::tables::BulkOperation;
using quill::tables::CellPosition;
using namespace quill::app;
using namespace quill::apptest;

namespace {

using GridBulk = GridFixture;

} // namespace

TEST_F(GridBulk, ChangeSelectedCellsIsOneStepAndTellsHowMany)
{
    QString notice;
    // Keeps the last notice the session emits, so that the count of changed cells can be checked.
    QObject::connect(&session, &EditorSession::notice, [&](const QString& text) { notice = text; });
    showFocused();
    selectBlock({2, 1}, {2, 3}); // fRange of the LCS weapons: a float field
    view.changeSelectedCells({BulkOperation::Percent, 10});
    // Percent 10 multiplies by 1.1: 1.2 becomes 1.32 and 2.2 becomes 2.42. Row 4 lies outside the
    // selection and keeps 4.2.
    EXPECT_EQ(text(2, 1), "1.32");
    EXPECT_EQ(text(2, 2), "2.42");
    EXPECT_EQ(text(2, 3), "3.52");
    EXPECT_EQ(text(2, 4), "4.2");
    EXPECT_EQ(notice, "3 cells changed");
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), "Change weapons cells");
    // Undo brings back the read text and clears the changed mark.
    stack.undo();
    EXPECT_EQ(text(2, 2), "2.2");
    EXPECT_FALSE(grid.isChanged(2, 2));
}

TEST_F(GridBulk, FillDownAndRightCopyTheSelectionsFirstRowOrColumn)
{
    showFocused();
    selectBlock({2, 2}, {4, 4});
    // Every cell of the 3 by 3 block takes row 2's text in its own column, so (3, 4) becomes 2.3.
    // Row 5, below the block, is untouched.
    view.fillDown();
    for (int column = 2; column <= 4; ++column)
        for (int row = 2; row <= 4; ++row)
            EXPECT_EQ(text(column, row), "2." + std::to_string(column)) << column << ", " << row;
    EXPECT_EQ(text(2, 5), "5.2");
    EXPECT_EQ(stack.undoText(), "Fill down");
    // Undone before the next fill so that the count below shows the new step replacing the undone
    // one, since a QUndoStack push discards undone commands.
    stack.undo();

    selectBlock({2, 2}, {4, 3});
    // Each row takes the text of its column 2: (4, 3) becomes 3.2, and column 5 keeps 2.5.
    view.fillRight();
    for (int column = 2; column <= 4; ++column)
        for (int row = 2; row <= 3; ++row)
            EXPECT_EQ(text(column, row), std::to_string(row) + ".2") << column << ", " << row;
    EXPECT_EQ(text(5, 2), "2.5");
    EXPECT_EQ(stack.undoText(), "Fill right");
    EXPECT_EQ(stack.count(), 1); // the undone fill made way for it
}

TEST_F(GridBulk, PastingOneValueOrCtrlEnterFillsTheSelection)
{
    showFocused();
    clipboard().setText(QStringLiteral("9"));
    selectBlock({2, 2}, {3, 3});
    // A clipboard holding one value fills every selected cell as a single Paste step.
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    for (const CellPosition cell : {CellPosition{2, 2}, {3, 2}, {2, 3}, {3, 3}})
        EXPECT_EQ(text(cell.column, cell.row), "9");
    EXPECT_EQ(stack.undoText(), "Paste");
    EXPECT_EQ(stack.count(), 1);

    selectBlock({4, 1}, {5, 2});
    // The first typed key opens the editor on the current cell (4, 1). Ctrl+Return then writes 77
    // to all four selected cells in one step and closes the editor.
    type("77");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    for (const CellPosition cell : {CellPosition{4, 1}, {5, 1}, {4, 2}, {5, 2}})
        EXPECT_EQ(text(cell.column, cell.row), "77");
    EXPECT_EQ(text(4, 3), "3.4");
    EXPECT_EQ(stack.undoText(), "Fill selection");
    EXPECT_EQ(stack.count(), 2);
    EXPECT_FALSE(view.isEditing());
}
