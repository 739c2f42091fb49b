// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid_model.h"

using quill::tables::CellPosition;

// Zero bytes are removed wherever they fall in the text, not only at its end, so a caption
// "ab\0\0" is drawn as "ab".
QString captionText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.remove(QChar(u'\0'));
    return shown;
}

void TableGridModel::setGrid(quill::tables::Grid* grid)
{
    // The reset makes attached views ask for row and column counts, cells and headers again from
    // the new grid.
    beginResetModel();
    grid_ = grid;
    endResetModel();
}

void TableGridModel::reload()
{
    // The Grid pointer stays the same; the empty reset only makes views read counts, cells and
    // captions again.
    beginResetModel();
    endResetModel();
}

int TableGridModel::rowCount(const QModelIndex& parent) const
{
    // Grid row 0 holds captions and becomes the horizontal header, so a grid of 5 rows gives 4
    // model rows; a child index or no grid gives none.
    return parent.isValid() || grid_ == nullptr ? 0 : grid_->rowCount() - 1;
}

int TableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || grid_ == nullptr ? 0 : grid_->columnCount() - 1;
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const
{
    // Display and edit read the same text, so an editor opens on the stored text unchanged.
    if (grid_ == nullptr || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cellText(cellOf(index));
}

bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (grid_ == nullptr || !index.isValid() || role != Qt::EditRole)
        return false;
    setCellText(cellOf(index), value.toString());
    return true;
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (grid_ == nullptr || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // Grid text is addressed (column, row): horizontal section 2 is the caption in grid column 3
    // of row 0, vertical section 2 the caption in row 3 of column 0.
    return orientation == Qt::Horizontal ? captionText(grid_->text(section + 1, 0))
                                         : captionText(grid_->text(0, section + 1));
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QString TableGridModel::cellText(CellPosition cell) const
{
    // Unlike captions, cell text keeps any zero bytes it holds.
    return grid_ == nullptr ? QString() : QString::fromStdString(grid_->text(cell.column, cell.row));
}

void TableGridModel::setCellText(CellPosition cell, const QString& text)
{
    // Caption cells (row 0 or column 0) and positions past the grid's edges are ignored, as is a
    // missing grid.
    if (!isRecordCell(cell))
        return;
    grid_->setText(cell.column, cell.row, text.toStdString());
    const QModelIndex index = indexOf(cell);
    // Only the one changed cell is reported, so views repaint it without a reset.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}

QString TableGridModel::cornerText() const
{
    return grid_ == nullptr ? QString() : captionText(grid_->text(0, 0));
}

CellPosition TableGridModel::cellOf(const QModelIndex& index)
{
    // Model (row 2, column 3) is grid column 4, row 3.
    return {index.column() + 1, index.row() + 1};
}

QModelIndex TableGridModel::indexOf(CellPosition cell) const
{
    // Captions and cells outside the grid give an invalid index, so callers can test the result
    // before using it.
    return isRecordCell(cell) ? index(cell.row - 1, cell.column - 1) : QModelIndex();
}

bool TableGridModel::isRecordCell(CellPosition cell) const
{
    return grid_ != nullptr && cell.column >= 1 && cell.row >= 1 && cell.column < grid_->columnCount()
           && cell.row < grid_->rowCount();
}
