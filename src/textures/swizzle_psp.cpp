// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/swizzle_psp.h"

#include "textures/level_bytes.h"

#include <algorithm>
#include <cstring>

namespace quill::textures::psp {
namespace {

// One block is 16 bytes wide and 8 rows tall, so kBlockSize is the 128 bytes that one block takes
// up contiguously in the swizzled buffer.
constexpr std::int32_t kBlockBytes = 16;
constexpr std::int32_t kBlockRows = 8;
constexpr std::int32_t kBlockSize = kBlockBytes * kBlockRows;

// This gives the bytes per row. At 4 bits two pixels share a byte, so a width of 32 gives 16
// bytes, exactly one block wide.
std::int32_t rowBytesOf(std::int32_t width, std::uint32_t bitsPerPixel)
{
    return bitsPerPixel == 4 ? width / 2 : width;
}

// Checks the buffers and copies a level off the grid; true when the caller still has to move the blocks.
bool needsBlockMoves(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, std::int32_t width,
                     std::int32_t height, std::uint32_t bitsPerPixel)
{
    // Both buffers are checked against the level's byte count before anything is written, so a
    // buffer that is too small throws with neither buffer touched.
    const std::size_t size = swizzleBufferBytes(width, height, bitsPerPixel);
    requireRoom(from.size(), to.size(), size);
    if (onSwizzleGrid(rowBytesOf(width, bitsPerPixel), height))
        return true;
    // An off-grid level is copied byte for byte in both directions, so an export followed by an
    // import gives back the same bytes.
    std::copy_n(from.begin(), size, to.begin());
    return false;
}

// Calls move(swizzled position, linear position) for every 16-byte piece of a row.
template <typename Move>
void forEachBlockRow(std::int32_t rowBytes, std::int32_t height, Move move)
{
    const std::int32_t blocksPerBand = rowBytes / kBlockBytes;
    for (std::int32_t j = 0; j < height; ++j) {
        // For rowBytes 64 and row j 9, blocksPerBand is 4 and band is 1*4*128 + 1*16 = 528. Block
        // 2 then maps swizzled bytes 784..799 to linear bytes 9*64 + 32 = 608..623.
        const std::int32_t band = (j / kBlockRows) * blocksPerBand * kBlockSize + (j % kBlockRows) * kBlockBytes;
        for (std::int32_t blockX = 0; blockX < blocksPerBand; ++blockX)
            move(static_cast<std::size_t>(band + blockX * kBlockSize),
                 static_cast<std::size_t>(j * rowBytes + blockX * kBlockBytes));
    }
}

void unswizzle(std::span<const std::uint8_t> swizzled, std::span<std::uint8_t> linear, std::int32_t width,
               std::int32_t height, std::uint32_t bitsPerPixel)
{
    if (!needsBlockMoves(swizzled, linear, width, height, bitsPerPixel))
        return;
    // This only runs on the grid, where rowBytes is a multiple of 16 and height a multiple of 8,
    // so each 16-byte memcpy stays inside one whole block and one row.
    forEachBlockRow(rowBytesOf(width, bitsPerPixel), height, [&](std::size_t inBlock, std::size_t inRow) {
        std::memcpy(linear.data() + inRow, swizzled.data() + inBlock, kBlockBytes);
    });
}

void swizzle(std::span<const std::uint8_t> linear, std::span<std::uint8_t> swizzled, std::int32_t width,
             std::int32_t height, std::uint32_t bitsPerPixel)
{
    if (!needsBlockMoves(linear, swizzled, width, height, bitsPerPixel))
        return;
    // The mapping is the same as in unswizzle with the copy direction reversed, so swizzling and
    // then unswizzling returns the input.
    forEachBlockRow(rowBytesOf(width, bitsPerPixel), height, [&](std::size_t inBlock, std::size_t inRow) {
        std::memcpy(swizzled.data() + inBlock, linear.data() + inRow, kBlockBytes);
    });
}

} // namespace

bool onSwizzleGrid(std::int32_t rowBytes, std::int32_t height)
{
    // A zero or negative size falls off the grid and takes the plain copy path.
    return rowBytes > 0 && height > 0 && rowBytes % kBlockBytes == 0 && height % kBlockRows == 0;
}

void unswizzle8(std::span<const std::uint8_t> swizzled, std::span<std::uint8_t> linear, std::int32_t width,
                std::int32_t height)
{
    unswizzle(swizzled, linear, width, height, 8);
}

void swizzle8(std::span<const std::uint8_t> linear, std::span<std::uint8_t> swizzled, std::int32_t width,
              std::int32_t height)
{
    swizzle(linear, swizzled, width, height, 8);
}

void unswizzle4(std::span<const std::uint8_t> swizzled, std::span<std::uint8_t> linear, std::int32_t width,
                std::int32_t height)
{
    // At 4 bits only the row width in bytes changes. Bytes move whole, so the order of the nibbles
    // inside each byte is kept.
    unswizzle(swizzled, linear, width, height, 4);
}

void swizzle4(std::span<const std::uint8_t> linear, std::span<std::uint8_t> swizzled, std::int32_t width,
              std::int32_t height)
{
    swizzle(linear, swizzled, width, height, 4);
}

} // namespace quill::textures::psp
