// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"

#include <QUndoCommand>

namespace quill::app {

// One change of a texture's bytes on the undo stack: an import ("Import
// texture NAME") or a palette change. Its bytes are worked out before it is made, so redo (the first one, on the push, too) and
// undo only put one side of them into the dictionary's stream: either can run
// any number of times, and neither can fail.
class TextureImportCommand : public QUndoCommand {
public:
    TextureImportCommand(DocumentEditor& editor, TextureBytesChange change, const QString& stepName);

    void undo() override;
    void redo() override;

private:
    DocumentEditor& editor_;
    TextureBytesChange change_;
};

} // namespace quill::app
