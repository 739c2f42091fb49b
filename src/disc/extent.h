// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace quill::disc {

// A run of a file's bytes on disc: `bytes` bytes from the start of sector `firstSector`.
struct Extent {
    std::uint64_t firstSector = 0;
    std::uint64_t bytes = 0;

    bool operator==(const Extent&) const = default;
};

// Where an ISO 9660 directory record starts: its directory sector and the
// record's byte offset in it.
struct RecordPlace {
    std::uint64_t sector = 0;
    std::uint32_t offset = 0;

    bool operator==(const RecordPlace&) const = default;
};

// Where a UDF File Entry or Extended File Entry lies, the sector its
// partition, which its allocation descriptors count from, starts at, and
// where in the entry's sector its first allocation descriptor lies.
struct UdfEntryPlace {
    std::uint64_t sector = 0;
    std::uint64_t partitionStart = 0;
    std::uint32_t allocationOffset = 0;

    bool operator==(const UdfEntryPlace&) const = default;
};

} // namespace quill::disc
