// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/palette.h"

#include <algorithm>
#include <stdexcept>

namespace quill::textures {

void exchangePaletteBlocks(std::span<std::uint8_t> palette)
{
    constexpr std::size_t kEntryBytes = 4;
    constexpr std::size_t kGroupBytes = 32 * kEntryBytes;
    constexpr std::size_t kBlockBytes = 8 * kEntryBytes;
    if (palette.size() != paletteBytes(8))
        throw std::invalid_argument("block order applies to 256-entry palettes only");
    // Each group is 128 bytes, and first points at entry 8 of the group, so bytes 32-63 of the
    // group trade with bytes 64-95; in the second group that is bytes 160-191 with 192-223.
    for (std::size_t group = 0; group < palette.size(); group += kGroupBytes) {
        const auto first = palette.begin() + static_cast<std::ptrdiff_t>(group + kBlockBytes);
        std::swap_ranges(first, first + kBlockBytes, first + kBlockBytes);
    }
}

} // namespace quill::textures
