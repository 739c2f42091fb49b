// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/sector_device.h"

#include <filesystem>
#include <memory>

namespace quill::disc {

// Opens the disc image at `path` as sectors, recognising its container by its
// content, never by its name: a plain image (an ISO 9660 or UDF volume from
// sector 16), CSO version 1 or ZSO. Anything else throws DiscError with a
// message that says what the file is: a CSO version 2 or DAX image, a zlib
// stream such as a game.dtz, a raw 2352-byte-sector image, or an unknown file.
std::unique_ptr<SectorDevice> openSectorDevice(const std::filesystem::path& path);

// Whether the file at `path` is a disc image by its content: one that
// openSectorDevice opens, or one whose kind it names as it refuses it (CSO
// version 2, DAX, raw sectors). A zlib stream, an unknown file and one that
// cannot be read are not.
bool looksLikeDiscImage(const std::filesystem::path& path);

} // namespace quill::disc
