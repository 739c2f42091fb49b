// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"

#include <QTableView>

class QAction;
class QMenu;
class TableGridModel;

// One grid of the "settings" page (GridWeaponsLCS, ...): a spreadsheet-like
// view over a table of the open document. The tables::Grid stays the only
// copy of the table; the view reads and edits it in place.
//
// The caption row is the horizontal header, the caption column the vertical
// header (as wide as the grid's column 0, resized by dragging its right edge)
// and cell (0, 0) the corner text, so
// captions stay in view while scrolling and cannot be edited or pasted over.
// The grid's current cell is the cell where the current selection started:
// it follows the view's current cell except while a range is being extended.
class TableGrid : public QTableView {
    Q_OBJECT

public:
    // `name` is the grid's object name, for example "GridWeaponsLCS".
    explicit TableGrid(const QString& name, QWidget* parent = nullptr);
    ~TableGrid() override;

    // The table shown; a null pointer shows nothing.
    void setSource(quill::tables::Grid* grid);
    quill::tables::Grid* source() const;

    // Shows the table again after its Grid changed outside the view (a read, a
    // reset, a save), with the Grid's column widths and current cell. A column
    // too narrow for its caption or its widest text is widened in the Grid
    // first (up to 180 pixels; never narrowed).
    void refresh();

    // Makes `cell` the current cell and scrolls it into view.
    void showCell(quill::tables::CellPosition cell);

    // The grid's context menu ("pmLCSWeapons" for "GridWeaponsLCS") and its commands.
    QMenu* contextMenu() const { return menu_; }
    QAction* copyAction() const { return copyAction_; }
    QAction* pasteAction() const { return pasteAction_; }

    // Puts the current cell's text on the clipboard, unchanged.
    void copyCell();
    // Sets the current cell to the clipboard's text, unchanged; no text empties it.
    void pasteCell();

    // Whether a cell is being edited in place.
    bool isEditing() const { return state() == EditingState; }

    // Cell (0, 0) as the corner shows it.
    QString cornerText() const;

    // The context menu's name for a grid name: "GridWeaponsLCS" gives "pmLCSWeapons".
    static QString menuName(const QString& gridName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpLook();
    void setUpMenu();
    // Widens the Grid's columns whose caption or cells need more room.
    void fitColumnWidths();
    void applyColumnWidths();
    void keepColumnWidth(int section, int newSize);
    // Enter moves down (Shift+Enter up), Tab right and Backtab left.
    void moveOn(const QKeyEvent& key);
    // Makes `index` the only selected cell and the current one of view and Grid.
    void makeCurrent(const QModelIndex& index);
    void paintCorner(QWidget* corner);
    // Drags column 0's width from the right edge of the row captions or the corner.
    bool resizeCaptionColumn(QWidget& edgeOwner, QEvent& event);

    TableGridModel* model_;
    QMenu* menu_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QWidget* corner_ = nullptr;
    // Set while the view applies the Grid's widths, so that they are not written back.
    bool applyingWidths_ = false;
    bool resizingCaptionColumn_ = false;
    // Whether the last selection command extends a range: the Grid's current
    // cell then stays where the range started.
    mutable bool extendingRange_ = false;
};
