// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid.h"

#include <QAbstractTableModel>

// A read-only model over a Grid; row 0 and column 0 are the captions.
class TableGrid::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    quill::tables::Grid* grid = nullptr;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || grid == nullptr ? 0 : grid->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || grid == nullptr ? 0 : grid->columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (grid == nullptr || role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(grid->text(index.column(), index.row()));
    }
    void reset(quill::tables::Grid* source)
    {
        beginResetModel();
        grid = source;
        endResetModel();
    }
};

TableGrid::TableGrid(const QString& name, QWidget* parent) : QTableView(parent), model_(new Model(this))
{
    setObjectName(name);
    setModel(model_);
}

TableGrid::~TableGrid() = default;

void TableGrid::setSource(quill::tables::Grid* grid)
{
    model_->reset(grid);
}

quill::tables::Grid* TableGrid::source() const
{
    return model_->grid;
}

void TableGrid::refresh()
{
    model_->reset(model_->grid);
}

void TableGrid::showCell(quill::tables::CellPosition cell)
{
    const QModelIndex index = model_->index(cell.row, cell.column);
    setCurrentIndex(index);
    scrollTo(index);
}
