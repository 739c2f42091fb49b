// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_level.h"

#include "textures/level_bytes.h"
#include "textures/palette.h"
#include "textures/texture_error.h"

#include <algorithm>
#include <string>

namespace quill::textures {
namespace {

// Builds the shared "cannot be decoded" message, so each reason thrown by checkEntry and
// checkedLevel names the texture as well.
text::UserText cannotDecode(const TextureEntry& entry, const text::UserText& reason)
{
    return text::UserText(USER_TEXT("textures", "The texture \"%1\" cannot be decoded: %2."), entry.name, reason);
}

// Rejects entries whose fields make every level unusable, before any position is computed. The
// checks run in a fixed order (raster, depth, sides), and only the first fault found is reported.
void checkEntry(const TextureEntry& entry)
{
    if (!entry.rasterInStream)
        throw TextureError(cannotDecode(entry, USER_TEXT("textures", "its raster record lies outside the stream")));
    // Any other depth is refused, 0 included. The level and palette sizes below are worked out
    // only for these two depths.
    if (entry.bitsPerPixel != 4 && entry.bitsPerPixel != 8)
        throw TextureError(cannotDecode(
            entry, text::UserText(USER_TEXT("textures", "it has %1 bits per pixel; only 4 and 8 are supported"),
                                  entry.bitsPerPixel)));
    // A side of 0 would leave the full-size level without pixels, and the upper bound is
    // kMaxTextureSide.
    const auto sideOk = [](std::uint32_t side) { return side >= 1 && side <= kMaxTextureSide; };
    if (!sideOk(entry.width) || !sideOk(entry.height))
        throw TextureError(cannotDecode(
            entry, text::UserText(USER_TEXT("textures", "its size, %1 x %2 pixels, is outside 1 to 4096 pixels a side"),
                                  entry.width, entry.height)));
}

} // namespace

LevelSize nextLevelSize(LevelSize size, std::uint32_t bitsPerPixel, dtz::WorkMode mode)
{
    // Integer halving rounds down, so a side of 1 becomes 0. Example at 8 bits: 64 x 8 goes to 32
    // x 4, 16 x 2, 8 x 1 on the PS2, but to 32 x 4, 16 x 2, 16 x 1, 16 x 0 on the PSP, where only
    // the width is held.
    LevelSize next{size.width / 2, size.height / 2};
    if (dtz::isPsp(mode)) {
        // 32 pixels at 4 bits and 16 pixels at 8 bits are both 16 bytes of row.
        const std::uint32_t narrowest = bitsPerPixel == 4 ? 32 : 16;
        next.width = std::max(next.width, narrowest);
    }
    return next;
}

LevelSize levelSize(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage)
{
    LevelSize size{entry.width, entry.height};
    // Halves once per page, so page 0 is the full size; page 2 of a PS2 128 x 64 texture is 32 x
    // 16.
    for (std::uint32_t page = 0; page < mipPage.page(); ++page)
        size = nextLevelSize(size, entry.bitsPerPixel, mode);
    return size;
}

LevelPlace locateLevel(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage)
{
    LevelPlace place;
    LevelSize size{entry.width, entry.height};
    std::int64_t position = entry.dataOffset;
    // Each earlier level's bytes are added at that level's own size before the size is halved, so
    // the position follows the same rule as levelSize.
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
    // A mip count of 0 still offers page 0, the full-size level.
    return std::max<std::uint32_t>(entry.mipMaps, 1);
}

LevelPlace checkedLevel(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage, std::uint64_t streamSize)
{
    // Entry checks come first, so locateLevel never works on a zero side or an unsupported depth.
    checkEntry(entry);
    const std::uint32_t page = mipPage.page();
    // Pages run from 0 to pageCount - 1; a mip count of 4 allows pages 0 to 3.
    if (page >= pageCount(entry))
        throw TextureError(text::UserText(
            USER_TEXT("textures", "The texture \"%1\" has %2 page(s), 0 to %3: page %4 does not exist."), entry.name,
            pageCount(entry), pageCount(entry) - 1, page));
    const LevelPlace place = locateLevel(entry, mode, mipPage);
    // Halving can drive a side to 0, as on page 3 of a PS2 8 x 4 texture (1 x 0), and a level
    // without texel bytes is refused.
    if (place.size == 0)
        throw TextureError(text::UserText(
            USER_TEXT("textures", "Page %1 of the texture \"%2\" is %3 x %4 pixels: it holds no pixels."), page,
            entry.name, place.width, place.height));
    // Both ranges are checked, so callers can take subspans at these offsets. The offsets are
    // signed and may be negative, which liesInStream accepts as input.
    if (!liesInStream(place.offset, place.size, streamSize) ||
        !liesInStream(place.paletteOffset, place.paletteSize, streamSize))
        throw TextureError(cannotDecode(
            entry, text::UserText(USER_TEXT("textures",
                                            "page %1 (%2 x %3) or its palette lies outside the stream of %4 bytes"),
                                  page, place.width, place.height, streamSize)));
    return place;
}

} // namespace quill::textures
