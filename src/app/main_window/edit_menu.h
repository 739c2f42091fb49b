// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;
class QUndoStack;
class QWidget;

namespace quill::app {

// The window's "Edit" menu over the document's undo stack: "Undo" (Ctrl+Z)
// and "Redo" (Ctrl+Y, Ctrl+Shift+Z), each named after what it would undo or
// redo ("Undo Paste") and greyed while there is nothing to undo or redo. The
// caller adds the actions to its window so that the keys work everywhere; an
// in-place cell editor keeps them for its own text while it is open.
QMenu* createEditMenu(QUndoStack* stack, QWidget* parent);

} // namespace quill::app
