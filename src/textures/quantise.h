// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textures/picture.h"

#include <cstdint>
#include <vector>

namespace quill::textures {

// A picture reduced to a palette: one index per pixel, rows top to bottom.
struct IndexedPicture {
    std::vector<Rgba> palette; // at most the colours asked for
    std::vector<std::uint8_t> indices;
};

// Reduces a picture to at most `colours` (2 to 256) colours, alpha included. A
// picture with no more colours than that keeps them exactly; any other is
// quantised by libimagequant, with Floyd-Steinberg dithering when `dither` is
// set. Throws TextureError when libimagequant fails.
IndexedPicture quantise(const RgbaPicture& picture, std::uint32_t colours, bool dither);

} // namespace quill::textures
