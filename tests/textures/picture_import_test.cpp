// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/picture_import.h"

#include "document/document.h"
#include "dtz/endian.h"
#include "support/synth.h"
#include "support/synth_pictures.h"
#include "support/synth_textures.h"
#include "support/temp_dir.h"
#include "textures/decoder.h"
#include "textures/image_files.h"
#include "textures/palette.h"
#include "textures/texture_error.h"
#include "textures/texture_files.h"
#include "textures/texture_level.h"

#include <gtest/gtest.h>
#include <stb_image_resize.h>

#include <cmath>
#include <iostream>

using namespace quill;
using namespace quill::textures;
using namespace quill::testsupport;
using dtz::WorkMode;

namespace {

// A stream holding one texture at 0, every level and the palette filled with
// pseudo-random bytes (so PS2 alphas above 128 and repeated colours occur too).
std::vector<std::uint8_t> randomTexture(const TextureEntry& entry, WorkMode mode, unsigned seed)
{
    // The size comes from the last page's placement, its palette offset plus palette size, so the
    // random bytes run to the end of that palette.
    const LevelPlace last = locateLevel(entry, mode, MipPage::fromPage(pageCount(entry) - 1));
    return randomBytes(static_cast<std::size_t>(last.paletteOffset) + last.paletteSize, seed);
}

// Spreads the stored alphas of the texture's palette over 0 to 255, the PSP's range.
void spreadAlphas(std::span<std::uint8_t> stream, const TextureEntry& entry, WorkMode mode)
{
    // Only the full-size level's palette is touched: byte 3 of each 4-byte entry gets i * 37 + 200
    // cut to a byte, so entry 0 gets 200, entry 1 gets 237 and entry 2 wraps to 18.
    const LevelPlace place = locateLevel(entry, mode, kFullSizeLevel);
    for (std::uint32_t i = 0; i < paletteEntries(entry.bitsPerPixel); ++i)
        stream[static_cast<std::size_t>(place.paletteOffset) + 4 * i + 3] = static_cast<std::uint8_t>(i * 37 + 200);
}

// Sets the alpha byte of every palette entry to the mode's opaque value, 128 on PS2 and 255
// otherwise, so that a picture without alpha keeps a fully opaque level.
void makeOpaque(std::span<std::uint8_t> stream, const TextureEntry& entry, WorkMode mode)
{
    const LevelPlace place = locateLevel(entry, mode, kFullSizeLevel);
    for (std::uint32_t i = 0; i < paletteEntries(entry.bitsPerPixel); ++i)
        stream[static_cast<std::size_t>(place.paletteOffset) + 4 * i + 3] = dtz::isPs2(mode) ? 128 : 255;
}

// Wraps an in-memory picture as a PictureFile with its second member set to true, so tests can
// import it without encoding a file first.
PictureFile pictureOf(const RgbaPicture& picture)
{
    return {picture, true};
}

// Returns the message of the TextureError that importPicture throws, or "no error" if it returns
// normally; any other exception type passes through to the test.
std::string importError(std::span<std::uint8_t> stream, const PictureFile& picture, WorkMode mode,
                        const TextureEntry& entry, MipPage page = kFullSizeLevel)
{
    try {
        importPicture(stream, picture, mode, entry, page, entry.swizzled);
    } catch (const TextureError& error) {
        return error.what();
    }
    return "no error";
}

// Mean distance in RGB between two pictures of one size.
double meanColourError(const RgbaPicture& a, const RgbaPicture& b)
{
    // The sum is of Euclidean RGB distances per pixel, and alpha is ignored; b must hold at least
    // as many pixels as a.
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const double dr = a.pixels[i].r - b.pixels[i].r, dg = a.pixels[i].g - b.pixels[i].g,
                     db = a.pixels[i].b - b.pixels[i].b;
        sum += std::sqrt(dr * dr + dg * dg + db * db);
    }
    // Dividing by the pixel count gives the mean. For example, one pixel off by (3, 4, 0) and one
    // exact pixel give (5 + 0) / 2 = 2.5.
    return sum / static_cast<double>(a.pixels.size());
}

// Decodes one page and renders it through the Colour view, which is the form the quantisation
// tests measure against their source.
RgbaPicture shownLevel(std::span<const std::uint8_t> stream, WorkMode mode, const TextureEntry& entry, MipPage page)
{
    return viewPicture(decodeLevel(stream, mode, entry, page, entry.swizzled), mode, View::Colour);
}

} // namespace

// For each game mode, dictionary, texture, page and both PNG and BMP, an exported file imported
// straight back must keep the palette and leave the stream identical to its state before the
// export.
TEST(PictureImport, ExportedPngsAndBmpsComeBackByteForByte)
{
    TempDir dir;
    std::size_t roundTrips = 0;
    for (WorkMode mode : dtz::kGameModes) {
        writeFile(dir / "game.dtz", makeGameDtz(mode));
        document::Document document;
        ASSERT_TRUE(document.open(dir / "game.dtz").ok());
        for (Dictionary dictionary : kDictionaries) {
            document.selectDictionary(dictionary);
            // The span points into the document's own texture bytes, so spreadAlphas and each
            // import change the opened document in place.
            std::span<std::uint8_t> stream = document.textureStream().bytes();
            for (const TextureEntry& entry : document.textures().index.entries) {
                // On PSP the synthetic alphas are spread first, so the round trip covers the whole
                // 0 to 255 range and not only the synthetic values.
                if (dtz::isPsp(mode))
                    spreadAlphas(stream, entry, mode);
                for (std::uint32_t number = 0; number < pageCount(entry); ++number)
                    for (TextureFileKind kind : {TextureFileKind::Png, TextureFileKind::Bmp}) {
                        SCOPED_TRACE(testing::Message() << workModeName(mode) << " " << entry.name << " page "
                                                        << number << " " << extensionOf(kind));
                        const MipPage page = MipPage::fromPage(number);
                        // The snapshot is retaken for each page and kind, so each comparison
                        // checks only that one export and import.
                        const std::vector<std::uint8_t> before(stream.begin(), stream.end());
                        const auto file = exportTextureFile(kind, stream, mode, entry, page, entry.swizzled);
                        const auto import = importTextureFile(stream, kind, file, mode, entry, page, entry.swizzled);
                        EXPECT_TRUE(import.result.paletteKept);
                        EXPECT_TRUE(std::equal(before.begin(), before.end(), stream.begin()));
                        ++roundTrips;
                    }
            }
        }
    }
    // Guards against the loops running over nothing, which would let every expectation pass
    // without being checked.
    EXPECT_GT(roundTrips, 100u);
}

TEST(PictureImport, RepeatedColoursAndUnshowableAlphasKeepTheirIndices)
{
    // Random palettes repeat colours as they are shown (every PS2 alpha above
    // 128 wraps), yet an unchanged PNG gives back every byte.
    for (WorkMode mode : dtz::kGameModes)
        for (std::uint32_t bits : {4u, 8u}) {
            SCOPED_TRACE(testing::Message() << workModeName(mode) << " " << bits << " bits");
            // A 64 x 32 texture with two pages, so both the full-size level and one smaller level
            // take part in the round trip.
            TextureEntry entry = textureEntry(64, 32, bits, 2, 0, true);
            // The bit depth doubles as the random seed, so the 4-bit and 8-bit streams differ.
            auto stream = randomTexture(entry, mode, bits);
            // Half the palette one colour: the indices alone tell those pixels apart.
            const LevelPlace place = locateLevel(entry, mode, kFullSizeLevel);
            // Writes one 32-bit value into the first half of the entries: 8 entries at 4 bits, 128
            // at 8 bits.
            for (std::uint32_t i = 0; i < paletteEntries(bits) / 2; ++i)
                dtz::writeU32(stream, static_cast<std::size_t>(place.paletteOffset) + 4 * i, 0x80102030);
            // Every page's export and import must leave the stream equal to this copy, indices and
            // palette alike.
            const auto original = stream;
            for (MipPage page : {MipPage::fromPage(0), MipPage::fromPage(1)}) {
                const auto png = exportTextureFile(TextureFileKind::Png, stream, mode, entry, page, true);
                EXPECT_TRUE(
                    importTextureFile(stream, TextureFileKind::Png, png, mode, entry, page, true).result.paletteKept);
                EXPECT_EQ(stream, original);
            }
        }
}

TEST(PictureImport, PaintingWithPaletteColoursChangesOnlyThosePixels)
{
    // One PS2 mode and one PSP mode, since the shown alpha scale differs between the platforms.
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        TextureEntry entry = textureEntry(32, 32, 8, 1, 0, true);
        auto stream = randomTexture(entry, mode, 5);
        const DecodedLevel before = decodeLevel(stream, mode, entry, kFullSizeLevel, true);
        // The starting picture is the level as it is shown, so every pixel except the painted one
        // already matches a palette colour.
        RgbaPicture picture = mixedView(before, mode);
        // Paint pixel (3, 4) with the colour of palette entry 77 as the PNG shows it.
        const Rgba stored = before.palette[77];
        picture.at(3, 4) = {stored.r, stored.g, stored.b, alphaGrey(stored.a, mode)};
        // With one 8-bit page the palette of 256 four-byte entries is the last 1024 bytes of the
        // stream, because randomTexture ends the stream at that palette's end.
        const auto palette = std::vector<std::uint8_t>(stream.end() - 1024, stream.end());
        EXPECT_TRUE(importPicture(stream, pictureOf(picture), mode, entry, kFullSizeLevel, true).paletteKept);
        const DecodedLevel after = decodeLevel(stream, mode, entry, kFullSizeLevel, true);
        EXPECT_TRUE(std::equal(palette.begin(), palette.end(), stream.end() - 1024));
        // The painted pixel's linear index: row 4 times width 32 plus column 3 gives 131.
        const std::size_t painted = 4 * 32 + 3;
        for (std::size_t n = 0; n < after.indices.size(); ++n) {
            if (n != painted) {
                EXPECT_EQ(after.indices[n], before.indices[n]);
            }
        }
        // The new index need not be 77, since other entries may show the same colour; the test
        // only checks that the colour shown is the painted one.
        const Rgba now = after.palette[after.indices[painted]];
        EXPECT_EQ((Rgba{now.r, now.g, now.b, alphaGrey(now.a, mode)}), picture.at(3, 4));
    }
}

TEST(PictureImport, Ps2AlphaComesBackThroughTheShownScale)
{
    // Every stored PS2 alpha from 0 to 128 must survive the trip to the shown scale and back.
    for (unsigned stored = 0; stored <= 128; ++stored)
        EXPECT_EQ(storedAlpha(alphaGrey(static_cast<std::uint8_t>(stored), WorkMode::VcsPs2), WorkMode::VcsPs2),
                  stored);
    // The boundary between stored 128 and 127 lies between shown 243 and 242, and anything above
    // it, up to 255, stores as 128.
    EXPECT_EQ(storedAlpha(255, WorkMode::LcsPs2), 128);
    EXPECT_EQ(storedAlpha(243, WorkMode::LcsPs2), 128);
    EXPECT_EQ(storedAlpha(242, WorkMode::LcsPs2), 127);
    EXPECT_EQ(storedAlpha(2, WorkMode::LcsPs2), 1);
    EXPECT_EQ(storedAlpha(1, WorkMode::LcsPs2), 0); // halfway between the shown 0 and 2: the lower
    // On PSP the shown and stored alphas are the same number for all 256 values.
    for (unsigned shown = 0; shown < 256; ++shown)
        EXPECT_EQ(storedAlpha(static_cast<std::uint8_t>(shown), WorkMode::LcsPsp), shown);

    // An opaque picture that needs a new palette is stored opaque in the game's terms.
    const TextureEntry entry = textureEntry(64, 64, 8, 1);
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::LcsPsp}) {
        // One 8-bit page of 64 x 64 index bytes plus a palette of 256 four-byte entries.
        std::vector<std::uint8_t> stream(64 * 64 + 1024, 0);
        // A 1000-colour gradient cannot fit in 256 entries, so the import has to build a new
        // palette.
        const PictureFile picture = pictureOf(gradientPicture(64, 64, 1000));
        EXPECT_FALSE(importPicture(stream, picture, mode, entry, kFullSizeLevel, false).paletteKept);
        // Each entry must be opaque in the mode's own terms, or equal to a value-initialised Rgba.
        for (const Rgba& colour : decodeLevel(stream, mode, entry, kFullSizeLevel, false).palette)
            EXPECT_TRUE(colour.a == (dtz::isPs2(mode) ? 128 : 255) || colour == Rgba{}) << int{colour.a};
    }
}

TEST(PictureImport, ThousandColoursAreQuantisedCloseToTheSource)
{
    const RgbaPicture source = gradientPicture(64, 64, 1000);
    // Taken as a 24-bit BMP, as a painting program would save it.
    const PictureFile picture = readPicture(bmpFile(source, BmpLayout::Rgb24));
    ASSERT_FALSE(picture.hasAlpha);
    // One quantisation setting to measure: the mode, the bit depth, whether dithering is used and
    // the largest mean error allowed.
    struct Case {
        WorkMode mode;
        std::uint32_t bits;
        bool dither;
        double limit; // mean RGB distance allowed
    };
    // The 8-bit cases allow a mean error of 10 and the 4-bit cases 40, and dithering alternates so
    // that both platforms are tried with it on and off.
    const Case cases[] = {
        {WorkMode::VcsPs2, 8, true, 10.0},  {WorkMode::LcsPsp, 8, false, 10.0},
        {WorkMode::LcsPs2, 4, true, 40.0}, {WorkMode::VcsPsp, 4, false, 40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << workModeName(c.mode) << " " << c.bits << " bits, dither " << c.dither);
        const TextureEntry entry = textureEntry(64, 64, c.bits, 1, 0, true);
        auto stream = randomTexture(entry, c.mode, 3);
        makeOpaque(stream, entry, c.mode); // the picture has no alpha: it keeps the texture's
        // The designated initialiser sets only dither, so every other import option keeps its
        // default.
        const auto result = importPicture(stream, picture, c.mode, entry, kFullSizeLevel, true, {.dither = c.dither});
        EXPECT_FALSE(result.paletteKept);
        // The level as shown is compared against the original source pixels, not against the BMP
        // reread from disk.
        const double error = meanColourError(shownLevel(stream, c.mode, entry, kFullSizeLevel), source);
        // Printed for inspection only; the pass or fail comes from the limit below.
        std::cout << workModeName(c.mode) << ", " << c.bits << " bits, dither " << (c.dither ? "on" : "off")
                  << ": mean colour error " << error << "\n";
        EXPECT_LT(error, c.limit);
    }
}

TEST(PictureImport, PicturesWithoutAlphaKeepTheLevelsAlpha)
{
    for (WorkMode mode : {WorkMode::VcsPs2, WorkMode::LcsPsp}) {
        const TextureEntry entry = textureEntry(32, 32, 8, 1, 0, true);
        auto stream = randomTexture(entry, mode, 21);
        // Taken through mixedView, so the shown alphas from before the import can be compared
        // pixel by pixel afterwards.
        const RgbaPicture before = mixedView(decodeLevel(stream, mode, entry, kFullSizeLevel, true), mode);
        // A 24-bit BMP of new colours: quantised, yet every pixel shows its old alpha.
        const PictureFile bmp = readPicture(bmpFile(gradientPicture(32, 32, 500), BmpLayout::Rgb24));
        EXPECT_FALSE(importPicture(stream, bmp, mode, entry, kFullSizeLevel, true).paletteKept);
        const RgbaPicture after = mixedView(decodeLevel(stream, mode, entry, kFullSizeLevel, true), mode);
        double alphaError = 0;
        // The mean absolute change in shown alpha must stay under 12 per pixel, a tolerance rather
        // than exact equality.
        for (std::size_t n = 0; n < after.pixels.size(); ++n)
            alphaError += std::abs(after.pixels[n].a - before.pixels[n].a);
        EXPECT_LT(alphaError / static_cast<double>(after.pixels.size()), 12.0) << workModeName(mode);
    }
}

TEST(PictureImport, WrongSizesAndUnreadableFilesChangeNothing)
{
    // A 128 x 64 texture with one page, used by the size and page-range errors below.
    const TextureEntry entry = textureEntry(128, 64, 8, 1, 0, true);
    auto stream = randomTexture(entry, WorkMode::LcsPs2, 9);
    // After every failing import, the stream must still equal this copy.
    const auto original = stream;
    // The message gives the picture's size first and then the level's size.
    EXPECT_EQ(importError(stream, pictureOf(gradientPicture(64, 32, 300)), WorkMode::LcsPs2, entry),
              "The picture is 64 x 32; the texture level is 128 x 64.");
    // Page 1 of a one-page texture is out of range, and the message names the valid range 0 to 0.
    EXPECT_EQ(importError(stream, pictureOf(gradientPicture(128, 64, 300)), WorkMode::LcsPs2, entry,
                          MipPage::fromPage(1)),
              "The texture \"tex\" has 1 page(s), 0 to 0: page 1 does not exist.");
    auto png = encodePng(gradientPicture(128, 64, 300));
    // Cutting 20 bytes off the end of the PNG makes it unreadable. It is offered both as a PNG and
    // as a BMP, and both must throw TextureError.
    png.resize(png.size() - 20);
    for (TextureFileKind kind : {TextureFileKind::Png, TextureFileKind::Bmp})
        EXPECT_THROW(importTextureFile(stream, kind, png, WorkMode::LcsPs2, entry, kFullSizeLevel, true), TextureError);
    EXPECT_EQ(stream, original);

    // A PSP level shown cut names the size its PNG shows too.
    const TextureEntry widened = textureEntry(32, 16, 4, 1, 0, true);
    auto psp = randomTexture(widened, WorkMode::LcsPsp, 9);
    const auto pspOriginal = psp;
    EXPECT_EQ(importError(psp, pictureOf(gradientPicture(20, 16, 30)), WorkMode::LcsPsp, widened),
              "The picture is 20 x 16; the texture level is 32 x 16 (its PNG shows the left 16 x 16).");
    EXPECT_EQ(psp, pspOriginal);
}

TEST(PictureImport, SixteenColumnPictureOfAWidenedPspLevelSetsItsLeftColumns)
{
    const TextureEntry entry = textureEntry(32, 16, 4, 1, 0, true);
    auto stream = randomTexture(entry, WorkMode::VcsPsp, 4);
    const DecodedLevel before = decodeLevel(stream, WorkMode::VcsPsp, entry, kFullSizeLevel, true);
    RgbaPicture shown = mixedView(before, WorkMode::VcsPsp);
    // Only the left 16 of the level's 32 columns are shown, so the picture imported back is 16
    // wide as well.
    ASSERT_EQ(shown.width, 16u);
    // Mirror the shown half with its own colours: the palette stays.
    const RgbaPicture original = shown;
    // Mirrors each row within the shown half using only colours it already shows, so the import
    // can keep the palette.
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 16; ++x)
            shown.at(x, y) = original.at(15 - x, y);
    EXPECT_TRUE(importPicture(stream, pictureOf(shown), WorkMode::VcsPsp, entry, kFullSizeLevel, true).paletteKept);
    const DecodedLevel after = decodeLevel(stream, WorkMode::VcsPsp, entry, kFullSizeLevel, true);
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 32; ++x) {
            // Colours are compared rather than indices, because a mirrored colour may map to a
            // different index that shows the same colour.
            const Rgba now = after.palette[after.indices[y * 32 + x]];
            const Rgba expected = x < 16 ? before.palette[before.indices[y * 32 + 15 - x]]
                                         : before.palette[before.indices[y * 32 + x]];
            EXPECT_EQ(now, expected) << x << ", " << y;
        }
    // The right half keeps its very indices.
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 16; x < 32; ++x)
            EXPECT_EQ(after.indices[y * 32 + x], before.indices[y * 32 + x]);
}

TEST(PictureImport, RebuiltMipLevelsFollowTheLevelRuleInTheNewPalette)
{
    const RgbaPicture source = gradientPicture(64, 64, 1000);
    for (WorkMode mode : dtz::kGameModes)
        for (std::uint32_t bits : {4u, 8u}) {
            SCOPED_TRACE(testing::Message() << workModeName(mode) << " " << bits << " bits");
            // Five pages, so the import rebuilds the four smaller levels and has none left to
            // remap.
            const TextureEntry entry = textureEntry(64, 64, bits, 5, 0, true);
            auto stream = randomTexture(entry, mode, 11);
            const auto result =
                importPicture(stream, pictureOf(source), mode, entry, kFullSizeLevel, true, {.rebuildMips = true});
            EXPECT_EQ(result.levelsRebuilt, 4u);
            EXPECT_EQ(result.levelsRemapped, 0u);

            // Each level has its rule's size and is the box-filtered level above it,
            // in the one palette the full-size level was given.
            const DecodedLevel full = decodeLevel(stream, mode, entry, kFullSizeLevel, true);
            // The reference chain starts from the source and box-filters each expected level from
            // the previous expected one, not from the decoded data.
            RgbaPicture expected = source;
            for (std::uint32_t number = 1; number < 5; ++number) {
                const MipPage page = MipPage::fromPage(number);
                const DecodedLevel decoded = decodeLevel(stream, mode, entry, page, true);
                const LevelSize size = levelSize(entry, mode, page);
                EXPECT_EQ(decoded.width, size.width);
                EXPECT_EQ(decoded.height, size.height);
                // Every rebuilt level must be decoded with exactly the palette the full-size level
                // was given.
                EXPECT_EQ(decoded.palette, full.palette);
                expected = boxFilter(expected, size.width, size.height);
                // The error limits are 10 for 8 bits and 40 for 4 bits, the same as in the
                // quantisation test.
                EXPECT_LT(meanColourError(viewPicture(decoded, mode, View::Colour), expected), bits == 8 ? 10.0 : 40.0)
                    << "page " << number;
            }
        }
}

TEST(PictureImport, ANewPaletteMovesTheOtherLevelsToIt)
{
    // An 8-bit texture with three pages, stored unswizzled.
    const TextureEntry entry = textureEntry(32, 32, 8, 3, 0, false);
    auto stream = randomTexture(entry, WorkMode::LcsPsp, 12);
    // Page 1 in 256 shades of one colour, as the old palette shows them.
    const LevelPlace page2 = locateLevel(entry, WorkMode::LcsPsp, MipPage::fromPage(2));
    for (std::uint32_t i = 0; i < 256; ++i)
        dtz::writeU32(stream, static_cast<std::size_t>(page2.paletteOffset) + 4 * i, 0xFF000000u | i << 8);
    // The page 1 picture is taken before the import, so after the palette changes it can be
    // compared with how page 1 looked.
    const RgbaPicture page1Before = shownLevel(stream, WorkMode::LcsPsp, entry, MipPage::fromPage(1));

    const auto result =
        importPicture(stream, pictureOf(gradientPicture(32, 32, 600)), WorkMode::LcsPsp, entry, kFullSizeLevel, false);
    EXPECT_FALSE(result.paletteKept);
    // The two pages other than the imported one are both remapped into the new palette.
    EXPECT_EQ(result.levelsRemapped, 2u);
    // The new palette holds greens only where the picture has them; page 1 keeps as close a look as it allows.
    EXPECT_LT(meanColourError(shownLevel(stream, WorkMode::LcsPsp, entry, MipPage::fromPage(1)), page1Before), 120.0);
}

TEST(PictureImport, BoxFilterWeighsColoursByAlpha)
{
    // A 4 x 2 picture whose column 1 is fully transparent blue in both rows.
    const RgbaPicture source{4, 2, {{255, 0, 0, 255}, {0, 0, 255, 0}, {10, 10, 10, 255}, {20, 20, 20, 255},
                                    {255, 0, 0, 255}, {0, 0, 255, 0}, {30, 30, 30, 255}, {40, 40, 40, 255}}};
    // Halving to 2 x 1 averages each 2 x 2 block.
    const RgbaPicture half = boxFilter(source, 2, 1);
    // The left block holds two opaque reds and two transparent blues. Alpha is (255 + 0 + 255 + 0)
    // / 4, which is 127.5 and comes out as 128, and because the colour is weighted by alpha only
    // red counts.
    EXPECT_EQ(half.at(0, 0), (Rgba{255, 0, 0, 128})); // the transparent blue lends no colour
    // The right block's greys average (10 + 20 + 30 + 40) / 4 = 25, with every pixel opaque.
    EXPECT_EQ(half.at(1, 0), (Rgba{25, 25, 25, 255}));
    // Held widths: the same width again copies, a wider one repeats.
    EXPECT_EQ(boxFilter(source, 4, 1).at(3, 0), (Rgba{30, 30, 30, 255}));
    // Doubling to 8 x 2 repeats each column, so column 7 row 1 is source column 3 row 1, which is
    // 40.
    EXPECT_EQ(boxFilter(source, 8, 2).at(7, 1), (Rgba{40, 40, 40, 255}));
}

TEST(PictureImport, Tm2ImportsRebuildTheSmallerLevelsWhenAsked)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        const TextureEntry entry = textureEntry(64, 32, 4, 3, 0, true);
        auto stream = randomTexture(entry, mode, 13);
        // The full-size level exported as TM2 from the untouched stream, so importing it back
        // gives the same page 0 and palette.
        const auto tm2 = exportTextureFile(TextureFileKind::Tm2, stream, mode, entry, kFullSizeLevel, true);
        // The import writes into the copy, and the stream stays as the reference for the byte
        // comparisons.
        auto rebuilt = stream;
        const auto import = importTextureFile(rebuilt, TextureFileKind::Tm2, tm2, mode, entry, kFullSizeLevel, true,
                                              {.dither = true, .rebuildMips = true});
        EXPECT_TRUE(import.result.paletteKept);
        EXPECT_EQ(import.result.levelsRebuilt, 2u);
        EXPECT_EQ(importSummary(import, 4).english(), "TM2 file, palette unchanged, 2 smaller level(s) rebuilt");
        // Page 0 and the palette as they were; page 1 the box-filtered page 0 in that palette.
        const LevelPlace page1 = locateLevel(entry, mode, MipPage::fromPage(1));
        // Every byte before page 1's offset, that is page 0, must be unchanged.
        EXPECT_TRUE(std::equal(stream.begin(), stream.begin() + page1.offset, rebuilt.begin()));
        // At 4 bits the palette is 16 four-byte entries, the last 64 bytes of the stream, and it
        // must be unchanged.
        EXPECT_TRUE(std::equal(stream.end() - 64, stream.end(), rebuilt.end() - 64));
        const DecodedLevel full = decodeLevel(rebuilt, mode, entry, kFullSizeLevel, true);
        // The expected page 1 is the shown page 0, alpha included, box-filtered down to page 1's
        // size.
        const RgbaPicture expected = boxFilter(mixedView(full, mode), page1.width, page1.height);
        const DecodedLevel second = decodeLevel(rebuilt, mode, entry, MipPage::fromPage(1), true);
        // The colour and alpha views are merged to match the expected picture, although
        // meanColourError compares RGB only.
        const RgbaPicture shown =
            mergeAlpha(viewPicture(second, mode, View::Colour), viewPicture(second, mode, View::Alpha));
        EXPECT_LT(meanColourError(shown, expected), 60.0) << workModeName(mode);
    }
}

TEST(PictureImport, APictureOfAnotherSizeIsScaledByTheResamplerWhenAsked)
{
    const struct {
        std::uint32_t width;
        std::uint32_t height;
    } sizes[] = {{256, 128}, {40, 20}, {128, 64}, {97, 200}};
    const TextureEntry entry = textureEntry(128, 64, 8, 3, 0, true);
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const RgbaPicture picture = gradientPicture(size.width, size.height, 300);
        // What stb_image_resize itself makes of it.
        RgbaPicture expected{128, 64, std::vector<Rgba>(128 * 64)};
        ASSERT_EQ(stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(picture.pixels.data()),
                                             static_cast<int>(size.width), static_cast<int>(size.height), 0,
                                             reinterpret_cast<unsigned char*>(expected.pixels.data()), 128, 64, 0,
                                             4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_MITCHELL, STBIR_COLORSPACE_SRGB,
                                             nullptr),
                  1);
        const RgbaPicture scaled = scalePicture(picture, 128, 64);
        // scalePicture must match the library's output exactly, pixel for pixel.
        EXPECT_TRUE(scaled.pixels == expected.pixels);

        // The scaled import writes what an import of the scaled picture writes.
        PictureImportOptions options;
        options.scaleToLevel = true;
        options.rebuildMips = true;
        auto stream = randomTexture(entry, WorkMode::VcsPs2, 4);
        // Both imports start from identical random bytes, so their results can be compared byte
        // for byte.
        auto direct = stream;
        const auto result = importPicture(stream, pictureOf(picture), WorkMode::VcsPs2, entry, kFullSizeLevel,
                                          entry.swizzled, options);
        options.scaleToLevel = false;
        // At exactly 128 x 64 no scaling happens, so the direct import gets the unscaled picture
        // and result.scaled must be false.
        const bool otherSize = size.width != 128 || size.height != 64;
        importPicture(direct, pictureOf(otherSize ? expected : picture), WorkMode::VcsPs2, entry, kFullSizeLevel,
                      entry.swizzled, options);
        // The scaled import, with its mips rebuilt, must write the same bytes as importing the
        // already resized picture.
        EXPECT_EQ(stream, direct);
        EXPECT_EQ(result.scaled, otherSize);
    }
}

TEST(PictureImport, KeepingThePaletteMapsToTheNearestEntryAndNeverChangesItsBytes)
{
    for (const WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        for (const std::uint32_t bits : {4u, 8u}) {
            SCOPED_TRACE(std::to_string(bits) + " bits");
            const TextureEntry entry = textureEntry(64, 32, bits, 2, 0, true);
            auto stream = randomTexture(entry, mode, 11);
            // The palette is decoded before the import, so the nearest-entry check below uses the
            // entries the import had to keep.
            const auto palette = decodePalette(stream, mode, entry);
            const LevelPlace place = locateLevel(entry, mode, kFullSizeLevel);
            // Copies the palette bytes as they are at the time of the call, so it can be called
            // before and after the import.
            const auto paletteBytes = [&] {
                return std::vector<std::uint8_t>(stream.begin() + place.paletteOffset,
                                                 stream.begin() + place.paletteOffset + place.paletteSize);
            };
            const auto before = paletteBytes();
            PictureImportOptions options;
            options.keepPalette = true;
            options.rebuildMips = true;
            const auto result = importPicture(stream, pictureOf(gradientPicture(64, 32, 1000)), mode, entry,
                                              kFullSizeLevel, entry.swizzled, options);
            EXPECT_TRUE(result.mappedToPalette);
            EXPECT_EQ(paletteBytes(), before);
            // Every pixel shows the entry nearest to the painted colour.
            const RgbaPicture painted = gradientPicture(64, 32, 1000);
            const auto level = decodeLevel(stream, mode, entry, kFullSizeLevel, entry.swizzled);
            const auto shown = shownPalette(palette, mode);
            // Every 97th pixel is sampled, to keep the check over all entries cheap.
            for (std::size_t n = 0; n < level.indices.size(); n += 97) {
                // Squared RGBA distance, alpha included, measured against the palette as shown
                // rather than as stored.
                const auto distance = [&](const Rgba& c) {
                    const int dr = c.r - painted.pixels[n].r, dg = c.g - painted.pixels[n].g,
                              db = c.b - painted.pixels[n].b, da = c.a - painted.pixels[n].a;
                    return dr * dr + dg * dg + db * db + da * da;
                };
                // The chosen entry must be no farther than any other entry; a tie with another
                // entry still passes.
                const int chosen = distance(shown[level.indices[n]]);
                for (const Rgba& other : shown)
                    EXPECT_LE(chosen, distance(other));
            }
        }
    }
}
