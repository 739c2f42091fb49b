// SPDX-License-Identifier: GPL-3.0-or-later
// Palettes as data: the alpha scale palette files show, GIMP palettes and PNG swatch strips.
#include "textures/palette_files.h"

#include "support/synth.h"
#include "support/synth_textures.h"
#include "textures/decoder.h"
#include "textures/dictionary.h"
#include "textures/texture_index.h"
#include "textures/texture_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace quill::textures;
using quill::dtz::WorkMode;

namespace {

std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::vector<PaletteColour> rampOf(std::size_t count)
{
    std::vector<PaletteColour> colours;
    // Entry i is (i, 255 - i, i * 7, alpha), the blue wrapping modulo 256 and the alpha being 255
    // for odd i and i for even i; entry 1 is (1, 254, 7, 255).
    for (std::size_t i = 0; i < count; ++i)
        colours.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i % 2 ? 255 : i)});
    return colours;
}

// An action that does not throw gives an empty string, so a test looking for a message in it
// fails.
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TextureError& error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(PaletteAlpha, ThePs2StoresZeroTo128AndPalettesShowZeroTo255)
{
    const struct {
        WorkMode mode;
        std::uint8_t stored;
        std::uint8_t shown;
    } cases[] = {
        {WorkMode::LcsPs2, 0, 0},     {WorkMode::LcsPs2, 64, 128},  {WorkMode::VcsPs2, 128, 255},
        {WorkMode::VcsPs2, 1, 2},     {WorkMode::LcsPs2, 200, 255}, // above opaque, which the PS2 does not use
        {WorkMode::LcsPsp, 0, 0},     {WorkMode::LcsPsp, 64, 64},   {WorkMode::VcsPsp, 128, 128},
        {WorkMode::VcsPsp, 255, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored));
        EXPECT_EQ(paletteAlphaShown(c.stored, c.mode), c.shown);
        // A stored value above 128 shows as 255, which is stored back as 128, so only values up to
        // 128 can be checked in both directions.
        if (!quill::dtz::isPs2(c.mode) || c.stored <= 128) {
            EXPECT_EQ(paletteAlphaStored(c.shown, c.mode), c.stored);
        }
    }
    // Every stored PS2 value comes back from the value shown.
    for (unsigned stored = 0; stored <= 128; ++stored)
        EXPECT_EQ(paletteAlphaStored(paletteAlphaShown(static_cast<std::uint8_t>(stored), WorkMode::LcsPs2),
                                     WorkMode::LcsPs2),
                  stored);
}

TEST(PaletteFiles, GplAndStripGiveBackEveryEntry)
{
    for (const std::size_t count : {16u, 256u}) {
        SCOPED_TRACE(count);
        const std::vector<PaletteColour> colours = rampOf(count);
        // Both formats must give back all four channels of each entry, for 16 and 256 entries.
        EXPECT_EQ(readGpl(writeGpl(colours, "font3")), colours);
        EXPECT_EQ(readPaletteStrip(writePaletteStrip(colours)), colours);
    }
    const auto written = writeGpl(rampOf(16), "font3");
    const std::string text(written.begin(), written.end());
    // The 50 characters end on "RGB", so any text after it on that line is not checked.
    EXPECT_EQ(text.substr(0, 50), "GIMP Palette\nName: font3\nColumns: 16\nChannels: RGB");
    // Each entry's line has right-aligned three-wide numbers, with alpha as the fourth, followed
    // by a tab and "Index n".
    EXPECT_NE(text.find("\n  1 254   7 255\tIndex 1\n"), std::string::npos) << text;
}

TEST(PaletteFiles, APlainGimpPaletteKeepsTheTexturesAlpha)
{
    // A comment line, a blank line, and names after either a tab or a space are all accepted.
    const auto colours = readGpl(bytes("GIMP Palette\nName: x\n# comment\n\n 10 20 30\tfirst\n40 50 60 Untitled\n"));
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], (PaletteColour{10, 20, 30, std::nullopt}));
    const std::vector<Rgba> current{{1, 2, 3, 128}, {4, 5, 6, 0}};
    // A file without alpha keeps each entry's alpha from the texture's current palette, entry by
    // entry.
    EXPECT_EQ(storedPalette(colours, current, WorkMode::LcsPs2), (std::vector<Rgba>{{10, 20, 30, 128}, {40, 50, 60, 0}}));
}

TEST(PaletteFiles, BadFilesAndWrongCountsAreRefusedSayingWhy)
{
    // Sixteen default colours stand in for the palette of a 4-bit texture.
    const std::vector<Rgba> sixteen(16);
    const struct {
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {[] { readGpl(bytes("JASC-PAL\n")); }, "not a GIMP palette"},
        {[] { readGpl(bytes("GIMP Palette\n1 2\n")); }, "Line 2 of the palette file is not a colour: \"1 2\"."},
        {[] { readGpl(bytes("GIMP Palette\n1 2 300\n")); }, "Line 2 of the palette file holds 300"},
        {[] { readGpl(bytes("GIMP Palette\nChannels: RGBA\n1 2 3\n")); }, "Line 3"},
        {[&] { storedPalette(rampOf(256), sixteen, WorkMode::LcsPs2); },
         "The palette has 256 entries; the texture's has 16."},
        {[&] { storedPalette(rampOf(16), std::vector<Rgba>(256), WorkMode::VcsPsp); },
         "The palette has 16 entries; the texture's has 256."},
        {[] { readPaletteStrip(writePaletteStrip(rampOf(64))); }, "The palette picture is 8 x 8"},
    };
    // Messages are matched as substrings; the action is run a second time only so that a failure
    // can print the message it gave.
    for (const auto& c : cases)
        EXPECT_NE(errorOf(c.action).find(c.message), std::string::npos) << errorOf(c.action);
}

TEST(PaletteFiles, WritingAPaletteReadOutChangesNoByteAndAnEditOnlyItsEntry)
{
    using quill::testsupport::makeImage;
    for (const WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPs2, WorkMode::LcsPsp, WorkMode::VcsPsp}) {
        SCOPED_TRACE(quill::dtz::workModeText(mode));
        std::vector<std::uint8_t> image = makeImage(mode);
        const TextureIndex index = readTextureIndex(image, mode, dictionaryStart(mode, Dictionary::Hud));
        ASSERT_FALSE(index.entries.empty());
        for (const TextureEntry& entry : index.entries) {
            SCOPED_TRACE(entry.name);
            const std::vector<Rgba> current = decodePalette(image, mode, entry);
            std::vector<PaletteColour> colours = readGpl(writeGpl(paletteColours(current, mode), entry.name));
            const std::vector<std::uint8_t> before = image;
            // Reading a palette out and writing it back unchanged must leave every byte of the
            // image as it was.
            writePalette(image, mode, entry, storedPalette(colours, current, mode));
            EXPECT_EQ(image, before);

            // The entry edited is the third from the end, inside both 16- and 256-entry palettes.
            const std::size_t edited = colours.size() - 3;
            colours[edited] = {1, 2, 3, 255};
            writePalette(image, mode, entry, storedPalette(colours, current, mode));
            std::vector<Rgba> expected = current;
            // The file's alpha of 255 is stored as 128 on the PS2 and as 255 on the PSP.
            expected[edited] = {1, 2, 3, static_cast<std::uint8_t>(quill::dtz::isPs2(mode) ? 128 : 255)};
            EXPECT_EQ(decodePalette(image, mode, entry), expected);
            // Restoring the image lets each entry start from the untouched bytes.
            image = before;
        }
    }
}
