// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/swizzle_ps2.h"

#include "textures/level_bytes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quill::textures::ps2 {
namespace {

// Entries 0-3 serve even rows, entries 4-7 odd rows.
constexpr std::array<std::uint32_t, 8> kInterlaceMatrix{0x00, 0x10, 0x02, 0x12, 0x11, 0x01, 0x13, 0x03};
// Rows 1 and 2 of every 4 trade places.
constexpr std::array<std::int32_t, 4> kMatrix{0, 1, -1, 0};
// In rows 4-7 of every 8, neighbouring groups of 4 columns trade places.
constexpr std::array<std::int32_t, 2> kTileMatrix{4, -4};

// Both directions walk the same pairs of linear and swizzled indices and differ only in which side
// is read, so swizzling with one undoes unswizzling with the other.
enum class Direction { Unswizzle, Swizzle };

// Moves every byte of a W x H level between the swizzled and the linear order.
// Only called on the grid, where the rounded-up row width equals W.
void move8(const std::uint8_t* from, std::uint8_t* to, std::int32_t width, std::int32_t height, Direction direction)
{
    for (std::int32_t y = 0; y < height; ++y) {
        // Row y reads linear row y, except that rows 1 and 2 of each group of 4 swap: y = 1 maps
        // to linear row 2.
        const std::int32_t linearRow = (y + kMatrix[y % 4]) * width;
        // Each pair of rows shares one swizzled band two rows deep, starting at the even row.
        const std::int32_t swizzledRow = (y - y % 2) * width;
        const std::uint32_t* interlace = kInterlaceMatrix.data() + 4 * (y % 2);
        const std::int32_t tileShift = (y / 4) % 2;
        for (std::int32_t x = 0; x < width; ++x) {
            // Only in rows 4 to 7 of each 8 is tileShift 1, moving columns 0-3 right by 4 and
            // columns 4-7 left by 4.
            const std::int32_t linear = linearRow + x + kTileMatrix[(x / 4) % 2] * tileShift;
            // Worked example: y = 1, x = 5 takes interlace[1] (entry 5, value 0x01), adds 4 × 1
            // and swizzledRow 0, giving swizzled index 5, while linear is 2 × width + 5.
            const std::int32_t swizzled = static_cast<std::int32_t>(interlace[(x / 4) % 4]) + 4 * (x % 4) +
                                          32 * (x / 16) + swizzledRow;
            if (direction == Direction::Unswizzle)
                to[linear] = from[swizzled];
            else
                to[swizzled] = from[linear];
        }
    }
}

void convert8(std::span<const std::uint8_t> source, std::span<std::uint8_t> dest, std::int32_t width,
              std::int32_t height, Direction direction)
{
    // Off the grid, the size is taken from swizzleBufferBytes rather than width × height, and that
    // many bytes are copied unchanged.
    const std::size_t size = swizzleBufferBytes(width, height, 8);
    requireRoom(source.size(), dest.size(), size);
    if (!onSwizzleGrid(width, height)) {
        std::copy_n(source.begin(), size, dest.begin());
        return;
    }
    move8(source.data(), dest.data(), width, height, direction);
}

void convert4(std::span<const std::uint8_t> source, std::span<std::uint8_t> dest, std::int32_t width,
              std::int32_t height, bool inverted, Direction direction)
{
    const std::size_t size = swizzleBufferBytes(width, height, 4);
    requireRoom(source.size(), dest.size(), size);
    if (!onSwizzleGrid(width, height)) {
        std::copy_n(source.begin(), size, dest.begin());
        return;
    }
    // At 4 bits each byte is split into one byte per nibble, so move8 can move pixels on a width ×
    // height byte grid; the order of the pair follows `inverted`.
    std::vector<std::uint8_t> spread(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t low = source[i] & 0x0F;
        const std::uint8_t high = source[i] >> 4;
        spread[2 * i] = inverted ? high : low;
        spread[2 * i + 1] = inverted ? low : high;
    }
    std::vector<std::uint8_t> moved(spread.size());
    move8(spread.data(), moved.data(), width, height, direction);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t first = moved[2 * i];
        const std::uint8_t second = moved[2 * i + 1];
        // Repacking puts the nibbles back in the order they were split, so 0xAB spreads to 0x0B,
        // 0x0A (or 0x0A, 0x0B when inverted) and packs back to 0xAB.
        dest[i] = inverted ? static_cast<std::uint8_t>((first << 4) | (second & 0x0F))
                           : static_cast<std::uint8_t>((first & 0x0F) | (second << 4));
    }
}

} // namespace

bool onSwizzleGrid(std::int32_t width, std::int32_t height)
{
    // Width must be a multiple of 32 and height a multiple of 16: 64 x 32 is swizzled, while 16 x
    // 16 is copied as it stands.
    return width > 0 && height > 0 && width % 32 == 0 && height % 16 == 0;
}

void unswizzle8(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t width,
                std::int32_t height)
{
    convert8(source, destination, width, height, Direction::Unswizzle);
}

void swizzle8(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t width,
              std::int32_t height)
{
    convert8(source, destination, width, height, Direction::Swizzle);
}

void unswizzle4(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t width,
                std::int32_t height, bool highNibbleFirst)
{
    // highNibbleFirst becomes convert4's `inverted`, which puts a byte's high nibble at the even
    // pixel.
    convert4(source, destination, width, height, highNibbleFirst, Direction::Unswizzle);
}

void swizzle4(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t width,
              std::int32_t height, bool highNibbleFirst)
{
    convert4(source, destination, width, height, highNibbleFirst, Direction::Swizzle);
}

} // namespace quill::textures::ps2
