// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/swizzle_psp.h"

#include "support/synth.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quill::textures;
using quill::testsupport::randomBytes;

// A 32 x 8 level at 8 bits is two 16-byte-wide blocks side by side. Because linear[i] is i, each
// swizzled byte tells which linear position it came from.
TEST(PspSwizzle, WorkedPositionsOf32By8)
{
    // Two blocks per band: swizzled position -> linear row and column.
    std::vector<std::uint8_t> linear(256);
    for (std::size_t i = 0; i < linear.size(); ++i)
        linear[i] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> swizzled(256);
    psp::swizzle8(linear, swizzled, 32, 8);
    const struct {
        std::size_t swizzled, row, column;
    } cases[] = {{128, 0, 16}, {16, 1, 0}, {255, 7, 31}, {0, 0, 0}, {15, 0, 15}, {127, 7, 15}, {144, 1, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(swizzled[c.swizzled], c.row * 32 + c.column) << "swizzled " << c.swizzled;

    std::vector<std::uint8_t> back(256);
    // Unswizzling must give back exactly the linear bytes.
    psp::unswizzle8(swizzled, back, 32, 8);
    EXPECT_EQ(back, linear);
}

TEST(PspSwizzle, RoundTripsOnTheGrid)
{
    for (auto [w, h] : {std::pair{64, 16}, std::pair{128, 64}, std::pair{32, 8}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const auto linear8 = randomBytes(static_cast<std::size_t>(w * h), 1);
        std::vector<std::uint8_t> swizzled(linear8.size()), back(linear8.size());
        psp::swizzle8(linear8, swizzled, w, h);
        EXPECT_NE(swizzled, linear8);
        psp::unswizzle8(swizzled, back, w, h);
        EXPECT_EQ(back, linear8);

        // The 4-bit level is twice as many pixels wide, w * 2 pixels at half a byte each, so the
        // buffer holds w * h bytes like the 8-bit one.
        const auto linear4 = randomBytes(static_cast<std::size_t>(w * 2 * h / 2), 2);
        std::vector<std::uint8_t> swizzled4(linear4.size()), back4(linear4.size());
        psp::swizzle4(linear4, swizzled4, w * 2, h);
        psp::unswizzle4(swizzled4, back4, w * 2, h);
        EXPECT_EQ(back4, linear4);
    }
}

TEST(PspSwizzle, FourBitLevelsMoveWholeBytesLikeHalfAsWideEightBitOnes)
{
    const auto swizzled = randomBytes(64 * 16, 3);
    std::vector<std::uint8_t> as4(swizzled.size()), as8(swizzled.size());
    // 128 four-bit pixels and 64 eight-bit pixels both make 64-byte rows, and whole bytes move, so
    // the two unswizzles must agree.
    psp::unswizzle4(swizzled, as4, 128, 16);
    psp::unswizzle8(swizzled, as8, 64, 16);
    EXPECT_EQ(as4, as8);
    // Checks that the unswizzle did move bytes, so that the equality above tests something.
    EXPECT_NE(as4, swizzled);
}

TEST(PspSwizzle, OneBlockWideRowsAreInLinearOrderAlready)
{
    // Width 16 at 8 bits (32 at 4 bits) for any height, including heights off the grid.
    for (int h : {8, 16, 4, 1}) {
        // At width 16 a row is exactly one block, so for any height, even heights under 8 rows,
        // the output must equal the input.
        const auto bytes = randomBytes(static_cast<std::size_t>(16 * h), 4);
        std::vector<std::uint8_t> out(bytes.size());
        psp::unswizzle8(bytes, out, 16, h);
        EXPECT_EQ(out, bytes);
        psp::swizzle8(bytes, out, 16, h);
        EXPECT_EQ(out, bytes);
        psp::unswizzle4(bytes, out, 32, h);
        EXPECT_EQ(out, bytes);
    }
}

TEST(PspSwizzle, LevelsOffTheGridAreCopiedUnchanged)
{
    // Rows narrower than a block, and bands of fewer than 8 rows holding several blocks.
    for (auto [w, h] : {std::pair{8, 8}, std::pair{4, 16}, std::pair{32, 4}, std::pair{64, 2}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const auto bytes = randomBytes(static_cast<std::size_t>(w * h), 5);
        std::vector<std::uint8_t> out(bytes.size());
        psp::unswizzle8(bytes, out, w, h);
        EXPECT_EQ(out, bytes);
        psp::swizzle8(bytes, out, w, h);
        EXPECT_EQ(out, bytes);
        psp::unswizzle4(bytes, out, w * 2, h);
        EXPECT_EQ(out, bytes);
        psp::swizzle4(bytes, out, w * 2, h);
        EXPECT_EQ(out, bytes);
    }
}

TEST(PspSwizzle, BuffersSmallerThanTheLevelAreRefused)
{
    // A 32 x 8 level needs 256 bytes at 8 bits and 128 at 4 bits, so 255 and 127 bytes must be
    // refused.
    std::vector<std::uint8_t> small(255), level(256);
    EXPECT_THROW(psp::unswizzle8(small, level, 32, 8), std::invalid_argument);
    EXPECT_THROW(psp::swizzle8(level, small, 32, 8), std::invalid_argument);
    EXPECT_THROW(psp::unswizzle4(level, std::span(small).first(127), 32, 8), std::invalid_argument);
    EXPECT_THROW(psp::swizzle4(level, std::span(small).first(127), 32, 8), std::invalid_argument);
}
