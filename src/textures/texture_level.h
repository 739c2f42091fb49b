// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/mip_page.h"
#include "textures/texture_index.h"

#include <cstdint>

namespace quill::textures {

// Where one mip level of a texture and the texture's palette lie in the stream.
// Levels follow one another from the texel position, full size first, and the
// palette follows the last level.
struct LevelPlace {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int64_t offset = 0;     // first texel byte of the level
    std::uint64_t size = 0;      // texel bytes of the level
    std::int64_t paletteOffset = 0;
    std::uint32_t paletteSize = 0;
};

struct LevelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size of the level after one of `size`: both sides halved; on the PSP the
// row is then held at 16 bytes or more (width 32 at 4 bits, 16 at 8 bits).
LevelSize nextLevelSize(LevelSize size, std::uint32_t bitsPerPixel, dtz::WorkMode mode);

// Size of level `mipPage` of the entry.
LevelSize levelSize(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage);
// The level rule: level `mipPage` and the palette, which follows the chosen
// level and every later one up to the mip count (directly the chosen level when
// the count is below it). Nothing is checked here.
LevelPlace locateLevel(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage);

// The pages a texture offers: one per mip level, and one for a count of 0.
std::uint32_t pageCount(const TextureEntry& entry);

// locateLevel for a texture that is to be decoded, exported or imported.
// Throws TextureError, naming the texture and the fault, when its raster lies
// outside the stream, a side is outside 1 to 4096 pixels, its depth is not 4
// or 8, the level does not exist or holds no pixels, or the level or the
// palette reaches outside a stream of `streamSize` bytes.
LevelPlace checkedLevel(const TextureEntry& entry, dtz::WorkMode mode, MipPage mipPage, std::uint64_t streamSize);

// The largest side the editor decodes.
inline constexpr std::uint32_t kMaxTextureSide = 4096;

} // namespace quill::textures
