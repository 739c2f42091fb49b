// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

#include "app/grids/table_grid_model.h"
#include "app/look/colours.h"

#include <QLineEdit>
#include <QMimeData>

using quill::tables::CellPosition;
using namespace quill::app;
using namespace quill::apptest;
using namespace std::string_literals;

namespace {

// Adds two helpers: typing a whole edit, and reading whether the model paints a cell as changed.
class GridUndo : public GridFixture {
protected:
    using GridFixture::GridFixture;

    // Types `typed` into `cell` and ends the edit with Enter.
    void typeInto(CellPosition cell, const char* typed)
    {
        view.showCell(cell);
        type(typed);
        ASSERT_TRUE(view.isEditing());
        // Return ends the edit. The asserts check that the editor really opened and closed, since
        // the text checks after it mean nothing otherwise.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_FALSE(view.isEditing());
    }

    bool drawnChanged(CellPosition cell) const
    {
        // The model gives a background only to changed cells, so a valid BackgroundRole is taken
        // as the changed mark.
        return view.model()->data(indexOf(cell), Qt::BackgroundRole).isValid();
    }
};

// A cell read with zero characters and a tab around its number.
quill::tables::Grid oddlyReadCell()
{
    quill::tables::Grid grid = makeReadGrid();
    // The s suffix makes a std::string that keeps the leading zero character, where a plain C
    // string would end there. 77 is the read value kept for the cell.
    grid.setReadText(4, 3, "\0 1.5\t"s, 77);
    return grid;
}

class GridUndoOfAnOddText : public GridUndo {
protected:
    GridUndoOfAnOddText() : GridUndo(oddlyReadCell()) {}
};

} // namespace

TEST_F(GridUndo, ATypedEditIsOneStepBack)
{
    showFocused();
    typeInto({3, 2}, "42");
    EXPECT_EQ(text(3, 2), "42");
    // After an edit the cell keeps no unchanged value. Undo gives back 203, which is 100 * 2 + 3
    // from makeReadGrid.
    EXPECT_EQ(grid.unchangedValue(3, 2), std::nullopt);
    ASSERT_EQ(stack.count(), 1);
    // The step names the table and the column caption "[fRange]" without its brackets.
    EXPECT_EQ(stack.undoText(), "Edit weapons cell fRange");
    EXPECT_EQ(view.currentCell(), (CellPosition{3, 3})); // Enter moved on

    stack.undo();
    EXPECT_EQ(text(3, 2), "2.3");
    EXPECT_EQ(grid.unchangedValue(3, 2), 203u); // the reader's value is stored again
    EXPECT_FALSE(grid.isChanged(3, 2));
    // Enter had moved the current cell down to (3, 3), and undo moves it back.
    EXPECT_EQ(view.currentCell(), (CellPosition{3, 2})); // the undone cell is shown
    EXPECT_EQ(view.model()->data(indexOf({3, 2})).toString(), "2.3");

    stack.redo();
    EXPECT_EQ(text(3, 2), "42");
    EXPECT_TRUE(grid.isChanged(3, 2));
}

TEST_F(GridUndo, AnEditThatChangesNothingIsNotRecorded)
{
    showFocused();
    // Opened and closed unchanged, typed back to the same text, typed and escaped.
    view.showCell({2, 2});
    // F2 opens the editor and Return closes it with the text unchanged. None of the four attempts
    // in this test may push a step.
    QTest::keyClick(&view, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeInto({2, 2}, "2.2");
    view.showCell({4, 4});
    type("9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(text(4, 4), "4.4");
    // Pasting the text the cell holds.
    clipboard().setText(QStringLiteral("3.3"));
    view.showCell({3, 3});
    view.pasteAction()->trigger();
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(GridUndo, EditsClosedByARefreshOrByLeavingTheCellAreRecorded)
{
    showFocused();
    view.showCell({5, 1});
    type("7");
    // The editor is still open when refresh runs, and its text is written and recorded rather than
    // lost.
    view.refresh(); // a Save's refresh closes the editor
    EXPECT_EQ(text(5, 1), "7");
    ASSERT_EQ(stack.count(), 1);

    view.showCell({6, 1});
    type("8");
    // Clicking another cell ends the edit of (6, 1) in the same way.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(indexOf({2, 3})).center());
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(text(6, 1), "8");
    ASSERT_EQ(stack.count(), 2);

    stack.undo();
    stack.undo();
    EXPECT_EQ(text(5, 1), "1.5");
    EXPECT_EQ(text(6, 1), "1.6");
}

TEST_F(GridUndo, TheWindowCanCommitAnOpenEdit)
{
    showFocused();
    view.commitOpenEdit(); // nothing open: nothing happens
    EXPECT_EQ(stack.count(), 0);
    view.showCell({2, 4});
    type("3");
    ASSERT_TRUE(view.isEditing());
    // The typed text sits only in the editor until commitOpenEdit writes it.
    EXPECT_EQ(stack.count(), 0); // typed, but not in the Grid yet
    EXPECT_EQ(text(2, 4), "4.2");
    view.commitOpenEdit();
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(text(2, 4), "3");
    EXPECT_EQ(stack.count(), 1);
    // commitOpenEdit leaves the current cell where it was.
    EXPECT_EQ(view.currentCell(), (CellPosition{2, 4}));
}

TEST_F(GridUndo, AnEditOpenWhileTheTableIsEmptiedIsNotRecorded)
{
    showFocused();
    view.showCell({2, 1});
    type("5");
    // close empties the table, and the open edit is dropped rather than written into it, so no
    // step is pushed and the cell reads empty.
    session.close(); // as when another file is opened
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(text(2, 1), "");
}

TEST_F(GridUndoOfAnOddText, PastesAreUndoneToTheExactText)
{
    view.showCell({4, 3});
    clipboard().setText(QStringLiteral("-0.125"));
    view.pasteAction()->trigger();
    EXPECT_EQ(text(4, 3), "-0.125");
    EXPECT_EQ(stack.undoText(), "Paste");

    // No text on the clipboard empties the cell, also a step of its own.
    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    // QClipboard takes ownership of the mime data, which is why it is not deleted here.
    clipboard().setMimeData(picture);
    view.pasteAction()->trigger();
    // The clipboard holds only an image and no text, so the paste writes an empty text.
    EXPECT_EQ(text(4, 3), "");
    ASSERT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.undoText(), "Paste");

    stack.undo();
    EXPECT_EQ(text(4, 3), "-0.125");
    stack.undo();
    // Undo restores the read bytes exactly, the zero character and the tab included, together with
    // the read value 77.
    EXPECT_EQ(text(4, 3), "\0 1.5\t"s);
    EXPECT_EQ(grid.unchangedValue(4, 3), 77u);
    stack.redo();
    stack.redo();
    EXPECT_EQ(text(4, 3), "");
}

TEST_F(GridUndo, ABlockPasteIsOneStep)
{
    const quill::tables::Grid before = grid;
    // Two rows of two cells pasted at (2, 2) cover columns 2-3 and rows 2-3. The trailing newline
    // adds no row, and "2.3" goes to (2, 3), which held 3.2.
    clipboard().setText(QStringLiteral("a\tb\n2.3\td\n"));
    view.showCell({2, 2});
    view.pasteBlockAction()->trigger();
    EXPECT_EQ(text(2, 2), "a");
    EXPECT_EQ(text(3, 2), "b");
    EXPECT_EQ(text(2, 3), "2.3");
    EXPECT_EQ(text(3, 3), "d");
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), "Paste as block");

    stack.undo();
    // The loops start at 1 so that only record cells are compared, both their text and their read
    // value.
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int column = 1; column < grid.columnCount(); ++column) {
            EXPECT_EQ(text(column, row), before.text(column, row));
            EXPECT_EQ(grid.unchangedValue(column, row), before.unchangedValue(column, row));
        }
    }
    // The block is shown selected again.
    EXPECT_EQ(view.currentCell(), (CellPosition{2, 2}));
    // Four indexes: the 2 by 2 block is selected again after the undo.
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 4);

    stack.redo();
    EXPECT_EQ(text(2, 2), "a");
    EXPECT_EQ(text(3, 3), "d");
}

TEST_F(GridUndo, ChangedCellsAreDrawnApartUntilUndone)
{
    EXPECT_FALSE(drawnChanged({3, 2}));
    EXPECT_FALSE(view.model()->data(indexOf({3, 2}), Qt::ForegroundRole).isValid());
    clipboard().setText(QStringLiteral("9"));
    view.showCell({3, 2});
    view.pasteAction()->trigger();
    EXPECT_EQ(view.model()->data(indexOf({3, 2}), Qt::BackgroundRole).value<QColor>(), changedCellBackground());
    EXPECT_EQ(view.model()->data(indexOf({3, 2}), Qt::ForegroundRole).value<QColor>(), changedCellText());
    EXPECT_FALSE(drawnChanged({3, 3}));

    stack.undo();
    EXPECT_FALSE(drawnChanged({3, 2}));
    stack.redo();
    EXPECT_TRUE(drawnChanged({3, 2}));

    // The mark is against what was read: a refresh (as after a Save) keeps it,
    // and typing the read text back removes it.
    view.refresh();
    EXPECT_TRUE(drawnChanged({3, 2}));
    // Goes through the model as a typed edit would, without opening an editor.
    view.model()->setData(indexOf({3, 2}), QStringLiteral("2.3"));
    EXPECT_FALSE(drawnChanged({3, 2}));
}

TEST_F(GridUndo, UndoWhileACellIsEditedDropsTheOpenEdit)
{
    showFocused();
    clipboard().setText(QStringLiteral("9"));
    view.showCell({2, 2});
    view.pasteAction()->trigger();
    view.showCell({4, 4});
    type("55");
    ASSERT_TRUE(view.isEditing());

    // Undo with an open editor closes it without recording 55, then undoes the paste.
    stack.undo(); // as from the Edit menu, with the editor still open
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(text(2, 2), "2.2");
    EXPECT_EQ(text(4, 4), "4.4");
    // Index 0 with count 1 means the paste is undone but can still be redone.
    EXPECT_EQ(stack.index(), 0);
    EXPECT_EQ(stack.count(), 1);
}

TEST_F(GridUndo, APasteWhileACellIsEditedRecordsTheEditFirst)
{
    showFocused();
    view.showCell({4, 4});
    type("55");
    ASSERT_TRUE(view.isEditing());
    clipboard().setText(QStringLiteral("x"));
    // The open edit of 55 is recorded as its own step before the paste, so two undos go back
    // through 55 to the read text.
    view.pasteAction()->trigger(); // from the context menu
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(text(4, 4), "x");
    ASSERT_EQ(stack.count(), 2);
    stack.undo();
    EXPECT_EQ(text(4, 4), "55");
    stack.undo();
    EXPECT_EQ(text(4, 4), "4.4");
}
