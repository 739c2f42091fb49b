// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/user_text.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quill::disc {

// Every container holds a 2048-byte-sector image, as PlayStation discs are read.
inline constexpr std::uint32_t kSectorSize = 2048;

enum class ContainerKind {
    Iso, // a plain image, sector after sector
    Cso, // CSO version 1: deflate blocks
    Zso, // ZSO: LZ4 blocks
};

// "ISO", "CSO", "ZSO".
std::string_view containerName(ContainerKind kind);

// Sector access to a disc image, whatever holds it. Reads only what is asked:
// no container keeps the image, or a map of it, in memory.
class SectorDevice {
public:
    virtual ~SectorDevice() = default;

    virtual ContainerKind kind() const = 0;
    // Sectors the image holds; a last partial sector counts, read with zeros after its end.
    virtual std::uint64_t sectorCount() const = 0;
    // Reads `count` sectors from `first` into `into`, which holds count x 2048
    // bytes. Throws DiscError for sectors past the end or a damaged container.
    virtual void readSectors(std::uint64_t first, std::uint64_t count, std::span<std::uint8_t> into) = 0;
    // The image's file name, as messages name it.
    virtual const std::string& name() const = 0;
};

// Message of a read past the image's end.
text::UserText pastEndText(const SectorDevice& device, std::uint64_t sector);
// "game.iso is damaged: " and what is damaged, a fragment without its full stop.
text::UserText damagedText(const SectorDevice& device, const text::UserText& what);
// Message for a file that holds neither a volume nor a container header.
text::UserText notDiscImageText(const std::string& name);

} // namespace quill::disc
