// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/grids/grid_filter_bar.h"
#include "app/session/edit_targets.h"
#include "tables/bulk_change.h"

#include <QPointer>
#include <QTableView>

#include <cstddef>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace quill::app {

class CellDelegate;
class ColumnChart;
class ComparisonState;
class EditorSession;
class GridViewOrder;
class TableGridModel;

// A grid's object name, from its layout: "GridWeaponsLCS".
QString gridName(GridRef grid);

// One grid of the "settings" page (GridWeaponsLCS, ...): a spreadsheet-like
// view over one table of the session's document, named after it. The
// document's tables::Grid stays the only copy of the table's cells; how they
// are shown (column widths, the current cell) is this view's own.
//
// The caption row is the horizontal header, the caption column the vertical
// header (as wide as the grid's column 0, resized by dragging its right edge)
// and cell (0, 0) the corner text, so captions stay in view while scrolling
// and cannot be edited or pasted over. The grid's current cell is the cell
// where the current selection started: it follows the view's current cell
// except while a range is being extended.
//
// Every change the user makes to cells (a typed edit, Paste, Paste as block)
// goes to the session as an undo step named after what it did; the view
// shows what the session announces. A typed edit reaches the session once,
// when it is committed. Cells whose text differs from what was
// read are drawn in the changed-cell colours.
class TableGrid : public QTableView {
    Q_OBJECT

public:
    TableGrid(EditorSession& session, GridRef grid, QWidget* parent = nullptr);
    ~TableGrid() override;

    GridRef gridRef() const { return ref_; }

    // The line above the grid that filters its rows, shown and hidden with
    // the grid; its parent's layout places it.
    GridFilterBar* filterBar() const { return filterBar_; }
    // The order and the rows shown; the table keeps its records in file order.
    GridViewOrder& viewOrder() const { return *order_; }
    // What a click on the caption of grid column `column` does: sorts the view
    // by it, ascending, then descending, then back in the file's order.
    void sortByCaption(int column);
    void setVisible(bool visible) override;
    // "Chart column" in a caption's context menu: a chart of grid column
    // `column`, against the first other column with more than one cell selected.
    ColumnChart* chartColumn(int column);
    // The table shown, as the session's document holds it.
    const tables::Grid& source() const;

    // Shows the table again after it changed as a whole (a read, a reset),
    // keeping the column widths and the current cell. A column too narrow for
    // its caption or its widest text is widened first (up to 180 pixels;
    // never narrowed).
    void refresh();

    // Makes `cell` the current cell and scrolls it into view; a caption cell
    // gives the nearest record cell.
    void showCell(tables::CellPosition cell);
    // The cell where the current selection started: the one Copy, Paste and
    // Paste as block act on. Always a record cell.
    tables::CellPosition currentCell() const { return currentCell_; }

    // The grid's context menu ("GridWeaponsLCSMenu" for "GridWeaponsLCS") and its commands.
    QMenu* contextMenu() const { return menu_; }
    QAction* copyAction() const { return copyAction_; }
    QAction* pasteAction() const { return pasteAction_; }
    QAction* pasteBlockAction() const { return pasteBlockAction_; }
    QAction* findAction() const { return findAction_; }
    // "Take from other file": there only once a comparison is set.
    QAction* takeFromOtherAction() const { return takeFromOtherAction_; }

    // Marks the cells that differ in the compared file and offers "Take from
    // other file" in the context menu, which gives the selected cells the
    // other file's texts as one undo step.
    void setComparison(ComparisonState& comparison);
    void takeFromOther();

    // Puts the current cell's text on the clipboard, unchanged.
    void copyCell();
    // Sets the current cell to the clipboard's text, unchanged; no text empties it.
    void pasteCell();
    // Ctrl+C: with several cells selected, puts the rectangle they span on the
    // clipboard as tab-separated lines; with one, copies it as copyCell does.
    // The menu's Copy item copies the current cell alone, range or not.
    void copySelection();
    // Ctrl+Shift+V: fills the block on the clipboard into the grid from the
    // current cell. A block that would reach past the grid, or a current cell
    // in the caption row or column, is refused with a message; nothing changes.
    void pasteBlock();

    // The record cells selected, or the current cell when none is.
    std::vector<tables::CellPosition> selectedCells() const;
    // Edit > "Change selected cells…": `change` on every selected cell as one
    // undo step; the session tells a refusal. How many cells changed, or
    // nothing when refused.
    std::optional<std::size_t> changeSelectedCells(const tables::BulkChange& change);
    // Gives every selected cell `text`, unchanged, as one undo step named
    // `stepName`: Ctrl+Enter in a cell's editor ("Fill selection"), or Paste
    // of one value over several cells.
    void fillSelection(const QString& stepName, const std::string& text);
    // Ctrl+D: each selected cell gets the text of its column's cell in the
    // first row of the selection. Ctrl+R: of its row's cell in the first column.
    void fillDown();
    void fillRight();

    // Ctrl+F: asks for part of a row caption and finds it.
    void askAndFindRow();
    // Makes current the first row after the current one (wrapping round to it)
    // whose caption contains `part`, ignoring case, in the current column.
    // Tells the user and returns false when no caption does.
    bool findRow(const QString& part);

    // Whether a cell is being edited in place.
    bool isEditing() const { return state() == EditingState; }
    // Closes an open in-place editor, keeping what was typed as one typed edit.
    void commitOpenEdit();

    // Cell (0, 0) as the corner shows it.
    QString cornerText() const;

    // The context menu's name for a grid: "GridWeaponsLCSMenu" for the LCS weapons.
    static QString menuName(GridRef grid);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listenToSession();
    void setUpLook();
    void setUpMenu();
    // A file was opened: its game's grids were read, and their row captions get the room names need.
    void showRead();
    void changeCells(const QString& text, std::vector<CellChange> changes);
    // Each selected cell gets the text of the cell in the selection's first
    // row (`down`) or first column, as the view shows them.
    void fillFromEdge(bool down);
    // The grid cell a view index shows, and the view index of a grid cell
    // (none for a caption or a row the filter hides).
    tables::CellPosition cellAt(const QModelIndex& index) const;
    QModelIndex viewIndexOf(tables::CellPosition cell) const;
    void applyFilter();
    void showCaptionMenu(const QPoint& at);
    // An undo step is about to set cells: an edit open here is dropped, so
    // that it cannot write over them (not the edit being committed itself).
    void cancelOpenEdit();
    // Shows the cells an undo step or a paste set selected, the top left one current.
    void revealCells(tables::CellPosition topLeft, tables::CellPosition bottomRight);
    // Whether Ctrl+C should copy a block rather than the current cell.
    bool severalCellsSelected() const;
    // Widens the columns whose caption or cells need more room.
    void fitColumnWidths();
    void applyColumnWidths();
    void keepColumnWidth(int section, int newSize);
    // Enter moves down (Shift+Enter up), Tab right and Backtab left.
    void moveOn(const QKeyEvent& key);
    // Makes `index` the only selected cell and the current one of view and grid.
    void makeCurrent(const QModelIndex& index);
    void paintCorner(QWidget* corner);
    // Drags column 0's width from the right edge of the row captions or the corner.
    bool resizeCaptionColumn(QWidget& edgeOwner, QEvent& event);

    EditorSession& session_;
    GridRef ref_;
    TableGridModel* model_;
    GridViewOrder* order_;
    QPointer<GridFilterBar> filterBar_;
    CellDelegate* delegate_;
    QMenu* menu_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* pasteBlockAction_ = nullptr;
    QAction* findAction_ = nullptr;
    QAction* takeFromOtherAction_ = nullptr;
    ComparisonState* comparison_ = nullptr;
    QWidget* corner_ = nullptr;
    QString lastFind_;
    tables::CellPosition currentCell_{1, 1};
    // The width of each grid column, the row captions' (column 0) first. The
    // header forgets its sections' sizes at every model reset; these last.
    std::vector<int> columnWidths_;
    // Set while the view applies its widths to the header, so that they are not taken back.
    bool applyingWidths_ = false;
    bool resizingCaptionColumn_ = false;
    // Set while an open edit goes to the session.
    bool committingEdit_ = false;
    // Whether the last selection command extends a range: the grid's current
    // cell then stays where the range started.
    mutable bool extendingRange_ = false;
};

} // namespace quill::app
