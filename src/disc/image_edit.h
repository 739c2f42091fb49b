// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quill::disc {

// Bytes of a record that a write changes: an ISO 9660 directory record's
// extent and size, a UDF descriptor, a volume size. `before` is empty for
// bytes past the image's old end.
struct RecordChange {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;

    bool operator==(const RecordChange&) const = default;
};

// Every byte a write of a file changes, in image bytes (not container bytes):
// the data region takes the new content followed by zeros, the records their
// new bytes and, for a file moved to the end, the old region zeros.
struct ImageEdit {
    std::string target; // the file's path
    std::uint64_t bytesBefore = 0;
    std::uint64_t bytesAfter = 0;
    std::uint64_t dataOffset = 0;
    std::uint64_t dataLength = 0; // whole sectors: the content and zeros after it
    std::span<const std::uint8_t> content;
    // Where the old content lies, with the rest of its sectors (its tail) and,
    // in place, every sector the new content takes; the same as the data
    // region unless the file moves.
    std::uint64_t oldOffset = 0;
    std::uint64_t oldLength = 0;
    std::uint64_t oldFileBytes = 0;
    std::vector<std::uint8_t> oldTail; // the old region's bytes after the old content
    bool clearOld = false;             // the file moves: its old region is zeroed after the records
    std::vector<RecordChange> records;

    // Whether the edit changes anything in [offset, offset + length) or
    // reaches past the image's old end there.
    bool touches(std::uint64_t offset, std::uint64_t length) const;
    // Turns `bytes`, the old image's bytes at `offset` (zeros past its old
    // end), into the new image's.
    void apply(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
};

} // namespace quill::disc
