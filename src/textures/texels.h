// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/texture_level.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quill::textures {

// The level's texel bytes in row order (two pixels per byte at 4 bits, the
// first in the low nibble), unswizzled with the platform's routine when
// `swizzled`. The level must lie inside the stream (checkedLevel).
std::vector<std::uint8_t> linearTexels(std::span<const std::uint8_t> stream, const LevelPlace& place,
                                       std::uint32_t bitsPerPixel, dtz::WorkMode mode, bool swizzled);

// Writes row-order texel bytes over the level, swizzled first when `swizzled`.
// `linear` holds exactly the level's bytes; the level must lie inside the stream.
void storeTexels(std::span<std::uint8_t> stream, const LevelPlace& place, std::uint32_t bitsPerPixel,
                 dtz::WorkMode mode, bool swizzled, std::span<const std::uint8_t> linear);

} // namespace quill::textures
