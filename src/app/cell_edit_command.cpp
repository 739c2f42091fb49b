// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_edit_command.h"

#include "table_grid.h"

CellEditCommand::CellEditCommand(TableGrid& view, quill::tables::Grid& grid, std::vector<CellChange> changes,
                                 const QString& text, bool alreadyApplied)
    : QUndoCommand(text), view_(&view), grid_(&grid), changes_(std::move(changes)), skipNextRedo_(alreadyApplied)
{
}

void CellEditCommand::undo()
{
    apply(false);
}

void CellEditCommand::redo()
{
    // QUndoStack::push calls redo at once. When typing has already put the new texts into the
    // Grid, that first call is skipped; any redo after an undo applies the texts.
    if (skipNextRedo_) {
        skipNextRedo_ = false;
        return;
    }
    apply(true);
}

void CellEditCommand::apply(bool after)
{
    // QPointer turns null once the view is destroyed. While the view still shows this Grid, it
    // makes the change itself so that what it shows stays in step.
    if (view_ != nullptr && view_->source() == grid_) {
        view_->applyChanges(changes_, after);
        return;
    }
    // A grid read again since holds other rows; cells it no longer has are left alone.
    for (const CellChange& change : changes_) {
        const auto [column, row] = change.cell;
        // Row 0 and column 0 are never written. A change whose cell lies outside the Grid's
        // present size is dropped.
        if (column >= 1 && row >= 1 && column < grid_->columnCount() && row < grid_->rowCount())
            grid_->setText(column, row, after ? change.after : change.before);
    }
}
