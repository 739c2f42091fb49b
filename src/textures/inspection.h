// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/decoder.h"
#include "textures/picture.h"
#include "textures/texture_index.h"
#include "textures/texture_level.h"
#include "text/user_text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quill::textures {

// --- Pixels ---

// What one pixel of a decoded level holds. Positions are those of the level as
// decoded (DecodedLevel::indices, the colour and alpha views): a PSP 16 x 16
// 4-bit texture is 32 wide there, and its mixed view shows columns 0 to 15.
struct PixelReadout {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint8_t index = 0; // the palette index
    Rgba colour;            // the palette entry; its alpha as stored: 0 to 128 on the PS2, 0 to 255 on the PSP
};

// The pixel at (x, y) of the level; nothing outside it.
std::optional<PixelReadout> readPixel(const DecodedLevel& level, std::uint32_t x, std::uint32_t y);

// "#RRGGBB", upper-case hexadecimal.
std::string colourHex(Rgba colour);

// The inspector's line: "X: 12  Y: 7  Index: 17  #FF8000  Alpha: 128".
text::UserText readoutText(const PixelReadout& readout);

// One byte per pixel of the level, rows top to bottom, 1 where the pixel uses
// palette entry `index` and 0 elsewhere: the pixels a chosen swatch marks.
std::vector<std::uint8_t> pixelsUsingIndex(const DecodedLevel& level, std::uint8_t index);

// --- Palette ---

struct PaletteSwatch {
    std::uint8_t index = 0;
    Rgba stored;                 // red, green, blue and the alpha as stored
    std::uint8_t shownAlpha = 0; // the alpha the mixed view gives it (alphaGrey)
};

// A palette in plain order (DecodedLevel::palette, decodePalette) as swatches:
// swatch i is the colour of the pixels whose index is i.
std::vector<PaletteSwatch> paletteSwatches(std::span<const Rgba> palette, dtz::WorkMode mode);

// The 16 or 256 swatches of a texture, in index order, read without decoding
// any pixel. Throws TextureError as decodeLevel does.
std::vector<PaletteSwatch> texturePalette(std::span<const std::uint8_t> stream, dtz::WorkMode mode,
                                          const TextureEntry& entry);

// --- Thumbnails ---

inline constexpr std::uint32_t kThumbnailSide = 64;

// The size a level of `width` x `height` gets as a thumbnail: a level larger
// than 64 x 64 is shrunk to fit, keeping its aspect (sides rounded down, never
// below 1: 256 x 128 becomes 64 x 32, 512 x 8 becomes 64 x 1); one that fits
// keeps its size. A small thumbnail is enlarged, if at all, where it is
// painted, by a whole factor and without smoothing: enlarging it here would
// make up to 16 times the pixels for every 16 x 16 icon of a dictionary.
LevelSize thumbnailSize(std::uint32_t width, std::uint32_t height);

// The level as the gallery shows it: its mixed view (colours with their shown
// alpha, cut to 16 columns as the PSP's mixed view cuts it) at thumbnailSize,
// each pixel the level's pixel under its centre, so nothing is ever blurred.
RgbaPicture thumbnail(const DecodedLevel& level, dtz::WorkMode mode);

// The thumbnail of a texture's full-size level, its texels unswizzled when
// the index says they are swizzled. Throws TextureError when the texture
// cannot be decoded.
RgbaPicture textureThumbnail(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry);

// --- Bytes of a texture ---

// Where a texture's bytes lie in its stream: from its first texel to the end of
// its palette, every level and the palette included.
struct TextureBytes {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The texture's bytes, checked to lie in a stream of `streamSize` bytes. A copy
// of them decodes as the texture did (as read before an import, say) with an
// entry whose dataOffset is made 0. Throws TextureError as decodeLevel does.
TextureBytes textureBytes(const TextureEntry& entry, dtz::WorkMode mode, std::uint64_t streamSize);

} // namespace quill::textures
