// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/inspection.h"

#include "dtz/byte_stream.h"
#include "support/synth.h"
#include "support/synth_textures.h"
#include "textures/palette.h"
#include "textures/picture_import.h"
#include "textures/texture_browser.h"
#include "textures/texture_error.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quill;
using namespace quill::textures;
using namespace quill::testsupport;
using dtz::WorkMode;

namespace {

// Every listed texture of every dictionary of a synthesised image, with the
// stream it lives in and what the synthesiser painted.
template <typename Visit>
void forEverySynthTexture(WorkMode mode, Visit visit)
{
    // The image is wrapped in a ByteStream because showDictionary and textureStream work on the
    // stream and the browser rather than on the raw bytes.
    dtz::ByteStream image(makeImage(mode));
    TextureBrowser browser;
    // Browser entries are matched to the synthesiser's list by position, so both must list a
    // dictionary's textures in the same order; at() throws if the browser lists fewer than the
    // synthesiser painted.
    for (Dictionary dictionary : kDictionaries) {
        showDictionary(browser, image, mode, dictionary);
        const auto listed = listedSynthTextures(mode, dictionary);
        // The stream is fetched again for each visit, from the browser and the image, so every
        // visit sees the dictionary that showDictionary just opened.
        for (std::size_t i = 0; i < listed.size(); ++i)
            visit(textureStream(browser, image).bytes(), browser.index.entries.at(i), listed[i]);
    }
}

// A 256-colour PS2 texture of 32 x 16 at 0, unswizzled, whose stored palette entry n holds (n, 0, 0, n / 2).
std::vector<std::uint8_t> ps2BlockOrderTexture(TextureEntry& entry)
{
    // The caller's entry is overwritten, so it always describes the bytes returned here; the third
    // argument is the bit depth, 8 for the 256 colours.
    entry = textureEntry(32, 16, 8, 1);
    // The 512 one-byte indices come first, then the palette; the loop below writes up to byte 512
    // + 4 * 255 + 3 = 1535, so paletteBytes(8) must cover at least 1024 bytes.
    std::vector<std::uint8_t> stream(32 * 16 + paletteBytes(8));
    // Every row holds the indices 0 to 31, so the pixel in column x has index x on every row,
    // which is why (8, 3) reads index 8 later.
    for (std::size_t n = 0; n < 32 * 16; ++n)
        stream[n] = static_cast<std::uint8_t>(n % 32);
    // Green and blue stay zero; entry 255, for example, is (255, 0, 0, 127).
    for (std::uint32_t n = 0; n < 256; ++n) {
        stream[32 * 16 + 4 * n] = static_cast<std::uint8_t>(n);
        stream[32 * 16 + 4 * n + 3] = static_cast<std::uint8_t>(n / 2);
    }
    return stream;
}

} // namespace

TEST(PixelReadout, IndexAndColourAreTheDecodersOnEveryPixel)
{
    // PS2 and PSP, 4 and 8 bits, swizzled or not, every page.
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPs2, WorkMode::LcsPsp, WorkMode::VcsPsp}) {
        // Counts the pixels compared, so the test cannot pass by visiting nothing.
        std::size_t checked = 0;
        forEverySynthTexture(mode, [&](std::span<const std::uint8_t> stream, const TextureEntry& entry,
                                       const SynthTexture& synth) {
            // Page 0 is the full-size level, and each later page is the next mip level down.
            for (std::uint32_t number = 0; number < pageCount(entry); ++number) {
                SCOPED_TRACE(testing::Message() << workModeName(mode) << " " << entry.name << " page " << number);
                const MipPage page = MipPage::fromPage(number);
                // The swizzle flag is taken from the entry, so swizzled and unswizzled textures
                // both go through the same decoder.
                const DecodedLevel level = decodeLevel(stream, mode, entry, page, entry.swizzled);
                // The colour view is built independently of readPixel, so the third assertion
                // below ties the two paths together.
                const RgbaPicture colours = viewPicture(level, mode, View::Colour);
                const auto painted = synthPixels(synth, mode, page);
                const auto palette = synthPalette(synth);
                for (std::uint32_t y = 0; y < level.height; ++y)
                    for (std::uint32_t x = 0; x < level.width; ++x) {
                        const auto readout = readPixel(level, x, y);
                        ASSERT_TRUE(readout);
                        // Painted indices are in row-major order: y * width + x, with the level's
                        // own width, which shrinks with each page.
                        ASSERT_EQ(readout->index, painted[std::size_t{y} * level.width + x]) << x << "," << y;
                        // The readout's colour must be exactly the palette entry its index names,
                        // stored alpha included.
                        ASSERT_EQ(readout->colour, palette[readout->index]) << x << "," << y;
                        ASSERT_EQ(readout->colour, colours.at(x, y)) << x << "," << y;
                    }
                checked += level.width * level.height;
            }
        });
        // More than 10000 pixels per mode shows that the synthesised dictionaries were actually
        // reached and decoded.
        EXPECT_GT(checked, 10000u) << workModeName(mode);
    }
}

TEST(PixelReadout, NothingOutsideTheLevel)
{
    TextureEntry entry;
    const auto stream = ps2BlockOrderTexture(entry);
    // The test texture is decoded unswizzled at full size, so its level is exactly 32 x 16.
    const DecodedLevel level = decodeLevel(stream, WorkMode::LcsPs2, entry, kFullSizeLevel, false);
    // The last corners inside are (31, 15); one past either edge, or a huge x such as 4000000000,
    // must give no readout rather than wrapping around into the level.
    const struct {
        std::uint32_t x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {31, 15, true}, {32, 0, false}, {0, 16, false}, {4000000000u, 3, false}};
    for (const auto& c : cases)
        EXPECT_EQ(readPixel(level, c.x, c.y).has_value(), c.inside) << c.x << "," << c.y;
}

TEST(PixelReadout, PixelsReadThroughThePs2BlockOrder)
{
    // Stored entry 16 is colour 8: a pixel with index 8 shows it.
    TextureEntry entry;
    const auto stream = ps2BlockOrderTexture(entry);
    // The block order belongs to the PS2 family, so VcsPs2 here and LcsPs2 in the palette test
    // read the same bytes alike.
    const DecodedLevel level = decodeLevel(stream, WorkMode::VcsPs2, entry, kFullSizeLevel, false);
    // Column 8 holds index 8 on every row, so the row, 3, does not matter.
    const auto readout = readPixel(level, 8, 3);
    ASSERT_TRUE(readout);
    EXPECT_EQ(readout->index, 8);
    // Index 8 shows stored entry 16 and index 16 shows stored entry 8, while index 24 keeps its
    // own entry; within each run of 32, the second and third groups of eight trade places.
    EXPECT_EQ(readout->colour, (Rgba{16, 0, 0, 8}));
    EXPECT_EQ(readPixel(level, 16, 0)->colour, (Rgba{8, 0, 0, 4}));
    EXPECT_EQ(readPixel(level, 24, 0)->colour, (Rgba{24, 0, 0, 12}));
}

TEST(PixelReadout, TheInspectorsLine)
{
    // Alpha is printed as the readout holds it and is not rescaled, and the colour is printed as
    // six upper-case hex digits, with 0x0A written as 0A.
    const struct {
        PixelReadout readout;
        const char* text;
    } cases[] = {
        {{12, 7, 17, {0xFF, 0x80, 0x00, 128}}, "X: 12  Y: 7  Index: 17  #FF8000  Alpha: 128"}, // PS2 opaque
        {{0, 0, 255, {0x0A, 0xB0, 0xC3, 255}}, "X: 0  Y: 0  Index: 255  #0AB0C3  Alpha: 255"}, // PSP opaque
        {{511, 3, 0, {0, 0, 0, 0}}, "X: 511  Y: 3  Index: 0  #000000  Alpha: 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readoutText(c.readout).english(), c.text);
}

TEST(PixelReadout, PixelsUsingOneIndex)
{
    // The eight indices form two rows of four, and the 16 palette colours are left at their
    // default value because only indices are looked at.
    const DecodedLevel level{4, 2, 4, {0, 1, 1, 2, 15, 1, 0, 0}, std::vector<Rgba>(16)};
    // The mask holds 1 where the index equals the one asked for, in the same row-major order as
    // the indices; an index that no pixel uses gives all zeros.
    EXPECT_EQ(pixelsUsingIndex(level, 1), (std::vector<std::uint8_t>{0, 1, 1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(pixelsUsingIndex(level, 15), (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(pixelsUsingIndex(level, 7), std::vector<std::uint8_t>(8, 0));
}

TEST(Palette, SwatchesInTheOrderThePixelsUseThem)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        forEverySynthTexture(mode, [&](std::span<const std::uint8_t> stream, const TextureEntry& entry,
                                       const SynthTexture& synth) {
            SCOPED_TRACE(testing::Message() << workModeName(mode) << " " << entry.name);
            // The swatches are read from the stream directly and not from a decoded level.
            const auto swatches = texturePalette(stream, mode, entry);
            const auto palette = synthPalette(synth);
            // A 4-bit texture has 16 swatches and an 8-bit one 256.
            ASSERT_EQ(swatches.size(), paletteEntries(entry.bitsPerPixel));
            const DecodedLevel level = decodeLevel(stream, mode, entry, kFullSizeLevel, entry.swizzled);
            const RgbaPicture mixed = mixedView(level, mode);
            for (std::size_t i = 0; i < swatches.size(); ++i) {
                EXPECT_EQ(swatches[i].index, i);
                EXPECT_EQ(swatches[i].stored, palette[i]);
                // shownAlpha is the stored alpha passed through alphaGrey for the mode, so on the
                // PS2 it is rescaled, while on the PSP it is left as stored.
                EXPECT_EQ(swatches[i].shownAlpha, alphaGrey(palette[i].a, mode));
            }
            // The shown alpha is what the mixed view gives the pixels of that index.
            for (std::uint32_t y = 0; y < mixed.height; ++y)
                for (std::uint32_t x = 0; x < mixed.width; ++x)
                    ASSERT_EQ(mixed.at(x, y).a, swatches[level.indices[std::size_t{y} * level.width + x]].shownAlpha);
        });
    }
}

TEST(Palette, Ps2BlocksAndAlphas)
{
    TextureEntry entry;
    const auto stream = ps2BlockOrderTexture(entry);
    // On the PS2 the stored palette goes through the same block order as in the readout test, so
    // swatch 8 holds stored entry 16 and swatch 40 holds stored entry 48.
    const auto ps2 = texturePalette(stream, WorkMode::LcsPs2, entry);
    EXPECT_EQ(ps2[8].stored, (Rgba{16, 0, 0, 8}));
    EXPECT_EQ(ps2[16].stored, (Rgba{8, 0, 0, 4}));
    EXPECT_EQ(ps2[40].stored, (Rgba{48, 0, 0, 24}));
    EXPECT_EQ(ps2[255].stored, (Rgba{255, 0, 0, 127}));
    EXPECT_EQ(ps2[255].shownAlpha, 241); // 127 x 1.9
    // The same bytes on the PSP are in plain order, their alpha shown as stored.
    const auto psp = texturePalette(stream, WorkMode::LcsPsp, entry);
    // On the PSP, swatch 8 is stored entry 8 itself, (8, 0, 0, 8 / 2).
    EXPECT_EQ(psp[8].stored, (Rgba{8, 0, 0, 4}));
    EXPECT_EQ(psp[255].shownAlpha, 127);
    // The first 600 bytes hold the 512 indices but only 88 palette bytes, too few for 256 entries,
    // so the palette read is refused.
    EXPECT_THROW(texturePalette(std::span(stream).first(600), WorkMode::LcsPs2, entry), TextureError);
}

TEST(Thumbnails, ShrunkToFitOrLeftAsTheyAre)
{
    const struct {
        // The longer side is brought down to 64 and the other side is scaled by the same ratio,
        // never below 1, and a picture that fits inside 64 x 64 is kept whole; for example, 96 x
        // 80 gives 80 * 64 / 96 = 53.3, so 53, and 4096 x 16 gives 0.25, raised to 1.
        std::uint32_t width, height, thumbWidth, thumbHeight;
    } cases[] = {
        {512, 512, 64, 64}, {256, 128, 64, 32}, {128, 256, 32, 64}, {512, 8, 64, 1},  {4096, 16, 64, 1},
        {96, 80, 64, 53},   {65, 1, 64, 1},     {64, 64, 64, 64},   {64, 32, 64, 32}, {16, 16, 16, 16},
        {32, 8, 32, 8},     {1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        const LevelSize size = thumbnailSize(c.width, c.height);
        EXPECT_EQ(size.width, c.thumbWidth) << c.width << " x " << c.height;
        EXPECT_EQ(size.height, c.thumbHeight) << c.width << " x " << c.height;
    }
}

TEST(Thumbnails, LevelsThatFitAreTheirMixedViews)
{
    // Both ways of making one, from the stream and from a decoded level, in
    // every mode: swizzled or not, 4 or 8 bits.
    for (WorkMode mode : dtz::kGameModes) {
        std::size_t fitting = 0;
        forEverySynthTexture(mode, [&](std::span<const std::uint8_t> stream, const TextureEntry& entry,
                                       const SynthTexture&) {
            SCOPED_TRACE(testing::Message() << workModeName(mode) << " " << entry.name);
            const DecodedLevel level = decodeLevel(stream, mode, entry, kFullSizeLevel, entry.swizzled);
            const RgbaPicture mixed = mixedView(level, mode);
            const RgbaPicture thumb = textureThumbnail(stream, mode, entry);
            // A thumbnail made from the stream and one made from an already decoded level must
            // give the same pixels.
            EXPECT_EQ(thumbnail(level, mode).pixels, thumb.pixels);
            // The expected size comes from the mixed view's size, not from the entry, because the
            // two can differ, as with the PSP texture listed wider than it is.
            const LevelSize size = thumbnailSize(mixed.width, mixed.height);
            EXPECT_EQ(thumb.width, size.width);
            EXPECT_EQ(thumb.height, size.height);
            if (mixed.width <= kThumbnailSide && mixed.height <= kThumbnailSide) {
                EXPECT_EQ(thumb.pixels, mixed.pixels);
                ++fitting;
            }
        });
        // Several textures per mode must fit, so the equality above is exercised in every mode.
        EXPECT_GT(fitting, 5u);
    }
}

TEST(Thumbnails, ShrunkPixelsAreThePixelsUnderTheirCentres)
{
    const struct {
        SynthTexture texture;
        std::uint32_t step; // level pixels per thumbnail pixel
    } cases[] = {{{"hud_panel", 256, 128, 8, 1, true, 0}, 4}, {{"map", 128, 128, 4, 2, true, 0}, 2}};
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPs2, WorkMode::LcsPsp})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << workModeName(mode) << " " << c.texture.name);
            // The stream starts as 0x20 zero bytes, and writeDictionary lays out a one-texture
            // dictionary in it for the mode.
            std::vector<std::uint8_t> stream(0x20, 0);
            writeDictionary(stream, mode, 0, 0x20, std::span(&c.texture, 1));
            const TextureIndex index = readTextureIndex(stream, mode, 0);
            ASSERT_EQ(index.entries.size(), 1u);
            const TextureEntry& entry = index.entries.front();
            const RgbaPicture mixed = mixedView(decodeLevel(stream, mode, entry, kFullSizeLevel, entry.swizzled), mode);
            const RgbaPicture thumb = textureThumbnail(stream, mode, entry);
            ASSERT_EQ(thumb.width, entry.width / c.step);
            ASSERT_EQ(thumb.height, entry.height / c.step);
            // With a step of 4, thumbnail pixel (x, y) must be the mixed view's pixel (4x + 2, 4y
            // + 2); with a step of 2 it is (2x + 1, 2y + 1).
            const std::uint32_t centre = c.step / 2;
            for (std::uint32_t y = 0; y < thumb.height; ++y)
                for (std::uint32_t x = 0; x < thumb.width; ++x)
                    ASSERT_EQ(thumb.at(x, y), mixed.at(c.step * x + centre, c.step * y + centre)) << x << "," << y;
        }
}

TEST(Thumbnails, PspTexturesListedWiderShowTheirMixedViewsColumns)
{
    // A 16 x 16 4-bit PSP texture is listed 32 wide; its thumbnail, like its
    // mixed view, shows the 16 columns it has.
    forEverySynthTexture(WorkMode::LcsPsp, [](std::span<const std::uint8_t> stream, const TextureEntry& entry,
                                              const SynthTexture& synth) {
        // Only spark is looked at; the callback returns early for every other texture of the
        // dictionaries.
        if (synth.name != "spark")
            return;
        // The entry is listed 32 wide, yet the thumbnail follows the mixed view's 16 columns.
        ASSERT_EQ(entry.width, 32u);
        const RgbaPicture thumb = textureThumbnail(stream, WorkMode::LcsPsp, entry);
        EXPECT_EQ(thumb.width, 16u);
        EXPECT_EQ(thumb.height, 16u);
    });
}

TEST(Thumbnails, UndecodableTexturesThrow)
{
    // 4096 zero bytes hold exactly 64 x 64 one-byte indices, leaving no room for the second
    // entry's palette.
    const std::vector<std::uint8_t> stream(4096, 0);
    // This entry names a 2-bit depth and a 32 x 32 size.
    EXPECT_THROW(textureThumbnail(stream, WorkMode::LcsPs2, textureEntry(32, 32, 2, 1)), TextureError);
    EXPECT_THROW(textureThumbnail(stream, WorkMode::LcsPs2, textureEntry(64, 64, 8, 1)), TextureError);
}

TEST(TextureBytes, ACopyOfThemDecodesAsTheTextureDidBeforeAnImport)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        dtz::ByteStream image(makeImage(mode));
        TextureBrowser browser;
        showDictionary(browser, image, mode, Dictionary::Hud);
        // The Hud dictionary lists radar_disc first.
        const TextureEntry entry = browser.index.entries.front(); // radar_disc, 64 x 64, 8 bits, 3 levels
        ASSERT_EQ(entry.name, "radar_disc");
        const TextureBytes bytes = textureBytes(entry, mode, image.size());
        EXPECT_EQ(bytes.offset, static_cast<std::uint64_t>(entry.dataOffset));
        // The three mip levels at one byte per pixel are 64 x 64, 32 x 32 and 16 x 16, and the
        // 256-entry palette takes 4 bytes an entry, 1024 in all.
        EXPECT_EQ(bytes.size, 4096u + 1024 + 256 + 1024); // three levels and the palette

        // The bytes are copied before the import changes the image, so the copy keeps what the
        // texture was.
        const auto first = image.bytes().begin() + static_cast<std::ptrdiff_t>(bytes.offset);
        const std::vector<std::uint8_t> asRead(first, first + static_cast<std::ptrdiff_t>(bytes.size));
        std::vector<DecodedLevel> before;
        for (std::uint32_t number = 0; number < pageCount(entry); ++number)
            before.push_back(decodeLevel(image.bytes(), mode, entry, MipPage::fromPage(number), entry.swizzled));

        PictureFile picture{mixedView(before.front(), mode), true};
        // Reversing the pixel order makes the imported picture differ from the texture, so the
        // import must change its indices.
        std::reverse(picture.picture.pixels.begin(), picture.picture.pixels.end());
        importPicture(image.bytes(), picture, mode, entry, kFullSizeLevel, entry.swizzled, {.rebuildMips = true});
        // Had the import left the texture as it was, the comparison below would prove nothing, so
        // the test stops here.
        ASSERT_NE(decodeLevel(image.bytes(), mode, entry, kFullSizeLevel, entry.swizzled).indices,
                  before.front().indices);

        TextureEntry copied = entry;
        // The copy begins at the texture's own first byte, so the copied entry reads it from
        // offset 0; every page then decoding as before shows the range covers all mip levels and
        // the palette.
        copied.dataOffset = 0;
        for (std::uint32_t number = 0; number < pageCount(entry); ++number) {
            const DecodedLevel level = decodeLevel(asRead, mode, copied, MipPage::fromPage(number), entry.swizzled);
            EXPECT_EQ(level.indices, before[number].indices) << number;
            EXPECT_EQ(level.palette, before[number].palette) << number;
        }
    }
}

TEST(Thumbnails, EveryTextureOfALargeDictionary)
{
    for (WorkMode mode : dtz::kGameModes) {
        // The zero bytes before kPackedDictionaryStart only give the dictionary a place to start.
        std::vector<std::uint8_t> stream(kPackedDictionaryStart, 0);
        writeDictionary(stream, mode, kPackedDictionaryStart, kPackedDictionaryStart + 16, galleryTextures(mode, 200));
        const TextureIndex index = readTextureIndex(stream, mode, kPackedDictionaryStart);
        ASSERT_EQ(index.entries.size(), 200u) << workModeName(mode);
        // The 200 gallery textures are named from gallery0, so the last is gallery199, and reading
        // its name shows the whole index was read.
        EXPECT_EQ(index.entries.back().name, "gallery199");
        for (const TextureEntry& entry : index.entries) {
            const RgbaPicture thumb = textureThumbnail(stream, mode, entry);
            ASSERT_TRUE(thumb.width >= 1 && thumb.width <= kThumbnailSide) << entry.name;
            ASSERT_TRUE(thumb.height >= 1 && thumb.height <= kThumbnailSide) << entry.name;
        }
    }
}
