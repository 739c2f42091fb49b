// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/dictionary.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::textures {

// One listed texture of a dictionary.
struct TextureEntry {
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t mipMaps = 0;
    // Stream position of the first texel byte.
    std::int64_t dataOffset = 0;
    // The texels are stored swizzled (decided by work mode and name).
    bool swizzled = false;
    // False when the raster record lies outside the stream: the sizes above are then unknown.
    bool rasterInStream = true;
};

// The offset as the index keeps it: upper-case hexadecimal, no prefix, no leading zeros.
std::string dataOffsetText(const TextureEntry& entry);
// The swizzle flag as the index keeps it: "-1" for yes, "0" for no.
std::string_view swizzleText(const TextureEntry& entry);

// Why the walk through a dictionary's list ended.
enum class WalkEnd {
    Head,           // the list came back to its head, as every sound list does
    OutsideStream,  // a link or record lies outside the stream
    RecordMetTwice, // the list runs in a circle that misses the head
    RecordLimit,    // more than kMaxDictionaryRecords records
};

inline constexpr std::size_t kMaxDictionaryRecords = 4096;

// The texture index: one entry per listed texture, in list order.
struct TextureIndex {
    std::vector<TextureEntry> entries;
    WalkEnd end = WalkEnd::Head;
};

// Walks the dictionary that starts at `start` of `stream` in the record
// layout of `mode` (PS2 or PSP). A damaged list never makes it read outside the
// stream or loop: the walk stops and what was read so far stays listed.
TextureIndex readTextureIndex(std::span<const std::uint8_t> stream, dtz::WorkMode mode, std::uint64_t start,
                              std::uint32_t pointerBase = kPointerBase);

// Whether the bytes [position, position + count) lie inside a stream of
// `streamSize` bytes. Positions come from game pointers and may be negative.
bool liesInStream(std::int64_t position, std::uint64_t count, std::uint64_t streamSize);

// Names that are left out of every index.
bool isExcludedName(std::string_view name);
// Whether the texels of a texture of this name are stored swizzled in `mode`.
bool isSwizzled(dtz::WorkMode mode, std::string_view name);

} // namespace quill::textures
