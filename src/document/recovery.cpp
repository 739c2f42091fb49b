// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/recovery.h"

#include "document/utc_time.h"
#include "dtz/file_io.h"
#include "dtz/file_name.h"
#include "tables/layouts.h"
#include "tables/table_io.h"

#include <cstdio>

namespace quill::document {
namespace {

// FNV-1a: the same number for the same path in every run and on every system.
std::uint64_t pathHash(std::string_view text)
{
    // Each byte is mixed in as unsigned, so bytes above 0x7F in a UTF-8 path give the same hash
    // whether char is signed or not.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// When the absolute path cannot be found, the path is kept as given; either way it is normalized,
// so "a/./b" and "a/b" hash alike.
std::filesystem::path absolutePath(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

// At most `limit` bytes of UTF-8 text, not cutting a character in two.
std::string utf8Prefix(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // A byte of the form 10xxxxxx continues a character, so a cut there would split it; the cut
    // moves back to that character's first byte. Example: "abé" is 4 bytes and the limit is 3, so
    // text[3] is a continuation byte and the result is "ab".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string fileName(const std::filesystem::path& path)
{
    return dtz::utf8Path(path.filename());
}

// A name beside the recovery file that no autosave uses: "...-game.dtz.kept-20261213-031507.json".
std::filesystem::path setAsideName(const Recovery& recovery)
{
    // For "0123...-game.dtz.json" the stem is "0123...-game.dtz", and the write time is appended
    // to it.
    const std::filesystem::path stem =
        recovery.file.stem().concat(".kept-" + utcText(recovery.written, UtcForm::FileName));
    std::filesystem::path aside = recovery.file.parent_path() / stem.native();
    aside += ".json";
    // The first taken name leads to "-2.json", then "-3.json" and so on, until a name is free.
    for (int n = 2; dtz::nameTaken(aside); ++n) {
        aside = recovery.file.parent_path() / stem.native();
        aside += "-" + std::to_string(n) + ".json";
    }
    return aside;
}

std::filesystem::path setAside(const Recovery& recovery)
{
    const std::filesystem::path aside = setAsideName(recovery);
    std::error_code ec;
    std::filesystem::rename(recovery.file, aside, ec);
    // When the rename fails, the recovery file's own path is returned, so the summary still names
    // where the edits are.
    return ec ? recovery.file : aside;
}

// After a save the grids go on showing what was read where the save stored
// something else (fixed fields, names cut short), so a cell that differs from
// the saved file is an edit only when it changed since it was read (or saved),
// and a name only when it would be saved otherwise than the file holds it.
bool isUnsavedEdit(const Document& document, const CellChange& cell)
{
    // Column 0 holds the record's name; any other column is compared through the grid's own change
    // tracking.
    if (cell.column > 0)
        return document.grid(cell.kind).isChanged(cell.column, cell.row);
    const tables::TableLayout& layout = tables::tableLayout(cell.kind, cell.game);
    // Grid row 1 is record 0.
    const auto record = static_cast<std::uint32_t>(cell.row - 1);
    return tables::savedRecordName(layout, record, cell.newText) !=
           tables::savedRecordName(layout, record, cell.oldText);
}

} // namespace

std::filesystem::path recoveryFilePath(const std::filesystem::path& dataFolder, const Location& gameFile)
{
    const Location absolute{absolutePath(gameFile.file), gameFile.pathInImage};
    // 16 hex digits and the terminating NUL.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(pathHash(locationText(absolute))));
    std::string shown = fileName(absolute.file);
    if (!absolute.pathInImage.empty())
        shown += "." + absolute.pathInImage.substr(absolute.pathInImage.rfind('/') + 1);
    // Short enough for any file system's name limit.
    const std::string name = std::string(hash) + "-" + utf8Prefix(shown, 100) + ".json";
    // The name goes through std::u8string, so its bytes are taken as UTF-8 on every platform.
    return dataFolder / "Recovery" / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

Patch unsavedEditsPatch(Document& document)
{
    // A document with no file identity has nothing on disk to compare with.
    if (!document.isOpen() || !document.fileIdentity())
        throw PatchError(USER_TEXT("document", "No file is open."));
    const std::string name = document.fileName();
    // A second document with the same settings reads the file again; it is released when this
    // function returns.
    Document original(document.settingsPath());
    const LoadResult loaded = original.open(document.location());
    const auto known = document.fileIdentity();
    const auto found = original.fileIdentity();
    // The CRC-32 and the size must match those recorded at open or last save. Otherwise the diff
    // would count another program's changes as unsaved edits.
    if (!loaded.ok() || !found || found->crc32 != known->crc32 || found->stamp.size != known->stamp.size)
        throw PatchError(text::UserText(USER_TEXT("document", "%1 has changed on disk since it was opened or saved, or "
                                                              "cannot be read; its unsaved edits cannot be compared "
                                                              "with it."),
                                        name));
    Patch patch = diffAgainstScratch(original, document);
    // This drops cells that differ from the file only because of how the save stored them.
    std::erase_if(patch.cells, [&](const CellChange& cell) { return !isUnsavedEdit(document, cell); });
    return patch;
}

void writeRecoveryFile(const std::filesystem::path& recoveryFile, const Patch& patch, const Location& gameFile,
                       std::chrono::system_clock::time_point written)
{
    std::error_code ec;
    std::filesystem::create_directories(recoveryFile.parent_path(), ec);
    // This is checked here so the message can name the folder, rather than letting the write fail
    // later.
    if (ec)
        throw PatchError(text::UserText(USER_TEXT("document", "Cannot make the folder %1: %2"),
                                        dtz::utf8Path(recoveryFile.parent_path()), ec.message()));
    const RecoveryNote note{locationText({absolutePath(gameFile.file), gameFile.pathInImage}),
                            std::chrono::floor<std::chrono::seconds>(written)};
    writePatchFile(recoveryFile, patch, note);
}

RecoveryOutcome keepUnsavedEdits(Document& document, const std::filesystem::path& dataFolder)
{
    try {
        const Patch patch = unsavedEditsPatch(document);
        const std::filesystem::path file = recoveryFilePath(dataFolder, document.location());
        // With no edits left, an earlier recovery file would bring back edits that were undone or
        // saved, so it is removed.
        if (patch.empty()) {
            if (!removeRecoveryFile(file))
                return {RecoveryKept::Failed,
                        text::UserText(USER_TEXT("document", "Cannot remove %1."), dtz::utf8Path(file))};
            return {RecoveryKept::Removed, {}};
        }
        writeRecoveryFile(file, patch, document.location());
        return {RecoveryKept::Written, {}};
    } catch (const PatchError& error) {
        return {RecoveryKept::Failed, error.text()};
    }
}

std::optional<Recovery> readRecoveryFile(const std::filesystem::path& recoveryFile)
{
    // A missing file is the normal case of no recovery, not an error; loadPatchFile below throws
    // for a file that is there but unreadable.
    if (!dtz::nameTaken(recoveryFile))
        return std::nullopt;
    PatchFile read = loadPatchFile(recoveryFile);
    Recovery recovery{recoveryFile, std::move(read.patch), {}};
    if (read.recovery) {
        recovery.written = read.recovery->written;
    } else {
        // A file without a recovery note falls back to its modification time. If that cannot be
        // read either, `written` stays at its default.
        std::error_code ec;
        const auto modified = std::filesystem::last_write_time(recoveryFile, ec);
        if (!ec)
            recovery.written =
                std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(modified));
    }
    return recovery;
}

ApplyResult applyRecovery(Document& document, const Recovery& recovery)
{
    // The patch is not forced, so a patch that no longer fits the file changes nothing.
    ApplyResult result = applyPatch(document, recovery.patch, false);
    if (result.applied)
        return result;
    // The file is renamed before the summary is built, because the summary names the new path.
    const std::filesystem::path kept = setAside(recovery);
    result.summary = text::UserText(USER_TEXT("document", "The unsaved changes to %1 from %2 no longer apply: the "
                                                          "file has changed since. Nothing was changed; they are "
                                                          "kept in %3."),
                                    document.fileName(), utcText(recovery.written, UtcForm::Shown),
                                    dtz::utf8Path(kept));
    return result;
}

bool removeRecoveryFile(const std::filesystem::path& recoveryFile)
{
    std::error_code ec;
    // Removing a file that is not there reports no error, so an absent recovery file counts as
    // removed.
    std::filesystem::remove(recoveryFile, ec);
    return !ec;
}

} // namespace quill::document
