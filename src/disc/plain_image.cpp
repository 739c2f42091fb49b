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
    // This is reached only for a value outside the enumeration.
    return "ISO";
}

text::UserText pastEndText(const SectorDevice& device, std::uint64_t sector)
{
    return text::UserText(USER_TEXT("disc", "%1 is damaged: sector %2 lies past the end of the image (%3 sectors)."),
                          device.name(), sector, device.sectorCount());
}

text::UserText damagedText(const SectorDevice& device, const text::UserText& what)
{
    return text::UserText(USER_TEXT("disc", "%1 is damaged: %2."), device.name(), what);
}

text::UserText notDiscImageText(const std::string& name)
{
    return text::UserText(
        USER_TEXT("disc", "%1 is not a disc image: it holds no ISO 9660 or UDF volume and no CSO or ZSO header."), name);
}

// The sector count rounds up. For example, 5000 bytes gives 3 sectors. Members are initialised in
// declaration order, so file_ is open before its size is read.
PlainImage::PlainImage(const std::filesystem::path& path)
    : file_(path, ImageFile::Access::Read), bytes_(file_.size()), sectorCount_((bytes_ + kSectorSize - 1) / kSectorSize),
      name_(shownPath(path.filename()))
{
}

void PlainImage::readSectors(std::uint64_t first, std::uint64_t count, std::span<std::uint8_t> into)
{
    // Written as a subtraction so that first + count cannot overflow. The message names `first`
    // when it is past the end, otherwise the sector count.
    if (first > sectorCount_ || count > sectorCount_ - first)
        throw DiscError(pastEndText(*this, std::max(first, sectorCount_)));
    // `into` must hold count × 2048 bytes. readUpTo returns how many bytes it actually read.
    const std::size_t got = file_.readUpTo(first * kSectorSize, into.first(static_cast<std::size_t>(count * kSectorSize)));
    // Only the image's last sector may be partial; anything else means the file shrank meanwhile.
    if (first * kSectorSize + got < std::min(bytes_, (first + count) * kSectorSize))
        throw DiscError(text::UserText(USER_TEXT("disc", "Cannot read %1: the file is shorter than when it was opened."),
                                       shownPath(file_.path())));
    // The part of the last sector past the file's end reads as zeros.
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.begin() + static_cast<std::ptrdiff_t>(count * kSectorSize), 0);
}

} // namespace quill::disc
