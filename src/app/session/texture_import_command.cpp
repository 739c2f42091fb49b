// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/texture_import_command.h"

#include "textures/texture_error.h"

#include <QUndoStack>

#include <algorithm>

namespace quill::app {

std::optional<TextureBytesChange> recordTextureImport(textures::Dictionary dictionary, const dtz::ByteStream& stream,
                                                      const std::function<void()>& import)
{
    const std::vector<std::uint8_t> before = stream.vector();
    import();
    const std::span<const std::uint8_t> after = stream.bytes();
    // An import writes inside the stream; it never changes its size.
    if (after.size() != before.size())
        throw textures::TextureError("The import changed the size of the texture stream.");
    const auto first = std::ranges::mismatch(before, after);
    if (first.in1 == before.end())
        return std::nullopt;
    const auto last = std::ranges::mismatch(before.rbegin(), before.rend(), after.rbegin(), after.rend());
    const auto begin = static_cast<std::size_t>(first.in1 - before.begin());
    const auto end = before.size() - static_cast<std::size_t>(last.in1 - before.rbegin());
    return TextureBytesChange{.dictionary = dictionary,
                              .offset = begin,
                              .before = {before.begin() + static_cast<std::ptrdiff_t>(begin),
                                         before.begin() + static_cast<std::ptrdiff_t>(end)},
                              .after = {after.begin() + static_cast<std::ptrdiff_t>(begin),
                                        after.begin() + static_cast<std::ptrdiff_t>(end)}};
}

TextureImportCommand::TextureImportCommand(DocumentEditor& editor, TextureBytesChange change, int row,
                                           const QString& textureName)
    : QUndoCommand(QStringLiteral("Import texture %1").arg(textureName)), editor_(editor), change_(std::move(change)),
      row_(row)
{
}

void TextureImportCommand::undo()
{
    editor_.putTextureBytes(change_, ChangeSide::Before);
}

void TextureImportCommand::redo()
{
    if (skipNextRedo_) {
        skipNextRedo_ = false;
        return;
    }
    editor_.putTextureBytes(change_, ChangeSide::After);
}

std::set<int> unsavedImportRows(const QUndoStack& stack, textures::Dictionary dictionary)
{
    const int clean = stack.cleanIndex();
    const int current = stack.index();
    const int from = clean < 0 ? 0 : std::min(clean, current);
    const int to = clean < 0 ? stack.count() : std::max(clean, current);
    std::set<int> rows;
    for (int i = from; i < to; ++i) {
        const auto* import = dynamic_cast<const TextureImportCommand*>(stack.command(i));
        if (import != nullptr && import->dictionary() == dictionary)
            rows.insert(import->row());
    }
    return rows;
}

namespace {

// Copies the part of `change`'s side that lies in `bytes` (which start at `offset` of the same stream).
void putSide(const TextureBytesChange& change, ChangeSide side, std::uint64_t offset, std::span<std::uint8_t> bytes)
{
    const std::vector<std::uint8_t>& from = side == ChangeSide::Before ? change.before : change.after;
    const std::uint64_t begin = std::max(offset, change.offset);
    const std::uint64_t end = std::min(offset + bytes.size(), change.offset + from.size());
    for (std::uint64_t at = begin; at < end; ++at)
        bytes[at - offset] = from[at - change.offset];
}

} // namespace

void putBackSavedBytes(const QUndoStack& stack, textures::Dictionary dictionary, std::uint64_t offset,
                       std::span<std::uint8_t> bytes)
{
    const auto importAt = [&](int i) {
        const auto* import = dynamic_cast<const TextureImportCommand*>(stack.command(i));
        return import != nullptr && import->dictionary() == dictionary ? import : nullptr;
    };
    const int clean = stack.cleanIndex();
    const int current = stack.index();
    for (int i = current - 1; i >= std::max(clean, 0); --i)
        if (const auto* import = importAt(i))
            putSide(import->change(), ChangeSide::Before, offset, bytes);
    for (int i = current; i < clean; ++i)
        if (const auto* import = importAt(i))
            putSide(import->change(), ChangeSide::After, offset, bytes);
}

} // namespace quill::app
