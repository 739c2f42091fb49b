// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"

#include <QPointer>
#include <QUndoCommand>

#include <string>
#include <vector>

class TableGrid;

// One cell's text before and after a change, byte for byte.
struct CellChange {
    quill::tables::CellPosition cell;
    std::string before;
    std::string after;
};

// A change of one or more cells of one grid, as the undo stack keeps it: a
// typed edit, a paste or a block paste. Undo puts the exact texts back, so a
// cell that showed the reader's text counts as unchanged again.
class CellEditCommand : public QUndoCommand {
public:
    // `alreadyApplied`: the Grid holds the new texts already (typing reaches
    // it as it is typed), so the push only records the change.
    CellEditCommand(TableGrid& view, quill::tables::Grid& grid, std::vector<CellChange> changes,
                    const QString& text, bool alreadyApplied);

    void undo() override;
    void redo() override;

    const std::vector<CellChange>& changes() const { return changes_; }

private:
    void apply(bool after);

    // The view that made the change; the Grid is changed directly when the
    // view is gone or shows another table by then.
    QPointer<TableGrid> view_;
    quill::tables::Grid* grid_;
    std::vector<CellChange> changes_;
    bool skipNextRedo_;
};
