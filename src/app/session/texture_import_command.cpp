// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/texture_import_command.h"

namespace quill::app {

// The change is moved in and kept for the command's life; editor_ is a reference, so the editor
// must outlive every command on the stack.
TextureImportCommand::TextureImportCommand(DocumentEditor& editor, TextureBytesChange change,
                                           const QString& stepName)
    : QUndoCommand(stepName), editor_(editor), change_(std::move(change))
{
}

void TextureImportCommand::undo()
{
    editor_.putTextureBytes(change_, ChangeSide::Before);
}

void TextureImportCommand::redo()
{
    // Redo puts the After side and undo the Before side of the same change.
    editor_.putTextureBytes(change_, ChangeSide::After);
}

} // namespace quill::app
