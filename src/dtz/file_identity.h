// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/file_io.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace quill::dtz {

// What a program knows of a file it has read or written whole, to tell later
// whether another program has written it since: its stamp, and a CRC-32 of its
// bytes for when the stamp alone cannot tell.
struct FileIdentity {
    FileStamp stamp;
    std::uint32_t crc32 = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of a file that holds `bytes`, stamped as `stamp`.
FileIdentity identityOf(const FileStamp& stamp, std::span<const std::uint8_t> bytes);

enum class DiskChange {
    Unchanged,
    Changed, // other bytes, or no longer a file that can be read
    Gone,    // nothing at the path any more: deleted or moved away
};

// Whether the file at `path` is still the one `known` describes. The same size
// and time say unchanged without reading, another size says changed; the same
// size with another time (a copy, a `touch`, a program that wrote the same
// bytes back) reads the file, and when its CRC-32 is the known one the file is
// unchanged and `known` takes the new time, so that it is not read again.
DiskChange compareWithDisk(const std::filesystem::path& path, FileIdentity& known);

} // namespace quill::dtz
