// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/tm2.h"

#include "dtz/endian.h"
#include "support/synth_textures.h"
#include "textures/decoder.h"
#include "textures/palette.h"
#include "textures/texture_error.h"
#include "textures/texture_files.h"
#include "textures/texture_level.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::textures;
using dtz::WorkMode;
using testsupport::textureEntry;

namespace {

// A stream holding the level at 0 and its palette, every byte numbered.
std::vector<std::uint8_t> numberedStream(const TextureEntry& entry, WorkMode mode)
{
    // The stream ends exactly where the palette ends, so dropping its last byte puts the palette
    // past the end, as a later test does.
    const LevelPlace place = locateLevel(entry, mode, kFullSizeLevel);
    std::vector<std::uint8_t> stream(static_cast<std::size_t>(place.paletteOffset) + place.paletteSize);
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return stream;
}

// Reads a TIM2 file by the public layout, independently of the writer: the
// 16-byte file header, the picture header (its size in HeaderSize), the
// pixels, then the CLUT; CLUT type bit 7 clear means CSM1, where 256-colour
// palettes keep entries 8-15 and 16-23 of every 32 exchanged.
struct Tim2Picture {
    std::uint32_t width = 0, height = 0, bitsPerPixel = 0;
    RgbaPicture picture;
};

Tim2Picture readTim2(std::span<const std::uint8_t> file)
{
    EXPECT_TRUE(file.size() >= 16 && std::equal(file.begin(), file.begin() + 4, "TIM2"));
    EXPECT_EQ(file[4], 4);                   // format version
    EXPECT_EQ(file[5], 0);                   // 16-byte alignment
    EXPECT_EQ(dtz::readU16(file, 6), 1);     // pictures
    const auto picture = file.subspan(16);
    const std::uint32_t totalSize = dtz::readU32(picture, 0);
    const std::uint32_t clutSize = dtz::readU32(picture, 4);
    const std::uint32_t imageSize = dtz::readU32(picture, 8);
    const std::uint16_t headerSize = dtz::readU16(picture, 12);
    const std::uint16_t clutColours = dtz::readU16(picture, 14);
    EXPECT_EQ(totalSize, std::uint32_t{headerSize} + clutSize + imageSize);
    EXPECT_EQ(16 + totalSize, file.size());
    EXPECT_EQ(picture[17], 1);               // mip-map textures
    EXPECT_EQ(picture[18] & 0x3F, 3);        // 32-bit CLUT entries
    EXPECT_EQ(picture[18] & 0x80, 0);        // CSM1
    EXPECT_EQ(clutSize, 4u * clutColours);

    Tim2Picture result;
    // Image type 4 means 4 bits per pixel and 5 means 8; any other value gives 0, and the size
    // check below then fails.
    result.bitsPerPixel = picture[19] == 4 ? 4 : picture[19] == 5 ? 8 : 0;
    result.width = dtz::readU16(picture, 20);
    result.height = dtz::readU16(picture, 22);
    // For example, 64 x 32 at 4 bits gives 64 * 32 * 4 / 8 = 1024 pixel bytes.
    EXPECT_EQ(imageSize, result.width * result.height * result.bitsPerPixel / 8);
    const auto pixels = picture.subspan(headerSize, imageSize);
    const auto clut = picture.subspan(headerSize + imageSize, clutSize);
    auto colourAt = [&](std::uint32_t index) {
        // Only indices whose 0x18 bits are 0x08 or 0x10 are exchanged. For example, 9 becomes 17
        // and 17 becomes 9, while 0 to 7 and 24 to 31 in each 32 stay where they are.
        if (clutColours == 256 && (index & 0x18) != 0 && (index & 0x18) != 0x18)
            index ^= 0x18; // CSM1: 8-15 <-> 16-23 within each 32
        const auto c = clut.subspan(4 * index, 4);
        return Rgba{c[0], c[1], c[2], c[3]};
    };
    result.picture = {result.width, result.height, {}};
    for (std::uint32_t n = 0; n < result.width * result.height; ++n) {
        // At 4 bits, an even pixel takes the low nibble of its byte and the following odd pixel
        // takes the high nibble.
        const std::uint32_t index = result.bitsPerPixel == 8 ? pixels[n] : (pixels[n / 2] >> (4 * (n % 2))) & 0xF;
        result.picture.pixels.push_back(colourAt(index));
    }
    return result;
}

// Tries an import of the full-size level and returns either the error text or "accepted", so the
// exact messages can be compared.
std::string importError(std::span<std::uint8_t> stream, std::span<const std::uint8_t> tm2, WorkMode mode,
                        const TextureEntry& entry)
{
    try {
        importTm2(stream, tm2, mode, entry, kFullSizeLevel, entry.swizzled);
    } catch (const TextureError& error) {
        return error.what();
    }
    return "accepted";
}

} // namespace

TEST(Tm2, HeaderBytes)
{
    // A 1024-byte palette, 4096 pixel bytes, a 64 x 64 picture at 8 bits. The total at bytes 16 to
    // 19 is 0x1430, which is the 48-byte picture header plus 0x400 plus 0x1000.
    const auto header = makeTm2Header(1024, 4096, 64, 64, 8);
    const std::uint8_t expected[64] = {
        0x54, 0x49, 0x4D, 0x32, 0x04, 0x00, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
        0x30, 0x14, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x30, 0x00, 0x00, 0x01,
        0x00, 0x01, 0x03, 0x05, 0x40, 0x00, 0x40, 0x00, 0x00, 0x00, 0x30, 0x11, 0x01, 0x00, 0x00, 0x00,
        0x60, 0x02, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_TRUE(std::equal(header.begin(), header.end(), std::begin(expected)));
}

// The file size is 16 plus the total size, and the total is the 48-byte header plus palette plus
// pixels. For example, 48 + 1024 + 4096 = 5168 and 48 + 64 + 256 = 368. The pixels are copied
// unchanged. Only the VCS PSP 256-colour palette is reordered on the way to the file.
TEST(Tm2, ExportSizesAndPaletteOrder)
{
    const struct {
        WorkMode mode;
        TextureEntry entry;
        std::size_t fileSize;
        std::uint32_t totalSize, clutSize, imageSize, colours;
        std::uint8_t imageType;
        bool reordered;
    } cases[] = {
        {WorkMode::LcsPs2, textureEntry(64, 64, 8, 1), 5184, 5168, 1024, 4096, 256, 5, false},
        {WorkMode::VcsPsp, textureEntry(64, 64, 8, 1), 5184, 5168, 1024, 4096, 256, 5, true},
        {WorkMode::VcsPs2, textureEntry(32, 16, 4, 1), 384, 368, 64, 256, 16, 4, false},
        {WorkMode::LcsPsp, textureEntry(32, 16, 4, 1), 384, 368, 64, 256, 16, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(dtz::workModeText(c.mode)) + " " + std::to_string(c.entry.bitsPerPixel));
        const auto stream = numberedStream(c.entry, c.mode);
        const auto file = exportTm2(stream, c.mode, c.entry, kFullSizeLevel, false);
        ASSERT_EQ(file.size(), c.fileSize);
        EXPECT_EQ(dtz::readU32(file, 16), c.totalSize);
        EXPECT_EQ(dtz::readU32(file, 20), c.clutSize);
        EXPECT_EQ(dtz::readU32(file, 24), c.imageSize);
        EXPECT_EQ(dtz::readU16(file, 30), c.colours);
        EXPECT_EQ(file[35], c.imageType);
        EXPECT_TRUE(std::equal(file.begin() + 64, file.begin() + 64 + c.imageSize, stream.begin()));

        // Palette: plain-order PSP 256-colour palettes go to the file in block order.
        const auto storedPalette = std::span(stream).last(c.clutSize);
        const auto filePalette = std::span(file).last(c.clutSize);
        const auto entryBytes = [](std::span<const std::uint8_t> p, std::size_t i) {
            return std::vector<std::uint8_t>(p.begin() + 4 * i, p.begin() + 4 * i + 4);
        };
        for (std::size_t i : {0u, 8u, 15u}) {
            // When the palette is reordered, file entries 8 to 15 come from stored entries 16 to
            // 23; for example, file entry 8 is stored entry 16.
            const std::size_t stored = c.reordered && i >= 8 ? i + 8 : i;
            EXPECT_EQ(entryBytes(filePalette, i), entryBytes(storedPalette, stored)) << "file entry " << i;
        }
        if (c.colours == 256) {
            const std::size_t stored = c.reordered ? 8 : 16;
            EXPECT_EQ(entryBytes(filePalette, 16), entryBytes(storedPalette, stored));
            EXPECT_EQ(entryBytes(filePalette, 255), entryBytes(storedPalette, 255));
            // 232 is 0xE8, whose 0x18 bits are 0x08, so when reordered it comes from stored entry
            // 240 (0xF0). Entry 255 has both bits set and keeps its place.
            EXPECT_EQ(entryBytes(filePalette, 232), entryBytes(storedPalette, c.reordered ? 240 : 232));
        }

        // Import of the unchanged file rewrites the same bytes.
        auto copy = stream;
        // Zeroing the copy first means equality shows that the import wrote back every byte of the
        // pixels and the palette.
        std::fill(copy.begin(), copy.end(), std::uint8_t{0});
        importTm2(copy, file, c.mode, c.entry, kFullSizeLevel, false);
        EXPECT_EQ(copy, stream);
    }
}

TEST(Tm2, ExportedFilesFollowThePublicTim2Layout)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        for (std::uint32_t bpp : {4u, 8u}) {
            SCOPED_TRACE(std::string(dtz::workModeText(mode)) + " " + std::to_string(bpp));
            const TextureEntry entry = textureEntry(64, 32, bpp, 1, 0, true);
            const auto stream = numberedStream(entry, mode);
            const Tim2Picture tim2 = readTim2(exportTm2(stream, mode, entry, kFullSizeLevel, true));
            EXPECT_EQ(tim2.width, 64u);
            EXPECT_EQ(tim2.height, 32u);
            EXPECT_EQ(tim2.bitsPerPixel, bpp);
            // The right picture: the colours the decoder shows, with the stored alpha.
            const DecodedLevel level = decodeLevel(stream, mode, entry, kFullSizeLevel, true);
            // The file's colours must equal the decoder's colour view, pixel for pixel and in the
            // same order, including alpha.
            EXPECT_EQ(tim2.picture.pixels, viewPicture(level, mode, View::Colour).pixels);
        }
    }
}

TEST(Tm2, ImportSwizzlesAgain)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::LcsPsp}) {
        SCOPED_TRACE(std::string(dtz::workModeText(mode)));
        const TextureEntry entry = textureEntry(64, 32, 8, 1, 0, true);
        auto stream = numberedStream(entry, mode);
        auto file = exportTm2(stream, mode, entry, kFullSizeLevel, true);
        // With the swizzle flag set, the exported pixels are unswizzled, so they differ from the
        // stored bytes.
        EXPECT_FALSE(std::equal(file.begin() + 64, file.begin() + 64 + 2048, stream.begin())); // unswizzled
        // At 8 bits and 64 pixels wide, row 3, column 5 is file byte 64 + 3 * 64 + 5, the 64 being
        // the header.
        file[64 + 64 * 3 + 5] = 0xAB; // row 3, column 5
        importTm2(stream, file, mode, entry, kFullSizeLevel, true);
        EXPECT_EQ(decodeLevel(stream, mode, entry, kFullSizeLevel, true).indices[64 * 3 + 5], 0xAB);
        // Exporting again reproduces the edited file byte for byte, so import and export are exact
        // inverses here.
        EXPECT_EQ(exportTm2(stream, mode, entry, kFullSizeLevel, true), file);
    }
}

TEST(Tm2, PalettesMarkedAsPlainOrderAreImportedInTheStreamsOrder)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        SCOPED_TRACE(std::string(dtz::workModeText(mode)));
        const TextureEntry entry = textureEntry(32, 16, 8, 1);
        const auto original = numberedStream(entry, mode);
        // The same picture with CLUT type bit 7 set and the palette in plain order.
        auto plain = exportTm2(original, mode, entry, kFullSizeLevel, false);
        // Byte 34 of the file is the picture's CLUT type; setting bit 7 marks the palette as
        // stored in plain order.
        plain[34] |= 0x80;
        // The last 1024 bytes are the 256 four-byte colours. Exchanging their blocks turns the
        // exported block order into plain order, so the flag set above is true.
        exchangePaletteBlocks(std::span(plain).last(1024));
        auto stream = original;
        std::fill(stream.begin(), stream.end(), std::uint8_t{0});
        importTm2(stream, plain, mode, entry, kFullSizeLevel, false);
        // Getting the original bytes back shows that the import read the flag and reordered the
        // palette itself.
        EXPECT_EQ(stream, original);
    }
}

// Each damaged or mismatched file is refused with its exact message, and the stream keeps its
// original bytes. The unchanged good file must still be accepted, so each refusal is caused by
// that case's own change.
TEST(Tm2, MismatchedFilesAreRefusedAndTheStreamIsUntouched)
{
    const TextureEntry level128 = textureEntry(128, 64, 8, 1);
    const auto original = numberedStream(level128, WorkMode::LcsPs2);
    const auto good = exportTm2(original, WorkMode::LcsPs2, level128, kFullSizeLevel, false);
    const TextureEntry level64 = textureEntry(64, 32, 8, 1);
    const auto small =
        exportTm2(numberedStream(level64, WorkMode::LcsPs2), WorkMode::LcsPs2, level64, kFullSizeLevel, false);
    const TextureEntry level4 = textureEntry(128, 64, 4, 1);
    const auto fourBit =
        exportTm2(numberedStream(level4, WorkMode::LcsPs2), WorkMode::LcsPs2, level4, kFullSizeLevel, false);

    auto notTim2 = good;
    // Changes the fourth byte of the "TIM2" magic.
    notTim2[3] = '3';
    auto cut = good;
    cut.pop_back();
    auto sixteenColours = good;
    // The palette's colour count, at file bytes 30 and 31.
    dtz::writeU16(sixteenColours, 30, 16);
    auto sixteenBit = good;
    // A CLUT type of 1 is reported in the message below as 16-bit colours.
    sixteenBit[34] = 1;
    auto longHeader = good;
    // The picture header's size field, at file bytes 28 and 29.
    dtz::writeU16(longHeader, 28, 64);

    const struct {
        const char* what;
        std::span<const std::uint8_t> file;
        std::string message;
    } cases[] = {
        {"smaller", small,
         "The TM2 file is 64 x 32 at 8 bits per pixel; the texture level is 128 x 64 at 8 bits per pixel."},
        {"4-bit", fourBit,
         "The TM2 file is 128 x 64 at 4 bits per pixel; the texture level is 128 x 64 at 8 bits per pixel."},
        {"not TIM2", notTim2, "The file is not a TM2 file: it does not start with \"TIM2\"."},
        {"short", cut,
         "The TM2 file holds 9279 bytes; the texture level is 128 x 64 at 8 bits per pixel and needs 9280 with the "
         "header and palette."},
        {"header only", std::span(good).first(40), "The TM2 file holds 40 bytes, less than its 64-byte header."},
        {"16 colours", sixteenColours,
         "The TM2 file's palette holds 16 32-bit colours; the texture level needs 256 32-bit colours."},
        {"16-bit colours", sixteenBit,
         "The TM2 file's palette holds 256 16-bit colours; the texture level needs 256 32-bit colours."},
        {"empty", {}, "The file is not a TM2 file: it does not start with \"TIM2\"."},
        {"64-byte picture header", longHeader,
         "The TM2 file's picture header is 64 bytes long; the pixels are read from byte 64, after a 48-byte one."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = original;
        EXPECT_EQ(importError(stream, c.file, WorkMode::LcsPs2, level128), c.message);
        EXPECT_EQ(stream, original);
    }
    auto stream = original;
    EXPECT_EQ(importError(stream, good, WorkMode::LcsPs2, level128), "accepted");
}

TEST(Tm2, UndecodableTexturesAreNeitherExportedNorImported)
{
    TextureEntry entry = textureEntry(64, 64, 8, 1);
    // The level and palette fit this stream exactly, so the file exported from it is a valid
    // import for the same entry.
    auto stream = numberedStream(entry, WorkMode::VcsPs2);
    const auto file = exportTm2(stream, WorkMode::VcsPs2, entry, kFullSizeLevel, false);
    // After losing its last byte, the stream can no longer hold the palette. Export and import
    // must both throw, and the import must not write anything first.
    stream.pop_back(); // the palette now reaches past the end
    const auto before = stream;
    EXPECT_THROW(exportTm2(stream, WorkMode::VcsPs2, entry, kFullSizeLevel, false), TextureError);
    EXPECT_THROW(importTm2(stream, file, WorkMode::VcsPs2, entry, kFullSizeLevel, false), TextureError);
    EXPECT_EQ(stream, before);
    entry.bitsPerPixel = 2;
    // The same entry at 2 bits per pixel also makes export throw, here under VCS PSP.
    EXPECT_THROW(exportTm2(before, WorkMode::VcsPsp, entry, kFullSizeLevel, false), TextureError);
}

// The one name rule for exported levels, in the window's dialogs and the command line alike.
TEST(TextureFileNames, PageSuffixAndCharactersNoFolderTakes)
{
    // Page 0 adds no suffix and page n adds "_n". Characters a folder name cannot take, here '/'
    // and ':', become '_'. ".." becomes "_", and so does the empty name, which with page 3 gives
    // "__3.png".
    const struct {
        std::string_view texture;
        std::uint32_t page;
        TextureFileKind kind;
        std::string_view file;
    } cases[] = {
        {"font3", 0, TextureFileKind::Tm2, "font3.tm2"},
        {"font3", 2, TextureFileKind::Tm2, "font3_2.tm2"},
        {"radar", 1, TextureFileKind::Png, "radar_1.png"},
        {"a/b:c", 0, TextureFileKind::Bmp, "a_b_c.bmp"},
        {"..", 0, TextureFileKind::Tm2, "_.tm2"},
        {"", 3, TextureFileKind::Png, "__3.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textureFileName(c.texture, MipPage::fromPage(c.page), c.kind), c.file) << c.texture;
}
