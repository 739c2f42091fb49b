// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"

#include <QAbstractTableModel>

#include <string>

namespace quill::app {

class ComparisonState;
class EditorSession;

// Set on a cell that differs in the compared file: the delegate marks its corner.
inline constexpr int kDiffersInOtherFileRole = Qt::UserRole + 1;

// The item model behind a TableGrid: one grid of the session's document,
// read in place; the model keeps no copy of its cells. A cell whose text
// differs from what was read gets the changed-cell colours, asked of the Grid
// at every paint; one that differs in a compared file the compared-cell
// colours. Cells and captions tell what they stand for in their tooltips. The grid's caption row (row 0) becomes the horizontal
// header, its caption column (column 0) the vertical header and cell (0, 0)
// the corner text, so that model cell (r, c) is grid cell (c + 1, r + 1) and
// the captions stay in view and out of reach of editing and the clipboard.
// Typing goes to the session, which announces every change of the grid's cells.
class TableGridModel : public QAbstractTableModel {
public:
    TableGridModel(EditorSession& session, GridRef grid, QObject* parent);

    const tables::Grid& grid() const;
    // The comparison whose differing cells get the compared-cell colours and
    // the other file's text in their tooltip; none until set.
    void setComparison(const ComparisonState* comparison) { comparison_ = comparison; }
    // Shows the grid again after it changed as a whole (a read, a reset).
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Types `text` into a record cell, byte for byte, as one typed edit of the session.
    void setGridText(tables::CellPosition cell, const std::string& text);
    // The text of a record cell, exactly as the grid holds it.
    QString cellText(tables::CellPosition cell) const;
    // Cell (0, 0) as drawn in the corner.
    QString cornerText() const;

    // Grid position of a model index and back; captions have no model index.
    static tables::CellPosition cellOf(const QModelIndex& index);
    QModelIndex indexOf(tables::CellPosition cell) const;
    // The text form of a grid column's field.
    tables::Form form(int column) const;
    // Whether the user may give `cell` a new text: the cells that have a model index.
    bool isEditable(tables::CellPosition cell) const;

private:
    void showChangedCells(tables::CellPosition topLeft, tables::CellPosition bottomRight);
    // The other file's text where it differs; nullptr where the files agree.
    const std::string* otherText(tables::CellPosition cell) const;
    QVariant cellColour(tables::CellPosition cell, int role) const;
    // The field inspector's tooltip; empty with no file open or for the other game's grid.
    QString cellToolTip(tables::CellPosition cell) const;
    QString columnToolTip(int column) const;

    EditorSession& session_;
    GridRef ref_;
    const ComparisonState* comparison_ = nullptr;
};

} // namespace quill::app
