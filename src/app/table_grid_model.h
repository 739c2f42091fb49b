// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"

#include <QAbstractTableModel>

#include <string>

// The item model behind a TableGrid. It reads and writes the tables::Grid in
// place and keeps no copy of its cells. The grid's caption row (row 0) becomes
// the horizontal header, its caption column (column 0) the vertical header and
// cell (0, 0) the corner text, so that model cell (r, c) is grid cell (c + 1, r + 1)
// and the captions stay in view and out of reach of editing and the clipboard.
class TableGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The table shown; a null pointer shows nothing.
    void setGrid(quill::tables::Grid* grid);
    quill::tables::Grid* grid() const { return grid_; }
    // Shows the grid again after it changed outside the model.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of a record cell, exactly as the grid holds it.
    QString cellText(quill::tables::CellPosition cell) const;
    // Sets a record cell's text; captions and cells outside the grid are left alone.
    void setCellText(quill::tables::CellPosition cell, const QString& text);
    // Cell (0, 0) as drawn in the corner.
    QString cornerText() const;

    // Grid position of a model index and back; captions have no model index.
    static quill::tables::CellPosition cellOf(const QModelIndex& index);
    QModelIndex indexOf(quill::tables::CellPosition cell) const;
    bool isRecordCell(quill::tables::CellPosition cell) const;

private:
    quill::tables::Grid* grid_ = nullptr;
};

// A caption as drawn: record names are stored with the zero bytes that pad
// them (as U+0000 characters, kept for the writer), which are left out here.
QString captionText(const std::string& text);
