// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/decoder.h"

#include "textures/image_files.h"
#include "textures/palette.h"
#include "textures/texels.h"
#include "textures/texture_level.h"

#include <array>
#include <stdexcept>

namespace quill::textures {
namespace {

// The bytes are copied because exchangePaletteBlocks reorders them in place. Only 8-bit PS2
// palettes are taken out of their block order; 4-bit palettes and every other mode's palettes are
// read as stored.
std::vector<Rgba> readPalette(std::span<const std::uint8_t> stream, const LevelPlace& place,
                              std::uint32_t bitsPerPixel, dtz::WorkMode mode)
{
    const auto stored = stream.subspan(static_cast<std::size_t>(place.paletteOffset), place.paletteSize);
    std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
    if (bitsPerPixel == 8 && dtz::isPs2(mode))
        exchangePaletteBlocks(bytes);
    // Each entry is 4 bytes in R, G, B, A order, and any 1 to 3 trailing bytes make no entry, so a
    // 64-byte palette gives 16 entries.
    std::vector<Rgba> palette(bytes.size() / 4);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    return palette;
}

// One index per pixel; at 4 bits pixel n is nibble n of the row-order texels, low nibble first.
std::vector<std::uint8_t> pixelIndices(std::span<const std::uint8_t> texels, const LevelPlace& place,
                                       std::uint32_t bitsPerPixel)
{
    // At 8 bits the texels already hold one index per byte in row order, so they are copied
    // unchanged.
    if (bitsPerPixel == 8)
        return {texels.begin(), texels.end()};
    std::vector<std::uint8_t> indices(std::size_t{place.width} * place.height);
    for (std::size_t n = 0; n < indices.size(); ++n) {
        // A pixel past the end of the texels reads index 0, so the result always has width x
        // height entries. A byte 0x3A gives pixel 0 index 0xA and pixel 1 index 0x3.
        const std::uint8_t byte = n / 2 < texels.size() ? texels[n / 2] : 0;
        indices[n] = n % 2 == 0 ? (byte & 0x0F) : (byte >> 4);
    }
    return indices;
}

// Each entry goes through viewColour, so the views differ only in their palettes and share the
// level's indices.
std::vector<Rgba> viewPalette(const DecodedLevel& level, dtz::WorkMode mode, View view)
{
    std::vector<Rgba> palette;
    palette.reserve(level.palette.size());
    for (const Rgba& entry : level.palette)
        palette.push_back(viewColour(entry, mode, view));
    return palette;
}

} // namespace

DecodedLevel decodeLevel(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                         MipPage mipPage, bool swizzled)
{
    // checkedLevel gets the stream size and throws TextureError when the level cannot be decoded.
    // It runs before any texel or palette byte is read.
    const LevelPlace place = checkedLevel(entry, mode, mipPage, stream.size());
    // pixelIndices needs the texels in row order, so they are unswizzled here when swizzled is
    // set.
    const auto texels = linearTexels(stream, place, entry.bitsPerPixel, mode, swizzled);
    DecodedLevel level;
    level.width = place.width;
    level.height = place.height;
    level.bitsPerPixel = entry.bitsPerPixel;
    level.indices = pixelIndices(texels, place, entry.bitsPerPixel);
    // Each page's place points at the one palette behind the last level, so every mip page decodes
    // with the same colours.
    level.palette = readPalette(stream, place, entry.bitsPerPixel, mode);
    return level;
}

std::vector<Rgba> decodePalette(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry)
{
    // The full-size place is used only to find the palette. No texels are read or unswizzled.
    const LevelPlace place = checkedLevel(entry, mode, kFullSizeLevel, stream.size());
    return readPalette(stream, place, entry.bitsPerPixel, mode);
}

std::uint8_t alphaGrey(std::uint8_t alpha, dtz::WorkMode mode)
{
    if (!dtz::isPs2(mode))
        return alpha;
    // Looked up: palettes of 256 entries are shown for every thumbnail.
    static const std::array<std::uint8_t, 256> kGreys = [] {
        // The table is built once, on the first PS2 call, and then serves every lookup.
        std::array<std::uint8_t, 256> greys{};
        for (unsigned a = 0; a < greys.size(); ++a) {
            // a x 1.9 = a x 19 / 10, rounded half to even in exact integers.
            const unsigned scaled = a * 19u;
            // The truncated quotient and its remainder decide the rounding. For 5: 95 gives 9
            // remainder 5, and 9 is odd, so 10. For 15: 285 gives 28 remainder 5, and 28 is even,
            // so 28.
            unsigned grey = scaled / 10;
            const unsigned remainder = scaled % 10;
            if (remainder > 5 || (remainder == 5 && grey % 2 == 1))
                ++grey;
            // Values above 255 wrap: 140 gives 2660, so 266, which is kept as 10.
            greys[a] = static_cast<std::uint8_t>(grey & 0xFF);
        }
        return greys;
    }();
    return kGreys[alpha];
}

Rgba viewColour(Rgba stored, dtz::WorkMode mode, View view)
{
    if (view == View::Colour)
        return stored;
    // In the alpha view the stored R, G and B are dropped; only alpha decides the grey.
    const std::uint8_t grey = alphaGrey(stored.a, mode);
    return {grey, grey, grey, stored.a};
}

Rgba shownColour(Rgba stored, dtz::WorkMode mode)
{
    return {stored.r, stored.g, stored.b, alphaGrey(stored.a, mode)};
}

std::vector<Rgba> shownPalette(std::span<const Rgba> stored, dtz::WorkMode mode)
{
    std::vector<Rgba> shown;
    shown.reserve(stored.size());
    for (const Rgba& entry : stored)
        shown.push_back(shownColour(entry, mode));
    return shown;
}

std::vector<std::uint8_t> viewBmp(const DecodedLevel& level, dtz::WorkMode mode, bool alphaView)
{
    // Both BMPs take level.indices unchanged and differ only in the palette written into them.
    const auto palette = viewPalette(level, mode, alphaView ? View::Alpha : View::Colour);
    return encodeIndexedBmp(level.width, level.height, level.bitsPerPixel, palette, level.indices);
}

RgbaPicture viewPicture(const DecodedLevel& level, dtz::WorkMode mode, View view)
{
    const auto palette = viewPalette(level, mode, view);
    RgbaPicture picture{level.width, level.height, {}};
    picture.pixels.reserve(level.indices.size());
    for (std::uint8_t index : level.indices)
        picture.pixels.push_back(palette[index]);
    return picture;
}

RgbaPicture mergeAlpha(const RgbaPicture& colour, const RgbaPicture& alphaView)
{
    if (colour.width != alphaView.width || colour.height != alphaView.height)
        throw std::invalid_argument("mergeAlpha needs two pictures of one size");
    RgbaPicture out = colour;
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i].a = alphaView.pixels[i].r;
    return out;
}

TransparentFiles makeTransparentFiles(const RgbaPicture& colour, const RgbaPicture& alpha)
{
    const RgbaPicture merged = mergeAlpha(colour, alpha);
    return {encodeBmp32(merged), encodePng(merged)};
}

bool isPspMixedViewCut(std::uint32_t width, std::uint32_t height, dtz::WorkMode mode)
{
    return dtz::isPsp(mode) && width == 32 && height <= 16;
}

bool cutPspMixedView(RgbaPicture& picture, dtz::WorkMode mode)
{
    if (!isPspMixedViewCut(picture.width, picture.height, mode))
        return false;
    // Each row keeps only x 0 to 15, so a 32 x 16 picture becomes 16 x 16 and columns 16 to 31 are
    // dropped.
    RgbaPicture cut{kPspMixedViewColumns, picture.height, {}};
    cut.pixels.reserve(std::size_t{kPspMixedViewColumns} * picture.height);
    for (std::uint32_t y = 0; y < picture.height; ++y)
        for (std::uint32_t x = 0; x < kPspMixedViewColumns; ++x)
            cut.pixels.push_back(picture.at(x, y));
    picture = std::move(cut);
    return true;
}

RgbaPicture mixedView(const DecodedLevel& level, dtz::WorkMode mode)
{
    RgbaPicture mixed = mergeAlpha(viewPicture(level, mode, View::Colour), viewPicture(level, mode, View::Alpha));
    cutPspMixedView(mixed, mode);
    return mixed;
}

TexturePreview renderPreview(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                             MipPage mipPage, bool swizzled)
{
    return renderPreview(decodeLevel(stream, mode, entry, mipPage, swizzled), mode);
}

TexturePreview renderPreview(const DecodedLevel& level, dtz::WorkMode mode)
{
    const RgbaPicture colour = viewPicture(level, mode, View::Colour);
    const RgbaPicture alpha = viewPicture(level, mode, View::Alpha);
    TransparentFiles transparent = makeTransparentFiles(colour, alpha);

    TexturePreview preview{viewBmp(level, mode, false), viewBmp(level, mode, true), std::move(transparent.bmp),
                           std::move(transparent.png)};
    // The merge is done again so that the cut leaves the transparent files at full width. mixedPng
    // is filled only when the PSP cut applies. Otherwise it stays empty, and transparent.png
    // already holds the uncut merge.
    RgbaPicture mixed = mergeAlpha(colour, alpha);
    if (cutPspMixedView(mixed, mode))
        preview.mixedPng = encodePng(mixed);
    return preview;
}

} // namespace quill::textures
