// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grids/cell_delegate.h"

#include "app/grids/table_grid_model.h"
#include "app/look/colours.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

namespace quill::app {

namespace {

// Room a cell needs beside its text.
constexpr int kTextMargin = 8;

bool movesOn(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

bool appliesToSelection(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           key.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

CellDelegate::CellDelegate(MoveAfterEdit moveAfterEdit, IsGridCurrent isGridCurrent,
                           ApplyToSelection applyToSelection, QObject* parent)
    : QStyledItemDelegate(parent), moveAfterEdit_(std::move(moveAfterEdit)),
      isGridCurrent_(std::move(isGridCurrent)), applyToSelection_(std::move(applyToSelection))
{
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    openEditor_ = QStyledItemDelegate::createEditor(parent, option, index);
    return openEditor_;
}

// The view hands every change of the cell to its open editor: setting the
// same text again would move the cursor to the end.
void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (lineEdit != nullptr && lineEdit->text() == index.data(Qt::EditRole).toString())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (lineEdit != nullptr && !lineEdit->isModified())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

// The grid's current cell gets a frame, so that a cell a save reported stays
// marked when the grid has no focus. A cell that differs in the compared file
// gets a corner mark, which also shows over the changed-cell colours.
void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.data(kDiffersInOtherFileRole).toBool())
        paintDifferenceMark(*painter, option.rect);
    if (!isGridCurrent_(index))
        return;
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::Highlight).darker(130), 2));
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
}

void CellDelegate::paintDifferenceMark(QPainter& painter, const QRect& rect)
{
    constexpr int kMarkSize = 6;
    const QPoint corner = rect.topRight();
    const QPoint triangle[] = {corner, corner + QPoint(-kMarkSize, 0), corner + QPoint(0, kMarkSize)};
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(comparedMark());
    painter.drawPolygon(triangle, 3);
    painter.restore();
}

// The field inspector's tooltip tells the cell's whole text, so a cell too
// narrow for it is read there. With no file open, a cell too narrow for its
// text shows the whole text as its tooltip.
bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty()) {
        const QString text = index.data().toString();
        if (QFontMetrics(option.font).horizontalAdvance(text) + kTextMargin > option.rect.width())
            tip = text;
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view, option.rect);
    return true;
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
        if (appliesToSelection(key) && lineEdit != nullptr) {
            const QString typed = lineEdit->text();
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            applyToSelection_(typed);
            return true;
        }
        if (movesOn(key)) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            moveAfterEdit_(key);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace quill::app
