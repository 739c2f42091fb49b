// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_browser.h"

#include "dtz/compression.h"
#include "document/document.h"
#include "dtz/endian.h"
#include "support/english_texts.h"
#include "support/synth.h"
#include "support/synth_textures.h"
#include "textures/decoder.h"
#include "textures/packed_dictionary.h"
#include "textures/texture_error.h"
#include "textures/texture_level.h"
#include "textures/tm2.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::textures;
using namespace quill::testsupport;
using dtz::WorkMode;

namespace {

// Joins the mode's text and the dictionary's name into one label, so a failure inside the loops
// below says which mode and dictionary it came from.
std::string trace(WorkMode mode, Dictionary dictionary)
{
    return std::string(dtz::workModeText(mode)) + " " + std::string(dictionaryName(dictionary));
}

} // namespace

// For every game mode the synthesised image is opened, each dictionary is shown in turn, and every
// page of every listed texture is decoded and then exported and imported again. The pixels and
// palette must match what the synthesiser wrote, and the stream's bytes must not change.
TEST(TextureBrowser, EveryDictionaryOfEveryModeDecodesAndRoundTrips)
{
    for (WorkMode mode : dtz::kGameModes) {
        dtz::ByteStream image(makeImage(mode));
        TextureBrowser browser;
        // Opening the first dictionary is expected to select the HUD dictionary; the loop below
        // then moves from that state to each other dictionary.
        showFirstDictionary(browser, image, mode);
        EXPECT_EQ(browser.dictionary, Dictionary::Hud);
        for (Dictionary dictionary : kDictionaries) {
            SCOPED_TRACE(trace(mode, dictionary));
            showDictionary(browser, image, mode, dictionary);
            EXPECT_FALSE(browser.refused);
            // Head means the linked list closed back on its head, not that the walk was cut short
            // by damage.
            EXPECT_EQ(browser.index.end, WalkEnd::Head);
            const auto listed = listedSynthTextures(mode, dictionary);
            ASSERT_EQ(browser.index.entries.size(), listed.size());
            // Compared by address: an unpacked dictionary's textures are read straight from the
            // image, while a packed one's come from a separate stream.
            dtz::ByteStream& stream = textureStream(browser, image);
            EXPECT_EQ(&stream == &image, !isPacked(dictionary));

            for (std::size_t i = 0; i < listed.size(); ++i) {
                const TextureEntry& entry = browser.index.entries[i];
                EXPECT_EQ(entry.name, listed[i].name);
                EXPECT_EQ(entry.width, listed[i].width);
                EXPECT_EQ(entry.swizzled, isSwizzled(mode, listed[i].name));
                for (std::uint32_t number = 0; number < pageCount(entry); ++number) {
                    SCOPED_TRACE(entry.name + " page " + std::to_string(number));
                    const MipPage page = MipPage::fromPage(number);
                    // The bytes handed to the decoder come from the stream chosen above, so packed
                    // dictionaries are decoded from their unpacked copy.
                    const DecodedLevel decoded = decodeLevel(stream.bytes(), mode, entry, page, entry.swizzled);
                    EXPECT_EQ(decoded.indices, synthPixels(listed[i], mode, page));
                    EXPECT_EQ(decoded.palette, synthPalette(listed[i]));

                    // Export followed by import of the unchanged file rewrites identical bytes.
                    const auto before = stream.vector();
                    // The whole stream is compared afterwards, so a stray write anywhere in it
                    // fails the test, not only one inside this level.
                    const auto file = exportTm2(stream.bytes(), mode, entry, page, entry.swizzled);
                    importTm2(stream.bytes(), file, mode, entry, page, entry.swizzled);
                    EXPECT_EQ(stream.vector(), before);
                }
            }
        }
    }
}

// Adding one to the fonts dictionary's position word must make the browser refuse that dictionary:
// it shows only the protected message, lists no entries and offers no packing. The menu
// dictionary, whose word is untouched, must still open afterwards.
TEST(TextureBrowser, PackedDictionaryWithAWrongPositionWordIsRefused)
{
    for (WorkMode mode : dtz::kGameModes) {
        SCOPED_TRACE(std::string(dtz::workModeText(mode)));
        dtz::ByteStream image(makeImage(mode));
        const std::uint32_t word = positionWordPlace(mode, Dictionary::Fonts);
        // Read, add one, write back: the word no longer matches, whatever value the image held.
        dtz::writeU32(image.bytes(), word, dtz::readU32(image.bytes(), word) + 1);
        TextureBrowser browser;
        showFirstDictionary(browser, image, mode);
        showDictionary(browser, image, mode, Dictionary::Fonts);
        EXPECT_TRUE(browser.refused);
        EXPECT_EQ(englishOf(textureRows(browser)), std::vector<std::string>{"protected, prohibited to open"});
        EXPECT_TRUE(browser.index.entries.empty());
        EXPECT_FALSE(packShownDictionary(browser, mode).applies);

        // The menu's word is still right.
        showDictionary(browser, image, mode, Dictionary::Menu);
        EXPECT_FALSE(browser.refused);
        EXPECT_EQ(englishOf(textureRows(browser)).front(), "mainsc1");
    }
}

// Flipping every bit of one byte inside the packed menu dictionary makes unpacking fail. The error
// must name the menu dictionary, and the browser must still show the HUD dictionary and its rows.
TEST(TextureBrowser, DamagedPackedDictionaryLeavesTheBrowserAsItWas)
{
    const WorkMode mode = WorkMode::LcsPs2;
    dtz::ByteStream image(makeImage(mode));
    const auto place = dtz::packedPlace(mode, dtz::PackedDictionary::Menu);
    image.bytes()[place.offset + 40] ^= 0xFF;
    TextureBrowser browser;
    showFirstDictionary(browser, image, mode);
    const auto hud = englishOf(textureRows(browser));
    try {
        showDictionary(browser, image, mode, Dictionary::Menu);
        ADD_FAILURE() << "a damaged stream was opened";
    } catch (const TextureError& error) {
        // rfind with position 0 only finds the text at the very start, so this checks that the
        // message begins with the given prefix.
        EXPECT_EQ(std::string(error.what()).rfind("The menu dictionary cannot be unpacked: ", 0), 0u) << error.what();
    }
    // For these two checks to hold, showDictionary must change the browser's state only after
    // unpacking has succeeded.
    EXPECT_EQ(browser.dictionary, Dictionary::Hud);
    EXPECT_EQ(englishOf(textureRows(browser)), hud);
}

TEST(TextureBrowser, InflateAtAppendsTheWholeStream)
{
    // An inflated length that is an exact multiple of 1024 comes out whole.
    std::vector<std::uint8_t> content(2048);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 31);
    std::vector<std::uint8_t> image(100, 0xCC);
    const auto packed = zlibCompress(content);
    image.insert(image.end(), packed.begin(), packed.end());
    // Bytes after the compressed stream must not be carried into the output.
    image.insert(image.end(), 16, 0xDD);
    dtz::ByteStream stream(image);
    dtz::ByteStream dest(std::vector<std::uint8_t>{1, 2, 3});
    // The zlib stream starts after the 100 filler bytes; dest already holds three bytes, which
    // must be kept at its front.
    inflateAt(100, stream, dest);
    ASSERT_EQ(dest.size(), 3u + 2048);
    EXPECT_TRUE(std::equal(content.begin(), content.end(), dest.bytes().begin() + 3));
    EXPECT_EQ(dest.bytes()[0], 1);
}

TEST(TextureBrowser, PackedDictionaryIsGatheredInRoomSizedBuffers)
{
    // Megabytes of image after a packed dictionary once sized its buffer: every
    // choice of "fonts" or "menu" cleared and kept about 5 MiB for a few KiB.
    for (WorkMode mode : dtz::kGameModes) {
        dtz::ByteStream image(makeImage(mode));
        // Four MiB of padding after the image leaves a lot of room after each packed dictionary,
        // which is what an oversized buffer would grow into.
        image.resize(image.size() + 4 * 1024 * 1024);
        for (Dictionary dictionary : {Dictionary::Fonts, Dictionary::Menu}) {
            TextureBrowser browser;
            showDictionary(browser, image, mode, dictionary);
            ASSERT_FALSE(browser.index.entries.empty()) << workModeName(mode);
            // Capacity is checked rather than size, so memory that was reserved but never filled
            // also counts against the limit.
            EXPECT_LT(browser.inflatedDictionary.vector().capacity(), 1024u * 1024) << workModeName(mode);
        }
    }
}

TEST(TextureBrowser, InflateAtReadsAStreamLongerThanItsRoom)
{
    const auto content = randomBytes(50000, 3);
    dtz::ByteStream stream(zlibCompress(content));
    dtz::ByteStream dest;
    // The fourth argument is a room of only 1000 bytes, while the stream unpacks to 50000; all of
    // it must still arrive in dest.
    inflateAt(0, stream, dest, 1000);
    EXPECT_EQ(dest.vector(), content);
}

TEST(TextureBrowser, InflateAtRefusesHugeStreams)
{
    // One byte past the limit is enough. Zeros compress to a tiny stream, so the refusal has to
    // depend on the unpacked length and not on the packed one.
    const std::vector<std::uint8_t> zeros(kMaxUnpackedDictionarySize + 1, 0);
    dtz::ByteStream stream(zlibCompress(zeros));
    dtz::ByteStream dest;
    EXPECT_THROW(inflateAt(0, stream, dest), dtz::CompressionError);
}

// Fixed places for each mode: where the HUD, generic and particle dictionaries start, and where
// the words holding the fonts and menu positions lie. After the table, the fonts word of an LCS
// PS2 image must hold exactly the fonts position; writing the menu's position into it must make
// the check fail.
TEST(TextureBrowser, DictionaryPlacesOfEveryMode)
{
    const struct {
        WorkMode mode;
        std::uint32_t hud, generic, particle, fontsWord, menuWord;
    } cases[] = {
        {WorkMode::VcsPs2, 0x287B0, 0x539E0, 0x761F0, 0xFC, 0xE0},
        {WorkMode::VcsPsp, 0x3B4678, 0x3D60B4, 0x3F7FB0, 0xFC, 0xE0},
        {WorkMode::LcsPs2, 0x4A1BE4, 0x4A1BFC, 0x4A1C28, 0xDC, 0xD4},
        {WorkMode::LcsPsp, 0x38AD30, 0x392B04, 0x38AB90, 0xE0, 0xD8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(dtz::workModeText(c.mode)));
        EXPECT_EQ(dictionaryStart(c.mode, Dictionary::Hud), c.hud);
        EXPECT_EQ(dictionaryStart(c.mode, Dictionary::Generic), c.generic);
        EXPECT_EQ(dictionaryStart(c.mode, Dictionary::Particle), c.particle);
        EXPECT_EQ(positionWordPlace(c.mode, Dictionary::Fonts), c.fontsWord);
        EXPECT_EQ(positionWordPlace(c.mode, Dictionary::Menu), c.menuWord);
    }
    EXPECT_EQ(kPackedDictionaryStart, 0x20u);

    // The word must hold the packed position itself: LCS PS2 fonts at 0x4EF4D8.
    dtz::ByteStream image(makeImage(WorkMode::LcsPs2));
    EXPECT_EQ(dtz::readU32(image.bytes(), 0xDC), 0x4EF4D8u);
    // The check compares the word with this dictionary's own position, so even another
    // dictionary's valid position is rejected.
    EXPECT_TRUE(positionWordMatches(image.bytes(), WorkMode::LcsPs2, Dictionary::Fonts));
    dtz::writeU32(image.bytes(), 0xDC, 0x4E4A30); // the menu's position
    EXPECT_FALSE(positionWordMatches(image.bytes(), WorkMode::LcsPs2, Dictionary::Fonts));
}

// Documents must demand an image large enough for every texture place and every packed place, in
// each mode.
TEST(TextureBrowser, RequiredImageSizeCoversTheTexturePlaces)
{
    for (WorkMode mode : dtz::kGameModes) {
        const std::uint64_t required = document::Document::requiredImageSize(mode);
        EXPECT_GE(required, dictionaryStart(mode, Dictionary::Particle) + 12u);
        EXPECT_GE(required, texturePlacesEnd(mode));
        EXPECT_GE(required, dtz::dtzPlacesEnd(mode));
    }
    // This is 12 bytes past the particle start, the highest of the three LCS PS2 starts in the
    // table above.
    EXPECT_EQ(texturePlacesEnd(WorkMode::LcsPs2), 0x4A1C28u + 12);
}
