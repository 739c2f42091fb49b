// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/disc_image.h"
#include "text/user_text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quill::disc {

// Games read their files by sector address, so a file stays where it is
// unless the caller allows it to move.
enum class Placement {
    InPlaceOnly,
    MayMoveToEnd, // when it does not fit where it lies: to the end of the image, which grows
};

enum class Fit {
    InPlace,     // into the file's own sectors, the rest of its last one and the free ones after it
    DoesNotFit,  // nothing may be written
    MovedToEnd,  // after the image's last sector
};

struct WritePlan {
    Fit fit = Fit::InPlace;
    std::uint64_t newSize = 0;
    // Bytes the file may take where it lies: its size and the room after it.
    std::uint64_t available = 0;
    // The sector the new content starts at, and the image's sectors afterwards.
    std::uint64_t firstSector = 0;
    std::uint64_t imageSectors = 0;

    bool operator==(const WritePlan&) const = default;
};

// Where new content of `newSize` bytes for `file` would go. Throws DiscError
// for a file this program cannot rewrite (data in several extents or inside
// its UDF entry, an extended attribute record, an empty file).
WritePlan planWrite(DiscImage& image, const DiscFile& file, std::uint64_t newSize, Placement placement);

// "Room on disc: 14,336 bytes free after game.dtz".
text::UserText roomOnDiscText(std::uint64_t bytes, std::string_view fileName);

// "DATA/GAME.DTZ needs 20,480 bytes, but only 14,336 fit where it lies on
// the disc; nothing was written."
text::UserText doesNotFitText(const DiscFile& file, const WritePlan& plan);

} // namespace quill::disc
