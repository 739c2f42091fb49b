// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/cell_edit_command.h"

namespace quill::app {

CellEditCommand::CellEditCommand(DocumentEditor& editor, GridRef grid, std::vector<CellChange> changes,
                                 const QString& text, bool alreadyApplied)
    : QUndoCommand(text), editor_(editor), grid_(grid), changes_(std::move(changes)), skipNextRedo_(alreadyApplied)
{
}

void CellEditCommand::undo()
{
    editor_.putCellTexts(grid_, changes_, ChangeSide::Before);
}

void CellEditCommand::redo()
{
    if (skipNextRedo_) {
        skipNextRedo_ = false;
        return;
    }
    editor_.putCellTexts(grid_, changes_, ChangeSide::After);
}

} // namespace quill::app
