// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/extent.h"
#include "disc/sector_device.h"
#include "disc/space_map.h"

#include <optional>
#include <string>
#include <vector>

namespace quill::disc {

// UDF as PS2 DVDs carry it beside ISO 9660 (the "UDF bridge" that
// `genisoimage -udf` writes): anchors at sector 256 and at the volume's end,
// a volume descriptor sequence and its reserve copy, one partition, a file
// set and a tree of File Entries whose allocation descriptors place the data.

struct UdfFile {
    std::string path;
    std::uint64_t size = 0;
    std::vector<Extent> extents; // absolute sectors
    UdfEntryPlace entry;
    bool embedded = false; // the data lies inside the entry itself
};

struct UdfVolume {
    std::vector<std::uint64_t> anchors;
    std::uint16_t partitionNumber = 0;
    std::uint64_t partitionStart = 0;
    std::uint64_t partitionLength = 0;
    // The partition's descriptor in the main and the reserve sequence.
    std::vector<std::uint64_t> partitionDescriptors;
    // Logical Volume Integrity Descriptors, and the partition's entry in their tables.
    std::vector<std::uint64_t> integrityDescriptors;
    std::uint32_t integrityIndex = 0;
    std::vector<UdfFile> files;
};

// Reads the UDF volume of `device`, or nothing when the volume recognition
// sequence after the ISO 9660 descriptors (from `recognitionStart`) names no
// UDF. Claims in `space` every UDF structure and every file's data; throws
// DiscError naming what is damaged or what this reader does not know.
std::optional<UdfVolume> readUdf(SectorDevice& device, SpaceMap& space, std::uint64_t recognitionStart);

// Where the parts of a File Entry or Extended File Entry lie in its sector.
struct EntryLayout {
    bool extended = false;
    std::uint8_t form = 0; // 0 short, 1 long, 2 extended allocation descriptors, 3 data in the entry
    std::size_t allocationOffset = 0;
    std::size_t allocationLength = 0;
    std::size_t length = 0; // the whole descriptor
};

// The layout of the entry in `sector`, or nothing when the sector holds no
// well-formed File Entry or Extended File Entry.
std::optional<EntryLayout> entryLayout(std::span<const std::uint8_t> sector);

// The data of a file kept inside its entry.
std::span<const std::uint8_t> embeddedData(std::span<const std::uint8_t> sector);

// Whether a sector holds any UDF descriptor that says it lies there, as an
// absolute sector or as a block of the partition starting at `partitionStart`:
// such a sector is claimed even when nothing points to it (genisoimage fills
// the padding after the last file with anchors).
bool holdsUdfDescriptor(std::span<const std::uint8_t> sector, std::uint64_t number, std::uint64_t partitionStart);

} // namespace quill::disc
