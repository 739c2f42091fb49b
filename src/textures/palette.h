// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace quill::textures {

// 16 entries at 4 bits per pixel, 256 at 8; each entry is 4 bytes R, G, B, A.
constexpr std::uint32_t paletteEntries(std::uint32_t bitsPerPixel)
{
    return bitsPerPixel == 4 ? 16 : 256;
}
constexpr std::uint32_t paletteBytes(std::uint32_t bitsPerPixel)
{
    return 4 * paletteEntries(bitsPerPixel);
}

// The PS2 builds, and every TM2 file, keep 256-entry palettes in block order:
// in each group of 32 entries, entries 8-15 and 16-23 trade places. Swapping
// them again restores plain order, so one routine serves both ways. Needs the
// 1024 bytes of a 256-entry palette.
void exchangePaletteBlocks(std::span<std::uint8_t> palette);

} // namespace quill::textures
