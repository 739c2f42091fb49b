// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/decoder.h"

#include "dtz/endian.h"
#include "support/synth_textures.h"
#include "textures/image_files.h"
#include "textures/texture_error.h"
#include "textures/texture_level.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::textures;
using dtz::WorkMode;
using testsupport::textureEntry;

namespace {

// A stream holding one unswizzled level at 0 and its palette right after (mip count 1).
struct LevelFixture {
    // Built by textureEntry from the constructor's size and bit depth, with mip count 1.
    TextureEntry entry;
    std::vector<std::uint8_t> stream;

    // The stream ends exactly where locateLevel, under VcsPs2 rules, ends the full-size palette.
    // This puts the pixels at offset 0 and makes the stream's tail the palette that palette()
    // returns.
    LevelFixture(std::uint32_t width, std::uint32_t height, std::uint32_t bpp)
        : entry(textureEntry(width, height, bpp, 1))
    {
        const LevelPlace place = locateLevel(entry, WorkMode::VcsPs2, kFullSizeLevel);
        stream.resize(static_cast<std::size_t>(place.paletteOffset) + place.paletteSize);
    }
    std::span<std::uint8_t> palette()
    {
        // A 4-bit texture has 16 entries of 4 bytes (64). Any other depth has 256 entries (1024).
        return std::span(stream).last(entry.bitsPerPixel == 4 ? 64 : 1024);
    }
    // Writes the entry at `index` in stored order as R, G, B, A. `index` must be below the
    // palette's entry count, or the writes run past the span.
    void setPalette(std::size_t index, Rgba colour)
    {
        auto p = palette();
        p[4 * index] = colour.r;
        p[4 * index + 1] = colour.g;
        p[4 * index + 2] = colour.b;
        p[4 * index + 3] = colour.a;
    }
};

// Reads a 32-bit field of a generated file with the dtz reader, used for the BMP header checks.
std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return dtz::readU32(bytes, at);
}

} // namespace

// Each row gives the mode, the entry, a 1-based level, and the expected page size, pixel offset,
// palette offset and palette size. LcsPs2 trace, 64x64 at 8 bits from 0x1000: level 1 takes 4096
// bytes, level 2 (32x32) starts at 0x2000 and takes 1024, level 3 (16x16) starts at 0x2400 and
// takes 256, and the palette follows at 0x2500. VcsPs2 16x16 with 6 mips: 256+64+16+4+1 = 341, so
// level 6 is 0x0 and sits with the palette at 341.
TEST(LevelRule, Ps2AndPspChains)
{
    const struct {
        WorkMode mode;
        TextureEntry entry;
        std::uint32_t level, width, height;
        std::int64_t offset, palette;
        std::uint32_t paletteSize;
    } cases[] = {
        {WorkMode::LcsPs2, textureEntry(64, 64, 8, 3, 0x1000), 1, 64, 64, 0x1000, 0x2500, 1024},
        {WorkMode::LcsPs2, textureEntry(64, 64, 8, 3, 0x1000), 2, 32, 32, 0x2000, 0x2500, 1024},
        {WorkMode::LcsPs2, textureEntry(64, 64, 8, 3, 0x1000), 3, 16, 16, 0x2400, 0x2500, 1024},
        {WorkMode::VcsPs2, textureEntry(32, 32, 4, 2), 2, 16, 16, 512, 640, 64},
        {WorkMode::VcsPs2, textureEntry(32, 16, 4, 0), 1, 32, 16, 0, 256, 64}, // mip count 0: palette after level 1
        {WorkMode::VcsPs2, textureEntry(16, 16, 8, 6), 6, 0, 0, 341, 341, 1024},
        {WorkMode::LcsPsp, textureEntry(64, 64, 8, 5), 3, 16, 16, 5120, 5568, 1024},
        {WorkMode::LcsPsp, textureEntry(64, 64, 8, 5), 4, 16, 8, 5376, 5568, 1024}, // width held at 16
        {WorkMode::LcsPsp, textureEntry(64, 64, 8, 5), 5, 16, 4, 5504, 5568, 1024},
        {WorkMode::VcsPsp, textureEntry(32, 16, 4, 2), 2, 32, 8, 256, 384, 64},    // width held at 32
        {WorkMode::VcsPsp, textureEntry(128, 8, 4, 3), 3, 32, 2, 640, 672, 64},
    };
    for (const auto& c : cases) {
        // The label tells apart the failures of the many cases checked inside this single test.
        SCOPED_TRACE(::testing::Message() << c.entry.width << "x" << c.entry.height << " level " << c.level);
        // fromLevel takes the level counted from 1. The error texts below count pages from 0, so
        // level 1 is page 0.
        const LevelPlace place = locateLevel(c.entry, c.mode, MipPage::fromLevel(c.level));
        EXPECT_EQ(place.width, c.width);
        EXPECT_EQ(place.height, c.height);
        EXPECT_EQ(place.offset, c.offset);
        EXPECT_EQ(place.paletteOffset, c.palette);
        EXPECT_EQ(place.paletteSize, c.paletteSize);
    }
}

// Each case must throw a TextureError whose what() contains the expected text. The size pair marks
// the bound: at offset 100, a 32x32 8-bit level (1024 bytes) and its palette (1024) end at 2148. A
// stream of 2147 bytes is refused and one of 2148 is accepted.
TEST(LevelRule, UndecodableTexturesGiveClearErrors)
{
    TextureEntry outsideRaster = textureEntry(32, 32, 8, 1);
    // Only this flag differs from a valid entry, so the raster-record error is the one expected.
    outsideRaster.rasterInStream = false;
    const struct {
        TextureEntry entry;
        std::uint32_t level;
        std::uint64_t streamSize;
        std::string message;
    } cases[] = {
        {textureEntry(32, 32, 2, 1), 1, 1 << 20, "cannot be decoded: it has 2 bits per pixel"},
        {textureEntry(8192, 64, 8, 1), 1, 1 << 30, "cannot be decoded: its size, 8192 x 64 pixels"},
        {textureEntry(0, 64, 8, 1), 1, 1 << 20, "its size, 0 x 64 pixels"},
        {outsideRaster, 1, 1 << 20, "its raster record lies outside the stream"},
        {textureEntry(32, 32, 8, 1, 100), 1, 2147, "page 0 (32 x 32) or its palette lies outside the stream of 2147 bytes"},
        {textureEntry(32, 32, 8, 1, -4), 1, 1 << 20, "lies outside the stream"},
        {textureEntry(32, 32, 8, 2), 3, 1 << 20, "has 2 page(s), 0 to 1: page 2 does not exist"},
        {textureEntry(32, 32, 8, 0), 2, 1 << 20, "page 1 does not exist"},
        {textureEntry(16, 16, 8, 6), 6, 1 << 20, "Page 5 of the texture \"tex\" is 0 x 0 pixels: it holds no pixels"},
    };
    for (const auto& c : cases) {
        // If checkedLevel returns normally, ADD_FAILURE records the case. A TextureError with
        // other text fails the substring check instead.
        try {
            checkedLevel(c.entry, WorkMode::LcsPs2, MipPage::fromLevel(c.level), c.streamSize);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const TextureError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(checkedLevel(textureEntry(32, 32, 8, 1, 100), WorkMode::LcsPs2, kFullSizeLevel, 2148));
}

// Each pair pins the grey that the alpha view shows for a raw alpha in a mode. On the PSP modes
// the listed values map to themselves (0xFF to 0xFF, 0x80 to 0x80), while the PS2 values change.
TEST(Decoder, AlphaGreys)
{
    const struct {
        WorkMode mode;
        std::uint8_t alpha, grey;
    } cases[] = {
        {WorkMode::LcsPs2, 0x80, 243}, {WorkMode::LcsPs2, 0, 0},     {WorkMode::VcsPs2, 135, 0},
        {WorkMode::LcsPs2, 5, 10},     {WorkMode::LcsPs2, 15, 28},   {WorkMode::LcsPs2, 25, 48},
        {WorkMode::LcsPs2, 1, 2},      {WorkMode::LcsPs2, 255, 228}, {WorkMode::LcsPsp, 0xFF, 0xFF},
        {WorkMode::VcsPsp, 0x80, 0x80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(alphaGrey(c.alpha, c.mode), c.grey) << int(c.alpha);
}

TEST(Decoder, EightBitBmpOfAPs2Level)
{
    // 4 x 2 pixels: rows of 4 bytes need no padding.
    LevelFixture fixture(4, 2, 8);
    // Row 0 is 8, 16, 0, 1 and row 1 is 2, 3, 4, 255, stored at the start of the stream.
    const std::uint8_t texels[] = {8, 16, 0, 1, 2, 3, 4, 255};
    std::copy(std::begin(texels), std::end(texels), fixture.stream.begin());
    // Stored block order: stored entry 16 is colour 8 and stored entry 8 is colour 16.
    fixture.setPalette(16, {10, 20, 30, 0x80});
    fixture.setPalette(8, {40, 50, 60, 0});
    fixture.setPalette(0, {1, 2, 3, 135});
    fixture.setPalette(255, {7, 8, 9, 64});

    const DecodedLevel level = decodeLevel(fixture.stream, WorkMode::LcsPs2, fixture.entry, kFullSizeLevel, false);
    // decodeLevel returns the palette in colour order, so these two come back swapped relative to
    // what setPalette wrote.
    EXPECT_EQ(level.palette[8], (Rgba{10, 20, 30, 0x80}));
    EXPECT_EQ(level.palette[16], (Rgba{40, 50, 60, 0}));

    const auto colour = viewBmp(level, WorkMode::LcsPs2, false);
    // An 8-bit BMP has the 54-byte header, 256 palette entries of 4 bytes (1024), then 2 rows of 4
    // bytes.
    ASSERT_EQ(colour.size(), 54u + 1024 + 8);
    EXPECT_EQ(colour[0], 'B');
    EXPECT_EQ(colour[1], 'M');
    EXPECT_EQ(u32(colour, 2), colour.size());
    // The pixels start at 54 + 1024 = 1078. The following fields are the 40-byte info header,
    // width 4, height 2, one plane, 8 bits, no compression and 8 bytes of image data.
    EXPECT_EQ(u32(colour, 10), 1078u);
    EXPECT_EQ(u32(colour, 14), 40u);
    EXPECT_EQ(u32(colour, 18), 4u);
    EXPECT_EQ(u32(colour, 22), 2u);
    EXPECT_EQ(dtz::readU16(colour, 26), 1);
    EXPECT_EQ(dtz::readU16(colour, 28), 8);
    EXPECT_EQ(u32(colour, 30), 0u);
    EXPECT_EQ(u32(colour, 34), 8u);
    // Palette entries as B, G, R and the alpha byte; colour 8 is the stored entry 16.
    const std::vector<std::uint8_t> entry8(colour.begin() + 54 + 32, colour.begin() + 54 + 36);
    EXPECT_EQ(entry8, (std::vector<std::uint8_t>{30, 20, 10, 0x80}));
    // Bottom-up rows: the second texel row comes first.
    const std::vector<std::uint8_t> pixels(colour.begin() + 1078, colour.end());
    // BMP stores its rows bottom-up.
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{2, 3, 4, 255, 8, 16, 0, 1}));

    // In the alpha view each entry's colour becomes the grey for its alpha, and the fourth byte
    // keeps the raw alpha. Entry 8 (alpha 0x80) shows 243, and entry 0 (alpha 135) shows 0.
    const auto alpha = viewBmp(level, WorkMode::LcsPs2, true);
    const std::vector<std::uint8_t> alpha8(alpha.begin() + 54 + 32, alpha.begin() + 54 + 36);
    EXPECT_EQ(alpha8, (std::vector<std::uint8_t>{243, 243, 243, 0x80}));
    const std::vector<std::uint8_t> alpha0(alpha.begin() + 54, alpha.begin() + 58);
    EXPECT_EQ(alpha0, (std::vector<std::uint8_t>{0, 0, 0, 135}));
    // The index data of both views is identical; only the palette differs.
    EXPECT_TRUE(std::equal(alpha.begin() + 1078, alpha.end(), pixels.begin()));
}

TEST(Decoder, FourBitBmpSwapsNibblesAndPadsRows)
{
    // 4 x 2 pixels at 4 bits: rows of 2 bytes, padded to 4.
    LevelFixture fixture(4, 2, 4);
    // Each byte holds two pixels, the low nibble first, so 0x21 decodes to indices 1 then 2
    // (checked below).
    const std::uint8_t texels[] = {0x21, 0x43, 0x65, 0xF7};
    std::copy(std::begin(texels), std::end(texels), fixture.stream.begin());
    fixture.setPalette(1, {0x11, 0x12, 0x13, 0xFF});
    fixture.setPalette(15, {0xF1, 0xF2, 0xF3, 0x40});

    const DecodedLevel level = decodeLevel(fixture.stream, WorkMode::VcsPsp, fixture.entry, kFullSizeLevel, false);
    EXPECT_EQ(level.indices, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 15}));
    const auto bmp = viewBmp(level, WorkMode::VcsPsp, false);
    // A 4-bit BMP has 16 palette entries (64 bytes). Each 2-byte row is padded to 4, giving 8
    // bytes of pixels.
    ASSERT_EQ(bmp.size(), 54u + 64 + 8);
    EXPECT_EQ(u32(bmp, 2), bmp.size());
    // 54 + 64 = 118.
    EXPECT_EQ(u32(bmp, 10), 118u);
    EXPECT_EQ(dtz::readU16(bmp, 28), 4);
    EXPECT_EQ(u32(bmp, 34), 8u);
    // The pixel with index 1 shows left of the pixel with index 2.
    const std::vector<std::uint8_t> pixels(bmp.begin() + 118, bmp.end());
    // BMP puts the left pixel in the high nibble, so indices 5 and 6 become 0x56. The bottom row
    // comes first, and each row carries two zero pad bytes.
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0x56, 0x7F, 0, 0, 0x12, 0x34, 0, 0}));
    const std::vector<std::uint8_t> entry1(bmp.begin() + 54 + 4, bmp.begin() + 54 + 8);
    // Entry 1 is written B, G, R, then the alpha byte.
    EXPECT_EQ(entry1, (std::vector<std::uint8_t>{0x13, 0x12, 0x11, 0xFF}));

    // PSP alpha is shown as it is.
    const auto alpha = viewBmp(level, WorkMode::VcsPsp, true);
    const std::vector<std::uint8_t> alpha15(alpha.begin() + 54 + 60, alpha.begin() + 54 + 64);
    EXPECT_EQ(alpha15, (std::vector<std::uint8_t>{0x40, 0x40, 0x40, 0x40}));
}

TEST(Decoder, EightBitRowsArePaddedAndTheLastTexelRowComesFirst)
{
    LevelFixture fixture(2, 32, 8);
    for (std::size_t i = 0; i < 64; ++i)
        fixture.stream[i] = static_cast<std::uint8_t>(i);
    const auto bmp = viewBmp(decodeLevel(fixture.stream, WorkMode::VcsPs2, fixture.entry, kFullSizeLevel, false),
                             WorkMode::VcsPs2, false);
    // Each 2-byte row is padded to 4, so 32 rows give 128 bytes after the 1078-byte header and
    // palette.
    ASSERT_EQ(bmp.size(), 1078u + 32 * 4);
    EXPECT_EQ(u32(bmp, 2), bmp.size());
    EXPECT_EQ(u32(bmp, 34), 128u);
    const std::vector<std::uint8_t> firstRow(bmp.begin() + 1078, bmp.begin() + 1082);
    // Texel row 31 holds stream bytes 62 and 63, followed by the padding.
    EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{62, 63, 0, 0})); // texel row 31
    const std::vector<std::uint8_t> lastRow(bmp.end() - 4, bmp.end());
    EXPECT_EQ(lastRow, (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

TEST(Decoder, SwizzledLevelsAreUnswizzledWithThePlatformsRoutine)
{
    // 32 x 8 at 8 bits on the PSP: byte (row 0, column 16) is stored at 128.
    TextureEntry entry = textureEntry(32, 8, 8, 1, 0, true);
    std::vector<std::uint8_t> stream(256 + 1024, 0);
    stream[128] = 77;
    stream[16] = 66;
    // With the last argument true, the stored bytes are unswizzled. In a row of 32, index 16 is
    // row 0 column 16, and index 32 is row 1 column 0.
    const DecodedLevel psp = decodeLevel(stream, WorkMode::LcsPsp, entry, kFullSizeLevel, true);
    EXPECT_EQ(psp.indices[16], 77);
    EXPECT_EQ(psp.indices[32], 66); // row 1, column 0
    // With false, bytes are read linearly, so stored byte 128 stays at index 128.
    const DecodedLevel plain = decodeLevel(stream, WorkMode::LcsPsp, entry, kFullSizeLevel, false);
    EXPECT_EQ(plain.indices[128], 77);

    // 32 x 16 on the PS2: swizzled byte 17 is linear row 2, column 0.
    entry = textureEntry(32, 16, 8, 1, 0, true);
    stream.assign(512 + 1024, 0);
    stream[17] = 99;
    const DecodedLevel ps2 = decodeLevel(stream, WorkMode::LcsPs2, entry, kFullSizeLevel, true);
    // Index 64 is row 2 × 32 + column 0.
    EXPECT_EQ(ps2.indices[64], 99);
}

TEST(Decoder, MixedViewMergesColourAndAlpha)
{
    LevelFixture fixture(32, 16, 8);
    for (std::size_t i = 0; i < 512; ++i)
        fixture.stream[i] = static_cast<std::uint8_t>(i % 3);
    fixture.setPalette(0, {200, 100, 50, 0x80});
    fixture.setPalette(1, {1, 2, 3, 0});
    fixture.setPalette(2, {9, 8, 7, 0xFF});

    const DecodedLevel level = decodeLevel(fixture.stream, WorkMode::VcsPs2, fixture.entry, kFullSizeLevel, false);
    const RgbaPicture colour = viewPicture(level, WorkMode::VcsPs2, View::Colour);
    const RgbaPicture alpha = viewPicture(level, WorkMode::VcsPs2, View::Alpha);
    const RgbaPicture merged = mergeAlpha(colour, alpha);
    // Merged pixels take RGB from the colour view and alpha from the alpha view's grey. Here 0x80
    // becomes 243 and 0 stays 0.
    EXPECT_EQ(merged.at(0, 0), (Rgba{200, 100, 50, 243}));
    EXPECT_EQ(merged.at(1, 0), (Rgba{1, 2, 3, 0}));
    EXPECT_EQ(merged.at(2, 0), (Rgba{9, 8, 7, alphaGrey(0xFF, WorkMode::VcsPs2)}));

    // The transparent BMP is 32 bits per pixel: the 54-byte header plus 4 bytes for each of the 32
    // × 16 pixels, with no palette.
    const TransparentFiles files = makeTransparentFiles(colour, alpha);
    ASSERT_EQ(files.bmp.size(), 54u + 32 * 16 * 4);
    EXPECT_EQ(dtz::readU16(files.bmp, 28), 32);
    // The bottom row comes first: pixel (0, 15) is index 480 % 3 = 0.
    const std::vector<std::uint8_t> first(files.bmp.begin() + 54, files.bmp.begin() + 58);
    // The pixel is written B, G, R, then the merged alpha 243.
    EXPECT_EQ(first, (std::vector<std::uint8_t>{50, 100, 200, 243}));

    // PS2 shows the whole level; the PSP cuts levels 32 wide and at most 16 high to 16 columns.
    RgbaPicture cut = merged;
    // The return value says whether a cut was made. The cut keeps the left 16 columns unchanged,
    // which is why pixel (15, 15) matches.
    EXPECT_FALSE(cutPspMixedView(cut, WorkMode::VcsPs2));
    EXPECT_TRUE(cutPspMixedView(cut, WorkMode::VcsPsp));
    EXPECT_EQ(cut.width, 16u);
    EXPECT_EQ(cut.height, 16u);
    EXPECT_EQ(cut.at(15, 15), merged.at(15, 15));
    // A height of 32 exceeds 16, so a PSP mode leaves this picture whole.
    RgbaPicture tall{32, 32, std::vector<Rgba>(32 * 32)};
    EXPECT_FALSE(cutPspMixedView(tall, WorkMode::LcsPsp));
}
