// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/session.h"

#include "support/synth.h"

#include "textures/tm2.h"

#include <stdexcept>
#include <string>

namespace quill::testsupport {
namespace {

// The TM2 export's pixel data is taken to start after this many header bytes, so the byte at this
// offset stands for the first texel.
constexpr std::size_t kTm2HeaderSize = 64;

// Changes the first texel of the shown dictionary's first texture through a TM2 round trip.
void changeFirstTexel(document::Document& document, textures::Dictionary dictionary, int round)
{
    document.selectDictionary(dictionary);
    const auto& entries = document.textures().index.entries;
    if (entries.empty())
        throw std::runtime_error("no texture to edit");
    const textures::TextureEntry entry = entries.front();
    auto tm2 = textures::exportTm2(document.textureStream().bytes(), document.workMode(), entry, textures::kFullSizeLevel, entry.swizzled);
    // XOR with a value from 1 to 15, never 0 for a non-negative round, so the texel always changes
    // and changes differently from round to round; round 16, for example, XORs with 2.
    tm2.at(kTm2HeaderSize) ^= static_cast<std::uint8_t>(1 + round % 15);
    document.importTexture(entry, textures::kFullSizeLevel, entry.swizzled, textures::TextureFileKind::Tm2, tm2);
}

} // namespace

std::string weaponsTextOnDisk(const std::filesystem::path& path, tables::CellPosition cell)
{
    // A fresh document, so the text comes from the file itself and not from any edit held in an
    // open document.
    document::Document reread;
    if (!reread.open(path).ok())
        throw std::runtime_error(path.string() + " did not open");
    return reread.grid(tables::TableKind::Weapons).text(cell.column, cell.row);
}

std::vector<std::uint8_t> changeWeaponsCellOnDisk(const std::filesystem::path& path, tables::CellPosition cell,
                                                  const std::string& text)
{
    document::Document other;
    if (!other.open(path).ok())
        throw std::runtime_error(path.string() + " did not open");
    other.grid(tables::TableKind::Weapons).setText(cell.column, cell.row, text);
    // With keepBackup off, nothing but the saved file is left beside `path`.
    if (!other.save({}, {.keepBackup = false}).fileWritten)
        throw std::runtime_error(path.string() + " was not saved");
    return readFile(path);
}

void openEditAndSave(document::Document& document, const std::filesystem::path& path, int round)
{
    if (!document.open(path).ok())
        throw std::runtime_error("round " + std::to_string(round) + ": the file did not open");
    tables::Grid& weapons = document.grid(tables::TableKind::Weapons);
    // The row stays within 1 to rowCount - 1 and skips row 0, so the table needs at least two
    // rows; with 10 rows, round 12 writes "12" to row 4.
    weapons.setText(1, 1 + round % (weapons.rowCount() - 1), std::to_string(round % 90));
    changeFirstTexel(document, textures::Dictionary::Hud, round);
    changeFirstTexel(document, textures::Dictionary::Fonts, round);
    const document::SaveResult saved = document.save();
    // When the save reports events, the first one's English text is added to the error.
    if (!saved.fileWritten)
        throw std::runtime_error("round " + std::to_string(round) + ": the save failed" +
                                 (saved.events.empty() ? "" : ": " + saved.texts().front().english()));
    document.takeSavedTablesAsRead();
}

} // namespace quill::testsupport
