// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/extent.h"
#include "disc/sector_device.h"
#include "disc/space_map.h"

#include <optional>
#include <string>
#include <vector>

namespace quill::disc {

// ISO 9660 as PlayStation discs use it: a primary volume descriptor at sector
// 16, optionally a Joliet supplementary one, each with its own directory tree
// of records that give a file's first sector and size (both byte orders).

struct IsoFile {
    std::string path;        // "DATA/GAME.DTZ": the version ";1" and a trailing dot dropped
    std::uint64_t size = 0;
    std::vector<Extent> extents;      // several for a multi-extent file
    RecordPlace record;               // the first of its directory records
    std::uint32_t attributeSectors = 0; // an extended attribute record before the data
};

struct IsoTree {
    bool joliet = false;
    std::vector<IsoFile> files;
};

struct IsoVolume {
    // The primary descriptor's volume space size.
    std::uint64_t volumeSectors = 0;
    // The descriptors that record a volume space size (primary, supplementary).
    std::vector<std::uint64_t> sizedDescriptors;
    // The sector after the descriptor set's terminator.
    std::uint64_t descriptorsEnd = 0;
    std::vector<IsoTree> trees; // the primary tree first
};

// Reads the ISO 9660 volume of `device`, or nothing when sector 16 starts no
// ISO 9660 descriptor. Claims in `space` the system area, the descriptors, the
// path tables, every directory and every file. Throws DiscError naming what
// is damaged; every count and place is checked against the image's size.
std::optional<IsoVolume> readIso9660(SectorDevice& device, SpaceMap& space);

} // namespace quill::disc
