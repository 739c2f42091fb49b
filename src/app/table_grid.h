// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"

#include <QTableView>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QUndoStack;
class TableGridModel;
struct CellChange;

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
//
// Every change the user makes to cells (a typed edit, Paste, Paste as block)
// goes onto the undo stack given, named after what it did. Cells whose text
// differs from what was read are drawn in the changed-cell colours.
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

    // The document's undo stack, which every change of a cell goes onto; with
    // none, changes are made without a way back. The stack must outlive the
    // grid (or be set to null first), and the Grids its steps changed must
    // outlive the steps. Clear the stack when another file is read or the file
    // is closed: its steps belong to the texts read before.
    void setUndoStack(QUndoStack* stack);
    QUndoStack* undoStack() const { return undoStack_; }

    // How the grid tells the user something (a refused block, a row not found);
    // a message box unless set otherwise.
    using MessageHook = std::function<void(const QString& text)>;
    void setMessageHook(MessageHook hook);
    // How Find asks for the text to look for, offering the last one; nothing
    // when the user cancels. An input dialog unless set otherwise.
    using FindPrompt = std::function<std::optional<QString>(const QString& lastText)>;
    void setFindPrompt(FindPrompt prompt);

    // The grid's context menu ("pmLCSWeapons" for "GridWeaponsLCS") and its commands.
    QMenu* contextMenu() const { return menu_; }
    QAction* copyAction() const { return copyAction_; }
    QAction* pasteAction() const { return pasteAction_; }
    QAction* pasteBlockAction() const { return pasteBlockAction_; }
    QAction* findAction() const { return findAction_; }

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

    // Ctrl+F: asks for part of a row caption and finds it.
    void askAndFindRow();
    // Makes current the first row after the current one (wrapping round to it)
    // whose caption contains `part`, ignoring case, in the current column.
    // Tells the user and returns false when no caption does.
    bool findRow(const QString& part);

    // Whether a cell is being edited in place.
    bool isEditing() const { return state() == EditingState; }
    // Closes an open in-place editor, keeping what was typed and recording it
    // on the undo stack: for the window before it saves or asks about unsaved
    // changes, as the typed text is in the Grid already but not yet a step.
    void commitOpenEdit();

    // Cell (0, 0) as the corner shows it.
    QString cornerText() const;

    // The context menu's name for a grid name: "GridWeaponsLCS" gives "pmLCSWeapons".
    static QString menuName(const QString& gridName);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CellEditCommand;

    void setUpLook();
    void setUpMenu();
    void showMessage(const QString& text);
    // Pushes the change of `changes` named `text` onto the undo stack, or
    // makes it directly when there is none; cells whose text stays are left
    // out, and nothing is pushed when no cell changes.
    void changeCells(const QString& text, std::vector<CellChange> changes);
    // The undo stack's way in: puts the texts after (or before) the change
    // into the cells and shows them. An edit open in the view is cancelled
    // first, so that it cannot write over what the stack puts back.
    void applyChanges(const std::vector<CellChange>& changes, bool after);
    // Records the in-place edit that just ended as a change, if it changed its cell.
    void recordFinishedEdit();
    // The name of a typed edit, as "Edit weapons cell fRange".
    QString editCommandText(quill::tables::CellPosition cell) const;
    // Whether Ctrl+C should copy a block rather than the current cell.
    bool severalCellsSelected() const;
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
    QAction* pasteBlockAction_ = nullptr;
    QAction* findAction_ = nullptr;
    QWidget* corner_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
    MessageHook messageHook_;
    FindPrompt findPrompt_;
    QString lastFind_;
    // Set while the view applies the Grid's widths, so that they are not written back.
    bool applyingWidths_ = false;
    bool resizingCaptionColumn_ = false;
    // Whether the last selection command extends a range: the Grid's current
    // cell then stays where the range started.
    mutable bool extendingRange_ = false;
};
