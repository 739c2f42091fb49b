// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/inspection.h"

#include <algorithm>
#include <cstdio>

namespace quill::textures {
namespace {

// The source position under the centre of target position `t` of `targetCount`
// over `sourceCount`: nearest-neighbour in both directions, and exactly t / k
// when the target is k times larger.
std::uint32_t sourceUnder(std::uint32_t t, std::uint32_t targetCount, std::uint32_t sourceCount)
{
    return static_cast<std::uint32_t>((2 * std::uint64_t{t} + 1) * sourceCount / (2 * std::uint64_t{targetCount}));
}

} // namespace

std::optional<PixelReadout> readPixel(const DecodedLevel& level, std::uint32_t x, std::uint32_t y)
{
    if (x >= level.width || y >= level.height)
        return std::nullopt;
    const std::uint8_t index = level.indices[std::size_t{y} * level.width + x];
    return PixelReadout{x, y, index, index < level.palette.size() ? level.palette[index] : Rgba{}};
}

std::string colourHex(Rgba colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

std::string readoutText(const PixelReadout& readout)
{
    return "X: " + std::to_string(readout.x) + "  Y: " + std::to_string(readout.y) +
           "  Index: " + std::to_string(readout.index) + "  " + colourHex(readout.colour) +
           "  Alpha: " + std::to_string(readout.colour.a);
}

std::vector<std::uint8_t> pixelsUsingIndex(const DecodedLevel& level, std::uint8_t index)
{
    std::vector<std::uint8_t> marks(level.indices.size());
    std::transform(level.indices.begin(), level.indices.end(), marks.begin(),
                   [index](std::uint8_t pixel) { return pixel == index ? 1 : 0; });
    return marks;
}

std::vector<PaletteSwatch> paletteSwatches(std::span<const Rgba> palette, dtz::WorkMode mode)
{
    std::vector<PaletteSwatch> swatches;
    swatches.reserve(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i)
        swatches.push_back({static_cast<std::uint8_t>(i), palette[i], alphaGrey(palette[i].a, mode)});
    return swatches;
}

std::vector<PaletteSwatch> texturePalette(std::span<const std::uint8_t> stream, dtz::WorkMode mode,
                                          const TextureEntry& entry)
{
    return paletteSwatches(decodePalette(stream, mode, entry), mode);
}

LevelSize thumbnailSize(std::uint32_t width, std::uint32_t height)
{
    const std::uint64_t longest = std::max(width, height);
    if (longest == 0)
        return {0, 0};
    if (longest > kThumbnailSide) {
        const auto shrunk = [longest](std::uint64_t side) {
            return static_cast<std::uint32_t>(std::max<std::uint64_t>(side * kThumbnailSide / longest, 1));
        };
        return {shrunk(width), shrunk(height)};
    }
    const auto factor = static_cast<std::uint32_t>(kThumbnailSide / longest);
    return {width * factor, height * factor};
}

RgbaPicture thumbnail(const DecodedLevel& level, dtz::WorkMode mode)
{
    const std::uint32_t shownWidth =
        isPspMixedViewCut(level.width, level.height, mode) ? kPspMixedViewColumns : level.width;
    const LevelSize size = thumbnailSize(shownWidth, level.height);
    const std::vector<Rgba> shown = shownPalette(level.palette, mode);
    std::vector<std::uint32_t> columns(size.width);
    for (std::uint32_t x = 0; x < size.width; ++x)
        columns[x] = sourceUnder(x, size.width, shownWidth);

    RgbaPicture picture{size.width, size.height, std::vector<Rgba>(std::size_t{size.width} * size.height)};
    Rgba* out = picture.pixels.data();
    for (std::uint32_t y = 0; y < size.height; ++y) {
        const std::size_t sourceRow = sourceUnder(y, size.height, level.height);
        const std::uint8_t* row = level.indices.data() + sourceRow * level.width;
        for (std::uint32_t column : columns)
            *out++ = shown[row[column]];
    }
    return picture;
}

RgbaPicture textureThumbnail(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry)
{
    return thumbnail(decodeLevel(stream, mode, entry, kFullSizeLevel, entry.swizzled), mode);
}

TextureBytes textureBytes(const TextureEntry& entry, dtz::WorkMode mode, std::uint64_t streamSize)
{
    // The levels run from the first texel to the palette, which every page's place finds behind the last level.
    const LevelPlace place = checkedLevel(entry, mode, kFullSizeLevel, streamSize);
    const auto first = static_cast<std::uint64_t>(place.offset);
    return {first, static_cast<std::uint64_t>(place.paletteOffset) + place.paletteSize - first};
}

} // namespace quill::textures
