// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synth_pictures.h"

#include "dtz/endian.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace quill::testsupport {
namespace {

using textures::Rgba;

// Both wrappers only narrow the dtz endian writers to the vector this file builds, so the BMP code
// can write header words by byte offset.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) { dtz::writeU16(out, at, v); }
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) { dtz::writeU32(out, at, v); }

// Collects each pixel colour once, in the order it first appears. That order is the palette order
// both writers use, so a pixel's index is the position of its colour here. The linear search makes
// this quadratic in the number of colours.
std::vector<Rgba> distinctColours(const textures::RgbaPicture& picture)
{
    std::vector<Rgba> colours;
    for (const Rgba& p : picture.pixels)
        if (std::find(colours.begin(), colours.end(), p) == colours.end())
            colours.push_back(p);
    return colours;
}

} // namespace

// Builds the PNG with libpng's simplified write API: the RGBA picture is first turned into the
// packed rows the chosen format expects, then written in two passes.
std::vector<std::uint8_t> libpngFile(const textures::RgbaPicture& picture, PngLayout layout)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> colourMap;
    // Only the palette layout uses this: a fully opaque picture gets an RGB colour map, and only a
    // picture with some non-opaque pixel gets alpha in its colour map.
    const bool opaque = std::all_of(picture.pixels.begin(), picture.pixels.end(), [](const Rgba& p) { return p.a == 255; });
    switch (layout) {
    case PngLayout::Rgba:
    case PngLayout::Rgb:
        image.format = layout == PngLayout::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        for (const Rgba& p : picture.pixels) {
            pixels.insert(pixels.end(), {p.r, p.g, p.b});
            if (layout == PngLayout::Rgba)
                pixels.push_back(p.a);
        }
        break;
    case PngLayout::Grey:
        image.format = PNG_FORMAT_GRAY;
        // Grey keeps only the green channel of each pixel, so a round trip matches only when r, g
        // and b already carry the same value.
        for (const Rgba& p : picture.pixels)
            pixels.push_back(p.g);
        break;
    case PngLayout::Palette: {
        const auto colours = distinctColours(picture);
        image.format = opaque ? PNG_FORMAT_RGB_COLORMAP : PNG_FORMAT_RGBA_COLORMAP;
        image.colormap_entries = static_cast<png_uint_32>(colours.size());
        for (const Rgba& c : colours) {
            colourMap.insert(colourMap.end(), {c.r, c.g, c.b});
            if (!opaque)
                colourMap.push_back(c.a);
        }
        for (const Rgba& p : picture.pixels)
            pixels.push_back(static_cast<std::uint8_t>(std::find(colours.begin(), colours.end(), p) - colours.begin()));
        break;
    }
    }
    // The first call, with no buffer, only reports in `size` how many bytes the PNG needs. The
    // second writes into a buffer of that size and may report fewer, hence the resize.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0,
                                   colourMap.empty() ? nullptr : colourMap.data()))
        throw std::runtime_error(image.message);
    std::vector<std::uint8_t> file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0,
                                   colourMap.empty() ? nullptr : colourMap.data()))
        throw std::runtime_error(image.message);
    file.resize(size);
    return file;
}

// Lays out the 14-byte file header, a 40-byte info header (or a 124-byte V5 header for bit
// fields), the palette and the rows, then fills every field by its byte offset in a zeroed buffer.
std::vector<std::uint8_t> bmpFile(const textures::RgbaPicture& picture, BmpLayout layout, bool topDown)
{
    const std::uint32_t bits = layout == BmpLayout::Indexed1   ? 1
                               : layout == BmpLayout::Indexed4 ? 4
                               : layout == BmpLayout::Indexed8 ? 8
                               : layout == BmpLayout::Rgb24    ? 24
                                                               : 32;
    const bool bitfields = layout == BmpLayout::Bitfields32;
    const std::uint32_t infoSize = bitfields ? 124 : 40;
    const auto colours = bits <= 8 ? distinctColours(picture) : std::vector<Rgba>{};
    // Counts the picture's distinct colours against what the depth can index: 3 colours at 1 bit
    // throw, while 16 colours at 4 bits pass.
    if (colours.size() > (1u << std::min(bits, 8u)) && bits <= 8)
        throw std::invalid_argument("too many colours for the BMP depth");
    const std::size_t paletteBytes = 4 * colours.size();
    // Rows are padded to a multiple of 4 bytes. A 5-pixel row at 24 bits is 120 bits, and (120 +
    // 31) / 32 * 4 gives 16 bytes.
    const std::size_t rowBytes = (std::size_t{picture.width} * bits + 31) / 32 * 4;
    const std::size_t pixelOffset = 14 + infoSize + paletteBytes;
    std::vector<std::uint8_t> file(pixelOffset + rowBytes * picture.height, 0);
    file[0] = 'B';
    file[1] = 'M';
    // Header words by offset: 2 file size, 10 pixel data offset, 14 info header size, 18 width, 22
    // height, 26 planes, 28 depth, 30 compression (3 for bit fields, 0 otherwise), 46 palette
    // colours used.
    put32(file, 2, static_cast<std::uint32_t>(file.size()));
    put32(file, 10, static_cast<std::uint32_t>(pixelOffset));
    put32(file, 14, infoSize);
    put32(file, 18, picture.width);
    // A negative height marks the rows as stored top-down.
    dtz::writeLE<std::int32_t>(file, 22, topDown ? -static_cast<std::int32_t>(picture.height)
                                                 : static_cast<std::int32_t>(picture.height));
    put16(file, 26, 1);
    put16(file, 28, static_cast<std::uint16_t>(bits));
    put32(file, 30, bitfields ? 3 : 0);
    put32(file, 46, static_cast<std::uint32_t>(colours.size()));
    if (bitfields) {
        // A V5 header with the masks in an unusual order: alpha in the low byte.
        put32(file, 54, 0xFF000000); // red
        put32(file, 58, 0x00FF0000); // green
        put32(file, 62, 0x0000FF00); // blue
        put32(file, 66, 0x000000FF); // alpha
    }
    // Palette entries are stored blue, green, red, then a zero byte.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::size_t at = 14 + infoSize + 4 * i;
        file[at] = colours[i].b;
        file[at + 1] = colours[i].g;
        file[at + 2] = colours[i].r;
        file[at + 3] = 0;
    }
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        // A bottom-up file stores picture row 0 last, so row y goes to slot height - 1 - y.
        std::uint8_t* row = file.data() + pixelOffset + (topDown ? y : picture.height - 1 - y) * rowBytes;
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const Rgba& p = picture.at(x, y);
            if (bits <= 8) {
                const auto index = static_cast<unsigned>(std::find(colours.begin(), colours.end(), p) - colours.begin());
                const std::size_t bit = std::size_t{x} * bits;
                // Indices are packed from the most significant bit. At 4 bits, pixel 0 shifts by 4
                // into the high nibble and pixel 1 by 0 into the low one. The zeroed file lets the
                // bits simply be ORed in.
                row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - bits - bit % 8));
            } else if (bits == 24) {
                row[3 * x] = p.b;
                row[3 * x + 1] = p.g;
                row[3 * x + 2] = p.r;
            } else if (bitfields) {
                // The word follows the masks written in the header: red in the top byte and alpha
                // in the bottom one.
                put32(file, static_cast<std::size_t>(row - file.data()) + 4 * x,
                      std::uint32_t{p.r} << 24 | std::uint32_t{p.g} << 16 | std::uint32_t{p.b} << 8 | p.a);
            } else {
                row[4 * x] = p.b;
                row[4 * x + 1] = p.g;
                row[4 * x + 2] = p.r;
                row[4 * x + 3] = p.a;
            }
        }
    }
    return file;
}

textures::RgbaPicture gradientPicture(std::uint32_t width, std::uint32_t height, std::uint32_t colours)
{
    textures::RgbaPicture picture{width, height, {}};
    const std::size_t count = std::size_t{width} * height;
    for (std::size_t n = 0; n < count; ++n) {
        // Colour k of `colours`, taken in runs along the rows; the three channels
        // walk at different speeds, so every k is a different colour.
        const auto k = static_cast<std::uint32_t>(n * colours / count);
        // Red rises with k across the whole range, green swings from 1 up to 248 over every 40
        // colours, and blue steps once per 40 colours. The colours - 1 divisor needs at least two
        // colours.
        picture.pixels.push_back({static_cast<std::uint8_t>(k * 255 / (colours - 1)),
                                  static_cast<std::uint8_t>(128 + 127 * (static_cast<int>(k % 40) - 20) / 20),
                                  static_cast<std::uint8_t>((k / 40) * 255 / std::max(1u, (colours - 1) / 40)), 255});
    }
    return picture;
}

} // namespace quill::testsupport
