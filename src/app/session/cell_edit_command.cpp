// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/cell_edit_command.h"

namespace quill::app {

namespace {

// QUndoStack merges steps of one id; other cell changes (-1) never merge.
constexpr int kTypedEditId = 1;

} // namespace

CellEditCommand::CellEditCommand(DocumentEditor& editor, GridRef grid, std::vector<CellChange> changes,
                                 const QString& text, CellEditKind kind)
    : QUndoCommand(text), editor_(editor), grid_(grid), changes_(std::move(changes)), kind_(kind)
{
}

void CellEditCommand::undo()
{
    editor_.putCellTexts(grid_, changes_, ChangeSide::Before);
}

void CellEditCommand::redo()
{
    editor_.putCellTexts(grid_, changes_, ChangeSide::After);
}

// Only typed edits share an id; -1 tells QUndoStack never to try a merge, so pastes and imports
// always stay their own steps.
int CellEditCommand::id() const
{
    return kind_ == CellEditKind::Typed ? kTypedEditId : -1;
}

bool CellEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* typed = dynamic_cast<const CellEditCommand*>(other);
    // Only single-cell steps of the same grid and cell merge; since ids match, both are typed
    // edits.
    if (typed == nullptr || typed->grid_ != grid_ || changes_.size() != 1 || typed->changes_.size() != 1 ||
        typed->changes_.front().cell != changes_.front().cell)
        return false;
    // This step keeps its own "before" and takes the newer "after": typing "a" and then "ab" into
    // an empty cell gives one step from "" to "ab".
    CellChange& change = changes_.front();
    change.after = typed->changes_.front().after;
    // When typing brings the cell back to its first text, the step is marked obsolete, and
    // QUndoStack drops it instead of keeping a step that changes nothing.
    setObsolete(change.after == change.before);
    return true;
}

} // namespace quill::app
