// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/extent.h"
#include "disc/iso9660.h"
#include "disc/sector_device.h"
#include "disc/space_map.h"
#include "disc/udf.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::disc {

// A file of the disc with every record that describes it: its ISO 9660
// (and Joliet) directory records and its UDF File Entries. The trees are
// matched by the sector the file's data starts at, so a name that one tree
// shortens still finds the other's record.
struct DiscFile {
    std::string path; // "DATA/GAME.DTZ", as the ISO 9660 tree names it when it does
    std::uint64_t size = 0;
    std::vector<Extent> extents{};
    std::vector<RecordPlace> isoRecords{};
    std::vector<UdfEntryPlace> udfEntries{};
    std::uint32_t attributeSectors = 0; // an ISO 9660 extended attribute record before the data
    bool embedded = false;              // the data lies inside its UDF entry

    std::uint64_t firstSector() const { return extents.empty() ? 0 : extents.front().firstSector; }
    std::uint64_t sectors() const { return (size + kSectorSize - 1) / kSectorSize; }
    bool operator==(const DiscFile&) const = default;
};

// Everything known of a disc's layout once its trees are read.
struct DiscTree {
    std::uint64_t imageSectors = 0;
    std::optional<IsoVolume> iso; // its trees' files moved into `files`
    std::optional<UdfVolume> udf; // the same
    std::vector<DiscFile> files;
    SpaceMap space;
};

// Reads both trees of `device`. Throws DiscError when neither is there or
// when one is damaged.
DiscTree readDiscTree(SectorDevice& device);

// The files called `name` anywhere in the tree, compared without regard to
// case, sorted by path. A name with a slash ("DATA/GAME.DTZ") is matched
// against the whole path instead.
std::vector<DiscFile> findFiles(const DiscTree& tree, std::string_view name);

// Bytes a file may grow by where it lies: the rest of its last sector and
// every free sector right after it, up to the ISO 9660 volume's end, the
// image's end and, for a file UDF records, the UDF partition's end. A sector that holds a UDF descriptor
// (genisoimage pads a UDF volume with anchors) is not free even when nothing
// points to it. A file whose data is not one run of sectors has no room.
std::uint64_t roomAfter(const DiscTree& tree, SectorDevice& device, const DiscFile& file);

} // namespace quill::disc
