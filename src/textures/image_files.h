// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textures/picture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quill::textures {

// An uncompressed indexed BMP (4 or 8 bits per pixel): the 54-byte header,
// the palette as B, G, R and the entry's fourth byte, then the rows bottom-up,
// each padded to a multiple of 4 bytes. At 4 bits the first pixel of a pair is
// in the high nibble, as BMP readers expect. `indices` holds one palette index
// per pixel, rows top to bottom.
std::vector<std::uint8_t> encodeIndexedBmp(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                           std::span<const Rgba> palette, std::span<const std::uint8_t> indices);

// An uncompressed 32-bit BMP, B G R A per pixel, rows bottom-up.
std::vector<std::uint8_t> encodeBmp32(const RgbaPicture& picture);

// A PNG of 8-bit RGBA pixels (colour type 6), written by libpng. Throws
// std::runtime_error for a picture without pixels, which PNG cannot hold.
std::vector<std::uint8_t> encodePng(const RgbaPicture& picture);

inline constexpr std::size_t kBmpHeaderSize = 54;

} // namespace quill::textures
