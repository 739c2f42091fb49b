// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/swizzle_ps2.h"

#include "support/synth.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace quill::textures;
using quill::testsupport::randomBytes;

namespace {

// Unswizzles the positions 0 .. W x H - 1 themselves, one byte of them at a
// time, so every linear position tells which swizzled byte it came from.
std::vector<std::uint32_t> unswizzledPositions(std::int32_t width, std::int32_t height)
{
    const auto size = static_cast<std::size_t>(width * height);
    std::vector<std::uint32_t> positions(size, 0);
    for (int shift : {0, 8}) {
        std::vector<std::uint8_t> swizzled(size);
        for (std::size_t i = 0; i < size; ++i)
            swizzled[i] = static_cast<std::uint8_t>(i >> shift);
        std::vector<std::uint8_t> linear(size);
        ps2::unswizzle8(swizzled, linear, width, height);
        for (std::size_t i = 0; i < size; ++i)
            positions[i] |= std::uint32_t{linear[i]} << shift;
    }
    return positions;
}

} // namespace

TEST(Ps2Swizzle, WorkedPositionsOf32By16)
{
    const auto positions = unswizzledPositions(32, 16);
    // Swizzled byte I lands at linear column XX, row YY.
    const struct {
        std::uint32_t i, xx, yy;
    } cases[] = {
        {0, 0, 0}, {4, 1, 0}, {32, 16, 0}, {17, 0, 2}, {1, 4, 2}, {64, 0, 1}, {128, 4, 4}, {133, 1, 6}, {495, 27, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(positions[c.yy * 32 + c.xx], c.i) << "linear column " << c.xx << ", row " << c.yy;

    // Every swizzled byte lands somewhere: the map is a permutation on the grid.
    auto sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint32_t> all(sorted.size());
    std::iota(all.begin(), all.end(), 0u);
    EXPECT_EQ(sorted, all);
}

TEST(Ps2Swizzle, RoundTripsOnTheGrid)
{
    for (auto [w, h] : {std::pair{64, 64}, std::pair{32, 16}, std::pair{128, 32}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const auto linear8 = randomBytes(static_cast<std::size_t>(w * h), 1);
        std::vector<std::uint8_t> swizzled(linear8.size()), back(linear8.size());
        ps2::swizzle8(linear8, swizzled, w, h);
        EXPECT_NE(swizzled, linear8);
        ps2::unswizzle8(swizzled, back, w, h);
        EXPECT_EQ(back, linear8);

        const auto linear4 = randomBytes(static_cast<std::size_t>(w * h / 2), 2);
        std::vector<std::uint8_t> swizzled4(linear4.size()), back4(linear4.size());
        for (bool inverted : {false, true}) {
            ps2::swizzle4(linear4, swizzled4, w, h, inverted);
            EXPECT_NE(swizzled4, linear4);
            ps2::unswizzle4(swizzled4, back4, w, h, inverted);
            EXPECT_EQ(back4, linear4);
        }
    }
}

TEST(Ps2Swizzle, FourBitLevelsMovePixelsLikeEightBitOnes)
{
    // Pixel p of the 4-bit level moves exactly as byte p of an 8-bit level of the same size.
    constexpr int w = 32, h = 16;
    const auto packed = randomBytes(w * h / 2, 3);
    std::vector<std::uint8_t> spread(w * h);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        spread[2 * i] = packed[i] & 0x0F;
        spread[2 * i + 1] = packed[i] >> 4;
    }
    std::vector<std::uint8_t> spreadLinear(spread.size());
    ps2::unswizzle8(spread, spreadLinear, w, h);

    std::vector<std::uint8_t> linear(packed.size()), inverted(packed.size());
    ps2::unswizzle4(packed, linear, w, h, false);
    for (std::size_t i = 0; i < linear.size(); ++i) {
        EXPECT_EQ(linear[i] & 0x0F, spreadLinear[2 * i]) << i;
        EXPECT_EQ(linear[i] >> 4, spreadLinear[2 * i + 1]) << i;
    }
    // With the nibble order inverted, the first pixel of a pair is the high nibble in both buffers.
    std::vector<std::uint8_t> swapped(packed.size());
    for (std::size_t i = 0; i < packed.size(); ++i)
        swapped[i] = static_cast<std::uint8_t>(packed[i] << 4 | packed[i] >> 4);
    ps2::unswizzle4(swapped, inverted, w, h, true);
    for (std::size_t i = 0; i < inverted.size(); ++i)
        EXPECT_EQ(inverted[i], static_cast<std::uint8_t>(linear[i] << 4 | linear[i] >> 4)) << i;
}

TEST(Ps2Swizzle, LevelsOffTheGridAreCopiedUnchanged)
{
    // 16 wide and 8 high are off the grid for every routine; 48 x 16 (16 modulo
    // 32) too, where the swizzle formula would write past the level.
    for (auto [w, h] : {std::pair{16, 16}, std::pair{64, 8}, std::pair{48, 16}, std::pair{16, 32}, std::pair{8, 4}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const auto bytes8 = randomBytes(static_cast<std::size_t>(w * h), 4);
        const auto bytes4 = randomBytes(static_cast<std::size_t>(w * h / 2), 5);
        std::vector<std::uint8_t> out8(bytes8.size()), out4(bytes4.size());
        ps2::unswizzle8(bytes8, out8, w, h);
        EXPECT_EQ(out8, bytes8);
        ps2::swizzle8(bytes8, out8, w, h);
        EXPECT_EQ(out8, bytes8);
        ps2::unswizzle4(bytes4, out4, w, h, false);
        EXPECT_EQ(out4, bytes4);
        ps2::swizzle4(bytes4, out4, w, h, false);
        EXPECT_EQ(out4, bytes4);
    }
}

TEST(Ps2Swizzle, BuffersSmallerThanTheLevelAreRefused)
{
    std::vector<std::uint8_t> small(511), level(512);
    EXPECT_THROW(ps2::unswizzle8(small, level, 32, 16), std::invalid_argument);
    EXPECT_THROW(ps2::swizzle8(level, small, 32, 16), std::invalid_argument);
    EXPECT_THROW(ps2::unswizzle4(std::span(small).first(255), level, 32, 16, false), std::invalid_argument);
    EXPECT_THROW(ps2::swizzle4(level, std::span(small).first(255), 32, 16, false), std::invalid_argument);
    // Off the grid the copy is guarded as well.
    EXPECT_THROW(ps2::unswizzle8(std::span(small).first(10), level, 16, 1), std::invalid_argument);
}
