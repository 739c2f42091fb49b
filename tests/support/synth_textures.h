// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/dictionary.h"
#include "textures/mip_page.h"
#include "textures/picture.h"
#include "textures/texture_index.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace quill::testsupport {

// One texture of a synthesised dictionary, described as the index lists it.
struct SynthTexture {
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t mipMaps = 0;
    // PS2: the 8-byte raster record (its first field is the texel pointer);
    // otherwise the 16-byte one whose first field is 0.
    bool shortRaster = true;
    // PSP: the width the raster announces when the index widens it (16 x 16 at 4 bits).
    std::uint32_t rasterWidth = 0;
};

// The textures synthesised for a dictionary in list order, excluded names included.
std::vector<SynthTexture> synthTextures(dtz::WorkMode mode, textures::Dictionary dictionary);
// The same without the excluded names: what the index should list.
std::vector<SynthTexture> listedSynthTextures(dtz::WorkMode mode, textures::Dictionary dictionary);

// `count` textures of the sizes, depths and mip counts a dictionary mixes,
// from 16 x 16 icons to 256 x 256 pictures, named "gallery000" on: a whole
// dictionary's worth for benchmarks (write it with writeDictionary).
std::vector<SynthTexture> galleryTextures(dtz::WorkMode mode, std::size_t count);

// An entry named "tex" with these facts, for tests that lay out a level by hand.
textures::TextureEntry textureEntry(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                    std::uint32_t mipMaps, std::int64_t dataOffset = 0, bool swizzled = false);

// The index entry a synthesised texture should get, apart from its data offset.
textures::TextureEntry expectedEntry(const SynthTexture& texture, dtz::WorkMode mode);

// The palette indices of a level, rows top to bottom, and the palette in plain
// order, as the synthesiser made them.
std::vector<std::uint8_t> synthPixels(const SynthTexture& texture, dtz::WorkMode mode, textures::MipPage page);
std::vector<textures::Rgba> synthPalette(const SynthTexture& texture);

// What a texture shows: the palette indices of a level and the palette, in the
// forms of synthPixels and synthPalette (the default painting).
struct TexturePainting {
    std::function<std::vector<std::uint8_t>(const SynthTexture&, dtz::WorkMode, textures::MipPage)> pixels =
        synthPixels;
    std::function<std::vector<textures::Rgba>(const SynthTexture&, dtz::WorkMode)> palette =
        [](const SynthTexture& texture, dtz::WorkMode) { return synthPalette(texture); };
};

// The textures a dictionary holds, in list order.
using DictionaryTextures = std::function<std::vector<SynthTexture>(dtz::WorkMode, textures::Dictionary)>;

// Writes a dictionary into `stream` (enlarged as needed): the 12-byte header at
// `start`, then from `dataStart` on each texture's record, raster, levels
// (swizzled as the mode and name say) and palette (PS2 256-entry palettes in
// block order). Pointers are stream positions. Returns the end of the data.
std::uint64_t writeDictionary(std::vector<std::uint8_t>& stream, dtz::WorkMode mode, std::uint64_t start,
                              std::uint64_t dataStart, std::span<const SynthTexture> textures,
                              const TexturePainting& painting = {});

// The inflated content of a packed "fonts" or "menu" dictionary: its dictionary at 0x20.
std::vector<std::uint8_t> synthPackedDictionary(dtz::WorkMode mode, textures::Dictionary dictionary);

// Adds every texture dictionary of `mode` to an image of at least
// requiredImageSize(mode) bytes: headers at the mode's start positions, their
// data appended at the image's end, "fonts" and "menu" deflated with the
// program's own compression at their packed places with their position words set.
void addTextures(std::vector<std::uint8_t>& image, dtz::WorkMode mode);
// The same with other textures and pictures. Throws std::logic_error when a
// packed dictionary does not fit its room.
void addTextures(std::vector<std::uint8_t>& image, dtz::WorkMode mode, const DictionaryTextures& texturesOf,
                 const TexturePainting& painting);

} // namespace quill::testsupport
