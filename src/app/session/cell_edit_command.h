// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"

#include <QUndoCommand>

#include <vector>

namespace quill::app {

// A change of one or more cells of one grid, as the undo stack keeps it: a
// typed edit, a paste or a block paste. Undo puts the exact texts back, so a
// cell that showed the reader's text counts as unchanged again.
class CellEditCommand : public QUndoCommand {
public:
    // `alreadyApplied`: the grid holds the new texts already (typing reaches
    // it as it is typed), so the push only records the change.
    CellEditCommand(DocumentEditor& editor, GridRef grid, std::vector<CellChange> changes, const QString& text,
                    bool alreadyApplied);

    void undo() override;
    void redo() override;

    GridRef grid() const { return grid_; }
    const std::vector<CellChange>& changes() const { return changes_; }

private:
    DocumentEditor& editor_;
    GridRef grid_;
    std::vector<CellChange> changes_;
    bool skipNextRedo_;
};

} // namespace quill::app
