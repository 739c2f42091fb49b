// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

// The PSP builds store indexed texels in blocks of 16 bytes x 8 rows, 128 bytes
// each, the blocks of one band of 8 rows left to right before the next band.
// Every routine takes its source first and its destination second, as the PS2 ones do.
// Both buffers hold (bytes per row x height) bytes and must not overlap; a
// buffer that is too small throws std::invalid_argument.
namespace quill::textures::psp {

// Levels off the 16-byte x 8-row grid (rows narrower than one block, or a
// height that is not a multiple of 8) are copied unchanged. The level rule
// gives such a level only its own w x h bytes, not the padded blocks the
// formula would address, so copying is the one choice that never reaches past
// the level and keeps an export followed by an import exact. For rows of
// exactly one block the formula is the identity anyway.
bool onSwizzleGrid(std::int32_t rowBytes, std::int32_t height);

void unswizzle8(std::span<const std::uint8_t> swizzled, std::span<std::uint8_t> linear, std::int32_t width,
                std::int32_t height);
void swizzle8(std::span<const std::uint8_t> linear, std::span<std::uint8_t> swizzled, std::int32_t width,
              std::int32_t height);
// Two pixels per byte: whole bytes move, nibbles are never reordered.
void unswizzle4(std::span<const std::uint8_t> swizzled, std::span<std::uint8_t> linear, std::int32_t width,
                std::int32_t height);
void swizzle4(std::span<const std::uint8_t> linear, std::span<std::uint8_t> swizzled, std::int32_t width,
              std::int32_t height);

} // namespace quill::textures::psp
