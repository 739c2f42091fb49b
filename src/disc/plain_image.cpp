// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/plain_image.h"

#include "disc/disc_error.h"

#include <algorithm>

namespace quill::disc {

std::string_view containerName(ContainerKind kind)
{
    switch (kind) {
    case ContainerKind::Iso:
        return "ISO";
    case ContainerKind::Cso:
        return "CSO";
    case ContainerKind::Zso:
        return "ZSO";
    }
    return "ISO";
}

std::string pastEndText(const SectorDevice& device, std::uint64_t sector)
{
    return device.name() + " is damaged: sector " + std::to_string(sector) + " lies past the end of the image (" +
           std::to_string(device.sectorCount()) + " sectors).";
}

PlainImage::PlainImage(const std::filesystem::path& path)
    : file_(path, ImageFile::Access::Read), bytes_(file_.size()), sectorCount_((bytes_ + kSectorSize - 1) / kSectorSize),
      name_(shownPath(path.filename()))
{
}

void PlainImage::readSectors(std::uint64_t first, std::uint64_t count, std::span<std::uint8_t> into)
{
    if (first > sectorCount_ || count > sectorCount_ - first)
        throw DiscError(pastEndText(*this, std::max(first, sectorCount_)));
    const std::size_t got = file_.readUpTo(first * kSectorSize, into.first(static_cast<std::size_t>(count * kSectorSize)));
    // Only the image's last sector may be partial; anything else means the file shrank meanwhile.
    if (first * kSectorSize + got < std::min(bytes_, (first + count) * kSectorSize))
        throw DiscError("Cannot read " + shownPath(file_.path()) + ": the file is shorter than when it was opened.");
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.begin() + static_cast<std::ptrdiff_t>(count * kSectorSize), 0);
}

} // namespace quill::disc
