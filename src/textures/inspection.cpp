// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/inspection.h"

#include "textures/texels.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace quill::textures {
namespace {

// The source position under the centre of target position `t` of `targetCount`
// over `sourceCount` (nearest-neighbour; the same position when both are equal).
std::uint32_t sourceUnder(std::uint32_t t, std::uint32_t targetCount, std::uint32_t sourceCount)
{
    return static_cast<std::uint32_t>((2 * std::uint64_t{t} + 1) * sourceCount / (2 * std::uint64_t{targetCount}));
}

// The palette indices of a level in row order, pixel n of the level being
// index n as the decoder counts them: one per byte (a decoded level, 8-bit
// texels) or two per byte, the first pixel in the low nibble (4-bit texels).
struct RowOrderIndices {
    std::span<const std::uint8_t> bytes;
    std::uint32_t bitsPerPixel = 8;
};

// Thumbnail pixels from a row of 8-bit or 4-bit indices, the depth fixed so
// that the loop does not ask it for every pixel.
template <std::uint32_t Bits>
void sampleRow(Rgba* out, const std::uint8_t* bytes, std::uint64_t rowStart, std::span<const std::uint32_t> columns,
               const std::array<Rgba, 256>& shown)
{
    for (std::uint32_t column : columns) {
        const std::uint64_t n = rowStart + column;
        if constexpr (Bits == 8)
            *out++ = shown[bytes[n]];
        else
            *out++ = shown[(bytes[n / 2] >> (n % 2 * 4)) & 0x0F];
    }
}

// The thumbnail of a level of `width` x `height` pixels: its mixed view at
// thumbnailSize, each pixel the one under its centre.
RgbaPicture sampledThumbnail(RowOrderIndices indices, std::uint32_t width, std::uint32_t height,
                             std::span<const Rgba> palette, dtz::WorkMode mode)
{
    // Every pixel has its index in the bytes: a 4-bit level holding pixels has an even count.
    if (indices.bytes.size() * 8 < std::uint64_t{width} * height * indices.bitsPerPixel)
        throw std::invalid_argument("the level's indices are cut short");
    const std::uint32_t shownWidth = isPspMixedViewCut(width, height, mode) ? kPspMixedViewColumns : width;
    const LevelSize size = thumbnailSize(shownWidth, height);
    std::array<Rgba, 256> shown{};
    for (std::size_t i = 0; i < palette.size() && i < shown.size(); ++i)
        shown[i] = shownColour(palette[i], mode);
    std::array<std::uint32_t, kThumbnailSide> columnsUnder{};
    for (std::uint32_t x = 0; x < size.width; ++x)
        columnsUnder[x] = sourceUnder(x, size.width, shownWidth);
    const std::span<const std::uint32_t> columns(columnsUnder.data(), size.width);

    RgbaPicture picture{size.width, size.height, std::vector<Rgba>(std::size_t{size.width} * size.height)};
    for (std::uint32_t y = 0; y < size.height; ++y) {
        Rgba* out = picture.pixels.data() + std::size_t{y} * size.width;
        const std::uint64_t rowStart = std::uint64_t{sourceUnder(y, size.height, height)} * width;
        if (indices.bitsPerPixel == 8)
            sampleRow<8>(out, indices.bytes.data(), rowStart, columns, shown);
        else
            sampleRow<4>(out, indices.bytes.data(), rowStart, columns, shown);
    }
    return picture;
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

text::UserText readoutText(const PixelReadout& readout)
{
    return text::UserText(USER_TEXT("textures", "X: %1  Y: %2  Index: %3  %4  Alpha: %5"), readout.x, readout.y,
                          readout.index, colourHex(readout.colour), readout.colour.a);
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
    if (longest <= kThumbnailSide)
        return {width, height};
    const auto shrunk = [longest](std::uint64_t side) {
        return static_cast<std::uint32_t>(std::max<std::uint64_t>(side * kThumbnailSide / longest, 1));
    };
    return {shrunk(width), shrunk(height)};
}

RgbaPicture thumbnail(const DecodedLevel& level, dtz::WorkMode mode)
{
    return sampledThumbnail({level.indices, 8}, level.width, level.height, level.palette, mode);
}

RgbaPicture textureThumbnail(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry)
{
    // Sampled from the texels in row order, read in place when they are stored
    // so: only the thumbnail's pixels are looked up, not every pixel of a large level.
    const LevelPlace place = checkedLevel(entry, mode, kFullSizeLevel, stream.size());
    std::span<const std::uint8_t> texels =
        stream.subspan(static_cast<std::size_t>(place.offset), static_cast<std::size_t>(place.size));
    std::vector<std::uint8_t> unswizzled;
    if (entry.swizzled) {
        unswizzled = linearTexels(stream, place, entry.bitsPerPixel, mode, true);
        texels = unswizzled;
    }
    return sampledThumbnail({texels, entry.bitsPerPixel}, place.width, place.height,
                            decodePalette(stream, mode, entry), mode);
}

TextureBytes textureBytes(const TextureEntry& entry, dtz::WorkMode mode, std::uint64_t streamSize)
{
    // The levels run from the first texel to the palette, which every page's place finds behind the last level.
    const LevelPlace place = checkedLevel(entry, mode, kFullSizeLevel, streamSize);
    const auto first = static_cast<std::uint64_t>(place.offset);
    return {first, static_cast<std::uint64_t>(place.paletteOffset) + place.paletteSize - first};
}

} // namespace quill::textures
