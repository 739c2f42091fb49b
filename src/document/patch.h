// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "dtz/work_mode.h"
#include "tables/table_layout.h"
#include "textures/dictionary.h"
#include "textures/mip_page.h"
#include "text/user_text.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::document {

// A patch that cannot be made, read or applied; the text says why.
class PatchError : public text::UserError {
public:
    using text::UserError::UserError;
};

// One table cell whose text the patch changes. Row and column are grid
// positions; the captions only help a reader of the patch find the cell.
struct CellChange {
    tables::TableKind kind = tables::TableKind::Handling;
    tables::Game game = tables::Game::Lcs;
    int row = 0;
    int column = 0;
    std::string rowCaption;
    std::string columnCaption;
    std::string oldText;
    std::string newText;

    bool operator==(const CellChange&) const = default;
};

// One texture level the patch replaces, carried as the TM2 file the editor
// exports of it (pixels and palette), which the TM2 import writes back byte
// for byte. The texture is the one at `index` of its dictionary's list, which
// must carry `texture` as its name.
struct LevelChange {
    textures::Dictionary dictionary = textures::Dictionary::Hud;
    std::string texture;
    std::uint32_t index = 0;
    // The level, kept in the file as its page number ("page": 0 is the full-size level).
    textures::MipPage page;
    // CRC-32 of the level's texel bytes followed by the palette, as stored in
    // the original; a file whose bytes differ has been changed since.
    std::uint32_t oldCrc32 = 0;
    std::vector<std::uint8_t> tm2;

    bool operator==(const LevelChange&) const = default;
};

struct Patch {
    dtz::WorkMode mode = dtz::WorkMode::None;
    std::vector<CellChange> cells;
    std::vector<LevelChange> levels;

    bool empty() const { return cells.empty() && levels.empty(); }
    bool operator==(const Patch&) const = default;
};

// Everything in which `edited` differs from `original`: every table cell whose
// text differs (the row captions too where the record stores them as its
// name), but for the texts any save of the original would give by itself
// (fixed fields, names cut short), and every texture level whose texels or
// palette differ, in all five dictionaries. Each dictionary is read as
// choosing it in the browser reads it, the one a document shows as it stands
// with any unsaved import; neither document's view changes. Throws PatchError
// when a file is not open, the two are of different work modes, or a
// dictionary lists other textures in the two or opens in only one.
Patch diff(Document& original, Document& edited);
// The same, for an original opened only for this comparison: what diff() works
// out on a copy of its image and tables is worked out on them instead, so that
// the comparison holds no third image, and the original is of no use after.
Patch diffAgainstScratch(Document& original, Document& edited);

// How much of a texture level that differs is kept.
enum class LevelDetail {
    Tm2File, // the edited level as a TM2 file, as a patch carries it
    Place,   // where it lies and the original's CRC-32 only; `tm2` stays empty
};

// What diff finds, with the levels in `detail`; diff() is
// differences(original, edited, LevelDetail::Tm2File). The comparison of two
// files in the window takes the same, so that it marks what a diff lists.
Patch differences(Document& original, Document& edited, LevelDetail detail);

// The CRC-32 a patch keeps of a level's stored texel bytes and palette; the
// level must lie in the stream (textures::checkedLevel).
std::uint32_t levelCrc32(std::span<const std::uint8_t> stream, const textures::TextureEntry& entry, dtz::WorkMode mode,
                         textures::MipPage page);

// The editor keeps unsaved edits as a patch in a recovery file, which also
// says whose edits they are and since when; as JSON, the member "recovery":
// {"file": "/games/lcs/game.dtz", "written": "2026-12-13T03:15:07Z"}.
struct RecoveryNote {
    std::string file; // the edited file's absolute path, UTF-8
    std::chrono::sys_seconds written{};

    bool operator==(const RecoveryNote&) const = default;
};

// A patch file as read: the patch, and the note of a recovery file.
struct PatchFile {
    Patch patch;
    std::optional<RecoveryNote> recovery;
};

// The patch as JSON text (UTF-8, indented, ending in a line break) with a
// format name and version and the work mode, and the recovery note when given.
// Throws PatchError when a text of the patch is not UTF-8.
std::string patchToJson(const Patch& patch, const std::optional<RecoveryNote>& recovery = std::nullopt);

// Reads a patch, checking every member: types, the format and its version,
// the work mode, known tables and dictionaries, rows and columns inside the
// tables of the mode's game, pages, base64 TM2 files and no cell or level
// named twice; a recovery note is optional. Throws PatchError naming the
// first fault.
PatchFile patchFileFromJson(std::string_view text);
// The same, for the patch alone.
Patch patchFromJson(std::string_view text);

// A patch file is read whole, and its parsed form takes about ten times its
// size, so one larger than any game.dtz needs is refused before it is read.
// The games' images inflate to under 8 MiB: every byte of one replaced as
// base64 TM2 files, and every cell of its tables changed, stays under 24 MiB.
inline constexpr std::uint64_t kMaxPatchFileSize = 32ull * 1024 * 1024;

// Reads and checks a patch file. Throws PatchError, with the file layer's text
// when the file cannot be read.
PatchFile loadPatchFile(const std::filesystem::path& path);
Patch readPatchFile(const std::filesystem::path& path);
// Writes the patch's JSON form so that the file is never left half-written.
// Throws PatchError.
void writePatchFile(const std::filesystem::path& path, const Patch& patch,
                    const std::optional<RecoveryNote>& recovery = std::nullopt);

// What the user is told of a patch that was refused or could not be read, in
// the window and on the command line alike: "The patch was not applied;
// nothing changed:", then each reason on a line of its own.
text::UserText patchRefusalText(const std::vector<text::UserText>& reasons);

struct ApplyResult {
    bool applied = false;
    // Refused: every reason, in the patch's order. Applied: what --force went over.
    std::vector<text::UserText> messages;
    std::size_t cellsSet = 0;
    std::size_t levelsImported = 0;
    // Applied: "3 cells set, 2 texture levels imported (hud 1, fonts 1)."
    // Refused: patchRefusalText() of the messages.
    text::UserText summary;
};

// Applies a patch to an open document: cells are set as typing them does,
// levels imported as the TM2 import does; a "fonts" or "menu" dictionary is
// packed back into the image by the save's packing step, so that a patch can
// change both. Everything is checked before the first change: the patch is
// refused, the document unchanged, when the document is of another work mode,
// a cell or texture it names does not exist, a new text is no value of its
// column, a TM2 file does not fit its level, a packed dictionary would no
// longer fit its room, or, unless `force`, a cell does not hold the patch's old
// text or a level not the bytes the patch was made from. `force` never crosses
// work modes. The caller then saves the document.
ApplyResult applyPatch(Document& document, const Patch& patch, bool force);

} // namespace quill::document
