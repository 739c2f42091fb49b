// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "textures/dictionary.h"

#include <QUndoCommand>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class QUndoStack;

// The bytes an import changed in the stream of its dictionary: the one span
// from the first to the last byte that differs, before and after.
struct TextureBytesChange {
    quill::textures::Dictionary dictionary = quill::textures::Dictionary::Hud;
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
};

// Runs `import` on the document's shown texture stream and tells what it
// changed; nothing when no byte changed. An import that throws has written
// nothing, and the exception passes on.
std::optional<TextureBytesChange> recordTextureImport(quill::document::Document& document,
                                                      const std::function<void()>& import);

// How an import step reaches the texture page: to show a packed dictionary
// again before its bytes are put back, and to redraw once they are.
struct TextureView {
    std::function<void(quill::textures::Dictionary)> showDictionary;
    std::function<void()> redraw;
    // A step that cannot put its bytes back (its packed dictionary could not be shown) says so here.
    std::function<void(const QString&)> showMessage;
};

// One texture import on the undo stack, "Import texture NAME". Undo and redo
// put the exact bytes back; a "fonts" or "menu" import shows its dictionary again first.
class TextureImportCommand : public QUndoCommand {
public:
    // The import has been made already: the first redo (the push) only records it.
    TextureImportCommand(quill::document::Document& document, TextureView view, TextureBytesChange change,
                         int row, const QString& textureName);

    void undo() override;
    void redo() override;

    quill::textures::Dictionary dictionary() const { return change_.dictionary; }
    // The texture's row in its dictionary's list.
    int row() const { return row_; }

private:
    void put(const std::vector<std::uint8_t>& bytes);

    quill::document::Document& document_;
    TextureView view_;
    TextureBytesChange change_;
    int row_;
    bool skipNextRedo_ = true;
};

// The rows of `dictionary` whose texture differs from the last save: imports
// made since it, or undone since it. With no reachable clean state every
// import on the stack counts.
std::set<int> unsavedImportRows(const QUndoStack& stack, quill::textures::Dictionary dictionary);
