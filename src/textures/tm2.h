// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/mip_page.h"
#include "textures/texture_index.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::textures {

// A TM2 file as the editor writes it: a 64-byte TIM2 header (the 16-byte file
// header of a one-picture file and one 48-byte picture header), the level's
// pixels in row order, then its 32-bit palette; 256-colour palettes in block order.
inline constexpr std::size_t kTm2HeaderSize = 64;

std::array<std::uint8_t, kTm2HeaderSize> makeTm2Header(std::uint32_t paletteBytes, std::uint32_t pixelBytes,
                                                       std::uint32_t width, std::uint32_t height,
                                                       std::uint32_t bitsPerPixel);

// The TM2 file of level `mipPage`, its pixels unswizzled when `swizzled` is
// set. Throws TextureError when the texture cannot be decoded.
std::vector<std::uint8_t> exportTm2(std::span<const std::uint8_t> stream, dtz::WorkMode mode,
                                    const TextureEntry& entry, MipPage mipPage, bool swizzled);

// Writes the pixels (swizzled again when `swizzled` is set) and the palette
// of a TM2 file over level `mipPage` in `stream`. Everything is checked
// before the first byte is written: the file starts with "TIM2", is long
// enough, its picture header is the 48-byte one (so the pixels start at byte
// 64), and its size, image type and palette fit the level; otherwise a
// TextureError names what differs and `stream` is untouched. A 256-colour
// palette that the file marks as plain order (CLUT type bit 7) is accepted too.
void importTm2(std::span<std::uint8_t> stream, std::span<const std::uint8_t> tm2, dtz::WorkMode mode,
               const TextureEntry& entry, MipPage mipPage, bool swizzled);

} // namespace quill::textures
