// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QKeyEvent;

namespace quill::app {

// The in-place editor as in a spreadsheet. What the user types reaches the
// grid when the edit is committed (Enter, Tab, leaving the cell, or the
// session asking before a save), as one typed edit; Escape drops it. Enter
// and Tab move on without opening the next cell, and a cell whose editor was
// closed unchanged keeps its exact text (zero characters and line breaks
// included). Ctrl+Enter closes the editor without committing and hands what
// was typed to the grid, for every selected cell.
class CellDelegate : public QStyledItemDelegate {
public:
    // Called with the key that closed the editor: Enter, Tab or Backtab.
    using MoveAfterEdit = std::function<void(const QKeyEvent&)>;
    using IsGridCurrent = std::function<bool(const QModelIndex&)>;
    using ApplyToSelection = std::function<void(const QString&)>;

    CellDelegate(MoveAfterEdit moveAfterEdit, IsGridCurrent isGridCurrent, ApplyToSelection applyToSelection,
                 QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The editor of the edit still open, if any.
    QWidget* openEditor() const { return openEditor_; }
    // The view closed the open editor.
    void editorClosed() const { openEditor_ = nullptr; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static void paintDifferenceMark(QPainter& painter, const QRect& rect);

    MoveAfterEdit moveAfterEdit_;
    IsGridCurrent isGridCurrent_;
    ApplyToSelection applyToSelection_;
    mutable QPointer<QWidget> openEditor_;
};

} // namespace quill::app
