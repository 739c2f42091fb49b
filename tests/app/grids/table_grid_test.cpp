// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/caption_text.h"
#include "app/grids/grid_view_order.h"
#include "app/grids/table_grid.h"
#include "app/grids/table_grid_model.h"
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"
#include "app/support/test_application.h"

#include "document/document.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "tables/table_set.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace quill::app;
using quill::apptest::RecordingChannel;
using quill::dtz::WorkMode;
using quill::tables::CellPosition;
using quill::tables::Game;
using quill::tables::Grid;
using quill::tables::TableKind;
using namespace std::string_literals;

namespace {

// A pedstats-like table: 11 columns, captions in row 0 and column 0, and
// record names padded with zero characters as the readers leave them.
Grid makeGrid(int rows = 6, int columns = 11)
{
    // Grid(columns) then setRowCount(rows): with the defaults that is 6 rows by 11 columns, of
    // which row 0 and column 0 hold captions, so the view's model shows 5 rows by 10 columns.
    // setText and text take the column first, then the row.
    Grid grid(columns);
    grid.setRowCount(rows);
    grid.setText(0, 0, "[pedstat]");
    for (int column = 1; column < columns; ++column)
        grid.setText(column, 0, "[c" + std::to_string(column) + "]");
    for (int row = 1; row < rows; ++row) {
        // The s suffix makes a std::string literal, so the three zero characters stay in the name;
        // a plain C string would end at the first zero and drop them.
        grid.setText(0, row, "PED" + std::to_string(row) + "\0\0\0"s);
        for (int column = 1; column < columns; ++column)
            grid.setText(column, row, std::to_string(row) + "." + std::to_string(column));
    }
    return grid;
}

QClipboard& clipboard()
{
    // QGuiApplication::clipboard needs an application object, which must exist before any test
    // reaches this.
    return *QGuiApplication::clipboard();
}

// The grid every TableGridTest view is built on: the LCS pedstats table.
constexpr GridRef kPedstats{TableKind::Pedstats, Game::Lcs};

// A document with no file open whose LCS and VCS pedstats grids are `grid`.
quill::document::Document documentHolding(const Grid& grid)
{
    quill::document::Document document;
    // Both games get the same starting texts, so a second view on the VCS grid can be checked
    // against the same "row.column" values.
    document.tables().grid(TableKind::Pedstats, Game::Lcs) = grid;
    document.tables().grid(TableKind::Pedstats, Game::Vcs) = grid;
    return document;
}

// The LCS pedstats grid of a session whose table starts as `start`.
class TableGridTest : public ::testing::Test {
protected:
    // Subclasses pass another starting grid through the default argument. Members are built in
    // declaration order: channel, then session, then the grid reference, then the view, so the
    // view always finds its session and document ready.
    explicit TableGridTest(const Grid& start = makeGrid()) : session(channel, documentHolding(start)) {}

    // Gives a cell a text as an edit made before the test: the stack starts empty again.
    void putText(CellPosition cell, const std::string& text)
    {
        // The change goes through the session like any user edit. The stack is then cleared, so a
        // test sees no step to undo before its own.
        session.changeCells(kPedstats, {{cell, {}, text}}, QStringLiteral("Paste"));
        session.undoStack().clear();
    }

    // Shows the grid as the active window with the keyboard focus, as keys need.
    static void showFocused(TableGrid& shown)
    {
        // The window gets a fixed size, and it must be active before QTest key clicks reach it;
        // without the wait, the first key may be lost.
        shown.resize(400, 200);
        shown.show();
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        shown.setFocus();
    }

    static QModelIndex indexOf(const TableGrid& target, CellPosition cell)
    {
        // Model indexes leave out the caption row and column. Grid cell {column, row} is model row
        // row - 1 and model column column - 1; for example {2, 3} is index(2, 1).
        return target.model()->index(cell.row - 1, cell.column - 1);
    }

    // Collects the messages the session reports.
    RecordingChannel channel;
    EditorSession session;
    // A view of the session's own LCS pedstats grid, read by the tests to see what the view wrote.
    const Grid& grid = session.document().tables().grid(TableKind::Pedstats, Game::Lcs);
    TableGrid view{session, kPedstats};
};

// Captions and a record cell holding zero characters.
Grid withZeroCharacters()
{
    // Zero characters inside the corner caption, around the caption of column 3, and as the whole
    // text of record cell {4, 2}.
    Grid grid = makeGrid();
    grid.setText(0, 0, "[ped\0stat]"s);
    grid.setText(3, 0, "\0[c3]\0"s);
    grid.setText(4, 2, "\0"s);
    return grid;
}

class ZeroCharactersGrid : public TableGridTest {
protected:
    ZeroCharactersGrid() : TableGridTest(withZeroCharacters()) {}
};

class LargeGrid : public TableGridTest {
protected:
    // 120 rows by 45 columns: enough that cell {30, 80} lies outside a 300 by 200 window, so
    // showing it needs a scroll.
    LargeGrid() : TableGridTest(makeGrid(120, 45)) {}
};

// A caption and a number too long for a column's default width.
Grid withLongTexts()
{
    Grid grid = makeGrid();
    // Column 6 gets a long caption and column 7 a 43-character number. In the view these are model
    // columns 5 and 6, which the width test expects widened.
    grid.setText(6, 0, "[fTractionMultiplier]");
    grid.setText(7, 2, "340282346638528859811704183484516925440.000");
    return grid;
}

class LongTextsGrid : public TableGridTest {
protected:
    LongTextsGrid() : TableGridTest(withLongTexts()) {}
};

} // namespace

TEST_F(TableGridTest, ShowsTheGridWithItsCaptionsAsHeaders)
{
    // With makeGrid's defaults, 6 rows and 11 columns become a 5 by 10 model. index(4, 9) is grid
    // column 10, row 5, so its text is "5.10".
    view.refresh();
    const QAbstractItemModel& model = *view.model();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 10);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1.1");
    EXPECT_EQ(model.data(model.index(4, 9)).toString(), "5.10");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "[c1]");
    EXPECT_EQ(model.headerData(9, Qt::Horizontal).toString(), "[c10]");
    EXPECT_EQ(view.cornerText(), "[pedstat]");

    // With no file open, only the captions and one empty row.
    session.close();
    // After close, the grid holds only its captions, so the model shows the one empty row.
    EXPECT_EQ(view.model()->rowCount(), 1);
    EXPECT_EQ(view.model()->data(view.model()->index(0, 0)).toString(), "");
}

TEST_F(ZeroCharactersGrid, CaptionsDrawWithoutZeroCharactersButKeepThem)
{
    const QAbstractItemModel& model = *view.model();
    // Vertical header 0 is grid row 1, whose stored name "PED1" plus three zeros shows as "PED1"
    // in both the display and the tooltip role.
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "PED1");
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(), "PED1");
    // Horizontal header 2 is grid column 3, stored as "\0[c3]\0". The corner's zero inside
    // "[ped\0stat]" is also dropped when drawn.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "[c3]");
    EXPECT_EQ(view.cornerText(), "[pedstat]");
    EXPECT_EQ(grid.text(0, 1), "PED1\0\0\0"s);
    EXPECT_EQ(grid.text(3, 0), "\0[c3]\0"s);

    // A record cell shows its text as it is.
    EXPECT_EQ(model.data(indexOf(view, {4, 2})).toString(), QString(QChar(u'\0')));
}

TEST_F(TableGridTest, EditingACellChangesTheGrid)
{
    view.refresh();
    // Model index {2, 3} maps to grid column 2, row 3; setData writes straight to the grid.
    EXPECT_TRUE(view.model()->setData(indexOf(view, {2, 3}), QStringLiteral("-1.5e3")));
    EXPECT_EQ(grid.text(2, 3), "-1.5e3");

    // Typing replaces the cell's text, Enter stores it and moves down.
    showFocused(view);
    view.showCell({4, 2});
    // A printable key on the view opens an editor that starts with that key, so later keys go to
    // the editor, the focus widget: the cell reads "42" after Return.
    QTest::keyClick(&view, Qt::Key_4);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    ASSERT_TRUE(view.isEditing());
    EXPECT_EQ(grid.text(4, 2), "2.4"); // the edit reaches the grid once it ends
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid.text(4, 2), "42");
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(view.currentCell(), (CellPosition{4, 3}));

    // F2 edits the current cell; Tab stores and moves right.
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_TRUE(view.isEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "3.4");
    editor->selectAll();
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid.text(4, 3), "x");
    EXPECT_EQ(view.currentCell(), (CellPosition{5, 3}));
    EXPECT_FALSE(view.isEditing());

    // Escape leaves the cell as it was.
    QTest::keyClick(&view, Qt::Key_9);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(grid.text(5, 3), "3.5");

    // A refresh while a cell is open (a Save's, say) keeps what was typed.
    QTest::keyClick(&view, Qt::Key_8);
    view.refresh();
    EXPECT_EQ(grid.text(5, 3), "8");
    EXPECT_FALSE(view.isEditing());
}

TEST_F(TableGridTest, AnEditorClosedUnchangedKeepsTheExactText)
{
    // Texts a line edit could change: a lone zero character, tabs and line breaks, and spaces
    // around a number. Each must come back byte for byte when Return closes an editor with no
    // typing. putText resets the cell for each case.
    for (const std::string& text : {"\0"s, "1.5\t2\r\n3\n"s, "  7 "s}) {
        SCOPED_TRACE(text);
        putText({2, 2}, text);
        showFocused(view);
        view.showCell({2, 2});
        QTest::keyClick(&view, Qt::Key_F2);
        ASSERT_TRUE(view.isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid.text(2, 2), text);
    }
}

TEST_F(TableGridTest, KeysMoveLikeASpreadsheet)
{
    view.refresh();
    showFocused(view);
    view.showCell({2, 2});
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CellPosition after;
    };
    // Starting from {2, 2}, Return and keypad Enter move down, Shift+Return moves up, and Tab and
    // Backtab move right and left. The arrows then walk to column 1, where Left stays put, and up
    // to row 1, where Up stays put.
    const Step steps[] = {
        {Qt::Key_Return, Qt::NoModifier, {2, 3}}, {Qt::Key_Enter, Qt::NoModifier, {2, 4}},
        {Qt::Key_Return, Qt::ShiftModifier, {2, 3}}, {Qt::Key_Tab, Qt::NoModifier, {3, 3}},
        {Qt::Key_Backtab, Qt::ShiftModifier, {2, 3}}, {Qt::Key_Right, Qt::NoModifier, {3, 3}},
        {Qt::Key_Down, Qt::NoModifier, {3, 4}}, {Qt::Key_Left, Qt::NoModifier, {2, 4}},
        {Qt::Key_Up, Qt::NoModifier, {2, 3}}, {Qt::Key_Left, Qt::NoModifier, {1, 3}},
        // Column 0 and row 0 are never reached.
        {Qt::Key_Left, Qt::NoModifier, {1, 3}}, {Qt::Key_Up, Qt::NoModifier, {1, 2}},
        {Qt::Key_Up, Qt::NoModifier, {1, 1}}, {Qt::Key_Up, Qt::NoModifier, {1, 1}},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&view, step.key, step.modifiers);
        // On failure, the message names the key of the step.
        EXPECT_EQ(view.currentCell(), step.after) << QKeySequence(step.key).toString().toStdString();
        // The view's own cursor must agree with currentCell through indexOf's offset of one.
        EXPECT_EQ(view.currentIndex(), indexOf(view, step.after));
    }
}

TEST_F(TableGridTest, CaptionsAreOutOfReach)
{
    view.refresh();
    // A copy of the grid taken before the writes, to compare the captions against afterwards.
    const Grid before = grid;
    // No model index reaches a caption, and a caption cell is never written.
    EXPECT_FALSE(view.model()->index(-1, 0).isValid());
    // The source model behind viewOrder() takes grid positions in setGridText, so caption
    // positions can be handed to it directly, which no model index can do.
    auto& model = static_cast<TableGridModel&>(*view.viewOrder().sourceModel());
    // The corner, a row caption (column 0, row 3), a column caption (column 4, row 0), and column
    // 11, one past the last of the 10 record columns. Each is tried through setGridText, showCell
    // and paste.
    for (const CellPosition cell : {CellPosition{0, 0}, CellPosition{0, 3}, CellPosition{4, 0}, CellPosition{11, 1}}) {
        model.setGridText(cell, "x");
        view.showCell(cell);
        clipboard().setText(QStringLiteral("x"));
        view.pasteAction()->trigger();
    }
    // Every column of row 0 and every row of column 0 must still match the copy.
    for (int column = 0; column < grid.columnCount(); ++column) {
        EXPECT_EQ(grid.text(column, 0), before.text(column, 0));
        for (int row = 1; row < grid.rowCount(); ++row)
            EXPECT_EQ(grid.text(0, row), before.text(0, row));
    }
    // An invalid index has no flags at all, while the first record cell is editable.
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_TRUE(model.flags(indexOf(view, {1, 1})).testFlag(Qt::ItemIsEditable));

    // A caption asked to show moves to the nearest record cell.
    view.showCell({0, 0});
    EXPECT_EQ(view.currentCell(), (CellPosition{1, 1}));
    // Column 40 lies past the last record column, so it becomes column 10; row 3 is kept.
    view.showCell({40, 3});
    EXPECT_EQ(view.currentCell(), (CellPosition{10, 3}));
}

TEST_F(LargeGrid, ShowCellMakesTheCellCurrentAndVisible)
{
    // The window is smaller than the 120 by 45 grid, so reaching {30, 80} needs a scroll.
    view.resize(300, 200);
    view.show();
    view.showCell({30, 80});
    EXPECT_EQ(view.currentCell(), (CellPosition{30, 80}));
    EXPECT_EQ(view.currentIndex(), indexOf(view, {30, 80}));
    // Exactly one cell is selected: the one shown.
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{indexOf(view, {30, 80})});
    // The cell's rectangle, in viewport coordinates, lies wholly inside the viewport, so the cell
    // was scrolled into view.
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(view.currentIndex())));

    // The current cell stays at a refresh.
    view.showCell({2, 5});
    view.refresh();
    EXPECT_EQ(view.currentIndex(), indexOf(view, {2, 5}));
    // It follows the view's cursor.
    view.setCurrentIndex(indexOf(view, {7, 9}));
    EXPECT_EQ(view.currentCell(), (CellPosition{7, 9}));
}

TEST_F(TableGridTest, ARangeKeepsTheCellWhereItStartedCurrent)
{
    view.refresh();
    showFocused(view);
    view.showCell({2, 2});
    // Shift+Right, then Shift+Down from {2, 2}, selects a 2 by 2 block of 4 cells, yet the current
    // cell stays at {2, 2}.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 4);
    EXPECT_EQ(view.currentCell(), (CellPosition{2, 2}));
    view.copyAction()->trigger();
    // Copy takes only the current cell, not the selected block.
    EXPECT_EQ(clipboard().text(), "2.2");

    // A drag with the mouse, too.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.visualRect(indexOf(view, {4, 4})).center());
    QTest::mouseMove(view.viewport(), view.visualRect(indexOf(view, {5, 5})).center());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.visualRect(indexOf(view, {5, 5})).center());
    EXPECT_GT(view.selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(view.currentCell(), (CellPosition{4, 4}));

    // A plain move starts again from where the view's cursor is.
    QTest::keyClick(&view, Qt::Key_Up);
    // The view's cursor ended the drag at {5, 5}, so Up goes to {5, 4}, not to the row above {4,
    // 4}.
    EXPECT_EQ(view.currentCell(), (CellPosition{5, 4}));
}

TEST_F(TableGridTest, CopyAndPasteBetweenTwoGrids)
{
    const Grid& other = session.document().tables().grid(TableKind::Pedstats, Game::Vcs);
    // A second view on the same session, for the VCS pedstats grid.
    TableGrid otherView(session, {TableKind::Pedstats, Game::Vcs});
    putText({8, 4}, "-0.125");

    view.showCell({8, 4});
    view.copyAction()->trigger();
    EXPECT_EQ(clipboard().text(), "-0.125");
    otherView.showCell({2, 5});
    // The paste writes into {2, 5} of the VCS grid, which reads "5.2" before it; the model shows
    // the new text at once.
    otherView.pasteAction()->trigger();
    EXPECT_EQ(other.text(2, 5), "-0.125");
    EXPECT_EQ(otherView.model()->data(indexOf(otherView, {2, 5})).toString(), "-0.125");
    EXPECT_EQ(grid.text(2, 5), "5.2"); // the menu acts on its own grid only

    // An empty cell copies an empty text.
    putText({1, 1}, "");
    view.showCell({1, 1});
    view.copyAction()->trigger();
    EXPECT_EQ(clipboard().text(), "");
}

TEST_F(TableGridTest, PasteTakesTheClipboardTextWhole)
{
    view.refresh();
    view.showCell({3, 2});
    // A leading space, a tab, CRLF and LF breaks, a trailing space and a non-ASCII letter. All of
    // it lands in the one cell, so the neighbours {3, 3} and {4, 2} keep "3.3" and "2.4".
    const QString pasted = QStringLiteral(" 1.5\t2\r\n3\n4 \u00e9");
    clipboard().setText(pasted);
    view.pasteAction()->trigger();
    // QString::fromStdString decodes UTF-8, so the match shows the grid holds the pasted text as
    // UTF-8.
    EXPECT_EQ(QString::fromStdString(grid.text(3, 2)), pasted);
    EXPECT_EQ(grid.text(3, 3), "3.3");
    EXPECT_EQ(grid.text(4, 2), "2.4");
}

TEST_F(TableGridTest, PasteWithNoTextOnTheClipboardEmptiesTheCell)
{
    view.refresh();
    view.showCell({3, 2});
    // Clipboard data with a picture format and no text. setMimeData hands the QMimeData to the
    // clipboard, which owns it from then on.
    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    clipboard().setMimeData(picture);
    view.pasteAction()->trigger();
    EXPECT_EQ(grid.text(3, 2), "");

    putText({3, 2}, "7");
    // An empty clipboard empties the cell just as a picture did.
    clipboard().clear();
    view.pasteAction()->trigger();
    EXPECT_EQ(grid.text(3, 2), "");
}

TEST_F(TableGridTest, ContextMenusAreNamedAfterTheirGrids)
{
    // Each grid's object name joins "Grid", the table kind and the game, and its menu adds "Menu",
    // for all four kinds in both games.
    const std::pair<GridRef, const char*> names[] = {
        {{TableKind::Handling, Game::Lcs}, "GridHandlingLCS"}, {{TableKind::Handling, Game::Vcs}, "GridHandlingVCS"},
        {{TableKind::Weapons, Game::Lcs}, "GridWeaponsLCS"},   {{TableKind::Weapons, Game::Vcs}, "GridWeaponsVCS"},
        {{TableKind::Particle, Game::Lcs}, "GridParticleLCS"}, {{TableKind::Particle, Game::Vcs}, "GridParticleVCS"},
        {{TableKind::Pedstats, Game::Lcs}, "GridPedstatsLCS"}, {{TableKind::Pedstats, Game::Vcs}, "GridPedstatsVCS"},
    };
    for (const auto& [ref, gridName] : names) {
        // Each grid is built on the same session and destroyed at the end of its pass.
        const TableGrid named(session, ref);
        EXPECT_EQ(named.objectName(), gridName);
        QMenu* menu = named.findChild<QMenu*>(QString::fromLatin1(gridName) + "Menu");
        ASSERT_NE(menu, nullptr) << gridName;
        EXPECT_EQ(menu, named.contextMenu());
        // Copy and Paste first, then the block paste and the row search.
        ASSERT_EQ(menu->actions().size(), 5);
        EXPECT_EQ(menu->actions()[2]->text(), "Paste as block");
        EXPECT_EQ(menu->actions()[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        EXPECT_TRUE(menu->actions()[3]->isSeparator());
        EXPECT_EQ(menu->actions()[4]->text(), "Find row\u2026");
        EXPECT_EQ(menu->actions()[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        EXPECT_EQ(menu->actions()[0]->objectName(), "copyAction");
        EXPECT_EQ(menu->actions()[1]->objectName(), "pasteAction");
        EXPECT_EQ(menu->actions()[0]->text(), "Copy");
        EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        EXPECT_EQ(menu->actions()[1]->text(), "Paste");
        EXPECT_EQ(menu->actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    }
}

TEST_F(TableGridTest, CtrlCAndCtrlVWorkOnTheCellOrInTheOpenEditor)
{
    view.refresh();
    showFocused(view);
    view.showCell({2, 2});
    // With no editor open, Ctrl+C copies the current cell's "2.2", and Ctrl+V at {3, 4} writes it
    // there.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "2.2");
    view.showCell({3, 4});
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.text(3, 4), "2.2");

    // While a cell is edited, the keys copy and paste the editor's text.
    view.showCell({5, 1});
    QTest::keyClick(&view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Cell {5, 1} holds "1.5"; selecting its first character makes Ctrl+C copy just "1".
    editor->setSelection(0, 1);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "1");
    editor->setCursorPosition(editor->text().size());
    // Pasting at the end gives "1.51" in the editor, while grid cell {3, 4} still reads "2.2", so
    // the shortcut did not paste into a cell.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "1.51");
    EXPECT_EQ(grid.text(3, 4), "2.2");
    // Typing anywhere in the text stays where it is typed.
    QTest::keyClick(editor, Qt::Key_Home);
    // Home then "-0" gives "-01.51"; Delete removes the "1" after the cursor, leaving "-0.51",
    // which Return stores before moving down to {5, 2}.
    QTest::keyClicks(editor, "-");
    QTest::keyClicks(editor, "0");
    EXPECT_EQ(editor->text(), "-01.51");
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "-0.51");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid.text(5, 1), "-0.51");
    EXPECT_EQ(view.currentCell(), (CellPosition{5, 2}));
}

TEST_F(LongTextsGrid, LooksLikeTheGameGrids)
{
    // The caption column is 70 pixels wide, the rows and the column captions 20 high, in Tahoma at
    // 7 points.
    EXPECT_EQ(view.verticalHeader()->width(), 70);
    EXPECT_EQ(view.columnWidth(0), 70);
    EXPECT_EQ(view.rowHeight(0), 20);
    EXPECT_EQ(view.horizontalHeader()->height(), 20);
    EXPECT_EQ(view.font().family(), "Tahoma");
    EXPECT_EQ(view.font().pointSize(), 7);

    // The columns whose caption or texts need it are widened, up to a limit.
    EXPECT_GT(view.columnWidth(5), 70);
    EXPECT_LT(view.columnWidth(5), 180);
    EXPECT_EQ(view.columnWidth(6), 180);

    // A column the user widens keeps its width across a refresh.
    view.horizontalHeader()->resizeSection(2, 95);
    view.horizontalHeader()->resizeSection(4, 130);
    view.refresh();
    EXPECT_EQ(view.columnWidth(4), 130);
    EXPECT_EQ(view.columnWidth(2), 95);

    // Column 0 widens by a drag at the right edge of the row captions.
    view.resize(600, 300);
    view.show();
    QWidget* rowCaptions = view.verticalHeader()->viewport();
    view.showCell({1, 1});
    // x = 68 is within the 70-pixel header's right edge; dragging to x = 190 widens the row
    // captions to 190, and the cells start at or beyond that point.
    QTest::mousePress(rowCaptions, Qt::LeftButton, {}, {68, 30});
    QTest::mouseMove(rowCaptions, {190, 32});
    QTest::mouseRelease(rowCaptions, Qt::LeftButton, {}, {190, 32});
    EXPECT_EQ(view.verticalHeader()->width(), 190);
    EXPECT_GE(view.viewport()->x(), 190);
    EXPECT_EQ(view.currentCell(), (CellPosition{1, 1})); // the drag selects nothing
    // A move after the release changes nothing, and neither does a refresh.
    QTest::mouseMove(rowCaptions, {150, 32});
    EXPECT_EQ(view.verticalHeader()->width(), 190);
    view.refresh();
    EXPECT_EQ(view.verticalHeader()->width(), 190);
}

TEST_F(TableGridTest, ShowsWhatTheReadersFilled)
{
    const Grid& particle = session.document().tables().grid(TableKind::Particle, Game::Vcs);
    TableGrid particleView(session, {TableKind::Particle, Game::Vcs});
    // The VCS particle grid starts with its default 70-pixel caption column.
    EXPECT_EQ(particleView.model()->rowCount(), 1); // before a read: the caption row and one empty row
    EXPECT_EQ(particleView.verticalHeader()->width(), 70);

    // Opening a file reads the tables, and the grid shows them.
    quill::testsupport::TempDir dir;
    // A game file built by the test support, for the VCS PSP mode, written into a temporary
    // folder.
    quill::testsupport::writeFile(dir / "game.dtz", quill::testsupport::makeGameDtz(WorkMode::VcsPsp));
    ASSERT_TRUE(session.open(quill::testsupport::qPath(dir / "game.dtz")));
    EXPECT_EQ(particleView.model()->rowCount(), 90);
    EXPECT_EQ(particleView.model()->columnCount(), 36);
    // Once names are read, the row captions are 120 wide.
    EXPECT_EQ(particleView.verticalHeader()->width(), 120);
    EXPECT_EQ(particleView.cornerText(), "[particle]");
    EXPECT_EQ(particleView.model()->headerData(1, Qt::Horizontal).toString(), "[_f18]");
    // The grid's first row name still holds zero characters.
    EXPECT_NE(particle.text(0, 1).find('\0'), std::string::npos);
    // Each of the 90 row names shown has no zero character and equals captionText of the stored
    // name.
    for (int row = 1; row <= 90; ++row) {
        const QString name = particleView.model()->headerData(row - 1, Qt::Vertical).toString();
        EXPECT_FALSE(name.contains(QChar(u'\0')));
        EXPECT_EQ(name, captionText(particle.text(0, row)));
    }
}
