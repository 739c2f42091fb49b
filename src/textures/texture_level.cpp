// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_level.h"

#include "textures/level_bytes.h"
#include "textures/palette.h"
#include "textures/texture_error.h"

#include <algorithm>
#include <string>

namespace quill::textures {
namespace {

std::string sizeText(std::uint32_t width, std::uint32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string cannotDecode(const TextureEntry& entry, const std::string& reason)
{
    return "The texture \"" + entry.name + "\" cannot be decoded: " + reason + ".";
}

void checkEntry(const TextureEntry& entry)
{
    if (!entry.rasterInStream)
        throw TextureError(cannotDecode(entry, "its raster record lies outside the stream"));
    if (entry.bitsPerPixel != 4 && entry.bitsPerPixel != 8)
        throw TextureError(cannotDecode(entry, "it has " + std::to_string(entry.bitsPerPixel) +
                                                   " bits per pixel; only 4 and 8 are supported"));
    const auto sideOk = [](std::uint32_t side) { return side >= 1 && side <= kMaxTextureSide; };
    if (!sideOk(entry.width) || !sideOk(entry.height))
        throw TextureError(cannotDecode(entry, "its size, " + sizeText(entry.width, entry.height) +
                                                   " pixels, is outside 1 to 4096 pixels a side"));
}

} // namespace

LevelSize nextLevelSize(LevelSize size, std::uint32_t bitsPerPixel, dtz::WorkMode mode)
{
    LevelSize next{size.width / 2, size.height / 2};
    if (dtz::isPsp(mode)) {
        const std::uint32_t narrowest = bitsPerPixel == 4 ? 32 : 16;
        next.width = std::max(next.width, narrowest);
    }
    return next;
}

LevelSize levelSize(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage)
{
    LevelSize size{entry.width, entry.height};
    for (std::uint32_t page = 0; page < mipPage.page(); ++page)
        size = nextLevelSize(size, entry.bitsPerPixel, mode);
    return size;
}

LevelPlace locateLevel(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage)
{
    LevelPlace place;
    LevelSize size{entry.width, entry.height};
    std::int64_t position = entry.dataOffset;
    for (std::uint32_t page = 0; page < mipPage.page(); ++page) {
        position += static_cast<std::int64_t>(levelBytes(size.width, size.height, entry.bitsPerPixel));
        size = nextLevelSize(size, entry.bitsPerPixel, mode);
    }
    place.width = size.width;
    place.height = size.height;
    place.offset = position;
    place.size = levelBytes(size.width, size.height, entry.bitsPerPixel);

    position += static_cast<std::int64_t>(place.size);
    // The levels after the chosen one up to the mip count, counted from 1 as the count is.
    for (std::uint64_t level = mipPage.level() + 1; level <= entry.mipMaps; ++level) {
        size = nextLevelSize(size, entry.bitsPerPixel, mode);
        position += static_cast<std::int64_t>(levelBytes(size.width, size.height, entry.bitsPerPixel));
    }
    place.paletteOffset = position;
    place.paletteSize = paletteBytes(entry.bitsPerPixel);
    return place;
}

std::uint32_t pageCount(const TextureEntry& entry)
{
    return std::max<std::uint32_t>(entry.mipMaps, 1);
}

LevelPlace checkedLevel(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage, std::uint64_t streamSize)
{
    checkEntry(entry);
    const std::uint32_t page = mipPage.page();
    if (page >= pageCount(entry))
        throw TextureError("The texture \"" + entry.name + "\" has " + std::to_string(pageCount(entry)) +
                           " page(s), 0 to " + std::to_string(pageCount(entry) - 1) + ": page " +
                           std::to_string(page) + " does not exist.");
    const LevelPlace place = locateLevel(entry, mode, mipPage);
    if (place.size == 0)
        throw TextureError("Page " + std::to_string(page) + " of the texture \"" + entry.name + "\" is " +
                           sizeText(place.width, place.height) + " pixels: it holds no pixels.");
    if (!liesInStream(place.offset, place.size, streamSize) ||
        !liesInStream(place.paletteOffset, place.paletteSize, streamSize))
        throw TextureError(cannotDecode(entry, "page " + std::to_string(page) + " (" +
                                                   sizeText(place.width, place.height) +
                                                   ") or its palette lies outside the stream of " +
                                                   std::to_string(streamSize) + " bytes"));
    return place;
}

} // namespace quill::textures
