// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

// The PS2 builds store indexed texels in a block-interleaved order. These
// routines convert one texture level between that order and row-major order.
// Both buffers must hold the level (W x H bytes at 8 bits, W/2 x H at 4 bits) and
// must not overlap; a buffer that is too small throws std::invalid_argument.
namespace quill::textures::ps2 {

// Levels off the 32 x 16 grid are copied unchanged, in both directions: the
// address formula reaches beyond the level's bytes there (for 16 x 16 up to
// byte 479 of 256), and copying keeps an export followed by an import exact.
bool onSwizzleGrid(std::int32_t width, std::int32_t height);

// Swizzled `source` -> linear `destination`, one byte per pixel.
void unswizzle8(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t width,
                std::int32_t height);
// Linear `source` -> swizzled `destination`, one byte per pixel.
void swizzle8(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t width,
              std::int32_t height);

// Two pixels per byte: the pixels are spread to one byte each, moved like an
// 8-bit level of the same size and packed again. `highNibbleFirst` false means the
// first pixel of a pair is in the low nibble.
void unswizzle4(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t width,
                std::int32_t height, bool highNibbleFirst);
void swizzle4(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t width,
              std::int32_t height, bool highNibbleFirst);

} // namespace quill::textures::ps2
