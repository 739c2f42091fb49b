// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"

#include <QTableView>

// One grid of the "settings" page (GridWeaponsLCS, ...): a spreadsheet-like
// view over a table of the open document. The tables::Grid stays the only
// copy of the table; the view reads and edits it in place.
class TableGrid : public QTableView {
    Q_OBJECT

public:
    // `name` is the grid's object name, for example "GridWeaponsLCS".
    explicit TableGrid(const QString& name, QWidget* parent = nullptr);
    ~TableGrid() override;

    // The table shown; a null pointer shows nothing.
    void setSource(quill::tables::Grid* grid);
    quill::tables::Grid* source() const;

    // Shows the table again after its Grid changed outside the view (a read, a reset, a save).
    void refresh();

    // Makes `cell` the current cell and scrolls it into view.
    void showCell(quill::tables::CellPosition cell);

private:
    class Model;
    Model* model_;
};
