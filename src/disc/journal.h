// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/image_edit.h"
#include "disc/image_file.h"
#include "text/user_text.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quill::disc {

// A write into a plain image changes it in place, so before the first byte
// changes, the file's original content is on disk (in the backup, or in a
// side copy removed afterwards) and so is a small journal beside the image
// that says what the write changes. A write interrupted at any point can
// then be finished, when its new content reached the image whole, or undone.

enum class PendingState {
    None,           // no journal: no write was interrupted
    NothingWritten, // the image is still as it was
    DataWritten,    // the new content is whole; records may still be the old ones
    Torn,           // the new content is not whole: only putting the original back is possible
};

struct PendingWrite {
    PendingState state = PendingState::None;
    std::string target; // the file's path on the disc
};

// "game.iso.quillmore-journal" and "game.iso.quillmore-original" beside "game.iso".
std::filesystem::path journalPath(const std::filesystem::path& image);
std::filesystem::path sideCopyPath(const std::filesystem::path& image);

// Whether a write into the image at `image` was interrupted, and how far it
// went. Throws DiscError when the journal is damaged.
PendingWrite pendingWrite(const std::filesystem::path& image);
// What the user is told of a pending write.
text::UserText unfinishedWriteText(const std::filesystem::path& image, const PendingWrite& pending);
// Finishes an interrupted write whose new content is whole: its records are
// written, the file's old sectors cleared, the journal and side copy removed.
// Throws DiscError when the content is not whole.
void finishPendingWrite(const std::filesystem::path& image);
// Puts the image back as it was before the interrupted write, from the
// original's copy and the journal, which is then removed.
void putBackPendingWrite(const std::filesystem::path& image);

// What the journal records.
struct Journal {
    std::string target;
    std::uint64_t bytesBefore = 0;
    std::uint64_t bytesAfter = 0;
    std::uint64_t dataOffset = 0;
    std::uint64_t dataLength = 0;
    std::uint32_t dataCrc = 0; // CRC-32 of the data region as the write leaves it
    std::uint64_t oldOffset = 0;
    std::uint64_t oldLength = 0;
    std::uint64_t oldFileBytes = 0;
    std::uint32_t oldCrc = 0; // CRC-32 of the old region before the write
    std::string oldCopy;      // the file holding the old content (UTF-8 path)
    bool oldCopyIsSide = false;
    std::vector<std::uint8_t> oldTail;
    bool clearOld = false;
    std::vector<RecordChange> records;

    bool operator==(const Journal&) const = default;
};

// The journal of `edit`, whose old content is `original`, kept in `oldCopy`.
Journal journalFor(const ImageEdit& edit, std::span<const std::uint8_t> original, const std::filesystem::path& oldCopy,
                   bool oldCopyIsSide);
std::vector<std::uint8_t> encodeJournal(const Journal& journal);
// Nothing when the bytes are no whole journal.
std::optional<Journal> decodeJournal(std::span<const std::uint8_t> bytes);

// The steps of finishing and of undoing, on an image open for writing; each
// ends with the image flushed to disk. They leave the journal in place.
void writeRecords(ImageFile& image, const Journal& journal);
void clearOldRegion(ImageFile& image, const Journal& journal);
void putBack(ImageFile& image, const Journal& journal);
// Removes the journal of the image at `image`, then the side copy it names.
void removeJournal(const std::filesystem::path& image, const Journal& journal);

} // namespace quill::disc
