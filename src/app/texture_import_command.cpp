// SPDX-License-Identifier: GPL-3.0-or-later
#include "texture_import_command.h"

#include "textures/texture_error.h"

#include <QUndoStack>

#include <algorithm>

using quill::textures::Dictionary;

std::optional<TextureBytesChange> recordTextureImport(quill::document::Document& document,
                                                      const std::function<void()>& import)
{
    // The dictionary is taken before the import runs, so the change is tied to the stream the
    // import was started on.
    const Dictionary dictionary = document.textures().dictionary;
    // A full copy of the stream, since `after` below refers to the live stream that the import
    // rewrites.
    const std::vector<std::uint8_t> before = document.textureStream().vector();
    import();
    const std::vector<std::uint8_t>& after = document.textureStream().vector();
    // An import writes inside the stream; it never changes its size.
    if (after.size() != before.size())
        throw quill::textures::TextureError("The import changed the size of the texture stream.");
    const auto first = std::ranges::mismatch(before, after);
    // No byte differs, so nothing is recorded and no undo step is made.
    if (first.in1 == before.end())
        return std::nullopt;
    // Searching from the back finds the last differing byte; for before {1,2,3,4,5} and after
    // {1,9,3,8,5} the forward search stops at index 1 and the backward one at index 3.
    const auto last = std::ranges::mismatch(before.rbegin(), before.rend(), after.rbegin(), after.rend());
    const auto begin = static_cast<std::size_t>(first.in1 - before.begin());
    // In that example end is 5 - 1 = 4, so the span is [1, 4) and also holds the unchanged byte at
    // index 2.
    const auto end = before.size() - static_cast<std::size_t>(last.in1 - before.rbegin());
    return TextureBytesChange{.dictionary = dictionary,
                              .offset = begin,
                              .before = {before.begin() + static_cast<std::ptrdiff_t>(begin),
                                         before.begin() + static_cast<std::ptrdiff_t>(end)},
                              .after = {after.begin() + static_cast<std::ptrdiff_t>(begin),
                                        after.begin() + static_cast<std::ptrdiff_t>(end)}};
}

TextureImportCommand::TextureImportCommand(quill::document::Document& document, TextureView view,
                                           TextureBytesChange change, int row, const QString& textureName)
    : QUndoCommand(QStringLiteral("Import texture %1").arg(textureName)), document_(document),
      view_(std::move(view)), change_(std::move(change)), row_(row)
{
}

void TextureImportCommand::undo()
{
    put(change_.before);
}

void TextureImportCommand::redo()
{
    // Pushing a command onto a QUndoStack calls redo, but the import has already written its
    // bytes, so that first call does nothing.
    if (skipNextRedo_) {
        skipNextRedo_ = false;
        return;
    }
    put(change_.after);
}

void TextureImportCommand::put(const std::vector<std::uint8_t>& bytes)
{
    // Undo and redo run inside Qt's event handling, which no exception may cross.
    try {
        // A packed dictionary whose stream is not the one shown is shown first, so the bytes go
        // into the stream they came from.
        if (quill::textures::isPacked(change_.dictionary) && document_.textures().dictionary != change_.dictionary &&
            view_.showDictionary)
            view_.showDictionary(change_.dictionary);
        document_.putTextureBytes(change_.dictionary, change_.offset, bytes);
    } catch (const std::exception& error) {
        if (view_.showMessage)
            view_.showMessage(QString::fromUtf8(error.what()));
    }
    // The page is redrawn even when putting the bytes back failed.
    if (view_.redraw)
        view_.redraw();
}

std::set<int> unsavedImportRows(const QUndoStack& stack, Dictionary dictionary)
{
    const int clean = stack.cleanIndex();
    const int current = stack.index();
    const int from = clean < 0 ? 0 : std::min(clean, current);
    // Commands between the clean index and the current one differ from the save: with clean 2 and
    // current 5 commands 2 to 4 were done since it, with clean 5 and current 2 they were undone
    // since it; a clean index of -1 takes every command.
    const int to = clean < 0 ? stack.count() : std::max(clean, current);
    std::set<int> rows;
    for (int i = from; i < to; ++i) {
        // Other kinds of undo command on the stack are skipped.
        const auto* import = dynamic_cast<const TextureImportCommand*>(stack.command(i));
        if (import != nullptr && import->dictionary() == dictionary)
            rows.insert(import->row());
    }
    return rows;
}
