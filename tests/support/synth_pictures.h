// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textures/picture.h"

#include <cstdint>
#include <vector>

namespace quill::testsupport {

// A PNG written by libpng's own writer, so the reader is not only tried on our
// writer's files: RGBA, RGB (no alpha), grey or 8-bit palette (with tRNS when
// any pixel is not opaque).
enum class PngLayout { Rgba, Rgb, Grey, Palette };
std::vector<std::uint8_t> libpngFile(const textures::RgbaPicture& picture, PngLayout layout);

// An uncompressed BMP built by hand: 1, 4 or 8 bits with the picture's colours
// as palette (at most 2, 16 or 256 of them), 24 bits, or 32 bits with alpha in
// the fourth byte (BI_RGB) or in a bit-field mask (BI_BITFIELDS, V5 header).
// Rows bottom-up unless `topDown`.
enum class BmpLayout { Indexed1, Indexed4, Indexed8, Rgb24, Rgba32, Bitfields32 };
std::vector<std::uint8_t> bmpFile(const textures::RgbaPicture& picture, BmpLayout layout, bool topDown = false);

// A picture of `width` x `height` with `colours` different opaque colours,
// spread over the picture in smooth runs.
textures::RgbaPicture gradientPicture(std::uint32_t width, std::uint32_t height, std::uint32_t colours);

} // namespace quill::testsupport
