// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"

#include <QUndoCommand>

#include <vector>

namespace quill::app {

// How a change of cells came about; typed edits of one cell merge.
enum class CellEditKind { Typed, Other };

// A change of one or more cells of one grid as one undo step: a typed edit, a
// paste, a block paste, an import. Redo puts the new texts in and undo the
// old ones, as often as asked, the first redo included. Undo puts the exact
// texts back, so a cell that showed the reader's text counts as unchanged
// again. A typed edit of the cell a typed step just changed merges into that
// step; one that brings the cell back to its first text makes the step obsolete.
class CellEditCommand : public QUndoCommand {
public:
    CellEditCommand(DocumentEditor& editor, GridRef grid, std::vector<CellChange> changes, const QString& text,
                    CellEditKind kind);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    GridRef grid() const { return grid_; }
    const std::vector<CellChange>& changes() const { return changes_; }

private:
    DocumentEditor& editor_;
    GridRef grid_;
    std::vector<CellChange> changes_;
    CellEditKind kind_;
};

} // namespace quill::app
