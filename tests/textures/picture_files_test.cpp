// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/picture_files.h"

#include "dtz/endian.h"
#include "support/synth_pictures.h"
#include "textures/image_files.h"
#include "textures/texture_error.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace quill;
using namespace quill::textures;
using namespace quill::testsupport;

namespace {

// 5 x 3 pixels in four colours, one half transparent, so rows, columns and alpha all show.
RgbaPicture smallPicture(bool withAlpha)
{
    // Only c can be translucent; in the opaque picture all 15 pixels have alpha 255.
    const Rgba a{255, 0, 0, 255}, b{0, 200, 10, 255}, c{1, 2, 3, withAlpha ? std::uint8_t{128} : std::uint8_t{255}},
        d{250, 251, 252, 255};
    // The 15 pixels are in row-major order, five per row.
    return {5, 3, {a, b, c, d, a, b, b, d, c, c, d, a, a, a, b}};
}

RgbaPicture greyOf(const RgbaPicture& picture)
{
    // Copying green into all three channels, with full alpha, gives a picture that a single grey
    // channel can hold exactly.
    RgbaPicture grey = picture;
    for (Rgba& p : grey.pixels)
        p = {p.g, p.g, p.g, 255};
    return grey;
}

std::string readError(std::span<const std::uint8_t> file)
{
    // A file that reads without error gives "no error", which matches none of the expected
    // messages.
    try {
        readPicture(file);
    } catch (const TextureError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(PictureFiles, PngsOfEveryLayoutReadBack)
{
    const RgbaPicture withAlpha = smallPicture(true);
    const RgbaPicture opaque = smallPicture(false);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        RgbaPicture expected;
        bool hasAlpha;
    };
    // "our writer" is the PNG encoder paired with this reader; the others come from libpng in each
    // layout, and a palette PNG has alpha only when it carries a tRNS chunk.
    const Case cases[] = {
        {"our writer", encodePng(withAlpha), withAlpha, true},
        {"libpng RGBA", libpngFile(withAlpha, PngLayout::Rgba), withAlpha, true},
        {"libpng RGB", libpngFile(opaque, PngLayout::Rgb), opaque, false},
        {"libpng grey", libpngFile(greyOf(opaque), PngLayout::Grey), greyOf(opaque), false},
        {"libpng palette with tRNS", libpngFile(withAlpha, PngLayout::Palette), withAlpha, true},
        {"libpng palette", libpngFile(opaque, PngLayout::Palette), opaque, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureFile read = readPicture(c.file);
        EXPECT_EQ(read.picture.width, c.expected.width);
        EXPECT_EQ(read.picture.height, c.expected.height);
        EXPECT_EQ(read.picture.pixels, c.expected.pixels);
        EXPECT_EQ(read.hasAlpha, c.hasAlpha);
    }
}

TEST(PictureFiles, BmpsOfEveryDepthAndRowOrderReadBack)
{
    const RgbaPicture withAlpha = smallPicture(true);
    const RgbaPicture opaque = smallPicture(false);
    // A 1-bit BMP holds only two colours, so it gets its own two-colour picture.
    const RgbaPicture twoColours{3, 2, {{0, 0, 0, 255}, {9, 8, 7, 255}, {0, 0, 0, 255},
                                        {9, 8, 7, 255}, {9, 8, 7, 255}, {0, 0, 0, 255}}};
    struct Case {
        BmpLayout layout;
        RgbaPicture picture;
        bool hasAlpha;
    };
    const Case cases[] = {
        {BmpLayout::Indexed1, twoColours, false}, {BmpLayout::Indexed4, opaque, false},
        {BmpLayout::Indexed8, opaque, false},     {BmpLayout::Rgb24, opaque, false},
        {BmpLayout::Rgba32, withAlpha, true},     {BmpLayout::Bitfields32, withAlpha, true},
    };
    for (const Case& c : cases)
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(c.layout) << " top-down " << topDown);
            const PictureFile read = readPicture(bmpFile(c.picture, c.layout, topDown));
            EXPECT_EQ(read.picture.width, c.picture.width);
            EXPECT_EQ(read.picture.height, c.picture.height);
            EXPECT_EQ(read.picture.pixels, c.picture.pixels);
            EXPECT_EQ(read.hasAlpha, c.hasAlpha);
        }
}

TEST(PictureFiles, ThirtyTwoBitBmpWithoutAlphaIsOpaque)
{
    // The picture is the opaque one with every alpha byte set to 0.
    RgbaPicture unused = smallPicture(false);
    for (Rgba& p : unused.pixels)
        p.a = 0; // writers that leave the fourth byte unused write 0
    const PictureFile read = readBmp(bmpFile(unused, BmpLayout::Rgba32));
    // A 32-bit BMP whose fourth bytes are all 0 is read as opaque, with alpha 255, and not as
    // fully transparent.
    EXPECT_FALSE(read.hasAlpha);
    EXPECT_EQ(read.picture.pixels, smallPicture(false).pixels);
}

TEST(PictureFiles, OurOwnBmpsReadBack)
{
    const RgbaPicture withAlpha = smallPicture(true);
    EXPECT_EQ(readBmp(encodeBmp32(withAlpha)).picture.pixels, withAlpha.pixels);
    // The indexed BMP keeps the game's alpha in the palette's reserved byte; a BMP reader ignores it.
    std::vector<Rgba> palette(16, Rgba{1, 1, 1, 1});
    palette[0] = {10, 20, 30, 0};
    palette[1] = {40, 50, 60, 128};
    const std::vector<std::uint8_t> indices{0, 1, 1, 0, 1, 0};
    // A 3 x 2, 4-bit BMP; pixel (1, 0) has index 1 and pixel (2, 1) has index 0.
    const PictureFile read = readBmp(encodeIndexedBmp(3, 2, 4, palette, indices));
    EXPECT_FALSE(read.hasAlpha);
    EXPECT_EQ(read.picture.at(1, 0), (Rgba{40, 50, 60, 255}));
    EXPECT_EQ(read.picture.at(2, 1), (Rgba{10, 20, 30, 255}));
}

TEST(PictureFiles, DamagedAndUnsupportedFilesAreRefusedWithAReason)
{
    const auto png = encodePng(smallPicture(true));
    auto badCrc = png;
    badCrc[30] ^= 0xFF; // inside IHDR
    const auto bmp = bmpFile(smallPicture(false), BmpLayout::Indexed8);
    auto rle = bmp;
    // In the BMP header, offset 30 is the compression field, and 1 there means RLE8.
    dtz::writeU32(rle, 30, 1);
    auto sixteen = bmp;
    // Offset 28 is the bits per pixel.
    dtz::writeU16(sixteen, 28, 16);
    auto os2 = bmp;
    // Offset 14 is the info header's size, and 12 is the size of the OS/2 core header.
    dtz::writeU32(os2, 14, 12);
    auto huge = bmp;
    // Offset 18 is the width, making the picture 100000 x 3.
    dtz::writeU32(huge, 18, 100000);
    auto badIndex = bmpFile(smallPicture(false), BmpLayout::Indexed8);
    // Offset 46 is the number of palette colours used.
    dtz::writeU32(badIndex, 46, 2); // two palette entries, pixels use four

    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "The file is neither a PNG nor a BMP picture."},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "The file is neither a PNG nor a BMP picture."},
        {"PNG signature only", {png.begin(), png.begin() + 8}, "The PNG file cannot be read: "},
        {"PNG cut short", {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)},
         "The PNG file cannot be read: "},
        {"PNG with a bad CRC", badCrc, "The PNG file cannot be read: "},
        {"BMP header only", {bmp.begin(), bmp.begin() + 20}, "The BMP file cannot be read: "},
        {"BMP cut short", {bmp.begin(), bmp.end() - 4}, "The BMP file cannot be read: its pixels are cut short."},
        {"RLE", rle, "The BMP file cannot be read: it is RLE8-compressed; only uncompressed BMP files are read."},
        {"16 bits", sixteen, "The BMP file cannot be read: 16-bit pixels are not supported (1, 4, 8, 24 and 32 are)."},
        {"OS/2", os2, "The BMP file cannot be read: its OS/2 header is not supported."},
        {"huge", huge, "The picture is 100000 x 3 pixels; pictures of 1 to 4096 pixels a side are read."},
        {"index beyond palette", badIndex, "The BMP file cannot be read: a pixel uses colour "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // rfind from position 0 checks only that the message begins with the expected text; the
        // PNG reasons after the colon are not fixed.
        EXPECT_EQ(readError(c.file).rfind(c.message, 0), 0u) << readError(c.file);
    }
}

TEST(PictureFiles, ARefusalIsTranslatedWholeWithTheReasonsInsideIt)
{
    // The outer message and its reason are separate templates, each with a %1, and each is
    // translated on its own before the reason is put in.
    const std::map<std::string, std::string> german{
        {"The BMP file cannot be read: %1.", "Die BMP-Datei kann nicht gelesen werden: %1."},
        {"it is %1; only uncompressed BMP files are read", "sie ist %1; gelesen werden nur unkomprimierte BMP-Dateien"},
        {"RLE8-compressed", "RLE8-komprimiert"},
    };
    const auto translate = [&german](const char* context, const char* text) {
        EXPECT_STREQ(context, "textures");
        const auto found = german.find(text);
        return found == german.end() ? std::string(text) : found->second;
    };
    auto rle = bmpFile(smallPicture(false), BmpLayout::Indexed8);
    dtz::writeU32(rle, 30, 1);
    try {
        readPicture(rle);
        ADD_FAILURE() << "an RLE8 file was read";
    } catch (const TextureError& error) {
        EXPECT_EQ(error.text().shown(translate),
                  "Die BMP-Datei kann nicht gelesen werden: sie ist RLE8-komprimiert; gelesen werden nur unkomprimierte "
                  "BMP-Dateien.");
        // english() with no translation gives exactly the text that what() reports.
        EXPECT_EQ(error.text().english(), error.what());
    }
}

TEST(PictureFiles, EveryCutAndEveryFlippedByteReadsOrIsRefused)
{
    // Under the sanitizers a read outside the file, or a jump out of libpng
    // that skips a cleanup, fails this test even when an error is reported.
    const std::vector<std::vector<std::uint8_t>> files{
        encodePng(smallPicture(true)), libpngFile(smallPicture(true), PngLayout::Palette),
        bmpFile(smallPicture(false), BmpLayout::Indexed4), bmpFile(smallPicture(true), BmpLayout::Bitfields32, true)};
    for (const auto& file : files) {
        // Every prefix of each file is tried, from empty to one byte short; a TextureError is
        // accepted, and any other exception fails the test.
        for (std::size_t size = 0; size < file.size(); ++size) {
            const std::span<const std::uint8_t> cut(file.data(), size);
            try {
                readPicture(cut);
            } catch (const TextureError&) {
            }
        }
        for (std::size_t at = 0; at < file.size(); ++at)
            for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
                auto damaged = file;
                damaged[at] ^= flip;
                try {
                    const PictureFile read = readPicture(damaged);
                    // A damaged file that still reads must give a pixel count that matches its
                    // width times its height.
                    EXPECT_EQ(read.picture.pixels.size(), std::size_t{read.picture.width} * read.picture.height);
                } catch (const TextureError&) {
                }
            }
    }
}
