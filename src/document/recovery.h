// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved edits kept on disk as a patch, so that they outlive a crash.
#pragma once

#include "document/document.h"
#include "document/patch.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace quill::document {

// Where the unsaved edits of `gameFile` are kept, in the application-data
// folder `dataFolder`: "Recovery/" + a hash of the file's absolute path + "-" +
// its name + ".json", so that files of one name in different folders keep
// theirs apart and a person can still tell whose file it is. A game.dtz in a
// disc image: the hash of the image's path and the path inside it, and the
// image's name, a dot and the file's ("game.iso.GAME.DTZ").
std::filesystem::path recoveryFilePath(const std::filesystem::path& dataFolder, const Location& gameFile);
inline std::filesystem::path recoveryFilePath(const std::filesystem::path& dataFolder,
                                              const std::filesystem::path& gameFile)
{
    return recoveryFilePath(dataFolder, Location{gameFile, {}});
}

// The unsaved edits of an open document as a patch (diff()) against its file
// as it was opened or last saved. That file is read again for the comparison,
// and only while it is still that file; a second image is held only while this
// runs. Throws PatchError when the file has changed on disk, is gone or cannot
// be read, or when diff() refuses. An empty patch: no unsaved edits.
Patch unsavedEditsPatch(Document& document);

// Writes `patch` with a recovery note (the absolute path of `gameFile`, see
// locationText, and `written`) so that the file is never left half-written,
// making its folder first. Throws PatchError.
void writeRecoveryFile(const std::filesystem::path& recoveryFile, const Patch& patch, const Location& gameFile,
                       std::chrono::system_clock::time_point written = std::chrono::system_clock::now());

// What keepUnsavedEdits() did.
enum class RecoveryKept {
    Written, // the recovery file holds the unsaved edits
    Removed, // there are none: the recovery file is gone
    Failed,  // nothing changed on disk; the message says why
};

struct RecoveryOutcome {
    RecoveryKept kept = RecoveryKept::Failed;
    text::UserText message; // for Failed
};

// The editor's step a few seconds after an edit: the unsaved edits of the open
// document into its recovery file under `dataFolder`, or, when there are none
// left, that file removed. When the file has changed on disk since it was
// opened or saved, the edits cannot be compared with it and an earlier
// recovery file stays as it was.
RecoveryOutcome keepUnsavedEdits(Document& document, const std::filesystem::path& dataFolder);

// A recovery file read back.
struct Recovery {
    std::filesystem::path file; // the recovery file itself
    Patch patch;
    // When the edits were kept: the file's note, or else its modification time.
    std::chrono::sys_seconds written{};
};

// The recovery file at `recoveryFile`; nothing when there is none. Throws
// PatchError when there is one but it is no patch that can be read.
std::optional<Recovery> readRecoveryFile(const std::filesystem::path& recoveryFile);

// Applies a recovery to the document just opened as unsaved edits (applyPatch,
// never forced; no save). When it no longer applies, its file having changed
// since, nothing changes, the messages give the reasons and the recovery file
// is renamed to one that no later keepUnsavedEdits() writes over, which the
// summary names, so that it stays for the user to look at.
ApplyResult applyRecovery(Document& document, const Recovery& recovery);

// Removes a recovery file, as after a save, a discard or a close. False when it
// is there and could not be removed.
bool removeRecoveryFile(const std::filesystem::path& recoveryFile);

} // namespace quill::document
