// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc_fuzz.h"

#include "disc/disc_error.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quill::fuzz {

// The first word, capped at kMostSectors, gives the count. Each record is then a sector number
// word modulo the count, a length word modulo 2049, and up to that many bytes (fewer where the
// input ends). A later record for the same sector replaces the earlier one. A count word of 5000
// gives 4096 sectors, and a number word of 4097 then names sector 1.
SparseImage::SparseImage(Input& input)
{
    count_ = std::min<std::uint64_t>(input.word(), kMostSectors);
    while (!input.empty() && count_ > 0) {
        const std::uint64_t number = input.word() % count_;
        const auto bytes = input.take(input.word() % (disc::kSectorSize + 1));
        sectors_[number].assign(bytes.begin(), bytes.end());
    }
}

void SparseImage::readSectors(std::uint64_t first, std::uint64_t count, std::span<std::uint8_t> into)
{
    // The test is written as count > count_ - first, so first + count cannot overflow. A range
    // that ends exactly at the last sector passes.
    if (first > count_ || count > count_ - first)
        throw disc::DiscError(disc::pastEndText(*this, first));
    // Sectors that are not stored read as zeros, and so does the tail of a stored sector shorter
    // than 2048 bytes.
    std::fill_n(into.begin(), count * disc::kSectorSize, 0);
    for (auto it = sectors_.lower_bound(first); it != sectors_.end() && it->first < first + count; ++it)
        std::ranges::copy(it->second, into.begin() + static_cast<std::ptrdiff_t>((it->first - first) * disc::kSectorSize));
}

// Trailing zeros are dropped and all-zero sectors left out, since the constructor fills both back
// in. Numbers go low byte first. Sector 1 of a 3-sector image holding only 'A' 'B' encodes as 03
// 00 01 00 02 00 41 42.
std::vector<std::uint8_t> SparseImage::encode(std::span<const std::uint8_t> image)
{
    const std::uint64_t count = image.size() / disc::kSectorSize;
    std::vector<std::uint8_t> input{static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    for (std::uint64_t number = 0; number < count; ++number) {
        auto sector = image.subspan(static_cast<std::size_t>(number * disc::kSectorSize), disc::kSectorSize);
        while (!sector.empty() && sector.back() == 0)
            sector = sector.first(sector.size() - 1);
        if (sector.empty())
            continue;
        input.insert(input.end(), {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                   static_cast<std::uint8_t>(sector.size()), static_cast<std::uint8_t>(sector.size() >> 8)});
        input.insert(input.end(), sector.begin(), sector.end());
    }
    return input;
}

void checkTree(const disc::DiscTree& tree, disc::SectorDevice& device)
{
    for (const disc::DiscFile& file : tree.files) {
        for (const disc::Extent& extent : file.extents) {
            // The byte count is rounded up to whole sectors: an extent of 2049 bytes needs 2.
            const std::uint64_t sectors = (extent.bytes + disc::kSectorSize - 1) / disc::kSectorSize;
            // An extent of no bytes holds no sector and is not checked.
            if (extent.bytes > 0 && extent.firstSector + sectors > device.sectorCount()) {
                std::fprintf(stderr, "%s lies past the image's end\n", file.path.c_str());
                std::abort();
            }
        }
        const std::uint64_t room = disc::roomAfter(tree, device, file);
        if (room > 0 && file.size + room > (device.sectorCount() - file.firstSector()) * disc::kSectorSize) {
            std::fprintf(stderr, "the room after %s reaches past the image's end\n", file.path.c_str());
            std::abort();
        }
        // Each file must be found again by looking up its own path in the tree.
        if (!disc::findFiles(tree, file.path).size()) {
            std::fprintf(stderr, "%s is not found by its own path\n", file.path.c_str());
            std::abort();
        }
    }
}

} // namespace quill::fuzz
