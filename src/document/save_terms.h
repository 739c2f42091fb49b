// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a save, shared by the document and the sources it writes
// through: how to write, what may stop a write, and what a save tells.
#pragma once

#include "tables/grid.h"
#include "tables/table_layout.h"
#include "text/user_text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quill::document {

// A table writer that stopped the save: the cell it made current, with the
// texts that identify it. `cellIsBad` tells the cell that did not parse from
// the cell (1, 1) that later writers select after it.
struct TableFailure {
    tables::TableKind kind;
    tables::Game game;
    tables::CellPosition cell;
    bool cellIsBad;
    std::string rowCaption;
    std::string columnCaption;
    std::string text;
};

// How a save treats the file on disk; the defaults are the editor's own.
struct WriteOptions {
    // Before a save over a file that has no backupPath() beside it, the file as
    // it was is kept there. An existing backup is never overwritten, so it
    // stays the original.
    bool keepBackup = true;
    // A file deleted or moved away since it was opened or last saved is written
    // anew at its path (just the new stream: the old file's bytes beyond it went
    // with it). Without this, such a save writes nothing and says so.
    bool writeGoneFile = false;
    // A file with other names (hard links) is written in place, so that every
    // name sees the save. With keepBackup that happens once the backup is on
    // disk; without it only when this is set, once the user agreed, since an
    // interrupted write would then leave no copy.
    bool writeLinkedFileInPlace = false;
    // A game.dtz in a disc image that no longer fits where it lies moves to
    // the image's end, which grows; a loader that reads it by its sector
    // address may then fail. Without this such a save writes nothing
    // (SaveResult::doesNotFitInPlace).
    bool moveIfNeeded = false;
    // Work done and work in all while a disc image is written, called on the
    // thread that writes; for a progress bar when a CSO or ZSO is rewritten.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress{};
};

// The backup of `file` kept by a save: "game.dtz" gives "game.dtz.bak" beside it.
std::filesystem::path backupPath(const std::filesystem::path& file);

// Why a save over the open file waits for the user's yes (Document::writeRisks):
// the window asks, the command-line tool, with no one to ask, refuses.
enum class WriteRisk {
    ChangedOnDisk,        // another program wrote the file since it was opened or last saved
    Gone,                 // the file was deleted or moved away since (WriteOptions::writeGoneFile)
    InPlaceWithoutBackup, // other names, so written in place, and no backup first (writeLinkedFileInPlace)
};

// The one text of `risk` for the file at `file`, wherever it is told: "game.dtz
// was changed by another program since it was opened." The window follows it
// with its question ("Overwrite it?").
text::UserText writeRiskText(WriteRisk risk, const std::filesystem::path& file);
// The same, for a save refused over it: the text, then that nothing was written
// and, when given, what to do instead ("write a copy with -o").
text::UserText writeRefusalText(WriteRisk risk, const std::filesystem::path& file, text::UserText instead = {});

// A save over the open file that wrote nothing; the text says why.
class SaveError : public text::UserError {
public:
    using text::UserError::UserError;
};

// Something a save tells the user: a plain message (a "fonts" or "menu" too
// large for its room, no open file, a saved file that could not keep its owner).
struct SaveMessage {
    text::UserText text;
};
// The file could not be written: the file and the cause; nothing on disk changed.
struct SaveFileError {
    text::UserText text;
};
// A table writer met a bad cell ("Error, wrong data, need to be fixed"), or a
// later writer stopped after it (TableFailure::cellIsBad tells them apart).
using SaveEvent = std::variant<SaveMessage, TableFailure, SaveFileError>;

// The text a save event shows the user.
text::UserText saveEventText(const SaveEvent& event);

struct SaveResult {
    // Every table parsed and went into the image, so the file is to be written.
    bool tablesWritten = false;
    bool fileWritten = false;
    // The game.dtz no longer fits where it lies in its disc image, so nothing
    // was written; WriteOptions::moveIfNeeded would move it to the image's end.
    bool doesNotFitInPlace = false;
    // It was moved to the image's end (WriteOptions::moveIfNeeded).
    bool movedToEnd = false;
    // What the save tells, in the order it arose.
    std::vector<SaveEvent> events;

    // The texts of all events, in order.
    std::vector<text::UserText> texts() const;
    // The table failures among the events, in order.
    std::vector<TableFailure> tableFailures() const;
};

} // namespace quill::document
