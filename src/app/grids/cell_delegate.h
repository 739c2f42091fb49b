// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QKeyEvent;

namespace quill::app {

class TableGridModel;

// The in-place editor as in a spreadsheet. What the user types reaches the
// grid at once, so a Save or a refresh while a cell is open keeps it; Escape
// puts the cell's text back as it was. Enter and Tab move on without opening
// the next cell, and a cell whose editor was closed unchanged keeps its exact
// text (zero characters and line breaks included). The delegate remembers the
// cell's text from before the edit, so that the view can record the edit as
// one change once it ends.
class CellDelegate : public QStyledItemDelegate {
public:
    // Called with the key that closed the editor: Enter, Tab or Backtab.
    using MoveAfterEdit = std::function<void(const QKeyEvent&)>;
    using IsGridCurrent = std::function<bool(const QModelIndex&)>;

    CellDelegate(TableGridModel& model, MoveAfterEdit moveAfterEdit, IsGridCurrent isGridCurrent, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The editor of the edit still open, if any.
    QWidget* openEditor() const { return edited_.open ? edited_.editor.data() : nullptr; }
    // Ends the bookkeeping of the last edit and tells what it changed. An edit
    // whose cell has been written over since (a file read, a reset) changed nothing.
    std::optional<CellChange> takeFinishedEdit() const;
    // Puts the cell of the open edit back as it was and forgets the edit.
    void cancelEdit() const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static void paintDifferenceMark(QPainter& painter, const QRect& rect);
    bool holdsEditedCell() const;
    void store(const QString& text) const;
    void putBack() const;
    void noteStored() const;

    TableGridModel& model_;
    MoveAfterEdit moveAfterEdit_;
    IsGridCurrent isGridCurrent_;
    // The cell being edited, its text before and the text last stored in it.
    struct Edit {
        QPointer<QLineEdit> editor;
        tables::CellPosition cell;
        std::string before;
        std::string lastStored;
        bool open = false;
    };
    mutable Edit edited_;
};

} // namespace quill::app
