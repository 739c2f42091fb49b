// SPDX-License-Identifier: GPL-3.0-or-later
// The texture browser inside the open/save sequence of the document.
#include "document/document.h"

#include "dtz/compression.h"
#include "dtz/endian.h"
#include "support/synth.h"
#include "support/synth_tables.h"
#include "support/synth_textures.h"
#include "support/temp_dir.h"
#include "textures/decoder.h"
#include "textures/tm2.h"

#include <gtest/gtest.h>


using namespace quill;
using namespace quill::testsupport;
using dtz::WorkMode;
using textures::Dictionary;

namespace {

// Opens a fresh synthesised game.dtz of `mode` in `dir`.
void open(document::Document& document, const TempDir& dir, WorkMode mode)
{
    // A fatal ASSERT inside a helper returns only from the helper, so a failed open does not stop
    // the calling test.
    writeFile(dir / "game.dtz", makeGameDtz(mode));
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
}

// Replaces pixel 0 of the level through a TM2 round trip; returns the new index.
std::uint8_t changeFirstPixel(document::Document& document, const textures::TextureEntry& entry)
{
    // Exports the full-size level as TM2 bytes, keeping the level's swizzling as stored.
    auto tm2 = textures::exportTm2(document.textureStream().bytes(), document.workMode(), entry,
                                   textures::kFullSizeLevel, entry.swizzled);
    // Byte 64 is read back as pixel 0 below. XOR with 0x05 always changes the low nibble, so 4-bit
    // textures change too.
    tm2[64] ^= 0x05;
    document.importTexture(entry, textures::kFullSizeLevel, entry.swizzled, textures::TextureFileKind::Tm2, tm2);
    // In 4-bit levels pixel 0 is the low nibble, matching the decoder's nibble order.
    return static_cast<std::uint8_t>(entry.bitsPerPixel == 4 ? tm2[64] & 0x0F : tm2[64]);
}

std::uint8_t firstPixel(document::Document& document, const textures::TextureEntry& entry)
{
    // Decodes pixel 0 from whatever stream the document currently shows, in its own mode.
    return textures::decodeLevel(document.textureStream().bytes(), document.workMode(), entry,
                                 textures::kFullSizeLevel, entry.swizzled)
        .indices[0];
}


} // namespace

// In each game mode, opening shows Hud with as many rows as the synthesised Hud lists. The Hud
// stream is the image object itself, so edits to it land in the image. Closing empties the index.
TEST(DocumentTextures, OpeningShowsHud)
{
    TempDir dir;
    for (WorkMode mode : dtz::kGameModes) {
        document::Document document;
        open(document, dir, mode);
        EXPECT_EQ(document.textures().dictionary, Dictionary::Hud);
        EXPECT_EQ(textures::textureRows(document.textures()).size(), listedSynthTextures(mode, Dictionary::Hud).size());
        EXPECT_EQ(&document.textureStream(), &document.image());
        document.close();
        EXPECT_TRUE(document.textures().index.entries.empty());
    }
}

// Fonts on LcsPsp lives compressed at a fixed place in the image. After an import, save must write
// the edited stream compressed there, with no events.
TEST(DocumentTextures, ImportedPackedTexturesArePackedBackOnSave)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::LcsPsp);
    document.selectDictionary(Dictionary::Fonts);
    const textures::TextureEntry entry = document.textures().index.entries.at(1);
    const std::uint8_t changed = changeFirstPixel(document, entry);
    // The edited stream is copied before saving so the expected packed bytes can be rebuilt.
    const auto fonts = document.textureStream().vector();
    const document::SaveResult saved = document.save();
    ASSERT_TRUE(saved.fileWritten);
    EXPECT_TRUE(saved.events.empty());

    // The packed stream at its place is the level-9 stream of the edited dictionary.
    const auto image = zlibUncompress(readFile(dir / "game.dtz"));
    const auto place = dtz::packedPlace(WorkMode::LcsPsp, dtz::PackedDictionary::Fonts);
    const auto packed = zlibCompress(fonts);
    // The comparison is byte for byte, so the save's compression must give exactly what
    // zlibCompress gives.
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), image.begin() + place.offset));

    document::Document again;
    ASSERT_TRUE(again.open(dir / "game.dtz").ok());
    again.selectDictionary(Dictionary::Fonts);
    EXPECT_EQ(firstPixel(again, again.textures().index.entries.at(1)), changed);
}

// An import into Hud goes straight into the image, so only the reopened file is checked.
TEST(DocumentTextures, ImportsIntoHudLandInTheImage)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::VcsPs2);
    const textures::TextureEntry entry = document.textures().index.entries.at(0);
    const std::uint8_t changed = changeFirstPixel(document, entry);
    ASSERT_TRUE(document.save().fileWritten);
    document::Document again;
    ASSERT_TRUE(again.open(dir / "game.dtz").ok());
    EXPECT_EQ(firstPixel(again, again.textures().index.entries.at(0)), changed);
}

TEST(DocumentTextures, PackedDictionaryThatDoesNotFitIsReported)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::LcsPs2);
    document.selectDictionary(Dictionary::Menu);
    const auto place = dtz::packedPlace(WorkMode::LcsPs2, dtz::PackedDictionary::Menu);
    const auto original = readFile(dir / "game.dtz");
    const auto oldPacked = std::vector<std::uint8_t>(document.image().bytes().begin() + place.offset,
                                                     document.image().bytes().begin() + place.offset + place.maxPackedSize);

    // Random bytes do not compress: find how many make the stream exactly as large as its room.
    const auto noise = randomBytes(place.maxPackedSize, 7);
    auto packedSizeOf = [&](std::size_t count) {
        dtz::ByteStream content(std::vector<std::uint8_t>(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(count)));
        dtz::ByteStream packed;
        dtz::deflateWhole(content, packed);
        return packed.size();
    };
    // The count starts 64 below the room and steps up until the packed size reaches the room. The
    // ASSERT fails if one step jumps past it.
    std::size_t count = place.maxPackedSize - 64;
    while (packedSizeOf(count) < place.maxPackedSize)
        ++count;
    ASSERT_EQ(packedSizeOf(count), place.maxPackedSize) << "no count gives the exact size";

    // One byte more than the room: reported, nothing written when asked so.
    std::size_t over = count;
    while (packedSizeOf(over) == place.maxPackedSize)
        ++over;
    // Assigning through the returned reference replaces the shown Menu stream without an import.
    // While Menu is shown, save still packs and measures this stream.
    dtz::ByteStream& menu = document.textureStream();
    menu = dtz::ByteStream(std::vector<std::uint8_t>(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(over)));
    // With WriteNothing, an oversized dictionary stops the whole write, so the file keeps its
    // original bytes.
    document::SaveResult result = document.save(document::OversizedDictionary::WriteNothing);
    EXPECT_FALSE(result.fileWritten);
    ASSERT_EQ(result.events.size(), 1u);
    // The text ends with the packed size, '>', and the Menu room on LcsPs2.
    EXPECT_EQ(result.texts()[0].english(), "Compressed size is large then possible, impossible to save: " +
                                      std::to_string(packedSizeOf(over)) + ">43687");
    EXPECT_EQ(readFile(dir / "game.dtz"), original);

    // The editor's save reports it, keeps the old dictionary and writes the rest.
    result = document.save();
    EXPECT_TRUE(result.fileWritten);
    EXPECT_EQ(result.events.size(), 1u);
    auto image = zlibUncompress(readFile(dir / "game.dtz"));
    EXPECT_TRUE(std::equal(oldPacked.begin(), oldPacked.end(), image.begin() + place.offset));

    // Exactly as large as the room: written.
    menu = dtz::ByteStream(std::vector<std::uint8_t>(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(count)));
    result = document.save(document::OversizedDictionary::WriteNothing);
    EXPECT_TRUE(result.fileWritten);
    EXPECT_TRUE(result.events.empty());
    image = zlibUncompress(readFile(dir / "game.dtz"));
    // The room now uncompresses to exactly the noise prefix that was set.
    EXPECT_EQ(zlibUncompress(std::span(image).subspan(place.offset, place.maxPackedSize)),
              std::vector<std::uint8_t>(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(count)));
}

TEST(DocumentTextures, RefusedOrUnpackedDictionariesAreNotPackedBack)
{
    TempDir dir;
    auto imageBytes = makeImage(WorkMode::VcsPsp);
    // Overwrites the Fonts position word with a value the test treats as refused.
    const std::uint32_t word = textures::positionWordPlace(WorkMode::VcsPsp, Dictionary::Fonts);
    dtz::writeU32(imageBytes, word, 0x12345678);
    writeFile(dir / "game.dtz", zlibCompress(imageBytes));
    document::Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    // Saving rewrites the tables, and nothing else may change.
    auto saved = document.image().vector();
    // Gives the bytes an unedited save produces, the table rewrite alone.
    applyUneditedSave(saved, WorkMode::VcsPsp);

    // With either dictionary shown, save must produce exactly those bytes and no events.
    for (Dictionary dictionary : {Dictionary::Fonts, Dictionary::Particle}) {
        document.selectDictionary(dictionary);
        const document::SaveResult result = document.save();
        EXPECT_TRUE(result.fileWritten);
        EXPECT_TRUE(result.events.empty());
        EXPECT_EQ(zlibUncompress(readFile(dir / "game.dtz")), saved);
    }
    // The index is still listed after these saves.
    EXPECT_TRUE(document.textures().index.entries.size() > 0);
}

TEST(DocumentTextures, AnEditedPackedDictionaryIsHeldUntilSaveWhileAnotherIsShown)
{
    TempDir dir;
    for (WorkMode mode : dtz::kGameModes) {
        for (Dictionary packedOne : {Dictionary::Fonts, Dictionary::Menu}) {
            SCOPED_TRACE(std::string(dtz::workModeName(mode)) + " " + std::string(textures::dictionaryName(packedOne)));
            document::Document document;
            open(document, dir, mode);
            document.selectDictionary(packedOne);
            const textures::TextureEntry entry = document.textures().index.entries.at(0);
            const std::uint8_t changed = changeFirstPixel(document, entry);
            // Snapshot of the image, compared after switching away.
            const auto image = document.image().vector();

            // Choosing another dictionary packs nothing: the edited one is held as it is.
            document.selectDictionary(Dictionary::Generic);
            EXPECT_EQ(document.textures().dictionary, Dictionary::Generic);
            EXPECT_EQ(document.image().vector(), image);
            EXPECT_TRUE(document.isPackedEdited(packedOne));
            EXPECT_TRUE(document.heldDictionary(packedOne).has_value());
            // Reselecting shows the held stream, edit included.
            document.selectDictionary(packedOne);
            EXPECT_EQ(firstPixel(document, document.textures().index.entries.at(0)), changed);

            // Save packs it back although another dictionary is shown.
            document.selectDictionary(Dictionary::Hud);
            ASSERT_TRUE(document.save().fileWritten);
            // A successful pack clears the edited flag.
            EXPECT_FALSE(document.isPackedEdited(packedOne));
            document::Document again;
            ASSERT_TRUE(again.open(dir / "game.dtz").ok());
            again.selectDictionary(packedOne);
            EXPECT_EQ(firstPixel(again, again.textures().index.entries.at(0)), changed);
        }
    }
}

TEST(DocumentTextures, EveryEditedPackedDictionaryThatNoLongerFitsIsToldBySave)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::LcsPs2);
    const auto original = readFile(dir / "game.dtz");
    // Random bytes do not compress, so these are sure to outgrow their rooms.
    for (Dictionary packedOne : {Dictionary::Menu, Dictionary::Fonts}) {
        document.selectDictionary(packedOne);
        // The import marks the dictionary edited. Without it, the replaced stream would be dropped
        // on switching, as the last test shows.
        changeFirstPixel(document, document.textures().index.entries.at(0));
        const auto place = dtz::packedPlace(WorkMode::LcsPs2, textures::packedDictionary(packedOne));
        // 1024 random bytes beyond the room cannot pack small enough to fit.
        document.textureStream() = dtz::ByteStream(randomBytes(place.maxPackedSize + 1024, 11));
    }
    document.selectDictionary(Dictionary::Hud);
    const auto imageBefore = document.image().vector();

    const auto tooLarge = [](const std::string& text, std::uint32_t room) {
        return text.starts_with("Compressed size is large then possible, impossible to save: ") &&
               text.ends_with(">" + std::to_string(room));
    };
    // Events come in the order Fonts, then Menu, whatever order the dictionaries were edited in.
    document::SaveResult result = document.save(document::OversizedDictionary::WriteNothing);
    EXPECT_FALSE(result.fileWritten);
    ASSERT_EQ(result.events.size(), 2u);
    EXPECT_TRUE(tooLarge(result.texts()[0].english(),
                         dtz::packedPlace(WorkMode::LcsPs2, dtz::PackedDictionary::Fonts).maxPackedSize))
        << result.texts()[0].english();
    EXPECT_TRUE(tooLarge(result.texts()[1].english(), 43687)) << result.texts()[1].english();
    EXPECT_EQ(readFile(dir / "game.dtz"), original);

    // The editor's save tells both, keeps them edited and held, and writes the rest.
    result = document.save();
    EXPECT_TRUE(result.fileWritten);
    EXPECT_EQ(result.events.size(), 2u);
    for (Dictionary packedOne : {Dictionary::Fonts, Dictionary::Menu})
        EXPECT_TRUE(document.isPackedEdited(packedOne));
    const auto place = dtz::packedPlace(WorkMode::LcsPs2, dtz::PackedDictionary::Menu);
    const auto image = zlibUncompress(readFile(dir / "game.dtz"));
    EXPECT_TRUE(std::equal(imageBefore.begin() + place.offset, imageBefore.begin() + place.offset + place.maxPackedSize,
                           image.begin() + place.offset));
}

TEST(DocumentTextures, UneditedPackedDictionaryIsLeftWithoutPacking)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::VcsPs2);
    document.selectDictionary(Dictionary::Fonts);
    // A change made outside an import is not an import and is dropped, as before.
    document.textureStream() = dtz::ByteStream(randomBytes(200000, 3));
    const auto imageBefore = document.image().vector();
    document.selectDictionary(Dictionary::Hud);
    // The image is unchanged and nothing is held for Fonts.
    EXPECT_EQ(document.image().vector(), imageBefore);
    EXPECT_FALSE(document.heldDictionary(Dictionary::Fonts).has_value());
}
