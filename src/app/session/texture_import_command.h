// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"
#include "dtz/byte_stream.h"

#include <QUndoCommand>

#include <functional>
#include <optional>
#include <set>
#include <span>

class QUndoStack;

namespace quill::app {

// Runs `import` on `stream` (the shown dictionary's) and tells what it
// changed; nothing when no byte changed. An import that throws has written
// nothing, and the exception passes on.
std::optional<TextureBytesChange> recordTextureImport(textures::Dictionary dictionary, const dtz::ByteStream& stream,
                                                      const std::function<void()>& import);

// One texture import on the undo stack, "Import texture NAME". Undo and redo
// put the exact bytes back.
class TextureImportCommand : public QUndoCommand {
public:
    // The import has been made already: the first redo (the push) only records it.
    TextureImportCommand(DocumentEditor& editor, TextureBytesChange change, int row, const QString& textureName);

    void undo() override;
    void redo() override;

    textures::Dictionary dictionary() const { return change_.dictionary; }
    const TextureBytesChange& change() const { return change_; }
    // The texture's row in its dictionary's list.
    int row() const { return row_; }

private:
    DocumentEditor& editor_;
    TextureBytesChange change_;
    int row_;
    bool skipNextRedo_ = true;
};

// The rows of `dictionary` whose texture differs from the last save: imports
// made since it, or undone since it. With no reachable clean state every
// import on the stack counts.
std::set<int> unsavedImportRows(const QUndoStack& stack, textures::Dictionary dictionary);

// Turns `bytes`, the bytes of `dictionary`'s stream from `offset` on as they
// are now, into those bytes as the last save left them: the imports made
// since it are taken back newest first, those undone since it put back
// oldest first. With no reachable clean state every import on the stack is
// taken back.
void putBackSavedBytes(const QUndoStack& stack, textures::Dictionary dictionary, std::uint64_t offset,
                       std::span<std::uint8_t> bytes);

} // namespace quill::app
